// The drawings of the card pictures, recorded once at build time so that the
// pictures can be drawn again at any size: for each picture the painter's
// commands (QPicture: paths, gradients, the pictures the painting places)
// in card units, and how they are turned into pixels. The art generator
// records them from the SVG deck and its own paintings; the game keeps them
// embedded and draws from them for screens whose device-pixel ratio has no
// pictures drawn at build time.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPicture>

#include <array>
#include <optional>

#include "resources/CardBacks.h"

namespace zyurven::art {

struct CardRecording {
    QByteArray paint;    // the painting in card units (compressed QPicture data), empty when none
    QByteArray overlay;  // drawn over it after scaling down (compressed), empty when none
    int factor = 1;      // the painting is drawn this many times larger, then scaled down
};

class CardRecordings {
public:
    // The file the art generator writes; nullopt for anything that is not
    // such a file, whole and of this version.
    static std::optional<CardRecordings> Read(const QByteArray& file);
    QByteArray Write() const;

    // Picture `index` of the card image set (0..kImageCount-1).
    const CardRecording& At(int index) const;
    void Set(int index, CardRecording recording);

    // A painting as stored, and back; a null picture for bytes that do not
    // hold one.
    static QByteArray Pack(const QPicture& picture);
    static QPicture Unpack(const QByteArray& packed);

private:
    std::array<CardRecording, kImageCount> recordings_;
};

}  // namespace zyurven::art
