// The program's start and end: the application object, the windows, the
// event loop and the error box for errors nothing else handles.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

class QTranslator;

namespace zyurven {

// The application object. An error escaping any command, event handler or
// timer while the loop runs is shown in the standard error box, and the
// loop goes on.
class ZyurvenApplication final : public QApplication {
public:
    ZyurvenApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Loads Qt's own Russian strings (standard buttons, file dialogs) into
// `translator` and installs it; false when they are not installed.
bool InstallRussianQtStrings(QTranslator& translator);

// The game as described, or with the assist mode's helper beside it.
enum class Mode { Described, Assist };

// Runs the program: steps 1 to 7 of start-up inside one error guard, then
// the windows are let go. Answers the exit code, which is 0 in every case
// but one: when no display can be opened, one line on standard error says
// so and the process ends at once with kNoDisplayExitCode.
int RunApplication(Mode mode = Mode::Described);

inline constexpr int kNoDisplayExitCode = 1;

}  // namespace zyurven
