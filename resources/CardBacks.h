// The card backs the player chooses from for the stock, each with its name in
// the settings dialog's list and the design its picture shows. Row i is card
// back i: picture kFirstBackImage + i of the card image set, which the art
// generator (tools/artgen) draws at build time from this table.
//
// Plain C++, no Qt: the generator, the settings store, the dialogs and the
// help pages' check all read it.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iterator>

namespace zyurven {

// What a card back shows: the art generator has one painting for each
// (tools/artgen/CardBacks.cpp).
enum class CardBackDesign {
    Abstract1,
    Abstract2,
    Abstract3,
    Abstract4,
    Abstract5,
    Pastry,
    Hares,
    Castle,
    Classic1,
    Classic2,
    Astronaut,
    Cat,
    Frog,
    Bear,
    Ufo,
    Clouds,
    Hazel1,
    Hazel2,
    Beach1,
    Beach2,
    Desert,
    Robot,
    Rose1,
    Rose2,
    Fish1,
    Fish2,
    Fish3,
};

struct CardBack {
    const char* name;       // the row of the settings dialog's list (UTF-8)
    CardBackDesign design;  // what the picture shows
};

inline constexpr CardBack kCardBacks[] = {
    {"Абстракция 1", CardBackDesign::Abstract1},
    {"Абстракция 2", CardBackDesign::Abstract2},
    {"Абстракция 3", CardBackDesign::Abstract3},
    {"Абстракция 4", CardBackDesign::Abstract4},
    {"Абстракция 5", CardBackDesign::Abstract5},
    {"Выпечка", CardBackDesign::Pastry},
    {"Зайцы", CardBackDesign::Hares},
    {"Замок", CardBackDesign::Castle},
    {"Классика 1", CardBackDesign::Classic1},
    {"Классика 2", CardBackDesign::Classic2},
    {"Космонавт", CardBackDesign::Astronaut},
    {"Котейка", CardBackDesign::Cat},
    {"Лягушка", CardBackDesign::Frog},
    {"Медведица", CardBackDesign::Bear},
    {"НЛО", CardBackDesign::Ufo},
    {"Облака", CardBackDesign::Clouds},
    {"Орешник 1", CardBackDesign::Hazel1},
    {"Орешник 2", CardBackDesign::Hazel2},
    {"Пляж 1", CardBackDesign::Beach1},
    {"Пляж 2", CardBackDesign::Beach2},
    {"Пустыня", CardBackDesign::Desert},
    {"Робот", CardBackDesign::Robot},
    {"Роза 1", CardBackDesign::Rose1},
    {"Роза 2", CardBackDesign::Rose2},
    {"Рыба 1", CardBackDesign::Fish1},
    {"Рыба 2", CardBackDesign::Fish2},
    {"Рыба 3", CardBackDesign::Fish3},
};

// Rows of the list; the settings keep the chosen row as the skin index.
inline constexpr int kCardBackCount = static_cast<int>(std::size(kCardBacks));

// The card backs are the last pictures of the card image set: card back i is
// picture kFirstBackImage + i, after the 52 faces, the empty place and the
// empty stock.
inline constexpr int kFirstBackImage = 54;
inline constexpr int kImageCount = kFirstBackImage + kCardBackCount;

}  // namespace zyurven
