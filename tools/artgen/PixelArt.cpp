// SPDX-License-Identifier: GPL-3.0-or-later
#include "PixelArt.h"

#include "ArtKit.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>

#include <zlib.h>

namespace artgen {

namespace {

// The bytes of a gzip file, uncompressed.
QByteArray Gunzip(const QByteArray& packed)
{
    // Zero-initialising leaves zalloc, zfree and opaque null, so zlib uses its default allocator.
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        Fail(QStringLiteral("zlib cannot start"));
    // zlib's next_in is not const, hence the const_cast; inflate only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    stream.avail_in = static_cast<uInt>(packed.size());
    QByteArray out;
    int status = Z_OK;
    // Each pass gives inflate a fresh 64 KiB window and appends whatever was written to it, even
    // on the last pass. The loop stops when inflate returns anything other than Z_OK: Z_STREAM_END
    // at the gzip trailer, or an error or buffer code.
    while (status == Z_OK) {
        char chunk[65536];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, static_cast<qsizetype>(sizeof chunk - stream.avail_out));
    }
    // The stream is freed before the status is checked, so both outcomes release it.
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        Fail(QStringLiteral("the card deck is no whole gzip file"));
    return out;
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "png"))
        Fail(QStringLiteral("cannot write a figure of the card deck"));
    return bytes;
}

}  // namespace

QImage Scale2x(const QImage& source)
{
    // The image is converted to ARGB32 so that pixel() returns values that compare exactly. `at`
    // clamps coordinates, so on an edge the missing neighbour is the pixel itself; at x = 0, for
    // example, `left` equals `p`.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    QImage out(2 * w, 2 * h, QImage::Format_ARGB32);
    const auto at = [&](int x, int y) { return image.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)); };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb p = at(x, y), up = at(x, y - 1), right = at(x + 1, y), left = at(x - 1, y), down = at(x, y + 1);
            // For example, if `up` and `left` are both black while `down` and `right` are white,
            // the top-left quarter turns black and the diagonal step is rounded off.
            out.setPixel(2 * x, 2 * y, left == up && left != down && up != right ? up : p);
            out.setPixel(2 * x + 1, 2 * y, up == right && up != left && right != down ? right : p);
            out.setPixel(2 * x, 2 * y + 1, down == left && down != right && left != up ? left : p);
            out.setPixel(2 * x + 1, 2 * y + 1, right == down && right != up && down != left ? down : p);
        }
    }
    return out;
}

QByteArray DeckWithLargerFigures(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read the card deck %1 (Debian package kdegames-card-data-kf5)").arg(path));
    QByteArray deck = file.readAll();
    if (deck.startsWith("\x1f\x8b"))
        deck = Gunzip(deck);
    // The capture includes any whitespace the payload is wrapped with. The expression is static,
    // so it is compiled once.
    static const QRegularExpression embedded(QStringLiteral("data:image/png;base64,([A-Za-z0-9+/=\\s]+)"));
    QString text = QString::fromUtf8(deck);
    QString out;
    qsizetype from = 0;
    // Text between matches is copied unchanged and only the base64 payload is replaced. `from`
    // marks the end of the last payload that was replaced.
    for (const QRegularExpressionMatch& match : embedded.globalMatch(text)) {
        QByteArray base64 = match.captured(1).toLatin1();
        base64.replace(' ', "").replace('\n', "").replace('\r', "").replace('\t', "");
        const QImage figure = QImage::fromData(QByteArray::fromBase64(base64), "png");
        if (figure.isNull())
            Fail(QStringLiteral("a figure of the card deck is no PNG picture"));
        out += text.mid(from, match.capturedStart(1) - from);
        // Applying the rule twice turns a 47 x 74 figure into 188 x 296. The figure is re-encoded
        // as PNG and written back as base64 with no whitespace.
        out += QString::fromLatin1(PngBytes(Scale2x(Scale2x(figure))).toBase64());
        from = match.capturedEnd(1);
    }
    // This copies the text after the last payload, or the whole text if nothing matched.
    out += text.mid(from);
    return out.toUtf8();
}

}  // namespace artgen
