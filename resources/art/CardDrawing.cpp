// SPDX-License-Identifier: GPL-3.0-or-later
#include "CardDrawing.h"

#include "CardCanvas.h"
#include "EmptyPictures.h"
#include "Weave.h"

#include <QPainter>

namespace zyurven::art {

namespace {

// Indices 0..51 are faces, 52 and 53 are the empty place and the empty stock, and backs follow;
// the static_assert keeps this layout tied to kFirstBackImage.
constexpr int kFaceCount = 52;
constexpr int kEmptyPlace = 52;
constexpr int kEmptyStock = 53;
static_assert(kEmptyStock + 1 == kFirstBackImage);

// Plays `picture` (drawn in card units) over the whole of `target`.
void Replay(QPainter& painter, QSize target, const QPicture& picture)
{
    // Stretches x and y separately, so a width rounded away from 71 times the scale still fills
    // the whole target.
    painter.scale(target.width() / double(kCardUnitsWide), target.height() / double(kCardUnitsHigh));
    painter.drawPicture(0, 0, picture);
}

QImage Face(int index, QSize size, const CardRecording& recording)
{
    const QPicture face = CardRecordings::Unpack(recording.paint);
    // A face whose recording is missing or fails to unpack gives a null image, not a blank card.
    if (face.isNull())
        return {};
    // Faces are replayed straight at the target size, without supersampling; the conversion below
    // brings them to RGB32 like the other pictures.
    QImage card(size, QImage::Format_ARGB32_Premultiplied);
    card.fill(Qt::white);
    {
        QPainter p(&card);
        Replay(p, size, face);
    }
    card = card.convertToFormat(QImage::Format_RGB32);
    FinishCard(card, OutlineOf(index));
    return card;
}

QImage Back(int index, QSize size, const CardRecording& recording)
{
    // Back indices count from kFirstBackImage, so the first back is row 0 of kCardBacks.
    const CardBackDesign design = kCardBacks[index - kFirstBackImage].design;
    QImage card;
    // Woven backs are computed pixel by pixel and ignore recording.paint; only the overlay from
    // their recording is used.
    if (IsWoven(design)) {
        card = WovenBack(design, size);
    } else {
        const QPicture painting = CardRecordings::Unpack(recording.paint);
        if (painting.isNull())
            return {};
        card = Supersample(
            size, QSizeF(kCardUnitsWide, kCardUnitsHigh), [&](QPainter& p) { p.drawPicture(0, 0, painting); },
            recording.factor);
    }
    // The overlay is drawn after the downscale, at the target resolution, so the smoothing does
    // not soften it.
    const QPicture overlay = CardRecordings::Unpack(recording.overlay);
    if (!overlay.isNull()) {
        QPainter p(&card);
        p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        Replay(p, size, overlay);
    }
    FinishCard(card, Qt::black);
    return card;
}

}  // namespace

QColor OutlineOf(int index)
{
    // Index 27 gives suit 2, rank 1 (red); 22 gives suit 1, rank 9 (red); 23 gives rank 10
    // (black). Indices outside the faces are always black.
    const int suit = index / 13, rank = index % 13;
    const bool redPips = index >= 0 && index < kFaceCount && (suit == 1 || suit == 2) && rank <= 9;
    return redPips ? QColor(255, 0, 0) : QColor(Qt::black);
}

QImage DrawCardPicture(int index, QSize size, const CardRecordings& recordings)
{
    // An empty size returns a null image before anything is allocated.
    if (index < 0 || index >= kImageCount || size.isEmpty())
        return {};
    if (index < kFaceCount)
        return Face(index, size, recordings.At(index));
    if (index == kEmptyPlace)
        return EmptyPlace(size);
    if (index == kEmptyStock)
        return EmptyStock(size);
    return Back(index, size, recordings.At(index));
}

}  // namespace zyurven::art
