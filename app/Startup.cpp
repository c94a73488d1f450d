// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>
#include <memory>

#include "board/MainUnit.h"
#include "board/Prompts.h"
#include "core/Texts.h"
#include "dialogs/NewDealUnit.h"
#include "dialogs/SettingsUnit.h"

namespace zyurven {

ZyurvenApplication::ZyurvenApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool ZyurvenApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        AppPrompts().ShowError(error.what());
    } catch (...) {
        AppPrompts().ShowError({});
    }
    return false;
}

bool InstallRussianQtStrings(QTranslator& translator)
{
    if (!translator.load(QLocale(QLocale::Russian), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QApplication::installTranslator(&translator);
}

namespace {

// Step 1: the application object, speaking Russian in Qt's own buttons and
// dialogs too.
std::unique_ptr<ZyurvenApplication> Initialize(int& argc, char** argv, QTranslator& translator)
{
    auto app = std::make_unique<ZyurvenApplication>(argc, argv);
    InstallRussianQtStrings(translator);
    return app;
}

// Step 2: the taskbar button belongs to the main window itself. A Qt main
// window is a top-level window with its own button already; nothing to do.
void SetMainFormOnTaskBar() {}

// Step 3: the title the standard error box shows as its caption.
void SetTitle()
{
    SetApplicationTitle(QString::fromUtf8(texts::kAppTitle));
}

// Step 4: the main window; its construction runs all its stages. Closing it
// ends the event loop.
void CreateMainForm()
{
    auto* window = new TfrmMain();
    QObject::connect(window, &TfrmMain::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// Step 5: the settings dialog, hidden for the whole run. Window-modal over
// the main window, so a help window opened from it stays usable.
void CreateSettingsDialog()
{
    frmSettings = new TfrmSettings(*frmMain, frmMain);
}

// Step 6: the deal number dialog, hidden for the whole run.
void CreateNewDealDialog()
{
    frmNewDeal = new TfrmNewDeal(frmMain->GameTable(), AppPrompts(), frmMain);
}

// Step 7: the event loop shows the main window and returns once it closed.
void Run()
{
    frmMain->show();
    QApplication::exec();
}

// The windows go, the last created first; the main window last.
void DestroyForms()
{
    delete frmNewDeal;
    frmNewDeal = nullptr;
    delete frmSettings;
    frmSettings = nullptr;
    delete frmMain;
    frmMain = nullptr;
}

}  // namespace

int RunApplication(int& argc, char** argv)
{
    QTranslator translator;
    std::unique_ptr<ZyurvenApplication> app;
    const auto report = [&](std::string_view message) {
        // The partly built windows go first; then the box ends the run.
        DestroyForms();
        if (app)
            AppPrompts().ShowError(message);
    };
    try {
        app = Initialize(argc, argv, translator);
        SetMainFormOnTaskBar();
        SetTitle();
        CreateMainForm();
        CreateSettingsDialog();
        CreateNewDealDialog();
        Run();
    } catch (const std::exception& error) {
        report(error.what());
    } catch (...) {
        report({});
    }
    DestroyForms();
    return 0;
}

}  // namespace zyurven
