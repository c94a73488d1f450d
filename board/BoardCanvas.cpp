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
#include "ui/DeviceGrid.h"

namespace zyurven {

namespace {

// The size of the picture: the board's size (at least) in board pixels.
QSize BoardPixels(QSize widget)
{
    return widget.expandedTo(QSize(kBoardWidth, kBoardHeight));
}

}  // namespace

BoardCanvas::BoardCanvas(QWidget* parent) : QWidget(parent)
{
    NewImage(QSize(kBoardWidth, kBoardHeight));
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

void BoardCanvas::NewImage(QSize size)
{
    const qreal ratio = devicePixelRatioF();
    size_ = size;
    image_ = NewPrefaultedImage(ratio == 1 ? size : DeviceRect(QRect(QPoint(), size), ratio).size());
    image_.setDevicePixelRatio(ratio);
    image_.fill(kTableGreen);
}

void BoardCanvas::Erase(const QRegion& region)
{
    QPainter painter(&image_);
    painter.setClipRegion(region);
    painter.fillRect(QRect(QPoint(), size_), QColor(kTableGreen));
    if (onPaint)
        onPaint(painter);
}

void BoardCanvas::EraseBackground(const QRegion& region)
{
    FollowRatio();
    const QRegion area = region.intersected(QRect(QPoint(), size_));
    if (area.isEmpty())
        return;
    Erase(area);
    update(area);
}

bool BoardCanvas::FollowRatio()
{
    if (image_.devicePixelRatio() == devicePixelRatioF())
        return false;
    NewImage(BoardPixels(size()));
    Erase(QRect(QPoint(), size_));
    return true;
}

bool BoardCanvas::event(QEvent* event)
{
    // The window went to a screen of another ratio.
    if (event->type() == QEvent::ScreenChangeInternal && FollowRatio())
        update();
    return QWidget::event(event);
}

void BoardCanvas::paintEvent(QPaintEvent* event)
{
    FollowRatio();
    QPainter painter(this);
    if (image_.devicePixelRatio() == 1) {
        for (const QRect& rect : event->region())
            painter.drawImage(rect.topLeft(), image_, rect);
        return;
    }
    // The painter keeps to the region being painted.
    painter.drawImage(QPointF(0, 0), image_);
}

void BoardCanvas::resizeEvent(QResizeEvent* event)
{
    // The board never scales: a larger window only shows more green. The
    // picture grows with the widget (and never shrinks below the board).
    const QSize size = BoardPixels(event->size());
    if (size != size_ || image_.devicePixelRatio() != devicePixelRatioF())
        NewImage(size);
    EraseBackground(QRect(QPoint(), size));
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp) {
        const QPoint at = event->position().toPoint();
        onMouseUp(event->button(), at.x(), at.y());
    }
}

}  // namespace zyurven
