// The card table surface: a persistent picture that everything is drawn on
// the moment it happens, and that the widget merely shows.
//
// Drawing on it leaves what was there before: a frame stays until it is drawn
// again in green, or until the window system erases the background (the
// window is shown, uncovered, restored or resized), which fills the green
// and has the board painted anew. The widget's own update requests only
// show the picture again.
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

    // The picture as it stands, one pixel per client pixel of the board.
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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage image_;
};

}  // namespace zyurven
