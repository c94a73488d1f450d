// The main window: the card table, its menu and everything the player does
// with the mouse and the keyboard.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>
#include <memory>
#include <optional>

#include "BoardAssist.h"
#include "BoardCanvas.h"
#include "BoardPainter.h"
#include "CountPanel.h"
#include "MainMenu.h"
#include "core/PlayController.h"
#include "core/PlayView.h"
#include "core/Table.h"
#include "dialogs/SettingsHost.h"
#include "help/HelpViewer.h"
#include "persist/Settings.h"
#include "ui/CompanionWindows.h"

class QFileDialog;
class QLabel;
class QTimer;

namespace zyurven {

class TfrmMain;
class TfrmSettings;
class TfrmNewDeal;
class TfrmAbout;

// The application's windows reach one another through these. frmMain is set
// as soon as the main window starts being built, before any of its stages
// runs; the dialogs set theirs when they are created.
extern TfrmMain* frmMain;
extern TfrmSettings* frmSettings;
extern TfrmNewDeal* frmNewDeal;
extern TfrmAbout* frmAbout;

class TfrmMain : public QMainWindow, public PlayView, public SettingsHost {
    Q_OBJECT

public:
    // Builds the window in a fixed order of stages; see the constructor.
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // ---- Controls, built in the first stage ----
    BoardCanvas* board = nullptr;          // the client area below the menu bar
    QLabel* lblStorage = nullptr;          // "СКЛАД" under the storage pile
    std::optional<CountPanel> countPanel;  // the eight pile counters
    MainMenu MainMenu1;
    QTimer* Timer1 = nullptr;  // the blink, 100 ms, stopped
    // The save and open dialogs. Each is built when it is first needed (a
    // file dialog costs more than the rest of the window) and kept for the
    // whole run, so it opens again on the folder and name it returned last.
    QFileDialog& FileSaveDialog();
    QFileDialog& FileOpenDialog();

    // ---- What the window owns for the whole run ----
    // The game and what the player's clicks and commands do to it; the
    // handlers below hand their events on to it. The window itself never
    // writes the game: it shows what the controller asks it to show.
    PlayController& Controller() { return *controller_; }
    const PlayController& Controller() const { return *controller_; }
    const Table& GameTable() const { return controller_->table(); }
    // Read at start-up; the settings dialog reads and writes it directly.
    Settings settings;

    // ---- Board ----
    // Runs the board painter now, straight onto the table surface.
    void FormPaint();
    // Erases the whole board to the table green and runs the painter: no
    // frame stays. Used where the table is replaced by another game.
    void PaintAfresh();
    // A mouse button released over the board at client pixel (x, y). Left and
    // middle button are alike; the right one drops the pick.
    void FormMouseUp(Qt::MouseButton button, int x, int y);
    // Draws the frame around a pile's place at once.
    void DrawPileFrame(PileRef pile, HighlightKind kind) override;
    // One step of the blink.
    void Timer1Timer();

    // ---- Commands ----
    void mnuNewGameClick();
    void mnuNewDealClick();
    void mnuRedealClick();
    void mnuSaveGameClick();
    void mnuOpenGameClick();
    void mnuExitClick();
    void mnuUndoClick();
    void mnuSettingsClick();
    void mnuRulesClick();
    void mnuAboutClick();
    // The steps of New game with a given deal number (0: a random deal):
    // highlight off, deal, repaint, no blink target, nothing picked.
    void StartNewGame(int32_t dealNumber);

    // ---- Keyboard and closing ----
    // Esc (27) minimises the application; no other key is handled here.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // Whether the window may close; offers to save a changed game first.
    bool FormCloseQuery();

    // ---- Notifications from the game ----
    void ShowGameMessage(std::string_view text, std::optional<std::string_view> caption, MessageIcon icon) override;
    void SetUndoAvailable(bool available) override;
    void DealChanged() override;

    // ---- Appearance and disguise ----
    // The normal look for a negative index, otherwise the disguise of that
    // row of the disguise table, with `caption` (empty: the row's default).
    void SetAppearance(int index, const QByteArray& caption, QLabel* preview) override;
    // The application hooks: activated, another application activated,
    // minimised, restored from the minimised state.
    void AppActivate();
    void AppDeactivate();
    void AppMinimize();
    void AppRestore();

    // ---- What the settings dialog uses ----
    Settings& HostSettings() override { return settings; }
    void RepaintBoard() override { FormPaint(); }
    void ShowHelpTopic(QWidget* owner, int contextNumber) override;

    HelpViewer& Help() { return help_; }

    // ---- The assist mode ----
    // Gives the window its helper for the rest of the run (before it shows).
    // Without one, every path below is the described game's alone.
    void AttachAssist(std::unique_ptr<BoardAssist> assist);
    BoardAssist* Assist() const { return assist_.get(); }

Q_SIGNALS:
    // The close was allowed: the application ends.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The stages of construction, in the order they run.
    void BuildControls();           // window, labels, counters, menu, timer
    void SetUpHelpViewer();         // help viewer: library loaded and initialised
    void FillShoe();                // the play controller: shoe in deck order, everything else zero
    void CaptionMenu();             // captions of eight menu items
    void CaptionStorageLabel();     // "СКЛАД", centred under the storage pile
    void LoadSettings();            // defaults, then the stored values
    void SeedRandom();              // deal numbers: seeded from the clock, once
    void DealFirstGame();           // a random deal
    void AttachApplicationHooks();  // activate, deactivate, minimise, restore
    void SetHelpFile();             // help.chm beside the executable

    void ConnectCommands();
    // Runs a click or command that may change the table, with the helper
    // told before and after, where there is one.
    template <typename Action>
    void Act(Action&& action);
    // Asks for a file and saves the game there through the controller, as
    // the menu's Save does; false when the player cancelled the dialog. A
    // failed write throws, and the game keeps counting as changed.
    bool SaveGameToChosenFile();
    // What the board painter reads.
    BoardScene Scene() const;

    // What the game asks of the board besides frames.
    void Repaint() override { FormPaint(); }
    // A frame the blink left on the old game goes with it.
    void TableReplaced() override;
    void StartBlinkTimer() override;
    void StopBlinkTimer() override;

    // While the settings dialog is on screen it previews the disguise on this
    // window, and the application hooks leave the window alone.
    static bool SettingsDialogShowing();

    HelpViewer help_;
    CompanionWindows companions_;  // hidden while the window is minimised
    QFileDialog* fileSaveDialog_ = nullptr;
    QFileDialog* fileOpenDialog_ = nullptr;
    std::optional<PlayController> controller_;
    std::unique_ptr<BoardAssist> assist_;
    bool hooksAttached_ = false;
    bool exposeFilterInstalled_ = false;
    bool shownBefore_ = false;
};

}  // namespace zyurven
