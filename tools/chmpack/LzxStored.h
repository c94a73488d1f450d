// The compressed section of a CHM archive written as LZX "uncompressed"
// blocks: every reader of the format decodes them, and the bytes depend on
// nothing but the data.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace zyurven::chmpack {

// The decoder works in frames of 32 KB. The stream resets every two frames,
// as some readers assume whatever the archive says.
inline constexpr uint32_t kLzxFrameSize = 0x8000;
inline constexpr uint32_t kLzxFramesPerReset = 2;

struct LzxStream {
    QByteArray content;                 // the section's "Content"
    std::vector<uint64_t> frameStarts;  // where each frame begins in `content`
    uint64_t uncompressedLength = 0;    // of the data before its last frame was padded
};

// Each frame holds one block: after a reset the header bit for "no call
// translation", then the block type and length, three stored match offsets
// and the frame's bytes.
// The last frame is padded with zeros to full length, as decoders expect.
LzxStream StoreLzx(const QByteArray& data);

}  // namespace zyurven::chmpack
