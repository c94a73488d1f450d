// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardArt.h"

#include "ArtKit.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace artgen {

namespace {

// Element names in the SVG deck, by our suit and rank numbers.
QString FaceElement(int suit, int rank)
{
    static const char* const suits[4] = {"club", "diamond", "heart", "spade"};
    static const char* const courts[3] = {"jack", "queen", "king"};
    const QString suitName = QString::fromLatin1(suits[suit]);
    if (rank >= 10)
        return QString::fromLatin1(courts[rank - 10]) + u'_' + suitName;
    return QString::number(rank + 1) + u'_' + suitName;
}

QImage Face(QSvgRenderer& deck, int suit, int rank)
{
    const QString id = FaceElement(suit, rank);
    if (!deck.elementExists(id))
        Fail(QStringLiteral("the card deck has no element \"%1\"").arg(id));
    QImage card(kCardW, kCardH, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    {
        QPainter p(&card);
        deck.render(&p, id, QRectF(0, 0, kCardW, kCardH));
    }
    card = card.convertToFormat(QImage::Format_RGB32);
    const bool redPips = (suit == 1 || suit == 2) && rank <= 9;
    FinishCard(card, redPips ? QColor(255, 0, 0) : QColor(Qt::black));
    return card;
}

// Table green with a fine lattice of single black dots.
QImage EmptyPlace()
{
    QImage card(kCardW, kCardH, QImage::Format_RGB32);
    card.fill(kTableGreen);
    const QRgb black = qRgb(0, 0, 0);
    for (int y = 2; y < kCardH - 2; y += 2) {
        const int shift = (y / 2) % 2 == 0 ? 2 : 4;
        for (int x = shift; x < kCardW - 2; x += 4)
            card.setPixel(x, y, black);
    }
    FinishCard(card, Qt::black);
    return card;
}

// Table green, square corners, a thick bright green ring in the middle.
QImage EmptyStock()
{
    QImage card = Supersample(kCardW, kCardH, [](QPainter& p) {
        p.fillRect(QRectF(0, 0, kCardW, kCardH), kTableGreen);
        p.setPen(QPen(QColor(0, 255, 0), 7));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(kCardW / 2.0, kCardH / 2.0), 18, 18);
    });
    FinishCard(card, Qt::black, /*rounded=*/false);
    return card;
}

}  // namespace

QList<QImage> CardPictures(const QString& facesSvg)
{
    QSvgRenderer deck(facesSvg);
    if (!deck.isValid())
        Fail(QStringLiteral("cannot read the card deck %1 (Debian package kdegames-card-data-kf5)").arg(facesSvg));
    QList<QImage> pictures;
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            pictures.append(Face(deck, suit, rank));
    pictures.append(EmptyPlace());
    pictures.append(EmptyStock());
    // The game draws card back i as picture kFirstBackImage + i.
    static_assert(4 * 13 + 2 == zyurven::kFirstBackImage,
                  "the faces, the empty place and the empty stock come before the card backs");
    RequireEmojiFont();
    for (int back = 0; back < zyurven::kCardBackCount; ++back)
        pictures.append(CardBack(back));
    return pictures;
}

QImage CardStrip(const QList<QImage>& pictures)
{
    QImage strip(kCardW * static_cast<int>(pictures.size()), kCardH, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < pictures.size(); ++i)
        p.drawImage(kCardW * i, 0, pictures[i]);
    return strip;
}

QImage CardColumn(const QList<QImage>& pictures)
{
    QImage column(kCardW, kCardH * static_cast<int>(pictures.size()), QImage::Format_RGB32);
    column.fill(Qt::white);
    QPainter p(&column);
    for (int i = 0; i < pictures.size(); ++i)
        p.drawImage(0, kCardH * i, pictures[i]);
    return column;
}

}  // namespace artgen
