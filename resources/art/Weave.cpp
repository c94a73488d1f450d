// SPDX-License-Identifier: GPL-3.0-or-later
#include "Weave.h"

#include "CardCanvas.h"

#include <QColor>

#include <algorithm>
#include <cmath>
#include <optional>

namespace zyurven::art {

namespace {

// A thread's shade in percent of its colour: `across` is the place across it
// (1 to 5 are its pixels at 71 x 96; between them the shade runs straight),
// `along` its place along one crossing, darker by 12 where it dips under the
// next thread (at 1 and at 5, fading within one unit of them).
QRgb Thread(const QColor& colour, double across, std::optional<double> along)
{
    static constexpr double kShade[] = {70, 95, 118, 95, 70};  // across 1 to 5
    const double at = std::clamp(across, 1.0, 5.0) - 1;
    const int lower = std::min(static_cast<int>(at), 3);
    double percent = kShade[lower] + (kShade[lower + 1] - kShade[lower]) * (at - lower);
    if (along) {
        const double dip = std::max(0.0, 1 - std::abs(*along - 1)) + std::max(0.0, 1 - std::abs(*along - 5));
        percent -= 12 * std::min(dip, 1.0);
    }
    return colour.lighter(static_cast<int>(std::lround(percent))).rgb();
}

// Whether a place across a crossing, `at` in [0, pitch), lies on a thread
// covering units `first` to `last`.
bool OnThread(double at, int first, int last)
{
    return at >= first - 0.5 && at < last + 0.5;
}

// Woven threads of pitch 8 on a diagonal grid: blue one way, green the
// other, over and under in turn, small yellow diamonds between them.
QRgb Lattice1(double x, double y)
{
    constexpr double pitch = 8;
    const double a = x + y + 3, b = x - y + 101 * pitch;
    const double u = std::fmod(a, pitch), v = std::fmod(b, pitch);
    const bool blue = OnThread(u, 1, 5);
    const bool green = OnThread(v, 1, 5);
    const QColor blueC(40, 90, 215), greenC(30, 165, 70);
    if (blue && green) {
        const auto crossings = static_cast<long long>(std::floor(a / pitch) + std::floor(b / pitch));
        return crossings % 2 == 0 ? Thread(blueC, u, v) : Thread(greenC, v, u);
    }
    if (blue)
        return Thread(blueC, u, std::nullopt);
    if (green)
        return Thread(greenC, v, std::nullopt);
    if (OnThread(u, 7, 7) && OnThread(v, 7, 7))
        return qRgb(225, 150, 20);
    return qRgb(255, 215, 45);
}

// Red threads down, blue threads across, over and under in turn.
QRgb Lattice2(double x, double y)
{
    constexpr double pitch = 6;
    const double u = std::fmod(x + 3, pitch), v = std::fmod(y + 1, pitch);
    const auto cell = static_cast<long long>(std::floor((x + 3) / pitch) + std::floor((y + 1) / pitch));
    const QColor red(215, 30, 40), blue(40, 70, 190);
    const bool down = OnThread(u, 1, 5), across = OnThread(v, 1, 5);
    if (down && across)
        return cell % 2 ? Thread(red, u, v) : Thread(blue, v, u);
    if (down)
        return Thread(red, u, std::nullopt);
    if (across)
        return Thread(blue, v, std::nullopt);
    return qRgb(250, 250, 255);
}

}  // namespace

QImage WovenBack(CardBackDesign design, QSize size)
{
    if (!IsWoven(design))
        return {};
    const auto lattice = design == CardBackDesign::Classic1 ? Lattice1 : Lattice2;
    const double scale = CardScale(size);
    const int margin = static_cast<int>(std::lround(4 * scale));
    QImage card(size, QImage::Format_RGB32);
    card.fill(Qt::white);
    for (int y = margin; y < size.height() - margin; ++y) {
        // The pixel's centre in card units, from the margin's inner edge.
        const double cy = (y - margin + 0.5) / scale - 0.5;
        auto* line = reinterpret_cast<QRgb*>(card.scanLine(y));
        for (int x = margin; x < size.width() - margin; ++x)
            line[x] = lattice((x - margin + 0.5) / scale - 0.5, cy);
    }
    return card;
}

}  // namespace zyurven::art
