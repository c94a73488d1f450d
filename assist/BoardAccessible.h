// The board as assistive technology sees it in the assist mode: each place
// (the stock and the 18 piles) a child of the board's accessible object,
// named by what lies there, the keyboard's focus among them.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace zyurven {

// What the board's accessible object asks about its places, by their index
// in the board's order (PlaceOrder.h).
class BoardPlaces {
public:
    virtual QString PlaceName(int index) const = 0;
    // The place with the keyboard's focus, or -1 before the first arrow key.
    virtual int FocusedPlace() const = 0;
    // Does what a click on the place does.
    virtual void PressPlace(int index) = 0;

protected:
    ~BoardPlaces() = default;
};

// From now until ForgetPlacesAccessible, `board`'s accessible object lists
// the places `places` tells of (and then the board's own child widgets).
void MakePlacesAccessible(QWidget& board, BoardPlaces& places);
void ForgetPlacesAccessible(QWidget& board);

// Tells assistive technology that the keyboard's focus is on the place, or
// that the place's name changed.
void AnnouncePlaceFocus(QWidget& board, int index);
void AnnouncePlaceName(QWidget& board, int index);

}  // namespace zyurven
