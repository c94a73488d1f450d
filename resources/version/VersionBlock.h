// The version information block that the executable carries in its own
// section, and the queries that read it.
//
// The block is a tree of nodes laid out after the Windows VS_VERSIONINFO
// resource, with 8-bit keys and values. All numbers are little-endian; every
// node starts on a 4-byte boundary, counted from the start of the block:
//
//   u16  length        bytes of the whole node with its children, from the
//                      first byte of this header to the last byte of the
//                      value or of the last child (no trailing padding)
//   u16  valueLength   bytes of the value
//   u16  type          0 binary value, 1 text (zero-terminated 8-bit text)
//   key                8-bit text, zero-terminated
//   padding            zero bytes up to the next 4-byte boundary
//   value              valueLength bytes
//   padding            zero bytes up to the next 4-byte boundary
//   children           nodes, each padded to a 4-byte boundary
//
// The root node is "VS_VERSION_INFO" with the fixed information as its value
// (FixedFileInfo below). Its children are "StringFileInfo", which holds one
// string table per translation, named by language and code page as eight
// upper-case hexadecimal digits ("041904E3"), each holding text entries such as
// "FileVersion"; and "VarFileInfo" with "Translation", a list of pairs of u16:
// language, code page.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zyurven::version {

// The name of the executable's section that holds the block.
inline constexpr const char* kSectionName = ".zyurven_version";

inline constexpr uint16_t kBinaryValue = 0;
inline constexpr uint16_t kTextValue = 1;

struct Node {
    std::string key;
    uint16_t type = kBinaryValue;
    std::vector<uint8_t> value;
    std::vector<Node> children;
};

// Lays the tree out as described above. Throws std::length_error when a node
// or value does not fit into its 16-bit length.
std::vector<uint8_t> Serialize(const Node& root);

// The value of a sub-block: the path names the keys from the root's children
// down, separated by backslashes ("\\VarFileInfo\\Translation"); "\\" alone is
// the root's own value. Keys compare without regard to ASCII case. Nothing when
// the block is malformed or the sub-block does not exist.
std::optional<std::span<const uint8_t>> QueryValue(std::span<const uint8_t> block, std::string_view subBlock);

// A translation: language and code page, as in the Translation list.
struct Translation {
    uint16_t language = 0;
    uint16_t codePage = 0;
};

// "041904E3": language then code page, four upper-case hexadecimal digits each.
std::string TranslationName(Translation translation);

// What goes into a version block.
struct VersionInfo {
    std::string fileVersion;  // "1.5.0.0": up to four dot-separated numbers
    std::string productName;
    // The Translation list, in order; the first entry is the one readers use.
    std::vector<Translation> translations;
    // The string tables, each holding the same texts.
    std::vector<Translation> stringTables;
};

// The whole block: fixed information, string tables and translation list.
// Throws std::invalid_argument when the file version is not one to four
// numbers of 0..65535 separated by dots.
std::vector<uint8_t> BuildVersionBlock(const VersionInfo& info);

}  // namespace zyurven::version
