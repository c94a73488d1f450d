// SPDX-License-Identifier: GPL-3.0-or-later
#include "VersionBlock.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace zyurven::version {

namespace {

// Each node header holds three 16-bit words: total length, value length and type.
constexpr size_t kHeaderSize = 6;
constexpr uint32_t kFixedSignature = 0xFEEF04BD;
constexpr uint32_t kFixedStructVersion = 0x00010000;
constexpr uint32_t kFileTypeApplication = 1;

// Stores the low byte first (little-endian), overwriting bytes that already exist.
void PutU16(std::vector<uint8_t>& out, size_t at, uint16_t v)
{
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
}

void AppendU16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void AppendU32(std::vector<uint8_t>& out, uint32_t v)
{
    AppendU16(out, static_cast<uint16_t>(v & 0xFFFF));
    AppendU16(out, static_cast<uint16_t>(v >> 16));
}

void PadTo4(std::vector<uint8_t>& out)
{
    while (out.size() % 4 != 0)
        out.push_back(0);
}

uint16_t Length16(size_t n, const std::string& key)
{
    // Throws std::length_error naming the node's key instead of truncating a length to 16 bits.
    if (n > 0xFFFF)
        throw std::length_error("version block: node \"" + key + "\" is longer than 65535 bytes");
    return static_cast<uint16_t>(n);
}

// Appends the node at a 4-byte boundary of `out`, which starts the block.
void Write(std::vector<uint8_t>& out, const Node& node)
{
    // `out` holds the whole block from offset 0, so this padding aligns every node, child nodes
    // included, to 4 bytes from the block's start.
    PadTo4(out);
    const size_t start = out.size();
    // Reserves the header; the total length is known only after the children, so it is filled in
    // last.
    out.resize(start + kHeaderSize);
    // For text nodes the value length includes the zero byte that TextNode appends.
    PutU16(out, start + 2, Length16(node.value.size(), node.key));
    PutU16(out, start + 4, node.type);
    out.insert(out.end(), node.key.begin(), node.key.end());
    out.push_back(0);
    PadTo4(out);
    out.insert(out.end(), node.value.begin(), node.value.end());
    for (const Node& child : node.children)
        Write(out, child);
    // The total length covers the header, key, padding, value and every child, but not padding
    // after the last child, which the next Write adds; it throws if that exceeds 65535.
    PutU16(out, start, Length16(out.size() - start, node.key));
}

uint16_t GetU16(std::span<const uint8_t> bytes, size_t at)
{
    // Reads low byte first; the caller must already have checked that at + 1 lies inside `bytes`.
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

constexpr size_t Align4(size_t n)
{
    // Rounds up to a multiple of 4: 13 gives 16, 16 stays 16.
    return (n + 3) & ~size_t{3};
}

// One node as found in a block; offsets count from the start of the block.
struct Parsed {
    size_t start = 0;
    size_t end = 0;  // start + length
    std::string_view key;
    size_t valueStart = 0;
    size_t valueLength = 0;
    size_t childrenStart = 0;
};

std::optional<Parsed> ParseNode(std::span<const uint8_t> block, size_t start, size_t limit)
{
    // Rejects a node that is misaligned or whose header would run past `limit` (the parent's end,
    // or the block's size).
    if (start % 4 != 0 || start + kHeaderSize > limit)
        return std::nullopt;
    Parsed node;
    node.start = start;
    const size_t length = GetU16(block, start);
    node.valueLength = GetU16(block, start + 2);
    // The length must cover the header plus at least the key's zero byte, and must stay within
    // `limit`.
    if (length < kHeaderSize + 1 || start + length > limit)
        return std::nullopt;
    node.end = start + length;
    const size_t keyStart = start + kHeaderSize;
    size_t keyEnd = keyStart;
    while (keyEnd < node.end && block[keyEnd] != 0)
        ++keyEnd;
    // A key with no zero byte inside the node rejects it.
    if (keyEnd == node.end)
        return std::nullopt;
    node.key = std::string_view(reinterpret_cast<const char*>(block.data()) + keyStart, keyEnd - keyStart);
    // For key "VS_VERSION_INFO" at start 0: the key spans 6..20, its zero byte sits at 21, and the
    // value starts at Align4(22) = 24.
    node.valueStart = Align4(keyEnd + 1);
    if (node.valueStart + node.valueLength > node.end)
        return std::nullopt;
    node.childrenStart = Align4(node.valueStart + node.valueLength);
    return node;
}

// Only ASCII A-Z are folded to lower case; all other bytes must match exactly.
bool SameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

std::optional<Parsed> FindChild(std::span<const uint8_t> block, const Parsed& parent, std::string_view key)
{
    size_t at = parent.childrenStart;
    // Walks the siblings; a malformed child ends the search with nullopt rather than being
    // skipped.
    while (at < parent.end) {
        const auto child = ParseNode(block, at, parent.end);
        if (!child)
            return std::nullopt;
        if (SameKey(child->key, key))
            return child;
        at = Align4(child->end);
    }
    return std::nullopt;
}

Node TextNode(std::string key, std::string_view text)
{
    Node node{std::move(key), kTextValue, {text.begin(), text.end()}, {}};
    // The terminating zero becomes part of the value and of its length.
    node.value.push_back(0);
    return node;
}

// "1.2.3" gives {1, 2, 3, 0}: missing parts stay zero. An empty string, a trailing dot, a sign, or
// a part above 65535 (from_chars into uint16_t) throws "bad version"; a fifth part throws once
// four are parsed.
std::array<uint16_t, 4> VersionNumbers(const std::string& text)
{
    std::array<uint16_t, 4> parts{};
    size_t count = 0;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (true) {
        if (count == parts.size())
            throw std::invalid_argument("version block: more than four parts in \"" + text + "\"");
        const auto [next, ec] = std::from_chars(p, end, parts[count]);
        if (ec != std::errc() || next == p)
            throw std::invalid_argument("version block: bad version \"" + text + "\"");
        ++count;
        p = next;
        if (p == end)
            break;
        if (*p != '.')
            throw std::invalid_argument("version block: bad version \"" + text + "\"");
        ++p;
    }
    return parts;
}

}  // namespace

std::vector<uint8_t> Serialize(const Node& root)
{
    std::vector<uint8_t> out;
    Write(out, root);
    return out;
}

std::optional<std::span<const uint8_t>> QueryValue(std::span<const uint8_t> block, std::string_view subBlock)
{
    // The root is parsed against the whole span and every lookup starts from it.
    auto node = ParseNode(block, 0, block.size());
    if (!node)
        return std::nullopt;
    // The path is split at backslashes and empty pieces are skipped, so "\" or an empty path
    // returns the root's own value.
    while (!subBlock.empty()) {
        const size_t slash = subBlock.find('\\');
        const std::string_view key = subBlock.substr(0, slash);
        subBlock = slash == std::string_view::npos ? std::string_view() : subBlock.substr(slash + 1);
        if (key.empty())
            continue;
        node = FindChild(block, *node, key);
        if (!node)
            return std::nullopt;
    }
    return block.subspan(node->valueStart, node->valueLength);
}

std::string TranslationName(Translation translation)
{
    // Each word becomes four uppercase hex digits, language first: 0x0419 and 0x04B0 give
    // "041904B0".
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name;
    for (uint16_t word : {translation.language, translation.codePage})
        for (int shift = 12; shift >= 0; shift -= 4)
            name.push_back(kHex[(word >> shift) & 0xF]);
    return name;
}

std::vector<uint8_t> BuildVersionBlock(const VersionInfo& info)
{
    const std::array<uint16_t, 4> v = VersionNumbers(info.fileVersion);
    const uint32_t versionHigh = (uint32_t{v[0]} << 16) | v[1];
    const uint32_t versionLow = (uint32_t{v[2]} << 16) | v[3];

    Node root{"VS_VERSION_INFO", kBinaryValue, {}, {}};
    // The fixed information, laid out like VS_FIXEDFILEINFO: signature,
    // structure version, file and product version (high and low words),
    // flag mask, flags, system, file type, subtype, date.
    for (uint32_t word :
         {kFixedSignature, kFixedStructVersion, versionHigh, versionLow, versionHigh, versionLow, uint32_t{0x3F},
          uint32_t{0}, uint32_t{0}, kFileTypeApplication, uint32_t{0}, uint32_t{0}, uint32_t{0}})
        AppendU32(root.value, word);

    Node strings{"StringFileInfo", kTextValue, {}, {}};
    // Each string table gets the same four strings: FileDescription and ProductName both take
    // productName, and ProductVersion takes the file version.
    for (const Translation& table : info.stringTables) {
        Node entries{TranslationName(table), kTextValue, {}, {}};
        entries.children.push_back(TextNode("FileDescription", info.productName));
        entries.children.push_back(TextNode("FileVersion", info.fileVersion));
        entries.children.push_back(TextNode("ProductName", info.productName));
        entries.children.push_back(TextNode("ProductVersion", info.fileVersion));
        strings.children.push_back(std::move(entries));
    }
    root.children.push_back(std::move(strings));

    Node vars{"VarFileInfo", kTextValue, {}, {}};
    Node translations{"Translation", kBinaryValue, {}, {}};
    // Each translation packs into 4 bytes, language then code page; an empty list leaves the value
    // empty.
    for (const Translation& t : info.translations) {
        AppendU16(translations.value, t.language);
        AppendU16(translations.value, t.codePage);
    }
    vars.children.push_back(std::move(translations));
    root.children.push_back(std::move(vars));

    // May throw std::length_error from Length16; a bad version has already thrown
    // std::invalid_argument before any node was built.
    return Serialize(root);
}

}  // namespace zyurven::version
