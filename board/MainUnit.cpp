// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainUnit.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QCompleter>
#include <QExposeEvent>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <ctime>

#include "BoardPainter.h"
#include "BoardTexts.h"
#include "MenuEscape.h"
#include "PileLayout.h"
#include "TableLabels.h"
#include "core/Texts.h"
#include "dialogs/NewDealUnit.h"
#include "dialogs/SettingsUnit.h"
#include "dialogs/UAbout.h"
#include "persist/SavedGame.h"
#include "persist/SettingsStore.h"
#include "platform/WindowManagerReads.h"
#include "ui/Guarded.h"
#include "ui/Prompts.h"
#include "ui/SizeSteps.h"
#include "ui/WindowAppearance.h"
#include "ui/WindowDresser.h"

namespace zyurven {

TfrmMain* frmMain = nullptr;
TfrmSettings* frmSettings = nullptr;
TfrmNewDeal* frmNewDeal = nullptr;
TfrmAbout* frmAbout = nullptr;

namespace {

constexpr int kBlinkInterval = 100;  // ms
constexpr int kEscapeKey = 27;

// The storage label: a fixed 89 x 19 box five pixels below the storage pile.
constexpr int kStorageLabelWidth = 89;
constexpr int kStorageLabelHeight = 19;
constexpr int kStorageLabelTop = 217;

// Left edge that centres a box of `width` under the stock's column, the
// division rounding down.
constexpr int CentredUnderStock(int width)
{
    const int slack = kPlaceWidth - width;
    return kStockPlace.left + (slack >= 0 ? slack / 2 : -((-slack + 1) / 2));
}
static_assert(CentredUnderStock(kStorageLabelWidth) == 1);

// The file dialogs open at this size, or at 9/10 of a smaller screen.
constexpr int kFileDialogWidth = 820;
constexpr int kFileDialogHeight = 500;

std::string FileSystemName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A file dialog for saved games, owned by `owner`.
QFileDialog* NewSavedGameDialog(QWidget* owner, const char* name, QFileDialog::AcceptMode acceptMode,
                                QFileDialog::FileMode fileMode)
{
    auto* dialog = new QFileDialog(owner);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setNameFilter(QString::fromUtf8(texts::kSavedGameFilter));
    dialog->setDefaultSuffix(QString::fromLatin1(texts::kSavedGameSuffix));
    dialog->setSizeGripEnabled(true);
    dialog->setAcceptMode(acceptMode);
    dialog->setFileMode(fileMode);
    // Wide enough that the size and date columns show whole.
    QSize size(kFileDialogWidth, kFileDialogHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 9 / 10);
    dialog->resize(size);
    if (auto* files = dialog->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    // Enter accepts the dialog while the file name's completion list may be
    // open; that list is a pop-up of its own, which would stay over the
    // board and take the next click. It goes with the dialog.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
        for (QCompleter* completer : dialog->findChildren<QCompleter*>()) {
            if (completer->popup())
                completer->popup()->hide();
        }
    });
    return dialog;
}

PromptIcon ToPromptIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return PromptIcon::Information;
    case MessageIcon::Error:
        return PromptIcon::Error;
    case MessageIcon::None:
        break;
    }
    return PromptIcon::None;
}

}  // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent)
{
    frmMain = this;
    // No stage writes the game's state itself. From FillShoe on, the play
    // controller holds deal number 0 and a game that counts as unchanged
    // until the first deal, and after it nothing picked, no blink target and
    // the blink at its first step.
    try {
        BuildControls();
        SetUpHelpViewer();
        FillShoe();
        CaptionMenu();
        CaptionStorageLabel();
        LoadSettings();
        SeedRandom();
        DealFirstGame();
        AttachApplicationHooks();
        SetHelpFile();
    } catch (...) {
        frmMain = nullptr;
        throw;
    }
}

TfrmMain::~TfrmMain()
{
    help_.Shutdown();
    if (frmMain == this)
        frmMain = nullptr;
}

// ---------------------------------------------------------------------------
// Stages of construction

void TfrmMain::BuildControls()
{
    setObjectName("frmMain");

    board = new BoardCanvas(this);
    board->setObjectName("board");
    setCentralWidget(board);
    board->setFocus();

    lblStorage = NewTableLabel(board, "lblStorage", StorageLabelFont(),
                               QRect(0, kStorageLabelTop, kStorageLabelWidth, kStorageLabelHeight));
    countPanel.emplace(board);

    MainMenu1 = BuildMainMenu(*menuBar());
    ConnectCommands();
    new MenuEscape(*menuBar(), *MainMenu1.mnuGame, *board);
    new MenuEscape(*menuBar(), *MainMenu1.mnuHelp, *board);

    // Esc is the window's own key: it is looked at before the control with
    // the focus gets it (only the menu bar, while it is in its keyboard mode,
    // takes it first to leave that mode), and only while the window is the
    // active one, so an open dialog keeps its own Esc.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName("EscapeKey");
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this,
            [this] { Guarded([this] { FormKeyDown(kEscapeKey, QGuiApplication::keyboardModifiers()); }); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(kBlinkInterval);
    connect(Timer1, &QTimer::timeout, this, [this] { Guarded([this] { Timer1Timer(); }); });


    // The window system's erase runs the painter too, once there is a game.
    board->onPaint = [this](QPainter& canvas) {
        if (controller_)
            PaintBoard(canvas, *countPanel, Scene());
    };
    board->onMouseUp = [this](Qt::MouseButton button, int x, int y) { Guarded([&] { FormMouseUp(button, x, y); }); };

    // The table area opens at its full size, which is also the smallest the
    // window gets; the window opens centred on the desktop. Where the free
    // area of the desktop is smaller than the window (a small screen at a
    // large scale), the window manager places it: Qt would put the window
    // itself at the place given and its title bar above it, off the screen,
    // where the window manager keeps the title bar on the screen (openbox
    // puts the frame at the top-left of the free area).
    const int menuHeight = menuBar()->sizeHint().height();
    resize(kBoardWidth, kBoardHeight + menuHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        if (desktop.width() >= width() && desktop.height() >= height())
            move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
}

QFileDialog& TfrmMain::FileSaveDialog()
{
    if (!fileSaveDialog_)
        fileSaveDialog_ = NewSavedGameDialog(this, "FileSaveDialog", QFileDialog::AcceptSave, QFileDialog::AnyFile);
    return *fileSaveDialog_;
}

QFileDialog& TfrmMain::FileOpenDialog()
{
    if (!fileOpenDialog_)
        fileOpenDialog_ = NewSavedGameDialog(this, "FileOpenDialog", QFileDialog::AcceptOpen,
                                             QFileDialog::ExistingFile);
    return *fileOpenDialog_;
}

void TfrmMain::SetUpHelpViewer()
{
    // Without the CHM library the viewer stays unavailable; start-up goes on.
    help_.SetUp();
}

void TfrmMain::FillShoe()
{
    controller_.emplace(*this);
}

void TfrmMain::CaptionMenu()
{
    SetMenuCaptions(MainMenu1);
}

void TfrmMain::CaptionStorageLabel()
{
    lblStorage->setText(QString::fromUtf8(texts::kStorageLabel));
    lblStorage->move(CentredUnderStock(lblStorage->width()), lblStorage->y());
}

void TfrmMain::LoadSettings()
{
    // A store that cannot be read or rebuilt throws, which ends start-up.
    zyurven::LoadSettings(settings);
}

void TfrmMain::SeedRandom()
{
    TheGeneralRandom().Seed(static_cast<uint32_t>(std::time(nullptr)));
}

void TfrmMain::DealFirstGame()
{
    // Its deal-changed notification gives the window its normal look.
    controller_->NewGame(0);
}

void TfrmMain::AttachApplicationHooks()
{
    // While the disguise is on, every other window of the game comes up in it.
    new WindowDresser(*this, [this]() -> std::optional<Look> {
        if (!settings.disguiseEnabled)
            return std::nullopt;
        return LookFor(settings.disguiseIndex, settings.disguiseCaption, GameTable().dealNumber);
    });
    // Activate and deactivate are the application's state; minimise and
    // restore come as the window's state changes (changeEvent).
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        Guarded([&] {
            if (state == Qt::ApplicationActive)
                AppActivate();
            else if (state == Qt::ApplicationInactive)
                AppDeactivate();
        });
    });
    hooksAttached_ = true;
}

void TfrmMain::SetHelpFile()
{
    help_.SetHelpFile(HelpViewer::DefaultHelpFile());
}

void TfrmMain::ConnectCommands()
{
    const auto bind = [this](QAction* item, void (TfrmMain::*handler)()) {
        connect(item, &QAction::triggered, this, [this, handler] { Guarded([&] { (this->*handler)(); }); });
    };
    bind(MainMenu1.mnuNewGame, &TfrmMain::mnuNewGameClick);
    bind(MainMenu1.mnuNewDeal, &TfrmMain::mnuNewDealClick);
    bind(MainMenu1.mnuRedeal, &TfrmMain::mnuRedealClick);
    bind(MainMenu1.mnuSaveGame, &TfrmMain::mnuSaveGameClick);
    bind(MainMenu1.mnuOpenGame, &TfrmMain::mnuOpenGameClick);
    bind(MainMenu1.mnuExit, &TfrmMain::mnuExitClick);
    bind(MainMenu1.mnuUndo, &TfrmMain::mnuUndoClick);
    bind(MainMenu1.mnuSettings, &TfrmMain::mnuSettingsClick);
    bind(MainMenu1.mnuRules, &TfrmMain::mnuRulesClick);
    bind(MainMenu1.mnuAbout, &TfrmMain::mnuAboutClick);
}

// ---------------------------------------------------------------------------
// Board

void TfrmMain::FormPaint()
{
    board->Draw([this](QPainter& canvas) { PaintBoard(canvas, *countPanel, Scene()); });
}

void TfrmMain::PaintAfresh()
{
    board->EraseBackground(board->Image().rect());
}

BoardScene TfrmMain::Scene() const
{
    const PlayState& play = controller_->play();
    return {GameTable(), settings.skinIndex, play.selection, play.highlightKind};
}

void TfrmMain::DrawPileFrame(PileRef pile, HighlightKind kind)
{
    board->Draw([&](QPainter& canvas) { zyurven::DrawPileFrame(canvas, pile, kind); });
}

template <typename Action>
void TfrmMain::Act(Action&& action)
{
    if (!assist_) {
        std::forward<Action>(action)();
        return;
    }
    assist_->BeforeAction();
    std::forward<Action>(action)();
    assist_->AfterAction();
}

void TfrmMain::FormMouseUp(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::RightButton)
        controller_->RightClick();
    else if (button == Qt::LeftButton || button == Qt::MiddleButton)
        Act([&] { controller_->Click(HitTest(x, y)); });
}

void TfrmMain::TableReplaced()
{
    PaintAfresh();
    if (assist_)
        assist_->TableReplaced();
}

void TfrmMain::AttachAssist(std::unique_ptr<BoardAssist> assist)
{
    assist_ = std::move(assist);
    MainMenu1.mnuUndo->setEnabled(assist_ ? assist_->UndoAvailable() : controller_->UndoAvailable());
}

void TfrmMain::StartBlinkTimer()
{
    if (!Timer1->isActive())
        Timer1->start();
}

void TfrmMain::StopBlinkTimer()
{
    Timer1->stop();
}

void TfrmMain::Timer1Timer()
{
    controller_->BlinkTick();
}

// ---------------------------------------------------------------------------
// Commands

void TfrmMain::StartNewGame(int32_t dealNumber)
{
    Act([&] { controller_->NewGame(dealNumber); });
}

void TfrmMain::mnuNewGameClick()
{
    Act([&] { controller_->NewGame(0); });
}

void TfrmMain::mnuNewDealClick()
{
    if (!frmNewDeal || frmNewDeal->exec() != QDialog::Accepted)
        return;
    Act([&] { controller_->NewGame(frmNewDeal->ChosenDealNumber()); });
}

void TfrmMain::mnuRedealClick()
{
    Act([&] { controller_->Restart(); });
}

void TfrmMain::mnuSaveGameClick()
{
    SaveGameToChosenFile();
}

bool TfrmMain::SaveGameToChosenFile()
{
    const std::optional<QString> file = AppPrompts().SaveFileName(FileSaveDialog());
    if (!file)
        return false;
    controller_->Save([&file](const Table& table) { SaveGame(table, FileSystemName(*file)); });
    return true;
}

void TfrmMain::mnuOpenGameClick()
{
    const std::optional<QString> file = AppPrompts().OpenFileName(FileOpenDialog());
    if (!file)
        return;
    Act([&] { controller_->Load([&file](Table& table) { LoadGame(table, FileSystemName(*file)); }); });
}

void TfrmMain::mnuExitClick()
{
    close();
}

void TfrmMain::mnuUndoClick()
{
    if (assist_ && assist_->Undo())
        return;
    controller_->Undo();
}

void TfrmMain::mnuSettingsClick()
{
    // The dialog stores the choice and repaints the board itself.
    if (frmSettings)
        frmSettings->exec();
}

void TfrmMain::mnuRulesClick()
{
    ShowHelpTopic(this, kHelpTopicRules);
}

void TfrmMain::ShowHelpTopic(QWidget* owner, int contextNumber)
{
    help_.ShowHelpCommand(owner, contextNumber, AppPrompts());
}

void TfrmMain::mnuAboutClick()
{
    // A new dialog every time; it destroys itself when it closes.
    frmAbout = new TfrmAbout(this);
    connect(frmAbout, &QObject::destroyed, this, [] { frmAbout = nullptr; });
    frmAbout->exec();
}

// ---------------------------------------------------------------------------
// Keyboard and closing

void TfrmMain::FormKeyDown(int key, Qt::KeyboardModifiers)
{
    if (key == kEscapeKey)
        showMinimized();
}

bool TfrmMain::FormCloseQuery()
{
    if (!GameTable().gameModified)
        return true;
    switch (AppPrompts().Question(this, QString::fromUtf8(texts::kSaveGameQuestion), ApplicationTitle())) {
    case PromptAnswer::Yes:
        // A cancelled dialog keeps the window open; so does a failed write,
        // which throws.
        return SaveGameToChosenFile();
    case PromptAnswer::No:
        return true;
    default:
        return false;
    }
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    bool mayClose = false;
    Guarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    event->accept();
    Q_EMIT Closed();
}

// ---------------------------------------------------------------------------
// The window system's background erase

void TfrmMain::showEvent(QShowEvent* event)
{
    // Laid out by now: its smallest size is the board's and the menu's.
    CountSizeStepsFrom(*this, minimumSizeHint());
    QMainWindow::showEvent(event);
    if (!event->spontaneous() && !shownBefore_ && windowHandle()) {
        // The window comes up inactive: disguised, when the disguise is on,
        // until it first becomes the active window (a window manager may
        // never give it the focus). The window manager reads the class and
        // title it has now.
        shownBefore_ = true;
        if (hooksAttached_ && !isActiveWindow())
            Guarded([this] { AppDeactivate(); });
        NoteClassAtMap(*windowHandle());
    }
    if (!exposeFilterInstalled_ && windowHandle()) {
        windowHandle()->installEventFilter(this);
        exposeFilterInstalled_ = true;
    }
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        // Shown, uncovered or restored: the window system wipes what it
        // uncovers to the table green and the board is painted there anew,
        // which also removes frames in that area.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        const QRegion exposed = static_cast<QExposeEvent*>(event)->region();
        QT_WARNING_POP
        if (!exposed.isEmpty())
            board->EraseBackground(exposed.translated(-board->mapTo(this, QPoint(0, 0))));
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Notifications from the game

void TfrmMain::ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon)
{
    std::optional<QString> boxCaption;
    if (caption)
        boxCaption = QString::fromUtf8(caption->data(), static_cast<qsizetype>(caption->size()));
    AppPrompts().Message(this, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), boxCaption,
                         ToPromptIcon(icon), PromptButtons::Ok);
}

void TfrmMain::SetUndoAvailable(bool available)
{
    MainMenu1.mnuUndo->setEnabled(assist_ ? assist_->UndoAvailable() : available);
}

void TfrmMain::DealChanged()
{
    SetAppearance(-1, {}, nullptr);
}

// ---------------------------------------------------------------------------
// Appearance and disguise

void TfrmMain::SetAppearance(int index, const QByteArray& caption, QLabel* preview)
{
    zyurven::SetAppearance(*this, GameTable().dealNumber, index, caption, preview);
}

bool TfrmMain::SettingsDialogShowing()
{
    return frmSettings && frmSettings->isVisible();
}

void TfrmMain::AppActivate()
{
    if (!SettingsDialogShowing())
        SetAppearance(-1, {}, nullptr);
}

void TfrmMain::AppDeactivate()
{
    if (settings.disguiseEnabled && !SettingsDialogShowing())
        SetAppearance(settings.disguiseIndex, settings.disguiseCaption, nullptr);
}

void TfrmMain::AppMinimize()
{
    AppDeactivate();
}

void TfrmMain::AppRestore()
{
    AppActivate();
}

void TfrmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (!hooksAttached_ || event->type() != QEvent::WindowStateChange)
        return;
    const bool wasMinimized = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized;
    // The other windows of the game go and come with this one.
    if (isMinimized() && !wasMinimized) {
        Guarded([this] { AppMinimize(); });
        companions_.HideWith(*this);
        // A window manager that read another class when it took the window
        // on (the disguise switched on or changed since) reads it anew.
        if (windowHandle() && !ClassKnownToWindowManager(*windowHandle()))
            RemapMinimised(*windowHandle());
    } else if (!isMinimized() && wasMinimized) {
        Guarded([this] { AppRestore(); });
        companions_.ShowWith(*this);
    }
}

}  // namespace zyurven
