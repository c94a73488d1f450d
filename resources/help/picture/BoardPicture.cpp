// SPDX-License-Identifier: GPL-3.0-or-later
//
// Draws the picture of the board for the rules page of the help file: every
// place of the table at its own pixel position, named and coloured by kind.
//
//   zyurven_help_picture OUTPUT.png
//
// writes OUTPUT.png and, for screens of twice the pixels (and other ratios,
// which the help window scales it to), the same picture drawn at twice the
// size beside it as OUTPUT@2x.png.

#include "core/DealShape.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <utility>

namespace {

// The cards the deal leaves on the stock and on each pile of an arm of the
// cross; the words written after them are the Russian forms for these numbers.
constexpr int kStockCards = zyurven::kStockSlots;
constexpr int kInner = zyurven::kInnerAfterDeal;
constexpr int kOuter = zyurven::kOuterAfterDeal;

constexpr int kWidth = 660;
constexpr int kHeight = 546;
constexpr int kCardW = 71;
constexpr int kCardH = 96;

const QColor kTable(0, 128, 0);

QFont Font(int pixelSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Arimo"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPainterPath CardShape(int left, int top)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(left + 0.5, top + 0.5, kCardW - 1, kCardH - 1), 6, 6);
    return path;
}

// A place of the table: a pale card with a coloured band naming its kind and
// one or two lines about it below.
void Place(QPainter& p, int left, int top, const QColor& band, const QString& name, const QString& line1,
           const QString& line2 = {})
{
    const QPainterPath shape = CardShape(left, top);
    p.fillPath(shape, QColor(250, 250, 244));
    p.save();
    p.setClipPath(shape);
    p.fillRect(QRect(left, top, kCardW, 24), band);
    p.restore();
    p.setPen(QPen(band.darker(140), 1.5));
    p.drawPath(shape);

    p.setPen(Qt::white);
    p.setFont(Font(12, true));
    p.drawText(QRect(left, top + 1, kCardW, 22), Qt::AlignCenter, name);

    p.setPen(QColor(30, 40, 30));
    if (line2.isEmpty()) {
        p.setFont(Font(line1.size() <= 2 ? 26 : 13, true));
        p.drawText(QRect(left, top + 26, kCardW, kCardH - 30), Qt::AlignCenter, line1);
    } else {
        p.setFont(Font(13, true));
        p.drawText(QRect(left, top + 30, kCardW, 24), Qt::AlignCenter, line1);
        p.setFont(Font(12, false));
        p.drawText(QRect(left, top + 56, kCardW, 36), Qt::AlignHCenter | Qt::AlignTop, line2);
    }
}

// The stock: a card lying face down, with its name on a plate.
void Stock(QPainter& p, int left, int top)
{
    const QPainterPath shape = CardShape(left, top);
    p.fillPath(shape, Qt::white);
    const QRectF inner(left + 5, top + 5, kCardW - 10, kCardH - 10);
    QPainterPath back;
    back.addRoundedRect(inner, 3, 3);
    p.fillPath(back, QColor(28, 64, 150));
    p.save();
    p.setClipPath(back);
    p.setPen(QPen(QColor(90, 130, 215), 1.2));
    for (int d = -kCardH; d < kCardW + kCardH; d += 9) {
        p.drawLine(QPointF(left + d, top), QPointF(left + d + kCardH, top + kCardH));
        p.drawLine(QPointF(left + d, top + kCardH), QPointF(left + d + kCardH, top));
    }
    p.restore();
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.drawPath(shape);

    const QRectF plate(left + 4, top + 30, kCardW - 8, 38);
    QPainterPath platePath;
    platePath.addRoundedRect(plate, 4, 4);
    p.fillPath(platePath, QColor(255, 255, 255, 235));
    p.setPen(QColor(20, 40, 90));
    p.setFont(Font(12, true));
    p.drawText(plate.adjusted(0, 2, 0, -18), Qt::AlignCenter, QStringLiteral("Колода"));
    p.setFont(Font(12, false));
    p.drawText(plate.adjusted(0, 18, 0, -2), Qt::AlignCenter, QStringLiteral("%1 карт").arg(kStockCards));
}

void Label(QPainter& p, const QRect& box, const QString& text, int pixelSize, bool bold,
           const QColor& colour = Qt::white)
{
    p.setPen(colour);
    p.setFont(Font(pixelSize, bold));
    p.drawText(box, Qt::AlignCenter, text);
}

void Draw(QPainter& p)
{
    p.fillRect(QRect(0, 0, kWidth, kHeight), kTable);

    const QColor reserve(48, 96, 186);
    const QColor storage(196, 110, 20);
    const QColor foundation(176, 134, 0);
    const QColor outer(128, 62, 160);
    const QColor inner(178, 40, 40);

    Stock(p, 10, 10);
    for (int i = 0; i < 5; ++i)
        Place(p, 91 + 81 * i, 10, reserve, QStringLiteral("Резерв"), QString::number(i + 1));

    Place(p, 10, 116, storage, QStringLiteral("Склад"), QStringLiteral("↑ масть"), QStringLiteral("с туза"));
    Label(p, QRect(1, 217, 89, 19), QStringLiteral("СКЛАД"), 16, true);

    // The cross: inner piles round the centre, outer piles at its ends,
    // foundations in its corners.
    const struct {
        int left, top;
    } inners[] = {{253, 222}, {334, 275}, {253, 328}, {172, 275}},
      outers[] = {{253, 116}, {415, 275}, {253, 434}, {91, 275}},
      foundations[] = {{172, 169}, {334, 169}, {334, 381}, {172, 381}};
    for (const auto& place : inners)
        Place(p, place.left, place.top, inner, QStringLiteral("Внутр."), QStringLiteral("%1 карт").arg(kInner),
              QStringLiteral("только\nберут"));
    for (const auto& place : outers)
        Place(p, place.left, place.top, outer, QStringLiteral("Внешн."), QStringLiteral("↑ масть"),
              QStringLiteral("%1 карта").arg(kOuter));
    for (const auto& place : foundations)
        Place(p, place.left, place.top, foundation, QStringLiteral("База"), QStringLiteral("↓ масть"),
              QStringLiteral("с короля"));

    // The counters: a small copy of the cross.
    const struct {
        int left, top, count;
    } counters[] = {{557, 116, kOuter}, {557, 155, kInner}, {557, 194, kInner}, {557, 233, kOuter},
                    {496, 173, kOuter}, {527, 173, kInner}, {587, 173, kInner}, {617, 173, kOuter}};
    for (const auto& counter : counters) {
        p.setPen(QPen(Qt::white, 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(counter.left + 0.5, counter.top + 0.5, 24, 32), 6, 6);
        Label(p, QRect(counter.left, counter.top, 25, 33), QString::number(counter.count), 14, true);
    }
    Label(p, QRect(480, 272, 175, 20), QStringLiteral("Счётчики карт"), 13, true);
    Label(p, QRect(480, 290, 175, 36), QStringLiteral("во внутренних\nи внешних стопках"), 12, false,
          QColor(220, 240, 220));

    Label(p, QRect(480, 470, 175, 60), QStringLiteral("↑ — вверх по масти\n↓ — вниз по масти\n(за королём — туз)"), 12,
          false, QColor(230, 245, 230));
}

// The picture at `scale` times its size, drawn for those pixels.
QImage Picture(int scale)
{
    QImage image(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale);
        Draw(painter);
    }
    return image;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    QString twice = output;
    twice.insert(output.endsWith(QLatin1String(".png")) ? output.size() - 4 : output.size(), QStringLiteral("@2x"));
    for (const auto& [scale, path] : {std::pair{1, output}, std::pair{2, twice}}) {
        if (!Picture(scale).save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
