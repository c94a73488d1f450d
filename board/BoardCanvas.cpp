// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include "BoardColours.h"
#include "PileLayout.h"
#include "platform/PrefaultedImage.h"

namespace zyurven {

BoardCanvas::BoardCanvas(QWidget* parent)
    : QWidget(parent), image_(NewPrefaultedImage(QSize(kBoardWidth, kBoardHeight)))
{
    image_.fill(kTableGreen);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The board holds the window's keyboard focus. The menu bar borrows the
    // focus for its keyboard mode and hands it back to the widget that had
    // it; with no such widget it would keep it for the rest of the run.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kBoardWidth, kBoardHeight);
}

void BoardCanvas::Draw(const std::function<void(QPainter&)>& draw)
{
    {
        QPainter painter(&image_);
        draw(painter);
    }
    update();
}

void BoardCanvas::EraseBackground(const QRegion& region)
{
    const QRegion area = region.intersected(image_.rect());
    if (area.isEmpty())
        return;
    {
        QPainter painter(&image_);
        painter.setClipRegion(area);
        painter.fillRect(image_.rect(), QColor(kTableGreen));
        if (onPaint)
            onPaint(painter);
    }
    update(area);
}

void BoardCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (const QRect& rect : event->region())
        painter.drawImage(rect.topLeft(), image_, rect);
}

void BoardCanvas::resizeEvent(QResizeEvent* event)
{
    // The board never scales: a larger window only shows more green. The
    // picture grows with the widget (and never shrinks below the board).
    const QSize size = event->size().expandedTo(QSize(kBoardWidth, kBoardHeight));
    if (size != image_.size()) {
        image_ = NewPrefaultedImage(size);
        image_.fill(kTableGreen);
    }
    EraseBackground(image_.rect());
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp) {
        const QPoint at = event->position().toPoint();
        onMouseUp(event->button(), at.x(), at.y());
    }
}

}  // namespace zyurven
