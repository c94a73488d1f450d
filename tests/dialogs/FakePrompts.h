// Message boxes that answer at once and remember what they were asked.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <vector>

#include "ui/Prompts.h"

namespace zyurven::testing {

struct AskedMessage {
    QWidget* parent;
    QString text;
    std::optional<QString> caption;
    PromptIcon icon;
    PromptButtons buttons;
    // What the parent looked like while the box was up.
    bool parentVisible;
};

class FakePrompts final : public Prompts {
public:
    std::vector<AskedMessage> messages;

    PromptAnswer Message(QWidget* parent, const QString& text, const std::optional<QString>& caption, PromptIcon icon,
                         PromptButtons buttons) override
    {
        messages.push_back({parent, text, caption, icon, buttons, parent && parent->isVisible()});
        return PromptAnswer::Ok;
    }
    std::optional<QString> SaveFileName(QFileDialog&) override { return std::nullopt; }
    std::optional<QString> OpenFileName(QFileDialog&) override { return std::nullopt; }
};

}  // namespace zyurven::testing
