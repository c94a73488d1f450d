// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardCanvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>

#include "BoardColours.h"
#include "BoardPainter.h"
#include "PileLayout.h"
#include "platform/PrefaultedImage.h"
#include "ui/DeviceGrid.h"

namespace zyurven {

namespace {

// The picture's part of the table, in board pixels.
QRect PictureArea()
{
    return {QPoint(0, 0), PaintedArea()};
}

}  // namespace

BoardCanvas::BoardCanvas(QWidget* parent) : QWidget(parent)
{
    NewImage();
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
    update(PictureArea());
}

void BoardCanvas::NewImage()
{
    const qreal ratio = devicePixelRatioF();
    image_ = NewPrefaultedImage(DeviceRect(PictureArea(), ratio).size());
    image_.setDevicePixelRatio(ratio);
    image_.fill(kTableGreen);
}

void BoardCanvas::Erase(const QRegion& region)
{
    QPainter painter(&image_);
    painter.setClipRegion(region);
    painter.fillRect(PictureArea(), QColor(kTableGreen));
    if (onPaint)
        onPaint(painter);
}

void BoardCanvas::EraseBackground(const QRegion& region)
{
    FollowRatio();
    const QRegion area = region.intersected(PictureArea());
    if (!area.isEmpty())
        Erase(area);
    // What lies beyond the picture is green already.
    update(region.intersected(rect()));
}

bool BoardCanvas::FollowRatio()
{
    if (image_.devicePixelRatio() == devicePixelRatioF())
        return false;
    NewImage();
    Erase(PictureArea());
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
    const QRegion beyond = event->region().subtracted(PictureArea());
    for (const QRect& rect : beyond)
        painter.fillRect(rect, QColor(kTableGreen));
    if (image_.devicePixelRatio() == 1) {
        for (const QRect& rect : event->region().intersected(PictureArea()))
            painter.drawImage(rect.topLeft(), image_, rect);
        return;
    }
    // The painter keeps to the region being painted.
    painter.drawImage(QPointF(0, 0), image_);
}

void BoardCanvas::resizeEvent(QResizeEvent* event)
{
    // The board never scales: a larger window only shows more green.
    EraseBackground(QRect(QPoint(), event->size()));
}

void BoardCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (onMouseUp) {
        const QPoint at = event->position().toPoint();
        onMouseUp(event->button(), at.x(), at.y());
    }
}

}  // namespace zyurven
