// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewDealUnit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "StrToInt.h"
#include "core/Cardunit.h"
#include "ui/DialogKit.h"
#include "ui/Prompts.h"

namespace zyurven {

namespace {

// The upper bound is kHighestDealNumber.
constexpr int32_t kLowestDeal = 1;

constexpr const char* kCaption = "Номер расклада";
constexpr const char* kPrompt = "Введите номер расклада от 1 до 1000000:";
constexpr const char* kBadNumber = "Введите целое число от 1 до 1000000!";

}  // namespace

void DigitEdit::keyPressEvent(QKeyEvent* event)
{
    // A key that would type something other than digits is dropped. Keys
    // without text (arrows, Backspace) and chords with Ctrl, Alt or Meta
    // (Ctrl+V, access keys) go on as usual.
    const QString text = event->text();
    // With Ctrl, Alt or Meta held, the key is always passed on, so shortcuts and access keys still
    // work.
    const bool chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only text whose first character is printable is checked. Enter, Tab and Backspace carry
    // control characters or no text, so they pass on.
    if (!chord && !text.isEmpty() && text.at(0).isPrint()) {
        for (QChar c : text) {
            // One non-digit drops the whole key. For example, "7" is typed, but "a" or "7a" is
            // eaten.
            if (c < u'0' || c > u'9') {
                // The key is accepted so that it is neither typed nor passed on to the dialog.
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

// The dialog has a fixed client size of 280×123, and every control below is placed at absolute
// pixel positions inside it.
TfrmNewDeal::TfrmNewDeal(Prompts& prompts, QWidget* parent) : FixedDialog(parent, QSize(280, 123)), prompts_(prompts)
{
    setObjectName(QStringLiteral("frmNewDeal"));
    setWindowTitle(QString::fromUtf8(kCaption));

    Label1 = new QLabel(QString::fromUtf8(kPrompt), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 16, 264, 17);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    edtDealNumber = new DigitEdit(this);
    edtDealNumber->setObjectName(QStringLiteral("edtDealNumber"));
    edtDealNumber->setGeometry(99, 48, 82, 21);

    btnOk = new QPushButton(QString::fromUtf8(texts::kOkButton), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setGeometry(43, 90, 82, 25);
    btnOk->setDefault(true);

    Button1 = new QPushButton(QString::fromUtf8(texts::kCancelButton), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(155, 90, 82, 25);

    // Tab goes from the edit to OK, then to Cancel.
    setTabOrder(edtDealNumber, btnOk);
    setTabOrder(btnOk, Button1);

    connect(btnOk, &QPushButton::clicked, this, &TfrmNewDeal::btnOkClick);
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNewDeal::FormShow()
{
    // A new random number is drawn each time the dialog is shown.
    edtDealNumber->setText(QString::number(RandomDealNumber()));
    // The whole proposal is selected, so typing replaces it.
    edtDealNumber->selectAll();
    edtDealNumber->setFocus(Qt::OtherFocusReason);
}

void TfrmNewDeal::btnOkClick()
{
    // Text with no number, or a number outside 1..kHighestDealNumber, shows the error and keeps
    // the text. The prompt gives this range as 1 to 1000000.
    const std::optional<int32_t> number = StrToInt(edtDealNumber->text().toStdString());
    if (!number || *number < kLowestDeal || *number > kHighestDealNumber) {
        prompts_.Message(this, QString::fromUtf8(kBadNumber), std::nullopt, PromptIcon::Error, PromptButtons::Ok);
        return;
    }
    // `chosen_` changes only here, so Cancel leaves the previous choice.
    chosen_ = *number;
    accept();
}

void TfrmNewDeal::showEvent(QShowEvent* event)
{
    FixedDialog::showEvent(event);
    // Only showings started by the program propose a number. A spontaneous show, sent by the
    // window system, keeps the text as it was.
    if (!event->spontaneous())
        FormShow();
}

}  // namespace zyurven
