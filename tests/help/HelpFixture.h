// A small help file packed by zyurven-chmpack for the tests, once per run.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

namespace zyurven {
class HelpBrowser;
}

namespace zyurven::testing {

// Topics of the fixture: 1001 "/rules.htm" (links to the settings page and
// shows "/img/pic.png"), 1002 "/pages/settings.htm" (links back).
inline constexpr int kFixtureRules = 1001;
inline constexpr int kFixtureSettings = 1002;
inline constexpr const char* kFixtureRulesTitle = "Правила: проверка";
inline constexpr const char* kFixtureSettingsTitle = "Настройки: проверка";
inline constexpr const char* kFixtureProjectTitle = "Справка для проверки";
// The picture is one flat colour of this size.
inline constexpr int kPictureWidth = 40;
inline constexpr int kPictureHeight = 30;
inline const QColor kPictureColour(255, 0, 255);

// Path of the packed fixture; empty (and the failure printed) when it could
// not be built.
QString FixtureHelpFile();

// A second, separate copy of the fixture (another file, same content).
QString FixtureHelpFileCopy();

// The trial program of this build.
inline constexpr const char* kTrialProgram = ZYURVEN_HELP_TRIAL;

// Turns the event loop until the page `browser` was asked for has come out
// of its trial (shown, or the error text in its place); false when that
// takes more than a minute.
bool WaitForPage(const HelpBrowser* browser);

}  // namespace zyurven::testing
