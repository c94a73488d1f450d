// Playing with the keyboard in the assist mode: the arrow keys move a focus
// frame between the stock and the 18 piles, Space or Enter clicks the place
// it frames; each place is named for assistive technology, and the focus
// and the names follow the game.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <array>
#include <functional>

#include "BoardAccessible.h"
#include "PlaceOrder.h"

class QPainter;

namespace zyurven {

class TfrmMain;

// The focus frame: unlike the pick's yellow, the refusal's red and the
// hint's cyan.
inline constexpr QRgb kFocusColour = qRgb(255, 0, 255);

// The focus frame around the picture at `place`: a band two pixels wide,
// three pixels clear of the picture on the left and top and two on the
// right and bottom, so it stays clear of the pile frames, which lie right
// against the picture.
void DrawFocusFrame(QPainter& canvas, Place place, const QColor& colour);

class KeyboardPlay final : public QObject, public BoardPlaces {
public:
    explicit KeyboardPlay(TfrmMain& window);
    ~KeyboardPlay() override;
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // After every action, undo and redo and a new table: the frame again
    // (a pile frame drawn at another scale may have touched it), and the
    // places whose names changed are announced.
    void TableChanged();

    QString PlaceName(int index) const override;
    int FocusedPlace() const override { return focused_; }
    void PressPlace(int index) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void MoveFocus(FocusStep step);
    void PaintFrame(const QColor& colour);

    TfrmMain& window_;
    // -1 until the first arrow key: a mouse player sees nothing new.
    int focused_ = -1;
    std::array<QString, kBoardPlaces> names_;
    // The board's paint handler before the frame joined it.
    std::function<void(QPainter&)> paintBoard_;
};

}  // namespace zyurven
