// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpImage.h"

#include <QBuffer>
#include <QImageReader>

namespace zyurven::help {

namespace {

// The format whose signature `data` starts with, or null.
const char* FormatOf(const QByteArray& data)
{
    // The first bytes are compared with each format's signature in turn, and the name returned
    // here is the only format the reader is later allowed to use.
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (data.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "gif";
    if (data.startsWith("BM"))
        return "bmp";
    return nullptr;
}

// What one picture may take while it is decoded, in megabytes.
constexpr int kAllocationLimitMb = 64;

}  // namespace

// Each check runs before the costly step it guards. The signature picks the decoder. The header's
// size is tested against the side limit, the pixel limit and the caller's budget before any pixel
// is decoded. The budget is charged only for a picture that decodes. For example, 2000 × 1000 =
// 2,000,000 pixels is under 4 << 20 = 4,194,304 and then leaves pixelsLeft 2,000,000 smaller.
QImage DecodeImage(const QByteArray& data, qint64& pixelsLeft)
{
    const char* format = FormatOf(data);
    if (format == nullptr)
        return {};
    // QBuffer needs a non-const array, and `data` is const, so the bytes are copied.
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(kAllocationLimitMb);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxImageSide || size.height() > kMaxImageSide)
        return {};
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > kMaxImagePixels || pixels > pixelsLeft)
        return {};
    QImage image = reader.read();
    // The decoded picture is measured again, since it need not match the size its header gave.
    if (image.isNull() || image.width() > kMaxImageSide || image.height() > kMaxImageSide)
        return {};
    pixelsLeft -= pixels;
    return image;
}

}  // namespace zyurven::help
