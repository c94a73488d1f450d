// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpFixture.h"

#include "help/HelpBrowser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace zyurven::testing {

namespace {

// Creates any missing parent folders. Returns true only if the file opened and every byte was
// written.
bool Write(const QDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The title and body are inserted as given, without escaping, into a page that declares UTF-8.
QByteArray Page(const char* title, const char* body)
{
    return QByteArray("<html><head><meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=utf-8\"><title>") +
        title + "</title></head><body>" + body + "</body></html>";
}

QString Build()
{
    // Static, so the folder and the packed fixture last for the whole run.
    static QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QDir root(dir.path());
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    const bool written = root.mkpath(QStringLiteral("img")) &&
        picture.save(root.filePath(QStringLiteral("img/pic.png")), "PNG");
    // The || chain stops at the first failed write, and any failure gives an empty path.
    if (!written ||
        !Write(root, QStringLiteral("rules.htm"),
               Page(kFixtureRulesTitle,
                    "<h1>Правила</h1><p>Ходы и колода.</p>"
                    "<p><a href=\"pages/settings.htm\">К настройкам</a></p>"
                    "<p><img src=\"img/pic.png\"></p>")) ||
        !Write(root, QStringLiteral("pages/settings.htm"),
               Page(kFixtureSettingsTitle,
                    "<h1>Настройки</h1><p>Обложки и защита.</p>"
                    "<p><a href=\"../rules.htm\">К правилам</a></p>")))
        return {};

    QString result = root.filePath(QStringLiteral("fixture.chm"));
    QProcess pack;
    pack.setProcessChannelMode(QProcess::MergedChannels);
    // Maps 1001 and 1002, the kFixtureRules and kFixtureSettings numbers, to the two pages, and
    // lists every file to pack at the end.
    pack.start(QStringLiteral(ZYURVEN_CHMPACK),
               {QStringLiteral("--out"), result, QStringLiteral("--root"), root.path(), QStringLiteral("--language"),
                QStringLiteral("0x419"), QStringLiteral("--title"), QString::fromUtf8(kFixtureProjectTitle),
                QStringLiteral("--default-topic"), QStringLiteral("rules.htm"), QStringLiteral("--context"),
                QStringLiteral("1001=rules.htm"), QStringLiteral("--context"),
                QStringLiteral("1002=pages/settings.htm"), QStringLiteral("rules.htm"),
                QStringLiteral("pages/settings.htm"), QStringLiteral("img/pic.png")});
    // Waits up to a minute. The exit code is not read: success means only that the output file
    // exists, and otherwise the merged output is printed.
    pack.waitForFinished(60000);
    if (!QFile::exists(result)) {
        std::fprintf(stderr, "zyurven-chmpack did not build the fixture:\n%s\n", pack.readAll().constData());
        return {};
    }
    return result;
}

}  // namespace

QString FixtureHelpFile()
{
    // The static is built once, so packing runs at most once per run, and a failure stays an empty
    // path.
    static const QString path = Build();
    return path;
}

bool WaitForPage(const HelpBrowser* browser)
{
    // Turns the event loop until the browser no longer waits on its trial, for up to 60 seconds.
    return QTest::qWaitFor([browser] { return !browser->IsWaitingForTrial(); }, 60000);
}

QString FixtureHelpFileCopy()
{
    static QTemporaryDir dir;
    // Made once, in its own temporary folder; empty when the fixture is missing or the copy fails.
    static const QString path = [] {
        const QString copy = QDir(dir.path()).filePath(QStringLiteral("copy.chm"));
        return QFile::copy(FixtureHelpFile(), copy) ? copy : QString();
    }();
    return path;
}

}  // namespace zyurven::testing
