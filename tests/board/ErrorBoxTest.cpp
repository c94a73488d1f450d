// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <stdexcept>

#include "FakePrompts.h"
#include "ui/Guarded.h"

namespace zyurven::test {
namespace {

// The full stop is added unless the last character's code is 46 or lower: '!', ',', '-', ')', ' ',
// '"' and '.' stay as they are, '/' (47) and letters get one, and an empty text stays empty.
TEST(ErrorBox, AddsAFullStopUnlessTheLastCharacterIsOneOrLower)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Stream read error", "Stream read error."},
        {"Stream write error.", "Stream write error."},
        {"Файл не найден", "Файл не найден."},  // a Cyrillic letter is above 46
        {"Cannot open file \"a.zvg\". No such file or directory",
         "Cannot open file \"a.zvg\". No such file or directory."},
        {"Stop!", "Stop!"},
        {"list,", "list,"},
        {"dash-", "dash-"},
        {"(aside)", "(aside)"},
        {"blank ", "blank "},
        {"quoted \"", "quoted \""},
        {"slash/", "slash/."},  // '/' is 47
        {"", ""},
    };
    // FakePrompts installs itself as the application's prompts for as long as it lives, so every
    // ShowError below is recorded here, in order.
    FakePrompts prompts;
    for (const auto& [message, shown] : cases)
        AppPrompts().ShowError(message);
    ASSERT_EQ(prompts.shown.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(prompts.shown[i].text, QString::fromUtf8(cases[i].second)) << cases[i].first;
        EXPECT_EQ(prompts.shown[i].caption, QString::fromUtf8("Пасьянс \"Зюрвень\""));
        EXPECT_EQ(prompts.shown[i].icon, PromptIcon::Error);
        EXPECT_EQ(prompts.shown[i].buttons, PromptButtons::Ok);
    }
}

TEST(ErrorBox, AGuardedHandlerStopsAtTheErrorAndTheProgramGoesOn)
{
    FakePrompts prompts;
    int steps = 0;
    // The counter is raised before the throw, so it counts the lambdas that actually started.
    Guarded([&] {
        ++steps;
        throw std::runtime_error("Stream read error");
    });
    // An int is not a std::exception, so there is no message to take; the box is shown with empty
    // text.
    Guarded([&] { throw 42; });
    Guarded([&] { ++steps; });
    // Two: the first lambda ran up to its throw and the third ran in full, so a throw does not
    // stop later handlers.
    EXPECT_EQ(steps, 2);
    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].text, "Stream read error.");
    EXPECT_EQ(prompts.shown[1].text, "");
}

// An error escaping an event handler reaches the application object, which
// shows it and lets the event loop go on.
TEST(ErrorBox, TheApplicationShowsErrorsEscapingEventHandlers)
{
    class Throwing final : public QObject {
    public:
        bool event(QEvent* e) override
        {
            if (e->type() == QEvent::User)
                throw std::runtime_error("Cannot create file \"x\". Permission denied");
            return QObject::event(e);
        }
    };
    FakePrompts prompts;
    Throwing target;
    QEvent event(QEvent::User);
    // sendEvent returns false because the handler threw and never returned a result; the error
    // still reached the error box.
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, "Cannot create file \"x\". Permission denied.");
    EXPECT_EQ(prompts.shown[0].icon, PromptIcon::Error);
}

}  // namespace
}  // namespace zyurven::test
