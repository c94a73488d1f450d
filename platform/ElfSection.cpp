// SPDX-License-Identifier: GPL-3.0-or-later
#include "ElfSection.h"

#include <array>
#include <fstream>

namespace zyurven {

namespace {

constexpr uint32_t kNoBits = 8;              // SHT_NOBITS: the section takes no file space
constexpr uint32_t kExtendedIndex = 0xFFFF;  // SHN_XINDEX: the string table index is in section 0
// These cap the section count at 65536 and the name table at 16 MiB, so header values cannot make
// the loop run or the allocation grow without limit.
constexpr uint64_t kMaxSections = 1u << 16;
constexpr uint64_t kMaxNames = 16u << 20;

// Once a read comes up short the stream stays failed, so every later Read on the same file also
// answers false.
class ElfFile {
public:
    explicit ElfFile(const std::string& path) : in_(path, std::ios::binary) {}

    bool Read(uint64_t offset, void* into, size_t size)
    {
        if (!in_)
            return false;
        in_.seekg(static_cast<std::streamoff>(offset));
        in_.read(static_cast<char*>(into), static_cast<std::streamsize>(size));
        return static_cast<size_t>(in_.gcount()) == size && in_;
    }

    // A size of 0 answers an empty vector and reads nothing.
    std::optional<std::vector<uint8_t>> Bytes(uint64_t offset, uint64_t size)
    {
        std::vector<uint8_t> bytes(size);
        if (size != 0 && !Read(offset, bytes.data(), bytes.size()))
            return std::nullopt;
        return bytes;
    }

private:
    std::ifstream in_;
};

// Reads fixed-size integers in the file's byte order.
struct Decoder {
    bool bigEndian = false;

    // Byte i of significance comes from p[i], or from p[size-1-i] when big-endian. For example,
    // bytes 12 34 with size 2 give 0x3412 little-endian and 0x1234 big-endian.
    uint64_t Get(const uint8_t* p, int size) const
    {
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= uint64_t{p[bigEndian ? size - 1 - i : i]} << (8 * i);
        return v;
    }
};

struct SectionHeader {
    uint32_t name = 0;
    uint32_t type = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint32_t link = 0;
};

}  // namespace

std::optional<std::vector<uint8_t>> ReadElfSection(const std::string& path, std::string_view name, uint64_t maxSize)
{
    ElfFile file(path);
    std::array<uint8_t, 64> header{};
    // Only the 16 identification bytes are read first, because class and byte order decide how
    // large the rest of the header is.
    if (!file.Read(0, header.data(), 16))
        return std::nullopt;
    if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F')
        return std::nullopt;
    // Byte 4 is 1 for 32-bit and 2 for 64-bit; byte 5 is 1 for little-endian and 2 for big-endian.
    // Any other value is rejected.
    const bool is64 = header[4] == 2;
    if ((header[4] != 1 && !is64) || (header[5] != 1 && header[5] != 2))
        return std::nullopt;
    const Decoder d{header[5] == 2};
    if (!file.Read(0, header.data(), is64 ? 64 : 52))
        return std::nullopt;

    const uint64_t tableOffset = is64 ? d.Get(&header[0x28], 8) : d.Get(&header[0x20], 4);
    const uint64_t entrySize = d.Get(&header[is64 ? 0x3A : 0x2E], 2);
    uint64_t count = d.Get(&header[is64 ? 0x3C : 0x30], 2);
    uint64_t namesIndex = d.Get(&header[is64 ? 0x3E : 0x32], 2);
    // This rejects a missing table, an offset past 2^48, and entries too small for the fields read
    // (64 or 40 bytes). Larger entries are stepped over by entrySize.
    if (tableOffset == 0 || tableOffset > (uint64_t{1} << 48) || entrySize < (is64 ? 64u : 40u))
        return std::nullopt;

    // Entry index is read at tableOffset + index * entrySize, and only name, type, offset, size
    // and link are kept.
    auto sectionAt = [&](uint64_t index) -> std::optional<SectionHeader> {
        std::array<uint8_t, 64> raw{};
        if (!file.Read(tableOffset + index * entrySize, raw.data(), is64 ? 64 : 40))
            return std::nullopt;
        SectionHeader s;
        s.name = static_cast<uint32_t>(d.Get(&raw[0], 4));
        s.type = static_cast<uint32_t>(d.Get(&raw[4], 4));
        s.offset = is64 ? d.Get(&raw[24], 8) : d.Get(&raw[16], 4);
        s.size = is64 ? d.Get(&raw[32], 8) : d.Get(&raw[20], 4);
        s.link = static_cast<uint32_t>(is64 ? d.Get(&raw[40], 4) : d.Get(&raw[24], 4));
        return s;
    };

    // With very many sections the count and the name table's index live in
    // the first section header.
    if (count == 0 || namesIndex == kExtendedIndex) {
        const auto first = sectionAt(0);
        if (!first)
            return std::nullopt;
        if (count == 0)
            count = first->size;
        if (namesIndex == kExtendedIndex)
            namesIndex = first->link;
    }
    // The name table's index must name one of the counted sections.
    if (count == 0 || count > kMaxSections || namesIndex >= count)
        return std::nullopt;

    const auto namesHeader = sectionAt(namesIndex);
    if (!namesHeader || namesHeader->type == kNoBits || namesHeader->size > kMaxNames)
        return std::nullopt;
    const auto names = file.Bytes(namesHeader->offset, namesHeader->size);
    if (!names)
        return std::nullopt;

    for (uint64_t i = 0; i < count; ++i) {
        const auto section = sectionAt(i);
        if (!section)
            return std::nullopt;
        // A name offset past the end of the table names nothing, so the section is skipped instead
        // of failing the search.
        if (section->name >= names->size())
            continue;
        // The view runs to the end of the table and is cut at the first NUL, so a name without a
        // terminator ends where the table ends.
        std::string_view sectionName(reinterpret_cast<const char*>(names->data()) + section->name,
                                     names->size() - section->name);
        sectionName = sectionName.substr(0, sectionName.find('\0'));
        if (sectionName != name)
            continue;
        // The first section with a matching name decides the answer, and later sections of the
        // same name are never looked at.
        if (section->type == kNoBits || section->size > maxSize)
            return std::nullopt;
        return file.Bytes(section->offset, section->size);
    }
    // Reached only when no section's name matched.
    return std::nullopt;
}

}  // namespace zyurven
