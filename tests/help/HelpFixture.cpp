// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace zyurven::testing {

namespace {

bool Write(const QDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

QByteArray Page(const char* title, const char* body)
{
    return QByteArray("<html><head><meta http-equiv=\"Content-Type\" "
                      "content=\"text/html; charset=utf-8\"><title>")
           + title + "</title></head><body>" + body + "</body></html>";
}

QString Build()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    const QDir root(dir.path());
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(kPictureColour);
    const bool written = root.mkpath(QStringLiteral("img"))
                         && picture.save(root.filePath(QStringLiteral("img/pic.png")), "PNG");
    const QByteArray project = QByteArray("[OPTIONS]\n"
                                          "Compiled file=fixture.chm\n"
                                          "Default topic=rules.htm\n"
                                          "Language=0x419 Russian\n"
                                          "Title=")
                               + kFixtureProjectTitle
                               + "\n\n[FILES]\n"
                                 "rules.htm\n"
                                 "pages/settings.htm\n"
                                 "img/pic.png\n\n"
                                 "[ALIAS]\n"
                                 "IDH_RULES=rules.htm\n"
                                 "IDH_SETTINGS=pages/settings.htm\n\n"
                                 "[MAP]\n"
                                 "#define IDH_RULES 1001\n"
                                 "#define IDH_SETTINGS 1002\n";
    if (!written || !Write(root, QStringLiteral("fixture.hhp"), project)
        || !Write(root, QStringLiteral("rules.htm"),
                  Page(kFixtureRulesTitle,
                       "<h1>Правила</h1><p>Ходы и колода.</p>"
                       "<p><a href=\"pages/settings.htm\">К настройкам</a></p>"
                       "<p><img src=\"img/pic.png\"></p>"))
        || !Write(root, QStringLiteral("pages/settings.htm"),
                  Page(kFixtureSettingsTitle,
                       "<h1>Настройки</h1><p>Обложки и защита.</p>"
                       "<p><a href=\"../rules.htm\">К правилам</a></p>")))
        return {};

    QProcess chmcmd;
    chmcmd.setWorkingDirectory(root.path());
    chmcmd.setProcessChannelMode(QProcess::MergedChannels);
    chmcmd.start(QStringLiteral(ZYURVEN_CHMCMD), {QStringLiteral("fixture.hhp")});
    chmcmd.waitForFinished(60000);
    const QString result = root.filePath(QStringLiteral("fixture.chm"));
    if (!QFile::exists(result)) {
        std::fprintf(stderr, "chmcmd did not build the fixture:\n%s\n",
                     chmcmd.readAll().constData());
        return {};
    }
    return result;
}

}  // namespace

QString FixtureHelpFile()
{
    static const QString path = Build();
    return path;
}

QString FixtureHelpFileCopy()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString copy = QDir(dir.path()).filePath(QStringLiteral("copy.chm"));
        return QFile::copy(FixtureHelpFile(), copy) ? copy : QString();
    }();
    return path;
}

}  // namespace zyurven::testing
