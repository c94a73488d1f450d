// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include "assist/Assist.h"
#include "board/MainUnit.h"
#include "core/Texts.h"
#include "dialogs/NewDealUnit.h"
#include "dialogs/SettingsUnit.h"
#include "platform/WindowSystemChoice.h"
#include "ui/Prompts.h"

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
    if (!translator.load(QLocale(QLocale::Russian), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QApplication::installTranslator(&translator);
}

namespace {

// The whole command line Qt gets: the program's name. The game reads no
// command line, and Qt's own options (-reverse, -style, -platform,
// -qwindowtitle ...) would change the window. Qt keeps these for the
// application object's lifetime.
char g_programName[] = "zyurven";
int g_qtArgc = 1;
char* g_qtArgv[] = {g_programName, nullptr};

constexpr const char* kNoDisplayLine =
    "zyurven: не удалось подключиться к дисплею; игра запускается только в графическом сеансе\n";

// What Qt says while the application object connects to the display is held
// back. When it cannot connect, Qt ends with a fatal message and abort();
// the player gets one line instead, and the exit code below.
class ConnectionMessages {
public:
    ConnectionMessages() { previous_ = qInstallMessageHandler(&ConnectionMessages::Hold); }
    ~ConnectionMessages() { qInstallMessageHandler(previous_); }
    ConnectionMessages(const ConnectionMessages&) = delete;
    ConnectionMessages& operator=(const ConnectionMessages&) = delete;

    // Once connected: what was held goes where it would have gone.
    void Release()
    {
        for (const Held& message : held_) {
            const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                             message.category.constData());
            previous_(message.type, context, message.text);
        }
        held_.clear();
    }

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };

    static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (type == QtFatalMsg) {
            std::fputs(kNoDisplayLine, stderr);
            std::fflush(stderr);
            std::_Exit(kNoDisplayExitCode);
        }
        held_.push_back({type, QByteArray(context.file), QByteArray(context.function), QByteArray(context.category),
                         context.line, text});
    }

    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

// The window follows the scale the desktop asks for (Xft.dpi,
// QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS) as it stands, 1.25 or 1.5 too,
// not rounded to a whole number: the board's pictures are drawn for any
// ratio, and its texts and the menus then scale with it by the same factor.
// QT_SCALE_FACTOR_ROUNDING_POLICY still overrides this.
void FollowDesktopScale()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

// Step 1: the application object, speaking Russian in Qt's own buttons and
// dialogs too.
std::unique_ptr<ZyurvenApplication> Initialize(QTranslator& translator)
{
    FollowDesktopScale();
    PreferX11();
    std::unique_ptr<ZyurvenApplication> app;
    {
        ConnectionMessages messages;
        app = std::make_unique<ZyurvenApplication>(g_qtArgc, g_qtArgv);
        messages.Release();
    }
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
// ends the event loop. In the assist mode it gets its helper.
void CreateMainForm(Mode mode)
{
    auto* window = new TfrmMain();
    QObject::connect(window, &TfrmMain::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    if (mode == Mode::Assist)
        AttachAssist(*window);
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
    frmNewDeal = new TfrmNewDeal(AppPrompts(), frmMain);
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

int RunApplication(Mode mode)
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
        app = Initialize(translator);
        SetMainFormOnTaskBar();
        SetTitle();
        CreateMainForm(mode);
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
