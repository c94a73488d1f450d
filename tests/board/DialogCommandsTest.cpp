// The commands that open dialogs: deal by number, settings, rules, About.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "BoardFixture.h"
#include "dialogs/NewDealUnit.h"
#include "dialogs/SettingsUnit.h"
#include "dialogs/UAbout.h"

namespace zyurven::test {
namespace {

// Runs `act` on the modal dialog as soon as it is open.
void WhenModalOpens(const std::function<void(QWidget*)>& act)
{
    // A heap timer polls every 10 ms, because the modal dialog blocks the caller; its ticks run
    // inside the dialog's own event loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        // activeModalWidget stays null until the dialog is shown, so the poll simply waits for the
        // next tick.
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll->stop();
            // The timer stops and is deleted later, before act runs, because it cannot be deleted
            // from its own timeout and must not fire again at the next modal.
            poll->deleteLater();
            act(dialog);
        }
    });
    poll->start(10);
}

class DialogCommands : public BoardFixture {
protected:
    // The dialogs are children of the window; deleting them before the base teardown takes them
    // off the window's children and nulls the globals, so no later test sees a pointer to a
    // destroyed dialog.
    void TearDown() override
    {
        delete frmNewDeal;
        frmNewDeal = nullptr;
        delete frmSettings;
        frmSettings = nullptr;
        BoardFixture::TearDown();
    }
    QString Caption(int deal) const { return QString::fromUtf8("Пасьянс \"Зюрвень\"    Расклад #%1").arg(deal); }
};

TEST_F(DialogCommands, DealByNumberDealsTheChosenNumberAndCancelKeepsTheGame)
{
    // The deal dialog is made here and reached through the global pointer that both the menu
    // command and the callbacks use.
    frmNewDeal = new TfrmNewDeal(prompts, window.get());
    Click(kInner3);
    Click(kStorage);
    ASSERT_TRUE(table().gameModified);

    WhenModalOpens([](QWidget*) { frmNewDeal->reject(); });
    window->MainMenu1.mnuNewDeal->trigger();
    EXPECT_EQ(table().dealNumber, 1);
    EXPECT_TRUE(table().gameModified) << "cancel leaves the game";

    // A pick is made before the deal, so the check below shows the new deal drops it.
    Click(kInner0);
    WhenModalOpens([](QWidget*) {
        frmNewDeal->edtDealNumber->setText("354");
        frmNewDeal->btnOk->click();
    });
    window->MainMenu1.mnuNewDeal->trigger();
    EXPECT_EQ(table().dealNumber, 354);
    EXPECT_EQ(table().shoe.Count(), 60);
    EXPECT_FALSE(table().gameModified);
    EXPECT_TRUE(play().selection.IsNone());
    EXPECT_EQ(window->windowTitle(), Caption(354));
}

TEST_F(DialogCommands, RulesWithoutAHelpFileSaySoWithItsPath)
{
    // A help file path that does not exist, so the rules command must report it.
    window->Help().SetHelpFile(QStringLiteral("/nonexistent/help.chm"));
    window->MainMenu1.mnuRules->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8("Не удалось найти файл справки: /nonexistent/help.chm"));
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Error);
}

TEST_F(DialogCommands, AboutShowsAFreshDialogThatIsGoneWhenClosed)
{
    // Two rounds: each showing must build a new dialog and leave no dialog behind once closed.
    for (int showing = 0; showing < 2; ++showing) {
        bool sawAbout = false;
        WhenModalOpens([&sawAbout](QWidget* dialog) {
            // True only if the modal is an About dialog and is the very one the global points at
            // while it is open.
            sawAbout = qobject_cast<TfrmAbout*>(dialog) && dialog == frmAbout;
            dialog->close();
        });
        window->MainMenu1.mnuAbout->trigger();
        EXPECT_TRUE(sawAbout);
        EXPECT_EQ(frmAbout, nullptr);
        EXPECT_TRUE(window->findChildren<TfrmAbout*>().isEmpty());
    }
}

TEST_F(DialogCommands, SettingsPreviewTheDisguiseOnTheWindowAndCloseToTheNormalLook)
{
    window->show();
    frmSettings = new TfrmSettings(*window, window.get());
    QString whileOpen;
    WhenModalOpens([&whileOpen](QWidget*) {
        // Turning protection on previews the disguise at once, so the title read next is the
        // disguise caption.
        frmSettings->chkProtection->click();
        whileOpen = frmMain->windowTitle();
        // The hooks leave the previewed look alone while the dialog shows.
        frmMain->AppActivate();
        if (frmMain->windowTitle() != whileOpen)
            whileOpen = "changed by the hook";
        frmSettings->reject();
    });
    window->MainMenu1.mnuSettings->trigger();
    EXPECT_EQ(whileOpen, QString::fromUtf8("Калькулятор"));
    EXPECT_EQ(window->windowTitle(), Caption(1));
    EXPECT_FALSE(window->settings.disguiseEnabled) << "cancelled";
}

}  // namespace
}  // namespace zyurven::test
