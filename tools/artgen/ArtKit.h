// SPDX-License-Identifier: GPL-3.0-or-later
//
// Small drawing helpers shared by the card and icon generators: a
// deterministic random source, emoji pictures from the colour emoji font,
// supersampled painting and the card outline with its rounded corners.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>

#include <cstdint>
#include <functional>

#include "resources/art/CardCanvas.h"

class QPainter;

namespace artgen {

inline constexpr int kCardW = zyurven::art::kCardUnitsWide;
inline constexpr int kCardH = zyurven::art::kCardUnitsHigh;
using zyurven::art::FinishCard;
using zyurven::art::kTableGreen;

// A fixed-seed generator so that every run draws the same pixels.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    uint32_t Next();
    // Uniform in [lo, hi).
    double Uniform(double lo, double hi);
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_;
};

// Fails the run (message on stderr, exit code 1).
[[noreturn]] void Fail(const QString& message);

// Checks that the colour emoji font is present; fails the run otherwise.
void RequireEmojiFont();

// The emoji `text` rendered large and cropped to its visible pixels.
const QImage& EmojiImage(const QString& text);

// Draws an emoji scaled so that its height is `height`, centred on `centre`,
// turned by `degrees` and optionally mirrored left to right.
void DrawEmoji(QPainter& painter, const QString& text, QPointF centre, qreal height, qreal degrees = 0,
               bool mirror = false);

// Same picture with every pixel's hue turned to `hue` (0..359), keeping its
// saturation and value scaled by the given factors; greys stay grey.
QImage Rehue(const QImage& image, int hue, double saturation = 1.0, double value = 1.0);

// Same picture with every colour's value scaled by `factor`.
QImage Darken(const QImage& image, double factor);

// A copy of `image` with every visible pixel painted `colour` (alpha kept).
QImage Silhouette(const QImage& image, const QColor& colour);

// Paints at `factor` times the size of w x h (the painter is scaled so that
// coordinates are in final pixels), then scales down smoothly. The canvas
// starts as `background`; the result is opaque RGB32 when that is opaque,
// ARGB32 otherwise.
inline QImage Supersample(int w, int h, const std::function<void(QPainter&)>& paint, int factor = 4,
                          const QColor& background = Qt::white)
{
    return zyurven::art::Supersample(QSize(w, h), QSizeF(w, h), paint, factor, background);
}

// Writes `image` as PNG, failing the run when that is impossible.
void SavePng(const QImage& image, const QString& path);

// `pictures` side by side on green, `columns` per row, scaled by `scale`.
QImage ContactSheet(const QList<QImage>& pictures, int columns, int scale, int gap);

}  // namespace artgen
