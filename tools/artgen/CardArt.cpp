// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardArt.h"

#include "ArtKit.h"
#include "PixelArt.h"

#include "resources/art/CardDrawing.h"
#include "resources/art/EmptyPictures.h"

#include <QPainter>
#include <QPicture>
#include <QSvgRenderer>

namespace artgen {

namespace {

using zyurven::art::CardRecording;
using zyurven::art::CardRecordings;

// Element names in the SVG deck, by our suit and rank numbers.
QString FaceElement(int suit, int rank)
{
    // Suit numbers 0 to 3 map to club, diamond, heart and spade in that order.
    static const char* const suits[4] = {"club", "diamond", "heart", "spade"};
    static const char* const courts[3] = {"jack", "queen", "king"};
    const QString suitName = QString::fromLatin1(suits[suit]);
    // Ranks 10 to 12 are the courts; lower ranks are named by rank + 1, so rank 0 becomes
    // "1_club".
    if (rank >= 10)
        return QString::fromLatin1(courts[rank - 10]) + u'_' + suitName;
    return QString::number(rank + 1) + u'_' + suitName;
}

QString CheckedFaceElement(const QSvgRenderer& deck, int index)
{
    // Picture indexes run suit by suit, 13 to a suit; index 27 is suit 2 with rank 1, giving
    // "2_heart".
    QString id = FaceElement(index / 13, index % 13);
    if (!deck.elementExists(id))
        Fail(QStringLiteral("the card deck has no element \"%1\"").arg(id));
    return id;
}

// The deck's face of picture `index`, rendered at 71 x 96.
QImage Face(QSvgRenderer& deck, int index)
{
    const QString id = CheckedFaceElement(deck, index);
    QImage card(kCardW, kCardH, QImage::Format_ARGB32_Premultiplied);
    // The white fill shows through any transparent part of the deck's drawing, and the later
    // conversion to RGB32 drops alpha before the outline is finished.
    card.fill(Qt::white);
    {
        QPainter p(&card);
        deck.render(&p, id, QRectF(0, 0, kCardW, kCardH));
    }
    card = card.convertToFormat(QImage::Format_RGB32);
    // The outline depends on the picture index.
    FinishCard(card, zyurven::art::OutlineOf(index));
    return card;
}

void OpenDeck(QSvgRenderer& deck, const QString& facesSvg)
{
    // A load can succeed and still leave the renderer invalid, so both are checked.
    if (!deck.load(facesSvg) || !deck.isValid())
        Fail(QStringLiteral("cannot read the card deck %1 (Debian package kdegames-card-data-kf5)").arg(facesSvg));
}

}  // namespace

QList<QImage> CardPictures(const QString& facesSvg)
{
    QSvgRenderer deck;
    OpenDeck(deck, facesSvg);
    QList<QImage> pictures;
    for (int index = 0; index < 52; ++index)
        pictures.append(Face(deck, index));
    const QSize card(kCardW, kCardH);
    // The empty place and the empty stock follow the 52 faces at indexes 52 and 53, the order the
    // static assertion below checks.
    pictures.append(zyurven::art::EmptyPlace(card));
    pictures.append(zyurven::art::EmptyStock(card));
    // The game draws card back i as picture kFirstBackImage + i.
    static_assert(4 * 13 + 2 == zyurven::kFirstBackImage,
                  "the faces, the empty place and the empty stock come before the card backs");
    // The emoji font is checked only here, after the faces, just before the card backs are drawn.
    RequireEmojiFont();
    for (int back = 0; back < zyurven::kCardBackCount; ++back)
        pictures.append(CardBack(back));
    return pictures;
}

CardRecordings RecordCards(const QString& facesSvg)
{
    // The faces as the deck has them, but with the court figures enlarged
    // by the pixel-art rule, to be drawn at any size.
    QSvgRenderer deck;
    // The deck is loaded from the changed SVG content that DeckWithLargerFigures returns, not from
    // the file as it stands.
    if (!deck.load(DeckWithLargerFigures(facesSvg)) || !deck.isValid())
        Fail(QStringLiteral("cannot read the card deck %1 (Debian package kdegames-card-data-kf5)").arg(facesSvg));
    CardRecordings recordings;
    for (int index = 0; index < 52; ++index) {
        const QString id = CheckedFaceElement(deck, index);
        // QPicture records the painter's commands instead of pixels, so the face can be played
        // back later at any size.
        QPicture face;
        {
            QPainter p(&face);
            deck.render(&p, id, QRectF(0, 0, kCardW, kCardH));
        }
        recordings.Set(index, {CardRecordings::Pack(face), {}, 1});
    }
    RequireEmojiFont();
    // Backs are stored at kFirstBackImage + back. Indexes 52 and 53 get no recording here.
    for (int back = 0; back < zyurven::kCardBackCount; ++back)
        recordings.Set(zyurven::kFirstBackImage + back, RecordCardBack(back));
    return recordings;
}

QList<QImage> CardPicturesAt(QSize size, const CardRecordings& recordings)
{
    QList<QImage> pictures;
    // Every picture index up to kImageCount must produce a drawing at this size; a null image
    // fails the run.
    for (int index = 0; index < zyurven::kImageCount; ++index) {
        QImage picture = zyurven::art::DrawCardPicture(index, size, recordings);
        if (picture.isNull())
            Fail(QStringLiteral("no drawing of card picture %1").arg(index));
        pictures.append(picture);
    }
    return pictures;
}

QImage CardStrip(const QList<QImage>& pictures)
{
    // The first picture's size sets every slot, so the pictures should match; with no pictures the
    // strip has zero width.
    const QSize card = pictures.isEmpty() ? QSize(kCardW, kCardH) : pictures.first().size();
    QImage strip(card.width() * static_cast<int>(pictures.size()), card.height(), QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter p(&strip);
    for (int i = 0; i < pictures.size(); ++i)
        p.drawImage(card.width() * i, 0, pictures[i]);
    return strip;
}

QImage CardColumn(const QList<QImage>& pictures)
{
    const QSize card = pictures.isEmpty() ? QSize(kCardW, kCardH) : pictures.first().size();
    // The same layout as CardStrip, but with the cards stacked downwards instead of side by side.
    QImage column(card.width(), card.height() * static_cast<int>(pictures.size()), QImage::Format_RGB32);
    column.fill(Qt::white);
    QPainter p(&column);
    for (int i = 0; i < pictures.size(); ++i)
        p.drawImage(0, card.height() * i, pictures[i]);
    return column;
}

}  // namespace artgen
