// Scripted answers for the message boxes and file dialogs, and a record of
// what was shown. Installed for as long as it lives.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "ui/Prompts.h"

namespace zyurven::test {

class FakePrompts final : public Prompts {
public:
    struct Shown {
        QString text;
        std::optional<QString> caption;
        PromptIcon icon;
        PromptButtons buttons;
    };

    FakePrompts() { SetAppPrompts(this); }
    ~FakePrompts() override { SetAppPrompts(nullptr); }

    PromptAnswer Message(QWidget*, const QString& text, const std::optional<QString>& caption, PromptIcon icon,
                         PromptButtons buttons) override
    {
        shown.push_back({text, caption, icon, buttons});
        if (answers.empty())
            return buttons == PromptButtons::Ok ? PromptAnswer::Ok : PromptAnswer::Cancel;
        const PromptAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<QString> SaveFileName(QFileDialog&) override { return Next(saveFiles, saveDialogs); }
    std::optional<QString> OpenFileName(QFileDialog&) override { return Next(openFiles, openDialogs); }

    std::vector<Shown> shown;
    std::deque<PromptAnswer> answers;  // for boxes with a choice; then Cancel
    std::deque<QString> saveFiles;     // an empty name, or none left: cancelled
    std::deque<QString> openFiles;
    int saveDialogs = 0;
    int openDialogs = 0;

private:
    static std::optional<QString> Next(std::deque<QString>& files, int& count)
    {
        ++count;
        QString file;
        if (!files.empty()) {
            file = files.front();
            files.pop_front();
        }
        if (file.isEmpty())
            return std::nullopt;
        return file;
    }
};

}  // namespace zyurven::test
