// Every message box and file dialog of the program goes through here, so
// that one place decides how they look and tests can answer them.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>
#include <string_view>

class QFileDialog;
class QWidget;

namespace zyurven {

enum class PromptIcon { None, Information, Warning, Question, Error };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
// Closing a box without an answer counts as Cancel (No for Yes/No, Ok for a
// box with only OK).
enum class PromptAnswer { Ok, Cancel, Yes, No };

class Prompts {
public:
    virtual ~Prompts() = default;

    // A modal message box. Without a caption the box gets the system's
    // default one ("Ошибка"). A null parent means the active window.
    virtual PromptAnswer Message(QWidget* parent, const QString& text, const std::optional<QString>& caption,
                                 PromptIcon icon, PromptButtons buttons) = 0;

    // Runs a file dialog that the caller owns and keeps, so that it opens
    // again with the folder and name it returned last. Answers the chosen
    // file, or nothing when the player cancelled.
    virtual std::optional<QString> SaveFileName(QFileDialog& dialog) = 0;
    virtual std::optional<QString> OpenFileName(QFileDialog& dialog) = 0;

    // A question with the question icon.
    PromptAnswer Question(QWidget* parent, const QString& text, const QString& caption,
                          PromptButtons buttons = PromptButtons::YesNoCancel);

    // The application's standard error box: the application title as
    // caption, the error icon, OK, and the error's message with a full stop
    // added unless it ends in one (or in a blank, '!', ',', '-', ')' …).
    void ShowError(std::string_view message);
};

// The prompts the program uses: real Qt boxes and dialogs unless replaced.
Prompts& AppPrompts();
// Replaces them (tests); nullptr goes back to the Qt ones.
void SetAppPrompts(Prompts* prompts);

// The application title, the caption of the standard error box.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

}  // namespace zyurven
