// SPDX-License-Identifier: GPL-3.0-or-later
//
// zyurven-artgen: draws the game's pictures at build time.
//
//   zyurven-artgen cards STRIP.png [--raw COLUMN.rgb32] [--sheet SHEET.png]
//                  [--deck DECK.svgz] [--recordings FILE]
//                  [--raw2x COLUMN.rgb32] [--sheet2x SHEET.png]
//
// writes the 81 card pictures side by side (picture i at x = 71 * i),
// optionally the same pictures one above another as raw pixels (picture i at
// y = 96 * i, row after row, each pixel as this machine keeps a 32-bit RGB
// QImage in memory, for the game to use in place without decoding) and a
// contact sheet to look at. --recordings writes the drawings of the faces
// and of the painted backs (resources/art/CardRecordings.h), from which the
// pictures are drawn at any size; --raw2x and --sheet2x the pictures drawn
// from them at twice the size (142 x 192), for screens of device-pixel
// ratio 2.
//
//   zyurven-artgen icons DIR [--sizes N,N,...] [--sheet SHEET.png]
//                  [--tango THEME_DIR] [--hicolor HICOLOR_DIR]
//
// writes the game's icon and the icon of each row of the disguise table as
// DIR/<name>-<N>.png for each size N (default 16 and 32: the sizes of ratio
// 1; the others serve screens of other device-pixel ratios), named as the
// program knows them (kMainIconName, the rows' IconName), optionally a
// contact sheet, and the game's icon at 16..256 pixels as
// HICOLOR_DIR/<N>x<N>/apps/zyurven.png for the desktop.
//
// The output is the same byte for byte on every run.
#include "ArtKit.h"
#include "CardArt.h"
#include "IconArt.h"

#include <QPainter>

#include <QGuiApplication>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>

namespace {

const char kUsage[] =
    "usage: zyurven-artgen cards STRIP.png [--raw COLUMN.rgb32] [--sheet SHEET.png] [--deck DECK.svgz]\n"
    "                      [--recordings FILE] [--raw2x COLUMN.rgb32] [--sheet2x SHEET.png]\n"
    "       zyurven-artgen icons DIR [--sizes N,N,...] [--sheet SHEET.png] [--tango THEME_DIR]\n"
    "                      [--hicolor HICOLOR_DIR]\n";

int Usage()
{
    std::fputs(kUsage, stderr);
    return 2;
}

// Takes "--name value" out of args; returns the value or `fallback`.
QString TakeOption(QStringList& args, const QString& name, const QString& fallback = {})
{
    const qsizetype at = args.indexOf(name);
    if (at < 0)
        return fallback;
    if (at + 1 >= args.size())
        artgen::Fail(QStringLiteral("%1 needs a value").arg(name));
    QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

void SaveBytes(const QByteArray& bytes, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        artgen::Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

// The pixels of `image` as a 32-bit RGB QImage holds them, row after row.
void SaveRaw(const QImage& image, const QString& path)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QSaveFile file(path);
    const qsizetype rowBytes = qsizetype(rgb.width()) * 4;
    bool written = file.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < rgb.height(); ++y)
        written = file.write(reinterpret_cast<const char*>(rgb.constScanLine(y)), rowBytes) == rowBytes;
    if (!written || !file.commit())
        artgen::Fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
}

int Cards(QStringList args)
{
    const QString raw = TakeOption(args, QStringLiteral("--raw"));
    const QString sheet = TakeOption(args, QStringLiteral("--sheet"));
    const QString deck = TakeOption(args, QStringLiteral("--deck"),
                                    QStringLiteral("/usr/share/carddecks/svg-standard/standard.svgz"));
    const QString recordingsFile = TakeOption(args, QStringLiteral("--recordings"));
    const QString raw2x = TakeOption(args, QStringLiteral("--raw2x"));
    const QString sheet2x = TakeOption(args, QStringLiteral("--sheet2x"));
    if (args.size() != 1)
        return Usage();
    const QList<QImage> pictures = artgen::CardPictures(deck);
    const QImage strip = artgen::CardStrip(pictures);
    artgen::SavePng(strip, args.first());
    if (!raw.isEmpty())
        SaveRaw(artgen::CardColumn(pictures), raw);
    if (!sheet.isEmpty())
        artgen::SavePng(artgen::ContactSheet(pictures, 14, 2, 6), sheet);
    if (recordingsFile.isEmpty() && raw2x.isEmpty() && sheet2x.isEmpty())
        return 0;
    const zyurven::art::CardRecordings recordings = artgen::RecordCards(deck);
    if (!recordingsFile.isEmpty())
        SaveBytes(recordings.Write(), recordingsFile);
    const QList<QImage> twice = artgen::CardPicturesAt(QSize(2 * artgen::kCardW, 2 * artgen::kCardH), recordings);
    if (!raw2x.isEmpty())
        SaveRaw(artgen::CardColumn(twice), raw2x);
    if (!sheet2x.isEmpty())
        artgen::SavePng(artgen::ContactSheet(twice, 14, 1, 6), sheet2x);
    return 0;
}

// Each icon at 32 and 16 pixels, enlarged four times, on a light and on a
// dark ground.
QImage IconSheet(const QList<QImage>& icons32, const QList<QImage>& icons16)
{
    constexpr int zoom = 4, cell = 32 * zoom + 12;
    QImage sheet(static_cast<int>(icons32.size()) * cell + 12, 4 * cell + 12, QImage::Format_RGB32);
    sheet.fill(QColor(236, 233, 216));
    QPainter p(&sheet);
    p.fillRect(QRect(0, 2 * cell + 6, sheet.width(), 2 * cell + 6), QColor(40, 60, 110));
    for (int i = 0; i < icons32.size(); ++i) {
        for (int row = 0; row < 4; ++row) {
            const QImage& icon = row % 2 == 0 ? icons32[i] : icons16[i];
            const QPoint at(12 + i * cell, 12 + row * cell);
            p.drawImage(QRect(at, icon.size() * zoom), icon);
        }
    }
    return sheet;
}

int Icons(QStringList args)
{
    const QString sheet = TakeOption(args, QStringLiteral("--sheet"));
    const QString tango = TakeOption(args, QStringLiteral("--tango"), QStringLiteral("/usr/share/icons/Tango"));
    const QString hicolor = TakeOption(args, QStringLiteral("--hicolor"));
    const QString sizesOption = TakeOption(args, QStringLiteral("--sizes"), QStringLiteral("16,32"));
    if (args.size() != 1)
        return Usage();
    const QString dir = args.first();
    QList<int> sizes;
    for (const QString& size : sizesOption.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int value = size.toInt(&ok);
        if (!ok || value < 8 || value > 512)
            artgen::Fail(QStringLiteral("--sizes: not a size of an icon: %1").arg(size));
        sizes.append(value);
    }
    QList<QImage> icons32, icons16;
    for (int size : sizes) {
        QList<QImage> icons;
        const auto save = [&](const char* name) {
            artgen::SavePng(icons.last(), QStringLiteral("%1/%2-%3.png").arg(dir, QLatin1String(name)).arg(size));
        };
        icons.append(artgen::MainIcon(size));
        save(zyurven::kMainIconName);
        for (int row = 0; row < zyurven::kDisguiseCount; ++row) {
            icons.append(artgen::DisguiseIcon(row, size, tango));
            save(zyurven::DisguiseTable[static_cast<std::size_t>(row)].IconName);
        }
        if (size == 16)
            icons16 = icons;
        if (size == 32)
            icons32 = icons;
    }
    if (!hicolor.isEmpty()) {
        for (int size : {16, 32, 48, 64, 128, 256})
            artgen::SavePng(artgen::MainIcon(size), QStringLiteral("%1/%2x%2/apps/zyurven.png").arg(hicolor).arg(size));
    }
    if (!sheet.isEmpty() && !icons16.isEmpty() && !icons32.isEmpty())
        artgen::SavePng(IconSheet(icons32, icons16), sheet);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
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
    if (command == QLatin1String("icons"))
        return Icons(args);
    return Usage();
}
