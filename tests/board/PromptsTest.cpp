// SPDX-License-Identifier: GPL-3.0-or-later
// The real Qt boxes and dialogs behind the prompts, answered from a timer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "app/Startup.h"
#include "board/MainUnit.h"
#include "ui/Prompts.h"

namespace zyurven {
namespace {

// Runs `answer` on the modal window once it is up. The answer has to close
// it; if it does not, the test fails rather than waiting for ever.
void WhenModal(const std::function<void(QWidget*)>& answer)
{
    // Polls every 10 ms instead of firing once, because the modal window may not be up yet when
    // the blocking call that opens it starts its own event loop. The timer lives on the heap
    // because WhenModal returns before the first timeout.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // The timer is stopped and scheduled for deletion before the answer runs, so each
            // WhenModal answers exactly one modal window.
            timer->stop();
            timer->deleteLater();
            answer(modal);
            // Closing a window the answer left open is what lets the blocking prompt call return
            // once the failure has been recorded.
            if (modal->isVisible()) {
                ADD_FAILURE() << "the modal window is still open";
                modal->close();
            }
        }
    });
    timer->start();
}

TEST(QtPrompts, MessageBoxesTakeTheDefaultCaptionAndRussianButtons)
{
    QTranslator russian;
    ASSERT_TRUE(InstallRussianQtStrings(russian));

    QString title;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The answer runs inside the message box's own event loop while Message below is still
    // blocked, so it can only record what it sees into these locals.
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        icon = box->icon();
        // Mnemonic ampersands are removed, and the list is sorted before the check, so the result
        // does not depend on the order the style lays the buttons out in.
        for (QAbstractButton* button : box->buttons())
            buttons << button->text().remove('&');
        box->button(QMessageBox::No)->click();
    });
    // No caption is given, so the title checked below has to come from the Error icon's default.
    // The No button clicked above maps to PromptAnswer::No.
    const PromptAnswer answer = AppPrompts().Message(nullptr, "?", std::nullopt, PromptIcon::Error,
                                                     PromptButtons::YesNoCancel);
    EXPECT_EQ(answer, PromptAnswer::No);
    EXPECT_EQ(title, QString::fromUtf8("Ошибка"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QString::fromUtf8("Да"), QString::fromUtf8("Нет"), QString::fromUtf8("Отмена")}));
    // Removed before the translator goes out of scope, so later tests see Qt's untranslated
    // strings.
    QApplication::removeTranslator(&russian);
}

TEST(QtPrompts, ClosingAQuestionWithoutAnAnswerIsCancel)
{
    WhenModal([](QWidget* modal) { modal->close(); });
    EXPECT_EQ(AppPrompts().Question(nullptr, "?", QString::fromUtf8("Пасьянс \"Зюрвень\"")), PromptAnswer::Cancel);
}

TEST(QtPrompts, TheFileDialogRemembersWhatItReturned)
{
    QTemporaryDir dir;
    QFileDialog dialog;
    // The widget-based dialog is needed for the fileNameEdit child that is looked up below.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix("zvg");
    // The name typed below has no suffix. The default suffix set above turns game into game.zvg.
    const QString chosen = dir.filePath("game.zvg");

    WhenModal([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fileDialog, nullptr);
        // Typed into the name field, then Save.
        auto* name = fileDialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(dir.filePath("game"));
        static_cast<QDialog*>(fileDialog)->accept();
    });
    EXPECT_EQ(AppPrompts().SaveFileName(dialog), chosen);
    EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);

    // The same dialog is shown again. It must come up with the file it returned last time already
    // selected, and closing it without accepting yields no name.
    QStringList offered;
    WhenModal([&](QWidget* modal) {
        offered = qobject_cast<QFileDialog*>(modal)->selectedFiles();
        modal->close();
    });
    EXPECT_EQ(AppPrompts().SaveFileName(dialog), std::nullopt);
    EXPECT_EQ(offered, QStringList{chosen});
}

TEST(QtPrompts, TheWindowsSaveDialogOpensWhereTheLastSaveWent)
{
    // The window builds its save dialog at the first save and keeps it: the
    // next save offers the same folder and name.
    QTemporaryDir dir;
    TfrmMain window;
    const QString chosen = dir.filePath("first.zvg");

    // The first save builds the window's save dialog, and the named file must exist afterwards.
    WhenModal([&](QWidget* modal) {
        auto* name = modal->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(dir.filePath("first"));
        static_cast<QDialog*>(modal)->accept();
    });
    window.mnuSaveGameClick();
    EXPECT_TRUE(QFileInfo::exists(chosen));

    QStringList offered;
    QString folder;
    // At the second save only the selection and the folder on offer are read. Closing the dialog
    // cancels the save.
    WhenModal([&](QWidget* modal) {
        auto* fileDialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(fileDialog, nullptr);
        offered = fileDialog->selectedFiles();
        folder = fileDialog->directory().absolutePath();
        modal->close();
    });
    window.mnuSaveGameClick();
    EXPECT_EQ(offered, QStringList{chosen});
    // Both sides go through absolutePath, so differences in how the temporary folder's path is
    // spelled do not matter.
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
}

}  // namespace
}  // namespace zyurven
