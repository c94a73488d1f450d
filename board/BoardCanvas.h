// The card table surface: a persistent picture that everything is drawn on
// the moment it happens, and that the widget merely shows.
//
// Drawing on it leaves what was there before: a frame stays until it is drawn
// again in green, or until the window system erases the background (the
// window is shown, uncovered, restored or resized), which fills the green
// and has the board painted anew. The widget's own update requests only
// show the picture again.
//
// The picture covers the part of the table that pictures and frames are
// drawn on (PaintedArea); the table beyond it, however large the window, is
// plain green and painted so directly. It has the device pixels of the
// screen the window is on (its device-pixel ratio is the widget's): whoever
// draws on it draws in board pixels, and pictures and lines placed by
// ui/DeviceGrid.h come out crisp. When the window's ratio changes (it moved
// to another screen) the picture is made anew at the new ratio and the board
// painted afresh.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QRegion;

namespace zyurven {

class BoardCanvas final : public QWidget {
public:
    explicit BoardCanvas(QWidget* parent = nullptr);

    // The picture as it stands: at ratio 1 one pixel per client pixel of the
    // board, else one per device pixel (its devicePixelRatio() says which).
    const QImage& Image() const { return image_; }

    // Draws on the picture right away (outside any paint event) and has it
    // shown. `draw` gets a painter without antialiasing at board pixels.
    void Draw(const std::function<void(QPainter&)>& draw);

    // The window system's background erase over `region` (board pixels):
    // fills it with the table green and runs the paint handler clipped to it.
    void EraseBackground(const QRegion& region);

    // The board's paint handler, run after every erase.
    std::function<void(QPainter&)> onPaint;
    // A mouse button released over the board, at board pixels.
    std::function<void(Qt::MouseButton, int, int)> onMouseUp;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A fresh green picture at the widget's ratio.
    void NewImage();
    // Fills `region` of the picture with green and runs the paint handler
    // over it.
    void Erase(const QRegion& region);
    // Makes the picture anew when the widget's ratio is no longer its own.
    bool FollowRatio();

    QImage image_;
};

}  // namespace zyurven
