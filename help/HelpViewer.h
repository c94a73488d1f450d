// Opens the topics of the help file "help.chm" by context number.
//
// The main window owns one viewer for the whole run: it sets it up while it
// is being built, names the help file once the rest is in place, runs the
// help command from its rules command (and the settings dialog from its help
// button), and shuts it down when it is destroyed. Help is optional: without
// the file or without the CHM library the game runs as usual.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help/ChmLibrary.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace zyurven {

class HelpWindow;
class Prompts;

// Context numbers of the topics of "help.chm".
inline constexpr int kHelpTopicRules = 1001;
inline constexpr int kHelpTopicSettings = 1002;

class HelpViewer {
public:
    // Unavailable until SetUp.
    HelpViewer() = default;
    // Shuts down.
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;

    // Loads the CHM library by name. Afterwards the viewer is available, or
    // unavailable when the library or one of its functions is missing; no
    // failure is reported.
    void SetUp(const char* libraryName = kChmLibraryName);

    // Closes every help window this viewer opened and releases the library.
    void Shutdown();

    bool IsAvailable() const { return library_ != nullptr; }

    // Opens the topic with the context number of the help file at `path` in
    // the help window (the one already showing that file, or a new one).
    // False when the viewer is unavailable or no window shows the topic: the
    // file cannot be read or does not map the number.
    bool ShowTopic(const QString& path, int contextNumber);

    // The help command: opens a topic of the help file named by HelpFile(),
    // or, when that file does not exist, tells so through `prompts` in an
    // error box owned by `owner`. When the file exists but cannot be shown,
    // nothing visible happens. The file is looked for anew at every call.
    void ShowHelpCommand(QWidget* owner, int contextNumber, Prompts& prompts);

    // The help file of the application; empty until set.
    void SetHelpFile(const QString& path) { helpFile_ = path; }
    const QString& HelpFile() const { return helpFile_; }
    // The executable's folder followed by "help.chm".
    static QString DefaultHelpFile();

    // The program that tries each page before a window shows it
    // (zyurven-helptrial beside the executable unless set).
    void SetTrialProgram(const QString& program) { trialProgram_ = program; }

    // The help windows that are open now.
    QList<HelpWindow*> Windows() const;

private:
    std::shared_ptr<const ChmLibrary> library_;
    QString helpFile_;
    QString trialProgram_;
    QList<QPointer<HelpWindow>> windows_;
};

}  // namespace zyurven
