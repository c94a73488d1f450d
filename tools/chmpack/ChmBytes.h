// Little-endian numbers and the variable-length integers of a compiled HTML
// help (CHM) archive, appended to a byte buffer.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>

namespace zyurven::chmpack {

inline void PutU16(QByteArray& out, uint16_t value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

inline void PutU32(QByteArray& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

inline void PutU64(QByteArray& out, uint64_t value)
{
    for (int shift = 0; shift < 64; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

// A directory "ENCINT": seven bits a byte, the most significant group first,
// the high bit set on every byte but the last.
inline void PutEncInt(QByteArray& out, uint64_t value)
{
    char groups[10];
    int count = 0;
    do {
        groups[count++] = char(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.append(char(groups[--count] | 0x80));
    out.append(groups[0]);
}

// A GUID as the archive stores it: three little-endian fields, then eight bytes.
inline void PutGuid(QByteArray& out, uint32_t a, uint16_t b, uint16_t c, uint64_t d)
{
    PutU32(out, a);
    PutU16(out, b);
    PutU16(out, c);
    for (int shift = 56; shift >= 0; shift -= 8)
        out.append(char((d >> shift) & 0xFF));
}

}  // namespace zyurven::chmpack
