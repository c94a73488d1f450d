// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "FakePrompts.h"
#include "core/Cardunit.h"
#include "dialogs/NewDealUnit.h"

namespace zyurven {
namespace {

using testing::FakePrompts;

// The one error text expected for every refused entry.
const QString kBadNumber = QStringLiteral("Введите целое число от 1 до 1000000!");

class NewDealTest : public ::testing::Test {
protected:
    // A fixed seed makes the dialog's proposals predictable through NextProposals.
    void SetUp() override { TheGeneralRandom().Seed(20240501); }

    // The next numbers the dialog will propose, drawn from a copy of the
    // run's random source.
    static std::vector<int32_t> NextProposals(int count)
    {
        // Drawing from a copy lets the test see ahead without moving the shared source.
        GeneralRandom copy = TheGeneralRandom();
        std::vector<int32_t> numbers;
        numbers.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            numbers.push_back(copy.Next() % 1000000 + 1);
        return numbers;
    }

    // Shows the dialog and types or pastes into the edit box, as the player does.
    void ShowWithText(const QString& text)
    {
        dialog.show();
        // setText goes around the key filter, so any text can be put in the box.
        dialog.edtDealNumber->setText(text);
    }

    void Paste(const QString& text)
    {
        // The text is pasted with Ctrl+V into a cleared box, so it goes through the real paste
        // path and replaces what was there.
        QGuiApplication::clipboard()->setText(text);
        dialog.edtDealNumber->clear();
        QTest::keyClick(dialog.edtDealNumber, Qt::Key_V, Qt::ControlModifier);
    }

    // OK on a number, so that what follows shows whether it stays.
    void Choose(const char* number)
    {
        ShowWithText(QString::fromLatin1(number));
        dialog.btnOk->click();
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // Choose leaves a known accepted number, so later refusals can show that it stays.
        ASSERT_EQ(dialog.ChosenDealNumber(), QString::fromLatin1(number).toInt());
    }

    FakePrompts prompts;
    TfrmNewDeal dialog{prompts};
};

TEST_F(NewDealTest, IsLaidOutAsDrawn)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Номер расклада"));
    EXPECT_EQ(dialog.size(), QSize(280, 123));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // Pixel size 11 is the font that the label-fit check in the picture test measures.
    EXPECT_EQ(dialog.font().pixelSize(), 11);

    EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Введите номер расклада от 1 до 1000000:"));
    EXPECT_EQ(dialog.Label1->geometry(), QRect(8, 16, 264, 17));
    EXPECT_TRUE(dialog.Label1->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(dialog.edtDealNumber->geometry(), QRect(99, 48, 82, 21));
    EXPECT_EQ(dialog.btnOk->text(), QStringLiteral("&ОК"));
    EXPECT_EQ(dialog.btnOk->geometry(), QRect(43, 90, 82, 25));
    EXPECT_TRUE(dialog.btnOk->isDefault());
    EXPECT_EQ(dialog.Button1->text(), QStringLiteral("&Отмена"));
    EXPECT_EQ(dialog.Button1->geometry(), QRect(155, 90, 82, 25));
    EXPECT_FALSE(dialog.Button1->isDefault());

    // Tab order: edit box, OK, Cancel.
    EXPECT_EQ(dialog.edtDealNumber->nextInFocusChain(), dialog.btnOk);
    EXPECT_EQ(dialog.btnOk->nextInFocusChain(), dialog.Button1);
}

TEST_F(NewDealTest, EveryShowingProposesAFreshNumberEvenWhenCancelled)
{
    const std::vector<int32_t> expected = NextProposals(3);
    dialog.show();
    // The whole proposal is selected, so typing replaces it.
    EXPECT_EQ(dialog.edtDealNumber->text(), QString::number(expected[0]));
    EXPECT_EQ(dialog.edtDealNumber->selectedText(), dialog.edtDealNumber->text());
    dialog.Button1->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.show();
    EXPECT_EQ(dialog.edtDealNumber->text(), QString::number(expected[1]));
    dialog.close();
    // The random source moved on by exactly the two proposals.
    EXPECT_EQ(RandomDealNumber(), expected[2]);
    // No showing was accepted, so no number has been chosen and the result stays 0.
    EXPECT_EQ(dialog.ChosenDealNumber(), 0);
}

TEST_F(NewDealTest, EnterAtOnceStoresTheProposalAndAccepts)
{
    const int32_t proposal = NextProposals(1)[0];
    // The key press runs inside exec's loop, on the freshly proposed number.
    QTimer::singleShot(0, &dialog, [this] { QTest::keyClick(dialog.edtDealNumber, Qt::Key_Return); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.ChosenDealNumber(), proposal);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(NewDealTest, AcceptsTheEndsOfTheRange)
{
    // Leading zeros are accepted: "0042" gives 42.
    for (const auto& [text, number] : {std::pair{"1", 1}, std::pair{"1000000", 1000000}, std::pair{"0042", 42}}) {
        ShowWithText(QString::fromLatin1(text));
        dialog.btnOk->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << text;
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.ChosenDealNumber(), number);
    }
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(NewDealTest, RefusedTextsKeepTheDialogOpenWithTheText)
{
    Choose("555");
    // The refused entries cover out-of-range, negative, empty, beyond int32_t, letters, a trailing
    // space, mixed text and hex forms.
    const char* const refused[] = {"0", "1000001", "-5", "", "2147483648", "abc", "42 ", "2a", "$FFFFFFFF", "0x"};
    for (const char* text : refused) {
        SCOPED_TRACE(text);
        prompts.messages.clear();
        ShowWithText(QString::fromLatin1(text));
        dialog.btnOk->click();

        // Each refusal brings exactly one error box with an Ok button, parented on the dialog
        // while it is still visible.
        ASSERT_EQ(prompts.messages.size(), 1u);
        const auto& box = prompts.messages[0];
        EXPECT_EQ(box.text, kBadNumber);
        EXPECT_FALSE(box.caption);  // the default caption
        EXPECT_EQ(box.icon, PromptIcon::Error);
        EXPECT_EQ(box.buttons, PromptButtons::Ok);
        EXPECT_EQ(box.parent, &dialog);
        EXPECT_TRUE(box.parentVisible);

        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.edtDealNumber->text(), QString::fromLatin1(text));
        // A refusal keeps the earlier accepted 555.
        EXPECT_EQ(dialog.ChosenDealNumber(), 555);
    }
}

TEST_F(NewDealTest, EscDoesNothingWhileCancelAndTheCloseBoxCancel)
{
    Choose("555");
    dialog.show();
    QTest::keyClick(dialog.edtDealNumber, Qt::Key_Escape);
    // Esc is ignored both in the edit box and on the dialog itself.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    QSignalSpy rejected(&dialog, &QDialog::rejected);
    // Closing counts as Cancel: it emits rejected exactly once.
    dialog.close();  // the close box, Alt+F4
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    dialog.show();
    // Return on the focused Cancel button rejects, even though OK is the default button.
    QTest::keyClick(dialog.Button1, Qt::Key_Return);  // Enter on the focused Cancel
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.ChosenDealNumber(), 555);
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(NewDealTest, TypingTakesDigitsOnlyButPasteArrivesUnchanged)
{
    dialog.show();
    dialog.edtDealNumber->clear();
    // The key filter lets only digits through, so "4a $-2x.+ " becomes "42".
    QTest::keyClicks(dialog.edtDealNumber, "4a $-2x.+ ");
    EXPECT_EQ(dialog.edtDealNumber->text(), QStringLiteral("42"));
    QTest::keyClick(dialog.edtDealNumber, Qt::Key_Backspace);
    EXPECT_EQ(dialog.edtDealNumber->text(), QStringLiteral("4"));

    // Pasted text skips the filter, and on OK a leading space and the $ and 0x hex prefixes are
    // all read as 42, which is hex 2A.
    for (const QString& pasted : {QStringLiteral(" 42"), QStringLiteral("$2A"), QStringLiteral("0x2A")}) {
        SCOPED_TRACE(pasted.toStdString());
        Choose("7");
        dialog.show();
        Paste(pasted);
        EXPECT_EQ(dialog.edtDealNumber->text(), pasted);
        dialog.btnOk->click();
        EXPECT_EQ(dialog.ChosenDealNumber(), 42);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }

    dialog.show();
    // A space inside the digits is still refused: one error box, and the dialog stays open.
    Paste(QStringLiteral("4 2"));
    EXPECT_EQ(dialog.edtDealNumber->text(), QStringLiteral("4 2"));
    dialog.btnOk->click();
    EXPECT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace zyurven
