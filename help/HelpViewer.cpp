// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpViewer.h"

#include "help/ChmArchive.h"
#include "help/ChmLibrary.h"
#include "help/HelpBrowser.h"
#include "help/HelpTexts.h"
#include "help/HelpWindow.h"
#include "ui/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace zyurven {

namespace {

// Only a regular file (or a link to one) counts as the help file: a folder,
// a FIFO or a device of that name is none.
bool IsFile(const QString& path)
{
    return QFileInfo(path).isFile();
}

}  // namespace

HelpViewer::~HelpViewer()
{
    Shutdown();
}

void HelpViewer::SetUp(const char* libraryName)
{
    Shutdown();
    library_ = ChmLibrary::Load(libraryName);
}

void HelpViewer::Shutdown()
{
    // Windows first: each holds its open file, and the files hold the library.
    const QList<QPointer<HelpWindow>> windows = std::exchange(windows_, {});
    for (const QPointer<HelpWindow>& window : windows)
        delete window.data();
    library_.reset();
}

bool HelpViewer::ShowTopic(const QString& path, int contextNumber)
{
    if (!IsAvailable())
        return false;
    std::shared_ptr<ChmArchive> archive = ChmArchive::Open(library_, path);
    if (!archive)
        return false;
    const QString topic = archive->TopicForContext(quint32(contextNumber));
    if (topic.isEmpty())
        return false;

    // One window per help file, as HTML Help keeps it: a second request for
    // the same file turns the page of the window already open.
    const QString key = QFileInfo(path).absoluteFilePath();
    HelpWindow* window = nullptr;
    windows_.removeAll(nullptr);
    for (const QPointer<HelpWindow>& open : std::as_const(windows_)) {
        if (open->property("helpFile").toString() == key) {
            window = open;
            break;
        }
    }
    if (window == nullptr) {
        window = new HelpWindow;
        window->setProperty("helpFile", key);
        if (!trialProgram_.isEmpty())
            window->Browser()->SetTrialProgram(trialProgram_);
        windows_.append(window);
    }
    window->ShowTopic(std::move(archive), topic);
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void HelpViewer::ShowHelpCommand(QWidget* owner, int contextNumber, Prompts& prompts)
{
    if (IsFile(helpFile_)) {
        // Whether a window opened is not looked at: help that cannot be
        // shown stays silent.
        ShowTopic(helpFile_, contextNumber);
        return;
    }
    // No caption of its own: the box gets the system's default one.
    prompts.Message(owner, QString::fromUtf8(texts::kHelpFileMissing) + helpFile_, std::nullopt, PromptIcon::Error,
                    PromptButtons::Ok);
}

QString HelpViewer::DefaultHelpFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help.chm"));
}

QList<HelpWindow*> HelpViewer::Windows() const
{
    QList<HelpWindow*> open;
    for (const QPointer<HelpWindow>& window : windows_) {
        if (window)
            open.append(window.data());
    }
    return open;
}

}  // namespace zyurven
