// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "MakerInfo.h"
#include "dialogs/UAbout.h"
#include "platform/DesktopOpener.h"
#include "ui/AppIcons.h"

namespace zyurven {
namespace {

// Links are blue at rest and red while the pointer is over them.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);

// Builds the target that the e-mail link hands out: the address, priority and subject parameters,
// and a body ending in the given version text, with nothing percent-encoded.
QString MailTo(const QString& version)
{
    return QStringLiteral("mailto:") + QString::fromUtf8(maker::kEmail) +
        QStringLiteral("?x-priority=normal&subject=Пасьянс \"Зюрвень\"&body=Версия пасьянса: ") + version;
}

// Link colours are read from the palette's WindowText role.
QColor TextColour(const QLabel* label)
{
    return label->palette().color(QPalette::WindowText);
}

class AboutTest : public ::testing::Test {
protected:
    // A dialog on the heap, as the About command makes it; it deletes itself.
    TfrmAbout* Make(std::string executablePath = {})
    {
        // The opener only records targets, so no test launches anything; executablePath chooses
        // whose version block is read, and empty means the default.
        auto* about = new TfrmAbout(
            nullptr, [this](const QString& target) { opened.push_back(target); }, std::move(executablePath));
        // QPointer goes null when the dialog deletes itself, which TearDown relies on.
        made.push_back(about);
        return about;
    }
    void TearDown() override
    {
        // A dialog that deleted itself leaves a null pointer here, and deleting null does nothing.
        for (const QPointer<TfrmAbout>& about : made)
            delete about.data();
    }

    std::vector<QString> opened;
    std::vector<QPointer<TfrmAbout>> made;
};

TEST_F(AboutTest, ShowsTitleVersionAuthorAndLinks)
{
    TfrmAbout* about = Make();
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе..."));
    EXPECT_EQ(about->size(), QSize(261, 169));
    // Equal minimum and maximum sizes keep the dialog from being resized.
    EXPECT_EQ(about->minimumSize(), about->maximumSize());
    EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    EXPECT_EQ(about->lblProgName->text(), QStringLiteral("Пасьянс \"Зюрвень\""));
    EXPECT_EQ(about->lblProgName->font().family(), QStringLiteral("Arimo"));
    EXPECT_EQ(about->lblProgName->font().pixelSize(), 16);
    EXPECT_TRUE(about->lblProgName->font().bold());
    EXPECT_EQ(TextColour(about->lblProgName), QColor(0, 0, 128));
    // This test program carries the game's own version block.
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Версия: 1.5"));
    EXPECT_EQ(about->lblAuthor->text(), QStringLiteral("Автор:"));
    EXPECT_EQ(about->lblAuthorName->text(), QString::fromUtf8(maker::kAuthorName));
    EXPECT_EQ(about->lblHomePage->text(), QStringLiteral("Сайт:"));
    EXPECT_EQ(about->lblURL->text(), QString::fromUtf8(maker::kWebAddress));
    EXPECT_EQ(about->lblEmail->text(), QStringLiteral("E-mail:"));
    EXPECT_EQ(about->lblAuthorEmail->text(), QString::fromUtf8(maker::kEmail));
    EXPECT_EQ(about->btnOK->text(), QStringLiteral("&ОК"));

    EXPECT_EQ(about->gbxAbout->geometry(), QRect(8, 4, 245, 125));
    EXPECT_TRUE(about->gbxAbout->title().isEmpty());
    EXPECT_EQ(about->imgIcon->geometry(), QRect(12, 7, 32, 32));
    EXPECT_EQ(about->imgIcon->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    // The icon is compared pixel for pixel with the application icon drawn at 32 x 32.
    EXPECT_EQ(about->imgIcon->pixmap().toImage(), MainIcon().pixmap(32, 32).toImage());
    EXPECT_EQ(about->lblProgName->geometry(), QRect(50, 7, 192, 30));
    EXPECT_EQ(about->lblVersion->geometry(), QRect(50, 26, 192, 21));
    EXPECT_EQ(about->lblAuthorName->geometry(), QRect(96, 62, 119, 13));
    EXPECT_EQ(about->lblURL->geometry(), QRect(96, 78, 119, 13));
    EXPECT_EQ(about->lblAuthorEmail->geometry(), QRect(96, 94, 119, 15));
    EXPECT_EQ(about->btnOK->geometry(), QRect(72, 135, 113, 25));

    for (const QLabel* link : {about->lblURL, about->lblAuthorEmail}) {
        EXPECT_EQ(TextColour(link), kBlue);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(AboutTest, LinksHandTheirTargetsToTheOpener)
{
    TfrmAbout* about = Make();
    about->show();
    QTest::mouseClick(about->lblURL, Qt::LeftButton);
    QTest::mouseClick(about->lblAuthorEmail, Qt::LeftButton);
    // A click on a plain label opens nothing.
    QTest::mouseClick(about->lblAuthorName, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QStringLiteral("http://") + QString::fromUtf8(maker::kWebAddress));
    // Full version, nothing percent-encoded.
    EXPECT_EQ(opened[1], MailTo(QStringLiteral("1.5.0.0")));
    // Opening a link leaves the dialog on screen.
    EXPECT_TRUE(about->isVisible());
}

TEST_F(AboutTest, WithoutAUsableVersionShowsNA)
{
    // One probe has no version section and the other's first translation has no string table; both
    // must show N\A in the label and in the mail body.
    for (const char* probe : {ZYURVEN_PROBE_BARE, ZYURVEN_PROBE_OTHER_FIRST}) {
        SCOPED_TRACE(probe);
        opened.clear();
        TfrmAbout* about = Make(probe);
        EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Версия: N\\A"));
        // Calling the click handler directly is enough to hand the target to the opener.
        about->lblAuthorEmailClick();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], MailTo(QStringLiteral("N\\A")));
    }
    // The full probe carries the version block, so it still shows 1.5.
    EXPECT_EQ(Make(ZYURVEN_PROBE)->lblVersion->text(), QStringLiteral("Версия: 1.5"));
}

TEST_F(AboutTest, EachLinkTurnsRedAloneWhileThePointerIsOverIt)
{
    TfrmAbout* about = Make();
    about->show();
    // Pointer moves only give enter and leave events once the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    QLabel* const web = about->lblURL;
    QLabel* const mail = about->lblAuthorEmail;

    QTest::mouseMove(web, QPoint(5, 5));
    EXPECT_EQ(TextColour(web), kRed);
    EXPECT_EQ(TextColour(mail), kBlue);

    QTest::mouseMove(mail, QPoint(5, 5));
    EXPECT_EQ(TextColour(web), kBlue);
    EXPECT_EQ(TextColour(mail), kRed);

    QTest::mouseMove(about->btnOK, QPoint(5, 5));
    EXPECT_EQ(TextColour(web), kBlue);
    EXPECT_EQ(TextColour(mail), kBlue);

    // The shared handlers change the sender only.
    about->lblURLMouseEnter(mail);
    EXPECT_EQ(TextColour(mail), kRed);
    EXPECT_EQ(TextColour(web), kBlue);
    about->lblURLMouseLeave(mail);
    EXPECT_EQ(TextColour(mail), kBlue);
}

TEST_F(AboutTest, IsGoneOnceClosedAndEachShowingIsBuiltAnew)
{
    QPointer<TfrmAbout> first = Make();
    // The zero-delay timer fires inside exec's own event loop and presses OK there.
    QTimer::singleShot(0, first, [&] { first->btnOK->click(); });
    EXPECT_EQ(first->exec(), QDialog::Accepted);
    // Deferred deletes run only when posted events are processed, so they are forced here before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());

    QPointer<TfrmAbout> second = Make();
    second->show();
    QTest::keyClick(second, Qt::Key_Escape);  // no cancel button: Esc does nothing
    EXPECT_TRUE(second->isVisible());
    // Closing through the close box must also end with the dialog deleted.
    second->close();  // the close box
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second.isNull());
}

// The desktop opener runs xdg-open with the target as its one argument and
// no shell in between: a stand-in xdg-open records what it got.
TEST(DesktopOpenerTest, PassesTheTargetAsOneArgument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString record = dir.filePath(QStringLiteral("args"));
    QFile script(dir.filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script writes its argument count and first argument to a temporary file and then renames
    // it, so the record file appears only once it is complete.
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                     .arg(record)
                     .toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const QByteArray oldPath = qgetenv("PATH");
    // Putting the folder first on PATH makes OpenWithDesktop find this script before any system
    // xdg-open.
    qputenv("PATH", dir.path().toLocal8Bit() + ':' + oldPath);
    // The shell syntax added to the target would split it or run touch if it went through a shell.
    const QString target = MailTo(QStringLiteral("1.5.0.0")) + QStringLiteral(" $(touch x) `y` ; 'z'");
    OpenWithDesktop(target);
    qputenv("PATH", oldPath);

    QFile result(record);
    // The opener may start the process without waiting, so the test polls for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.exists(); }, 10000));
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    // The first line, 1, shows that exactly one argument arrived, and it must equal the target
    // unchanged.
    EXPECT_EQ(QString::fromUtf8(result.readAll()), QStringLiteral("1\n") + target + QStringLiteral("\n"));
    // No file x means the command substitution in the target never ran.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath(QStringLiteral("x"))));
}

}  // namespace
}  // namespace zyurven
