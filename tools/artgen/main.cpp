// SPDX-License-Identifier: GPL-3.0-or-later
//
// zyurven-artgen: draws the game's pictures at build time.
//
//   zyurven-artgen cards STRIP.png [--sheet SHEET.png] [--deck DECK.svgz]
//
// writes the 81 card pictures side by side (picture i at x = 71 * i) and,
// optionally, a contact sheet to look at. The output is the same byte for
// byte on every run.
#include "ArtKit.h"
#include "CardArt.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

const char kUsage[] =
    "usage: zyurven-artgen cards STRIP.png [--sheet SHEET.png] [--deck DECK.svgz]\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// Takes "--name value" out of args; returns the value or `fallback`.
QString TakeOption(QStringList& args, const QString& name, const QString& fallback = {}) {
    const int at = args.indexOf(name);
    if (at < 0)
        return fallback;
    if (at + 1 >= args.size())
        artgen::Fail(QStringLiteral("%1 needs a value").arg(name));
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

int Cards(QStringList args) {
    const QString sheet = TakeOption(args, QStringLiteral("--sheet"));
    const QString deck = TakeOption(args, QStringLiteral("--deck"),
                                    QStringLiteral("/usr/share/carddecks/svg-standard/standard.svgz"));
    if (args.size() != 1)
        return Usage();
    const QList<QImage> pictures = artgen::CardPictures(deck);
    artgen::SavePng(artgen::CardStrip(pictures), args.first());
    if (!sheet.isEmpty())
        artgen::SavePng(artgen::ContactSheet(pictures, 14, 2, 6), sheet);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Fonts are needed, a screen is not.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return Usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("cards"))
        return Cards(args);
    return Usage();
}
