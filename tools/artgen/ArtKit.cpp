// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArtKit.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QHash>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace artgen {

namespace {
const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");
}

uint32_t Lcg::Next()
{
    // 64-bit LCG (Knuth's MMIX constants), upper bits out.
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    // The state is 64 bits wide; shifting right by 33 keeps its top 31 bits, so Next() is always
    // below 2^31, and Uniform and Below depend on that range.
    return static_cast<uint32_t>(state_ >> 33);
}

double Lcg::Uniform(double lo, double hi)
{
    // Because Next() is below 2^31, dividing by 2147483648.0 gives a fraction in [0, 1), so the
    // result never reaches hi; for example, lo 2 and hi 5 with Next() at 2^30 gives 2 + 3 * 0.5 =
    // 3.5.
    return lo + (hi - lo) * (Next() / 2147483648.0);
}

void Fail(const QString& message)
{
    std::fprintf(stderr, "zyurven-artgen: %s\n", qPrintable(message));
    // Exits the whole process at once, so callers treat a call here as the end of the run.
    std::exit(1);
}

void RequireEmojiFont()
{
    QFont font(kEmojiFamily);
    // The font lookup falls back to some other family when the requested one is absent, so a
    // different resolved family name means the emoji font is missing.
    if (QFontInfo(font).family() != kEmojiFamily)
        Fail(QStringLiteral("the font \"%1\" is missing (Debian package fonts-noto-color-emoji)").arg(kEmojiFamily));
}

const QImage& EmojiImage(const QString& text)
{
    // The cache is keyed by the emoji text and is filled once per distinct text, so repeated draws
    // skip the render and the pixel scan.
    static QHash<QString, QImage> cache;
    auto it = cache.find(text);
    if (it != cache.end())
        return *it;

    QFont font(kEmojiFamily);
    // The emoji is drawn at 128 pixels in the middle of a 256 by 256 canvas, which leaves room so
    // the glyph is not clipped before the bounding box is found.
    font.setPixelSize(128);
    QImage canvas(256, 256, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        p.setFont(font);
        p.drawText(canvas.rect(), Qt::AlignCenter, text);
    }
    int left = canvas.width(), top = canvas.height(), right = -1, bottom = -1;
    for (int y = 0; y < canvas.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < canvas.width(); ++x) {
            // Alpha 8 or less counts as empty, so faint antialiasing fringes do not widen the crop
            // box.
            if (qAlpha(line[x]) > 8) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // If no pixel passed, right is still -1, meaning the font drew nothing for this text.
    if (right < 0)
        Fail(QStringLiteral("the emoji font draws nothing for U+%1").arg(text.at(0).unicode(), 4, 16));
    return *cache.insert(text, canvas.copy(left, top, right - left + 1, bottom - top + 1));
}

void DrawEmoji(QPainter& painter, const QString& text, QPointF centre, qreal height, qreal degrees, bool mirror)
{
    const QImage& image = EmojiImage(text);
    // The width keeps the cropped picture's aspect ratio; a 120 by 100 crop drawn at height 50
    // becomes 60 wide.
    const qreal width = height * image.width() / image.height();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating first, then rotating, then mirroring makes both turns happen about the centre.
    // The rectangle is then drawn centred on the origin.
    painter.translate(centre);
    painter.rotate(degrees);
    if (mirror)
        painter.scale(-1, 1);
    painter.drawImage(QRectF(-width / 2, -height / 2, width, height), image);
    painter.restore();
}

QImage Rehue(const QImage& source, int hue, double saturation, double value)
{
    // The pixels are worked on unpremultiplied so that hue, saturation and value are those of the
    // true colour, not of a colour already scaled by alpha.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QColor c = QColor::fromRgba(line[x]);
            // Transparent pixels and pixels with saturation below 20 of 255 are left alone, which
            // keeps greys, whites and blacks unchanged.
            if (c.alpha() == 0 || c.hsvSaturation() < 20)
                continue;
            // The scaled saturation and value are clamped to 0..255; saturation 200 with factor
            // 1.5 gives 300, stored as 255.
            const int s = std::clamp(static_cast<int>(c.hsvSaturation() * saturation), 0, 255);
            const int v = std::clamp(static_cast<int>(c.value() * value), 0, 255);
            c.setHsv(hue, s, v, c.alpha());
            line[x] = c.rgba();
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Darken(const QImage& source, double factor)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            // Each channel is scaled on unpremultiplied data while alpha stays as it is; red 200
            // with factor 0.5 becomes 100.
            line[x] = qRgba(static_cast<int>(qRed(c) * factor), static_cast<int>(qGreen(c) * factor),
                            static_cast<int>(qBlue(c) * factor), qAlpha(c));
        }
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage Silhouette(const QImage& source, const QColor& colour)
{
    QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    // SourceIn keeps each pixel's existing alpha and replaces its colour with the fill, so fully
    // transparent pixels stay transparent.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(image.rect(), colour);
    return image;
}

void SavePng(const QImage& image, const QString& path)
{
    // Creates any missing parent directories so that writing into a new output folder can succeed.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        Fail(QStringLiteral("cannot write %1: %2").arg(path, writer.errorString()));
}

QImage ContactSheet(const QList<QImage>& pictures, int columns, int scale, int gap)
{
    if (pictures.isEmpty())
        return {};
    // Every cell is sized from the first picture, so the pictures are expected to share one size.
    const int cellW = pictures.first().width() * scale + gap;
    const int cellH = pictures.first().height() * scale + gap;
    // Rounds up so a partly filled last row still gets space; 10 pictures in 4 columns give 3
    // rows.
    const int rows = static_cast<int>((pictures.size() + columns - 1) / columns);
    // One extra gap closes the right and bottom edges; 71 by 96 pictures at scale 2 with gap 4
    // give cells of 146 by 196, so 4 columns make a sheet 588 wide.
    QImage sheet(columns * cellW + gap, rows * cellH + gap, QImage::Format_RGB32);
    sheet.fill(kTableGreen);
    QPainter p(&sheet);
    for (int i = 0; i < pictures.size(); ++i) {
        const QImage& pic = pictures[i];
        p.drawImage(
            QRect(gap + (i % columns) * cellW, gap + (i / columns) * cellH, pic.width() * scale, pic.height() * scale),
            pic);
    }
    return sheet;
}

}  // namespace artgen
