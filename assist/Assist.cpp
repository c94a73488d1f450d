// SPDX-License-Identifier: GPL-3.0-or-later
#include "Assist.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_map>

#include "ActionLog.h"
#include "DealSearch.h"
#include "GameTally.h"
#include "KeyboardPlay.h"
#include "StatsText.h"
#include "StatusText.h"
#include "TablePosition.h"
#include "VerdictWorker.h"
#include "WinningLine.h"
#include "board/BoardPainter.h"
#include "board/MainUnit.h"
#include "core/Stock.h"
#include "persist/GameStats.h"
#include "platform/DataFolder.h"
#include "platform/SetAside.h"
#include "ui/Guarded.h"
#include "ui/Prompts.h"

namespace zyurven {

namespace {

// The solver's budget for each table: as zyurven-tool's, with less memory.
constexpr double kSolveSeconds = 10.0;
constexpr std::size_t kSolveMemory = std::size_t{256} << 20;
// Verdicts remembered; past this many the memory starts afresh.
constexpr std::size_t kRememberedVerdicts = std::size_t{1} << 16;
// The hint's frames: unlike the pick's yellow and the refusal's red.
constexpr QRgb kHintColour = qRgb(0, 255, 255);
// A deal that can be won: each deal tried gets this much of the solver, and
// the search gives up after this many (most deals are won in a few
// hundredths of a second).
constexpr double kWinnableDealSeconds = 0.25;
constexpr int kWinnableDealTries = 12;
// Showing the solution: one action this often.
constexpr int kDemoStepMs = 400;

// What is known of one position.
struct Known {
    solver::Verdict verdict = solver::Verdict::Undecided;
    // For a winnable one: the next action of a winning line.
    std::optional<LegalAction> next;
};

class Helper final : public QObject, public BoardAssist {
public:
    explicit Helper(TfrmMain& window);
    ~Helper() override = default;
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;

    void BeforeAction() override { HideHint(); }
    void AfterAction() override;
    void TableReplaced() override;
    bool Undo() override;
    bool UndoAvailable() const override { return log_.CanUndo(); }

private:
    void Redo();
    // Frames the next action of a winning line, or says that none is known.
    void Hint();
    void HideHint();
    // The hint's frames, where it shows.
    void DrawHint();
    // The hint's frames in `colour` (the table's green erases them).
    void PaintHintFrames(const QColor& colour);
    // A random deal the solver won: searched for on a thread of its own; a
    // request while it searches is ignored.
    void NewWinnableDeal();
    void WinnableDealFound(int32_t deal, const std::vector<std::pair<PositionKey, LegalAction>>& line);
    // Plays the winning line from the table on screen, one action a step,
    // until the game is won or the player clicks or presses a key.
    void ShowSolution();
    void DemoStep();
    void StopDemo();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The next action of a winning line from the table on screen, if known.
    std::optional<LegalAction> NextAction() const;
    // Says after the verdict why there is no hint or solution to show.
    void SayNothingToShow();
    void Remember(const PositionKey& key, const Known& known);
    // Shows the table's numbers and its verdict, or sets the solver on it.
    void Refresh();
    void Answered(const PositionKey& key, solver::Verdict verdict,
                  const std::vector<std::pair<PositionKey, LegalAction>>& line);
    // Undo or redo: the log writes the table, which the window draws afresh.
    void Rewrite(bool (ActionLog::*step)(Table&));
    void ShowCommands();
    // The statistics: read at the start, a game counted when it ends.
    void ReadStatistics();
    void Count(const std::optional<GameOutcome>& outcome);
    void ShowStatistics();

    TfrmMain& window_;
    QLabel* status_ = nullptr;
    // The line as Refresh wrote it, before any word of the hint.
    QString statusBase_;
    QAction* redo_ = nullptr;
    QAction* hint_ = nullptr;
    QAction* winnableDeal_ = nullptr;
    QAction* demo_ = nullptr;
    QTimer* demoTimer_ = nullptr;
    // A click stopped the solution: its release goes nowhere either.
    bool swallowRelease_ = false;
    // The places the hint framed, if it shows.
    std::vector<Place> hintFrames_;
    ActionLog log_;
    bool rewriting_ = false;
    // Whether a table of this game was proved winnable.
    bool wonBefore_ = false;
    PositionKey shown_{};
    bool solving_ = false;
    PositionBytes scratch_{};
    std::unordered_map<PositionKey, Known, PositionKeyHash> verdicts_;
    // The arrow keys' focus and the places' accessible names.
    std::unique_ptr<KeyboardPlay> keys_;
    QAction* statistics_ = nullptr;
    GameTally tally_;
    GameStats stats_;
    // The statistics file; empty where there is none to write.
    std::string statsPath_;
    bool toldStatsFailure_ = false;
    // What became of a damaged statistics file: in the status line until the
    // first action, and in the statistics dialog for this run.
    QString statsNotice_;
    bool noticeInStatus_ = false;
    // The table the game on it began with.
    PositionKey begun_{};
    bool searchingDeal_ = false;
    // Last: their threads end first.
    std::unique_ptr<VerdictWorker> worker_;
    std::unique_ptr<DealSearch> dealSearch_;
};

Helper::Helper(TfrmMain& window) : window_(window)
{
    setObjectName("assist");
    QStatusBar* bar = window.statusBar();
    bar->setObjectName("assistStatusBar");
    bar->setSizeGripEnabled(false);
    status_ = new QLabel(bar);
    status_->setObjectName("assistStatus");
    bar->addWidget(status_, 1);
    // The window grows by the status line; the board keeps its size.
    const int grow = bar->sizeHint().height();
    window.resize(window.width(), window.height() + grow);
    window.move(window.x(), window.y() - grow / 2);

    redo_ = new QAction(QString::fromUtf8("Вернуть"), window.menuBar());
    redo_->setObjectName("mnuRedo");
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    window.menuBar()->insertAction(window.MainMenu1.mnuSettings, redo_);
    connect(redo_, &QAction::triggered, this, [this] { Guarded([this] { Redo(); }); });

    hint_ = new QAction(QString::fromUtf8("Подсказка"), window.menuBar());
    hint_->setObjectName("mnuHint");
    hint_->setShortcut(QKeySequence(Qt::Key_F6));
    window.menuBar()->insertAction(window.MainMenu1.mnuSettings, hint_);
    connect(hint_, &QAction::triggered, this, [this] { Guarded([this] { Hint(); }); });

    winnableDeal_ = new QAction(QString::fromUtf8("Новая решаемая раздача"), window.MainMenu1.mnuGame);
    winnableDeal_->setObjectName("mnuWinnableDeal");
    winnableDeal_->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F2));
    window.MainMenu1.mnuGame->insertAction(window.MainMenu1.mnuNewDeal, winnableDeal_);
    connect(winnableDeal_, &QAction::triggered, this, [this] { Guarded([this] { NewWinnableDeal(); }); });

    solver::Budget budget;
    budget.seconds = kSolveSeconds;
    budget.memoryBytes = kSolveMemory;
    worker_ = std::make_unique<VerdictWorker>(
        budget, [this](const Table& table, const PositionKey& key, const solver::Answer& answer) {
            // Every table on the winning line is winnable too, with the
            // line's next action: following the hints needs no new search.
            auto line = answer.verdict == solver::Verdict::Winnable
                ? StepsOfLine(table, answer.line)
                : std::vector<std::pair<PositionKey, LegalAction>>{};
            QMetaObject::invokeMethod(
                this, [this, key, verdict = answer.verdict, line = std::move(line)] { Answered(key, verdict, line); },
                Qt::QueuedConnection);
        });

    solver::Budget perDeal;
    perDeal.seconds = kWinnableDealSeconds;
    perDeal.memoryBytes = kSolveMemory;
    dealSearch_ = std::make_unique<DealSearch>(
        perDeal, [this](int32_t deal, const Table* table, const solver::Answer& answer) {
            // The line's tables are known winnable before the deal is dealt.
            auto line = table ? StepsOfLine(*table, answer.line) : std::vector<std::pair<PositionKey, LegalAction>>{};
            QMetaObject::invokeMethod(
                this, [this, deal, line = std::move(line)] { Guarded([&] { WinnableDealFound(deal, line); }); },
                Qt::QueuedConnection);
        });

    demo_ = new QAction(QString::fromUtf8("Показать решение"), window.MainMenu1.mnuGame);
    demo_->setObjectName("mnuShowSolution");
    demo_->setShortcut(QKeySequence(Qt::Key_F7));
    window.MainMenu1.mnuGame->insertAction(window.MainMenu1.mnuNewDeal, demo_);
    connect(demo_, &QAction::triggered, this, [this] { Guarded([this] { ShowSolution(); }); });
    // A blink still running after the last action would erase a hint's frame
    // on its pile: each of its steps draws the hint again.
    connect(window.Timer1, &QTimer::timeout, this, [this] { Guarded([this] { DrawHint(); }); });

    demoTimer_ = new QTimer(&window);
    demoTimer_->setObjectName("assistDemoTimer");
    demoTimer_->setInterval(kDemoStepMs);
    connect(demoTimer_, &QTimer::timeout, this, [this] { Guarded([this] { DemoStep(); }); });

    keys_ = std::make_unique<KeyboardPlay>(window);
    statistics_ = new QAction(QString::fromUtf8("Статистика"), window.MainMenu1.mnuGame);
    statistics_->setObjectName("mnuStatistics");
    statistics_->setShortcut(QKeySequence(Qt::Key_F8));
    window.MainMenu1.mnuGame->insertAction(window.MainMenu1.mnuNewDeal, statistics_);
    connect(statistics_, &QAction::triggered, this, [this] { Guarded([this] { ShowStatistics(); }); });
    // Quitting ends the game on the table.
    connect(&window, &TfrmMain::Closed, this, [this] { Guarded([this] { Count(tally_.End()); }); });
    ReadStatistics();

    log_.Start(window_.GameTable());
    Refresh();
    begun_ = shown_;
    tally_.Begin(window_.GameTable().dealNumber, static_cast<uint32_t>(CardsOnFoundations(window_.GameTable())));
    ShowCommands();
}

void Helper::AfterAction()
{
    noticeInStatus_ = false;
    log_.Record(window_.GameTable());
    ShowCommands();
    Refresh();
    keys_->TableChanged();
    const Table& table = window_.GameTable();
    Count(tally_.Changed(shown_ != begun_, static_cast<uint32_t>(CardsOnFoundations(table)), GameWon(table)));
}

void Helper::TableReplaced()
{
    hintFrames_.clear();  // the board was drawn afresh
    if (rewriting_)
        return;
    StopDemo();
    const Table& table = window_.GameTable();
    log_.Start(table);
    wonBefore_ = false;
    CapturePosition(table, scratch_);
    begun_ = KeyOf(scratch_);
    Count(tally_.Begin(table.dealNumber, static_cast<uint32_t>(CardsOnFoundations(table))));
    ShowCommands();
}

bool Helper::Undo()
{
    Rewrite(&ActionLog::Undo);
    return true;
}

void Helper::Redo()
{
    Rewrite(&ActionLog::Redo);
}

void Helper::Rewrite(bool (ActionLog::*step)(Table&))
{
    StopDemo();
    rewriting_ = true;
    window_.Controller().Rewrite([&](Table& table) { (log_.*step)(table); });
    rewriting_ = false;
    ShowCommands();
    Refresh();
    keys_->TableChanged();
}

void Helper::ShowCommands()
{
    window_.MainMenu1.mnuUndo->setEnabled(log_.CanUndo());
    redo_->setEnabled(log_.CanRedo());
}

void Helper::Refresh()
{
    const Table& table = window_.GameTable();
    CapturePosition(table, scratch_);
    const PositionKey key = KeyOf(scratch_);
    Chances chances = Chances::Working;
    if (const auto known = verdicts_.find(key); known != verdicts_.end()) {
        switch (known->second.verdict) {
        case solver::Verdict::Winnable:
            chances = Chances::Winnable;
            wonBefore_ = true;
            break;
        case solver::Verdict::NotWinnable:
            chances = wonBefore_ ? Chances::NoLongerWon : Chances::NotWinnable;
            break;
        case solver::Verdict::Undecided:
            chances = Chances::Undecided;
            break;
        }
        if (solving_)
            worker_->Cancel();
        solving_ = false;
    } else if (!solving_ || key != shown_) {
        worker_->Solve(table, key);
        solving_ = true;
    }
    shown_ = key;
    statusBase_ = QString::fromUtf8(StatusText(table, chances));
    if (searchingDeal_)
        statusBase_ += QString::fromUtf8(" · ищу решаемую раздачу…");
    if (noticeInStatus_)
        statusBase_ += QString::fromUtf8(" · файл статистики повреждён, см. «Статистика» (F8)");
    status_->setText(statusBase_);
}

void Helper::Remember(const PositionKey& key, const Known& known)
{
    if (verdicts_.size() >= kRememberedVerdicts)
        verdicts_.clear();
    verdicts_[key] = known;
}

void Helper::Answered(const PositionKey& key, solver::Verdict verdict,
                      const std::vector<std::pair<PositionKey, LegalAction>>& line)
{
    Remember(key, {verdict, std::nullopt});
    for (const auto& [position, next] : line)
        Remember(position, {solver::Verdict::Winnable, next});
    if (key == shown_ && solving_) {
        solving_ = false;
        Refresh();
    }
}

void Helper::Hint()
{
    HideHint();
    const std::optional<LegalAction> known = NextAction();
    if (!known) {
        SayNothingToShow();
        return;
    }
    const LegalAction& next = *known;
    if (next.stock)
        hintFrames_ = {kStockPlace};
    else
        hintFrames_ = {*PlaceOf(next.source), *PlaceOf(next.target)};
    DrawHint();
}

void Helper::DrawHint()
{
    PaintHintFrames(QColor(kHintColour));
}

void Helper::PaintHintFrames(const QColor& colour)
{
    if (hintFrames_.empty())
        return;
    window_.board->Draw([this, &colour](QPainter& canvas) {
        for (const Place place : hintFrames_)
            DrawPlaceFrame(canvas, place, colour);
    });
}

std::optional<LegalAction> Helper::NextAction() const
{
    const auto known = verdicts_.find(shown_);
    return known == verdicts_.end() ? std::nullopt : known->second.next;
}

void Helper::SayNothingToShow()
{
    const char* why = solving_ ? "подсказки пока нет: решение ещё ищется"
                               : "подсказки нет: выигрыш для этого стола не найден";
    status_->setText(statusBase_ + QString::fromUtf8(" · ") + QString::fromUtf8(why));
}

void Helper::ShowSolution()
{
    if (!NextAction()) {
        SayNothingToShow();
        return;
    }
    if (demoTimer_->isActive())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    demoTimer_->start();
}

void Helper::DemoStep()
{
    const std::optional<LegalAction> next = NextAction();
    if (!next || CardsOnFoundations(window_.GameTable()) == kSlotCount) {
        StopDemo();
        return;
    }
    const auto release = [this](Place place) {
        window_.FormMouseUp(Qt::LeftButton, place.left + kPlaceWidth / 2, place.top + kPlaceHeight / 2);
    };
    if (next->stock) {
        release(kStockPlace);
    } else {
        release(*PlaceOf(next->source));
        release(*PlaceOf(next->target));
    }
    if (CardsOnFoundations(window_.GameTable()) == kSlotCount)
        StopDemo();
}

void Helper::StopDemo()
{
    if (!demoTimer_ || !demoTimer_->isActive())
        return;
    demoTimer_->stop();
    QCoreApplication::instance()->removeEventFilter(this);
}

bool Helper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click stops the solution and does nothing else.
        if (demoTimer_->isActive()) {
            StopDemo();
            swallowRelease_ = true;
            QCoreApplication::instance()->installEventFilter(this);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (swallowRelease_) {
            swallowRelease_ = false;
            QCoreApplication::instance()->removeEventFilter(this);
            return true;
        }
        break;
    case QEvent::KeyPress:
        // The key stops it and then does what it always does (Esc still
        // minimises at once).
        StopDemo();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void Helper::HideHint()
{
    if (hintFrames_.empty())
        return;
    PaintHintFrames(QColor(kTableGreen));
    hintFrames_.clear();
    // A pick the hint's frame covered shows again.
    const PlayState& play = window_.Controller().play();
    if (!play.selection.IsNone())
        window_.DrawPileFrame(play.selection, play.highlightKind);
}

void Helper::NewWinnableDeal()
{
    if (searchingDeal_)
        return;
    // The deal numbers come from the game's one random source, here on its
    // own thread.
    std::vector<int32_t> deals(kWinnableDealTries);
    for (int32_t& deal : deals)
        deal = RandomDealNumber();
    searchingDeal_ = true;
    dealSearch_->Start(std::move(deals));
    Refresh();
}

void Helper::WinnableDealFound(int32_t deal, const std::vector<std::pair<PositionKey, LegalAction>>& line)
{
    searchingDeal_ = false;
    if (deal == 0) {
        Refresh();
        status_->setText(statusBase_ + QString::fromUtf8(" · решаемая раздача не нашлась, попробуйте ещё раз"));
        return;
    }
    // The line starts from the opening table.
    for (const auto& [position, next] : line)
        Remember(position, {solver::Verdict::Winnable, next});
    window_.StartNewGame(deal);
}

void Helper::ReadStatistics()
{
    const QString folder = GameDataFolder();
    if (folder.isEmpty())
        return;
    statsPath_ = (folder + QStringLiteral("/statistics")).toStdString();
    StatsRead read = ReadStats(statsPath_);
    if (read.state != StatsRead::State::Damaged) {
        stats_ = std::move(read.stats);
        return;
    }
    // Set aside, never deleted: the player may want it back. Told without a
    // box, which would stand in the way of the game's start.
    int error = 0;
    const std::string aside = SetAside(statsPath_, error);
    std::string text = "Файл статистики \"" + statsPath_ + "\" был повреждён или не был файлом статистики. ";
    if (aside.empty()) {
        text += "Его не удалось переименовать (" + std::string(std::strerror(error)) +
            "), и статистика в этот раз не сохраняется.";
        statsPath_.clear();
        toldStatsFailure_ = true;
    } else {
        text += "Он переименован в \"" + aside + "\", статистика начата заново.";
    }
    statsNotice_ = QString::fromUtf8(text);
    noticeInStatus_ = true;
}

void Helper::Count(const std::optional<GameOutcome>& outcome)
{
    if (!outcome)
        return;
    // Kept in memory whatever the file does: the next game writes it all.
    CountGame(stats_, *outcome);
    if (toldStatsFailure_ && statsPath_.empty())
        return;
    const int error = statsPath_.empty() ? ENOENT : WriteStats(statsPath_, stats_);
    if (error == 0 || toldStatsFailure_)
        return;
    toldStatsFailure_ = true;
    const std::string where = statsPath_.empty() ? std::string("папку данных игры") : "\"" + statsPath_ + "\"";
    AppPrompts().Message(&window_,
                         QString::fromUtf8("Не удалось записать статистику в " + where + ": " + std::strerror(error) +
                                           ". Партия не потеряна; статистика будет "
                                           "записана со следующей законченной партией, если это удастся"),
                         QString::fromUtf8("Статистика"), PromptIcon::Warning, PromptButtons::Ok);
}

void Helper::ShowStatistics()
{
    QString text = QString::fromUtf8(StatsText(stats_, window_.GameTable().dealNumber));
    if (!statsNotice_.isEmpty())
        text += QStringLiteral("\n\n") + statsNotice_;
    AppPrompts().Message(&window_, text, QString::fromUtf8("Статистика"), PromptIcon::Information, PromptButtons::Ok);
}

}  // namespace

void AttachAssist(TfrmMain& window)
{
    window.AttachAssist(std::make_unique<Helper>(window));
}

}  // namespace zyurven
