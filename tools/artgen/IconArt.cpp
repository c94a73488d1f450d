// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconArt.h"

#include "ArtKit.h"

#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QSvgRenderer>

#include <cmath>

namespace artgen {

namespace {

// Paints `paint` in a 32 x 32 unit square onto a transparent `size` icon.
QImage Icon(int size, const std::function<void(QPainter&)>& paint)
{
    // The scale is set inside the callback so the painter that Supersample passes in maps the
    // 32-unit grid onto the icon: each unit becomes size / 32 pixels. For size 16 that factor is
    // 0.5, so the corner (32, 32) lands at (16, 16).
    return Supersample(
        size, size,
        [&](QPainter& p) {
            p.scale(size / 32.0, size / 32.0);
            paint(p);
        },
        4, Qt::transparent);
}

// A picture of the Tango theme: the one drawn for `size` pixels where the
// theme has it, else its vector picture drawn at `size`.
QImage Tango(const QString& tangoDir, int size, const QString& name)
{
    // "%2x%2" uses the size twice, so size 24 and name apps/web-browser give
    // <tangoDir>/24x24/apps/web-browser.png.
    const QString path = QStringLiteral("%1/%2x%2/%3.png").arg(tangoDir).arg(size).arg(name);
    // A PNG in the folder for this size is preferred; the SVG is rendered only when no such PNG
    // exists.
    if (QFile::exists(path)) {
        QImage image(path);
        // A PNG that exists but cannot be decoded goes to Fail instead of falling back to the
        // vector picture.
        if (image.isNull())
            Fail(QStringLiteral("cannot read %1 (Debian package tango-icon-theme)").arg(path));
        // A picture whose pixel size differs from its folder is stretched to exactly size x size,
        // ignoring its aspect ratio, so callers can count on that size.
        if (image.size() != QSize(size, size))
            image = image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return image.convertToFormat(QImage::Format_ARGB32);
    }
    // The scalable folder has no size in its name, so only the theme folder and the name are
    // filled in.
    const QString vector = QStringLiteral("%1/scalable/%2.svg").arg(tangoDir, name);
    QSvgRenderer renderer(vector);
    if (!renderer.isValid())
        Fail(QStringLiteral("cannot read %1 (Debian package tango-icon-theme)").arg(vector));
    // A new QImage's pixels are not initialised, so it is cleared to transparent before the SVG is
    // drawn onto it.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter is scoped so that it finishes before the image is converted at the return.
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The SVG is stretched to fill the whole size x size square.
        renderer.render(&p, QRectF(0, 0, size, size));
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// `top` drawn over `bottom`, both the same size.
QImage Over(const QImage& bottom, const QImage& top)
{
    // `top` is painted at the origin with the painter's default source-over mode, so it must match
    // `bottom` in size to line up. Like Tango, this returns non-premultiplied ARGB32.
    QImage out = bottom.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&out);
        p.drawImage(0, 0, top);
    }
    return out.convertToFormat(QImage::Format_ARGB32);
}

// A heart centred on `c`, `s` units wide, made of four mirrored cubic curves that run from the tip
// up the left side to the cleft and back down the right side. With c = (0, 1.5) and s = 10.5, the
// tip is at y = 6.225, the cleft at y = -1.125 and the sides at x = ±5.25.
QPainterPath Heart(QPointF c, qreal s)
{
    QPainterPath heart(QPointF(c.x(), c.y() + 0.45 * s));
    heart.cubicTo(c.x() - 0.2 * s, c.y() + 0.2 * s, c.x() - 0.5 * s, c.y(), c.x() - 0.5 * s, c.y() - 0.2 * s);
    heart.cubicTo(c.x() - 0.5 * s, c.y() - 0.45 * s, c.x() - 0.1 * s, c.y() - 0.55 * s, c.x(), c.y() - 0.25 * s);
    heart.cubicTo(c.x() + 0.1 * s, c.y() - 0.55 * s, c.x() + 0.5 * s, c.y() - 0.45 * s, c.x() + 0.5 * s,
                  c.y() - 0.2 * s);
    heart.cubicTo(c.x() + 0.5 * s, c.y(), c.x() + 0.2 * s, c.y() + 0.2 * s, c.x(), c.y() + 0.45 * s);
    return heart;
}

// Two fanned cards: a blue back behind, the Ace of hearts in front.
void PaintMain(QPainter& p, int size)
{
    // The stroke width is in grid units, so it is widened as the icon shrinks. At 16 px, 1.6 units
    // is 0.8 px; at 32 px, 1.1 units is 1.1 px; at 64 px, 0.8 units is 1.6 px.
    const qreal line = size <= 16 ? 1.6 : size <= 32 ? 1.1 : 0.8;
    // Each card is centred on the origin, so the same rectangle serves both cards once they are
    // translated and rotated.
    const QRectF card(-8.5, -12, 17, 24);
    const QColor edge(25, 25, 45);
    // Shadow under both cards.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawEllipse(QPointF(16.5, 29.5), 12, 1.8);
    // The back.
    p.save();
    p.translate(12, 16.5);
    p.rotate(-16);
    p.setPen(QPen(edge, line));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 2.2, 2.2);
    // The blue panel sits 2 units inside the white card, which leaves a 13 x 20 panel.
    const QRectF inner = card.adjusted(2, 2, -2, -2);
    QLinearGradient blue(inner.topLeft(), inner.bottomRight());
    blue.setColorAt(0, QColor(50, 110, 230));
    blue.setColorAt(1, QColor(20, 50, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(inner, 1, 1);
    if (size >= 32) {
        p.save();
        p.setClipRect(inner);
        p.setPen(QPen(QColor(255, 255, 255, 110), 0.6));
        for (qreal k = -24; k < 24; k += 3) {
            p.drawLine(QPointF(k, -14), QPointF(k + 28, 14));
            p.drawLine(QPointF(k + 28, -14), QPointF(k, 14));
        }
        // This inner restore drops the clip before the outer restore undoes the transform.
        p.restore();
    }
    p.restore();
    // The face.
    p.save();
    // The face is drawn after the back, so it covers the back where they overlap.
    p.translate(20, 16);
    p.rotate(12);
    QLinearGradient paper(card.topLeft(), card.bottomRight());
    paper.setColorAt(0, Qt::white);
    paper.setColorAt(1, QColor(228, 230, 238));
    p.setPen(QPen(edge, line));
    p.setBrush(paper);
    p.drawRoundedRect(card, 2.2, 2.2);
    p.setPen(Qt::NoPen);
    QLinearGradient red(0, -6, 0, 6);
    red.setColorAt(0, QColor(255, 60, 60));
    red.setColorAt(1, QColor(190, 0, 10));
    p.setBrush(red);
    // At 16 px and below the heart uses size 15 instead of 10.5. It then reaches 7.5 units each
    // side of centre, against the card's 8.5.
    p.drawPath(Heart(QPointF(0, 1.5), size <= 16 ? 15 : 10.5));
    if (size >= 32) {
        // The corner letters are turned into paths, so they are filled by the brush and scaled
        // with the painter like the rest of the icon.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(6);
        QPainterPath letter;
        letter.addText(QPointF(-7.2, -5.4), font, QStringLiteral("A"));
        p.setBrush(QColor(200, 0, 10));
        p.drawPath(letter);
        letter = QPainterPath();
        letter.addText(QPointF(-7.2, -5.4), font, QStringLiteral("A"));
        // Rotating 180° about the card's centre makes the same text position land in the opposite
        // corner, upside down.
        p.rotate(180);
        p.drawPath(letter);
    }
    p.restore();
}

// A web browser: a globe with an orange tail of flame wrapped round it.
QImage Browser(const QString& tangoDir, int size)
{
    // The globe comes from the theme and the flame is drawn on a transparent square of the same
    // size, so Over can stack them pixel for pixel.
    const QImage globe = Tango(tangoDir, size, QStringLiteral("apps/web-browser"));
    const QImage flame = Icon(size, [size](QPainter& p) {
        // The tail is one closed band. It runs from (27, 6) around the right side and the bottom
        // to (2, 14), then back along an inner curve to (27, 6).
        QPainterPath tail(QPointF(27, 6));
        tail.cubicTo(33, 16, 26, 31, 14, 30);
        tail.cubicTo(6, 29.5, 1, 22, 2, 14);
        tail.cubicTo(3.5, 19, 6, 24, 12, 26);
        tail.cubicTo(20, 28, 28, 20, 27, 6);
        tail.closeSubpath();
        QLinearGradient g(27, 6, 2, 28);
        g.setColorAt(0, QColor(255, 220, 40));
        g.setColorAt(0.45, QColor(255, 130, 0));
        g.setColorAt(1, QColor(210, 40, 0));
        p.setPen(QPen(QColor(150, 40, 0), size <= 16 ? 1.2 : 0.7));
        p.setBrush(g);
        p.drawPath(tail);
    });
    return Over(globe, flame);
}

// A messenger: two buddies, a green one in front of a blue one.
void PaintMessenger(QPainter& p, int size)
{
    const qreal line = size <= 16 ? 1.3 : 0.8;
    // Each buddy is a head circle of radius 4.2s with a dome-shaped body below it, running from
    // head.y + 4.5s to head.y + 15s and 14s wide at its foot. The gradient is lightest up and to
    // the left of the head.
    auto buddy = [&](QPointF head, qreal s, const QColor& colour) {
        QRadialGradient g(head + QPointF(-1.5 * s, -1.5 * s), 7 * s);
        g.setColorAt(0, colour.lighter(150));
        g.setColorAt(1, colour);
        p.setPen(QPen(colour.darker(170), line));
        p.setBrush(g);
        QPainterPath body(QPointF(head.x() - 7 * s, head.y() + 15 * s));
        body.cubicTo(head.x() - 7.5 * s, head.y() + 6 * s, head.x() - 4 * s, head.y() + 4.5 * s, head.x(),
                     head.y() + 4.5 * s);
        body.cubicTo(head.x() + 4 * s, head.y() + 4.5 * s, head.x() + 7.5 * s, head.y() + 6 * s, head.x() + 7 * s,
                     head.y() + 15 * s);
        body.closeSubpath();
        p.drawPath(body);
        // The head is drawn after the body, so its outline overlaps the top of the body.
        p.drawEllipse(head, 4.2 * s, 4.2 * s);
    };
    // The blue buddy is drawn first, so the green one covers it. For the green one (s = 1.05 at
    // (12, 13)) the body's foot is at y = 28.75, from x = 4.65 to 19.35.
    buddy(QPointF(20.5, 8.5), 0.95, QColor(40, 110, 220));
    buddy(QPointF(12, 13), 1.05, QColor(50, 170, 40));
}

// A music player: a dark window with a title bar and a spectrum display.
void PaintMusicPlayer(QPainter& p, int size)
{
    const bool small = size <= 16;
    const QRectF frame(1.5, 4, 29, 24);
    QLinearGradient body(0, frame.top(), 0, frame.bottom());
    body.setColorAt(0, QColor(70, 72, 86));
    body.setColorAt(1, QColor(28, 28, 36));
    p.setPen(QPen(QColor(10, 10, 14), small ? 1.4 : 0.9));
    p.setBrush(body);
    p.drawRoundedRect(frame, 2.5, 2.5);
    QLinearGradient bar(0, 5, 0, 9);
    bar.setColorAt(0, QColor(255, 190, 60));
    bar.setColorAt(1, QColor(220, 110, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(bar);
    p.drawRoundedRect(QRectF(3.5, 6, 25, small ? 4.5 : 3.5), 1, 1);
    const QRectF screen(4, small ? 12.5 : 11.5, 24, small ? 13.5 : 14);
    p.setBrush(QColor(0, 0, 0));
    p.drawRect(screen);
    const qreal heights[] = {0.55, 0.85, 0.65, 1.0, 0.75, 0.45, 0.7};
    // At 16 px only four bars are drawn, using heights 0, 2, 4 and 6 (0.55, 0.65, 0.75, 0.7). This
    // makes pitch 6 units instead of about 3.43.
    const int bars = small ? 4 : 7;
    const qreal pitch = screen.width() / bars;
    for (int i = 0; i < bars; ++i) {
        // The bars are scaled to 90% of the screen height. With a 14-unit screen, the tallest bar
        // is 12.6 units.
        const qreal h = screen.height() * heights[small ? i * 2 : i] * 0.9;
        // Every bar's gradient spans the whole screen, so short bars show only green and yellow,
        // and only tall bars reach red.
        QLinearGradient level(0, screen.bottom(), 0, screen.top());
        level.setColorAt(0, QColor(0, 220, 40));
        level.setColorAt(0.6, QColor(230, 230, 0));
        level.setColorAt(1, QColor(255, 70, 0));
        p.setBrush(level);
        // Each bar leaves 0.6 units free on each side of its slot. With seven bars it is about
        // 2.23 units wide.
        p.drawRect(QRectF(screen.left() + i * pitch + 0.6, screen.bottom() - h, pitch - 1.2, h));
    }
}

// `tangoDir` is ignored; the parameter exists only so the function matches IconPicture::draw.
QImage Messenger(const QString& /*tangoDir*/, int size)
{
    return Icon(size, [size](QPainter& p) { PaintMessenger(p, size); });
}

QImage MusicPlayer(const QString& /*tangoDir*/, int size)
{
    return Icon(size, [size](QPainter& p) { PaintMusicPlayer(p, size); });
}

// Where the picture of a disguise icon comes from.
struct IconPicture {
    const char* tango;                                  // a picture of the Tango theme, or null
    QImage (*draw)(const QString& tangoDir, int size);  // else drawn here
};

// PictureOf is constexpr so that the static_assert below can evaluate it. Each listed case fills
// exactly one field: a theme path without size folder or extension, or a draw function. Any other
// value falls through to {nullptr, nullptr}.
constexpr IconPicture PictureOf(zyurven::DisguiseArt art)
{
    using zyurven::DisguiseArt;
    switch (art) {
    case DisguiseArt::Calculator:
        return {"apps/accessories-calculator", nullptr};
    case DisguiseArt::SearchFolder:
        return {"places/folder-saved-search", nullptr};
    case DisguiseArt::GlobeWithFlame:
        return {nullptr, Browser};
    case DisguiseArt::Globe:
        return {"apps/web-browser", nullptr};
    case DisguiseArt::TwoBuddies:
        return {nullptr, Messenger};
    case DisguiseArt::Computer:
        return {"devices/computer", nullptr};
    case DisguiseArt::TextEditor:
        return {"apps/accessories-text-editor", nullptr};
    case DisguiseArt::Mail:
        return {"apps/internet-mail", nullptr};
    case DisguiseArt::Graphics:
        return {"categories/applications-graphics", nullptr};
    case DisguiseArt::MusicPlayer:
        return {nullptr, MusicPlayer};
    case DisguiseArt::Document:
        return {"mimetypes/x-office-document", nullptr};
    }
    return {nullptr, nullptr};
}

// Every row of the game's disguise table has a picture: one without is a
// build error, not a missing icon.
constexpr bool EveryDisguisePictured()
{
    for (const zyurven::DisguiseRow& row : zyurven::DisguiseTable) {
        const IconPicture picture = PictureOf(row.Art);
        if (!picture.tango && !picture.draw)
            return false;
    }
    return true;
}
// The build stops if any table row's Art gives neither a theme path nor a draw function.
static_assert(EveryDisguisePictured());

}  // namespace

QImage MainIcon(int size)
{
    return Icon(size, [size](QPainter& p) { PaintMain(p, size); });
}

QImage DisguiseIcon(int row, int size, const QString& tangoDir)
{
    // `row` indexes the table directly, so it must be between 0 and kDisguiseCount - 1, which is
    // the range main's loop passes.
    const IconPicture picture = PictureOf(zyurven::DisguiseTable[static_cast<std::size_t>(row)].Art);
    // A theme path takes precedence over a draw function. The static_assert ensures that at least
    // one of the two is set for every row.
    if (picture.tango)
        return Tango(tangoDir, size, QString::fromLatin1(picture.tango));
    return picture.draw(tangoDir, size);
}

}  // namespace artgen
