// What the help window asks the trial process (zyurven-helptrial) to try: one
// page of the help file it holds, in the views it may show the page in. The
// window writes the request to the process's standard input; the process
// answers on its standard output with one line, "shown" or "refused",
// followed by the milliseconds of processor time the trial took.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace zyurven::help {

struct TrialRequest {
    struct View {
        int width;     // of the text's area, in pixels
        QString font;  // as QFont::toString() writes it
    };

    QString page;         // its archive path, "/rules.htm"
    QList<View> views;    // at least one
    QByteArray helpFile;  // the whole help file, as the window read it

    // Widths of a view, and how many views one request holds.
    static constexpr int kMaxWidth = 16384;
    static constexpr int kMaxViews = 4;
    // The largest request: the largest help file and some room.
    static constexpr qsizetype kMaxBytes = (qsizetype(16) << 20) + 65536;
};

QByteArray WriteTrialRequest(const TrialRequest& request);

// The request in `bytes`; nothing when they hold no whole, sane request.
std::optional<TrialRequest> ReadTrialRequest(QByteArrayView bytes);

// The answer lines.
inline constexpr const char* kTrialShown = "shown";
inline constexpr const char* kTrialRefused = "refused";

}  // namespace zyurven::help
