// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ErrorText.h"
#include "UiTexts.h"
#include "core/Texts.h"

namespace zyurven {

namespace {

// Answers every prompt with a modal Qt box or file dialog, run to completion before returning.
class QtPrompts final : public Prompts {
public:
    PromptAnswer Message(QWidget* parent, const QString& text, const std::optional<QString>& caption, PromptIcon icon,
                         PromptButtons buttons) override
    {
        // With no parent given, the box belongs to the active window, or to none when no window is
        // active.
        QMessageBox box(parent ? parent : QApplication::activeWindow());
        // Only a missing caption takes the default; an empty caption given stays empty.
        box.setWindowTitle(caption ? *caption : QString::fromUtf8(texts::kDefaultCaption));
        // Plain text, so a message holding tags is shown as written.
        box.setTextFormat(Qt::PlainText);
        box.setText(text);
        box.setIcon(BoxIcon(icon));
        switch (buttons) {
        case PromptButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case PromptButtons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case PromptButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            // Esc in a Yes/No box answers No.
            box.setEscapeButton(QMessageBox::No);
            break;
        case PromptButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        // exec returns the standard button pressed; closing the box or pressing Esc without a
        // matching button falls through.
        switch (box.exec()) {
        case QMessageBox::Ok:
            return PromptAnswer::Ok;
        case QMessageBox::Yes:
            return PromptAnswer::Yes;
        case QMessageBox::No:
            return PromptAnswer::No;
        default:
            break;
        }
        // A box closed without Ok, Yes or No counts as the safest answer of its set: an Ok box
        // gives Ok, Yes/No gives No, and the rest give Cancel.
        return buttons == PromptButtons::Ok   ? PromptAnswer::Ok
            : buttons == PromptButtons::YesNo ? PromptAnswer::No
                                              : PromptAnswer::Cancel;
    }

    std::optional<QString> SaveFileName(QFileDialog& dialog) override
    {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        return Run(dialog);
    }

    std::optional<QString> OpenFileName(QFileDialog& dialog) override
    {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        return Run(dialog);
    }

private:
    static QMessageBox::Icon BoxIcon(PromptIcon icon)
    {
        switch (icon) {
        case PromptIcon::Information:
            return QMessageBox::Information;
        case PromptIcon::Warning:
            return QMessageBox::Warning;
        case PromptIcon::Question:
            return QMessageBox::Question;
        case PromptIcon::Error:
            return QMessageBox::Critical;
        case PromptIcon::None:
            break;
        }
        return QMessageBox::NoIcon;
    }

    // A cancelled dialog or an empty selection gives no file; otherwise the first selected file.
    static std::optional<QString> Run(QFileDialog& dialog)
    {
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        const QString file = dialog.selectedFiles().value(0);
        if (file.isEmpty())
            return std::nullopt;
        // Next time the dialog opens on this folder with this name.
        dialog.selectFile(file);
        return file;
    }
};

// Built on first use and kept until the program ends.
QtPrompts& QtInstance()
{
    static QtPrompts prompts;
    return prompts;
}

// Not owned here; while null, AppPrompts hands out the Qt instance.
Prompts* g_prompts = nullptr;

// Starts as the program's title text until SetApplicationTitle replaces it; the error box uses it
// as its caption.
QString& TitleStore()
{
    static QString title = QString::fromUtf8(texts::kAppTitle);
    return title;
}

}  // namespace

PromptAnswer Prompts::Question(QWidget* parent, const QString& text, const QString& caption, PromptButtons buttons)
{
    return Message(parent, text, caption, PromptIcon::Question, buttons);
}

// "Disk full" is shown as "Disk full."; the box has no parent, so it goes over the active window.
void Prompts::ShowError(std::string_view message)
{
    Message(nullptr, QString::fromStdString(ErrorBoxText(message)), ApplicationTitle(), PromptIcon::Error,
            PromptButtons::Ok);
}

Prompts& AppPrompts()
{
    return g_prompts ? *g_prompts : QtInstance();
}

void SetAppPrompts(Prompts* prompts)
{
    // Passing null returns to the Qt prompts.
    g_prompts = prompts;
}

QString ApplicationTitle()
{
    return TitleStore();
}

void SetApplicationTitle(const QString& title)
{
    TitleStore() = title;
}

}  // namespace zyurven
