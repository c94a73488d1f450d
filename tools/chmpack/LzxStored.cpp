// SPDX-License-Identifier: GPL-3.0-or-later
#include "LzxStored.h"

#include "ChmBytes.h"

namespace zyurven::chmpack {

namespace {

// LZX reads its bits as 16-bit little-endian words, most significant bit first.
class BitWriter {
public:
    explicit BitWriter(QByteArray& out) : out_(out) {}

    void Put(uint32_t value, int bits)
    {
        for (int bit = bits - 1; bit >= 0; --bit) {
            word_ = uint16_t(word_ << 1 | ((value >> bit) & 1));
            if (++count_ == 16)
                Flush();
        }
    }

    // Pads the current word with zero bits.
    void Align()
    {
        if (count_ != 0)
            Put(0, 16 - count_);
    }

private:
    void Flush()
    {
        PutU16(out_, word_);
        word_ = 0;
        count_ = 0;
    }

    QByteArray& out_;
    uint16_t word_ = 0;
    int count_ = 0;
};

constexpr uint32_t kBlockTypeUncompressed = 3;

}  // namespace

LzxStream StoreLzx(const QByteArray& data)
{
    LzxStream stream;
    stream.uncompressedLength = uint64_t(data.size());
    for (qsizetype start = 0; start < data.size(); start += kLzxFrameSize) {
        const std::size_t frame = stream.frameStarts.size();
        stream.frameStarts.push_back(uint64_t(stream.content.size()));
        BitWriter bits(stream.content);
        if (frame % kLzxFramesPerReset == 0)
            bits.Put(0, 1);  // no E8 call translation
        bits.Put(kBlockTypeUncompressed, 3);
        bits.Put(kLzxFrameSize >> 8, 16);
        bits.Put(kLzxFrameSize & 0xFF, 8);
        // 27 or 28 bits so far: the padding to the word boundary is never
        // none (a decoder would then skip a whole word).
        bits.Align();
        for (int offset = 0; offset < 3; ++offset)
            PutU32(stream.content, 1);
        const QByteArray bytes = data.mid(start, kLzxFrameSize);
        stream.content.append(bytes);
        stream.content.append(QByteArray(qsizetype(kLzxFrameSize) - bytes.size(), '\0'));
    }
    return stream;
}

}  // namespace zyurven::chmpack
