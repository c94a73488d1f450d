// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>

#include "Beam.h"
#include "Endgames.h"
#include "LineShortening.h"
#include "Model.h"
#include "OpenStock.h"
#include "PolicyRollouts.h"
#include "PositionSet.h"
#include "Referee.h"
#include "Rollouts.h"
#include "SafeClosure.h"
#include "SafeMoves.h"
#include "Search.h"
#include "platform/ThreadClock.h"

namespace zyurven::solver {

namespace {

// Searches run in slices of this many positions between looks at the clock.
constexpr uint64_t kChunk = 4096;
// The exhaustive search's first try: enough for the games that end soon.
constexpr uint64_t kFirstDepthFirst = 20000;
// Beams start this wide and double; a beam expands about this many
// positions for each position of its width before it ends.
constexpr int kFirstBeamWidth = 100;
constexpr double kPositionsPerWidthGuess = 250;
// The rollouts and the exhaustive search take turns in these slices. After
// its first try the exhaustive search ends (won or proved lost) on hardly any
// deal within seconds, while the rollouts win more the longer they run: it
// keeps a share of about 1%, enough to end small games and saved games near
// their end (deals 2001..2600 at 1 s: 487 won, was 481 with a share of 9%).
constexpr uint64_t kRolloutSlice = 200000;
// The endgames from the policy rollouts' best game take their turn after
// them, in slices of this many positions.
constexpr uint64_t kEndgameSlice = 50000;
constexpr uint64_t kDepthFirstSlice = 4000;
constexpr uint64_t kRolloutSeed = 0x5eed;
// The game with the stock open takes its turn in slices of this many
// positions, about 0.15 s, and stops after so many for each second of the
// budget. Nearly always its easier game is won within a few slices (which
// proves nothing, and it stops), or it proves the deal lost within 140,000
// positions (the 25 of deals 1..1000 at 1 s); when neither, the rollouts need
// the time more.
constexpr uint64_t kOpenStockSlice = 100000;
constexpr double kOpenStockPerSecond = 200000;

}  // namespace

const char* VerdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Winnable:
        return "winnable";
    case Verdict::NotWinnable:
        return "not winnable";
    case Verdict::Undecided:
        break;
    }
    return "undecided";
}

std::string Note(const Answer& answer)
{
    switch (answer.reason) {
    case Reason::LineFound:
        break;
    case Reason::EverythingSearched:
        return "every position the game can reach was searched";
    case Reason::OpenStockLost:
        return "every position of the game with the stock open (every card in the stock playable at any time) was "
               "searched: that easier game cannot be won, so neither can this one";
    case Reason::TimeRanOut:
    case Reason::PositionsRanOut:
        return "the budget ran out";
    case Reason::MemoryFull:
        return "the search gave up before the budget ran out: its memory for positions is full";
    case Reason::NothingToDecide:
        return "the search gave up before the budget ran out: it can decide nothing more";
    case Reason::Cancelled:
        return "cancelled";
    case Reason::TableNotFromPlay:
        return std::string("the table is not one that play produces: ") + TableProblemText(answer.tableProblem);
    case Reason::LineRefused:
        return "the engine refused the line found (" + answer.refusal + "): a fault of the solver";
    }
    return {};
}

namespace {

// What the workers of one solve share: the caller's progress callback, fed
// with the sums over all of them, one report at a time.
class Reporter {
public:
    Reporter(const ProgressCallback& progress, int workers)
        : progress_(progress), each_(static_cast<std::size_t>(workers))
    {
    }

    void Report(int worker, const Progress& own)
    {
        if (!progress_)
            return;
        const std::scoped_lock lock(mutex_);
        each_[static_cast<std::size_t>(worker)] = own;
        Progress sum;
        for (const Progress& one : each_) {
            sum.positions += one.positions;
            sum.seconds += one.seconds;
            sum.mostOnFoundations = std::max(sum.mostOnFoundations, one.mostOnFoundations);
        }
        progress_(sum);
    }

private:
    const ProgressCallback& progress_;
    std::mutex mutex_;
    std::vector<Progress> each_;
};

// The budget, the clock and the reports, for the searches of one worker.
class Meter {
public:
    // `finished`: another worker has the answer.
    Meter(const Budget& budget, std::stop_token stop, std::stop_token finished, Reporter& reporter, int worker)
        : budget_(budget),
          stop_(std::move(stop)),
          finished_(std::move(finished)),
          reporter_(reporter),
          worker_(worker),
          started_(ThreadProcessorSeconds())
    {
    }

    double Seconds() const { return ThreadProcessorSeconds() - started_; }
    double SecondsLeft() const { return budget_.seconds - Seconds(); }
    uint64_t PositionsLeft() const { return budget_.positions - std::min(budget_.positions, positions_); }
    // Until a search has run, a guess.
    double PositionsPerSecond() const
    {
        return positions_ > 0 ? static_cast<double>(positions_) / std::max(Seconds(), 1e-3) : 1e6;
    }

    // Counts the positions of a slice of search.
    void Count(uint64_t positions, int most)
    {
        positions_ += positions;
        most_ = std::max(most_, most);
    }
    // Reports progress; false when the budget or the caller says stop, or
    // another worker has the answer.
    bool GoOn()
    {
        if (stop_.stop_requested() || finished_.stop_requested()) {
            stopped_ = Reason::Cancelled;
            return false;
        }
        if (Seconds() >= budget_.seconds) {
            stopped_ = Reason::TimeRanOut;
            return false;
        }
        if (positions_ >= budget_.positions) {
            stopped_ = Reason::PositionsRanOut;
            return false;
        }
        reporter_.Report(worker_, Progress{positions_, Seconds(), most_});
        return true;
    }

    // A search stopped short of its budget because it could go no further
    // (MemoryFull or GaveUp).
    void GaveUp(Outcome outcome)
    {
        gaveUp_ = outcome == Outcome::MemoryFull ? Reason::MemoryFull : Reason::NothingToDecide;
    }
    // What is left of the budget cannot pay for the next search: the time,
    // or the positions.
    void TooLittleLeft(Reason which) { tooLittle_ = which; }

    // The budget or the caller stopped this worker's searches.
    bool Stopped() const { return stopped_.has_value(); }
    // Why the searches ended undecided: the budget or the caller stopped
    // them, else a search gave up, else too little was left.
    Reason Undecided() const { return stopped_.value_or(gaveUp_.value_or(tooLittle_)); }

    void Fill(Answer& answer) const
    {
        answer.positions = positions_;
        answer.seconds = Seconds();
        answer.mostOnFoundations = most_;
    }

private:
    const Budget& budget_;
    std::stop_token stop_;
    std::stop_token finished_;
    Reporter& reporter_;
    int worker_;
    double started_;
    uint64_t positions_ = 0;
    int most_ = 0;
    std::optional<Reason> stopped_;
    std::optional<Reason> gaveUp_;
    Reason tooLittle_ = Reason::TimeRanOut;
};

// Only what the engine itself plays to the win is reported.
void Verify(const Table& table, std::vector<LegalAction> line, Answer& answer)
{
    Referee referee;
    referee.Load(table);
    std::string problem;
    if (!referee.Play(line, problem) || !referee.Won()) {
        answer.reason = Reason::LineRefused;
        answer.refusal = problem;
        return;
    }
    answer.verdict = Verdict::Winnable;
    answer.reason = Reason::LineFound;
    answer.line = std::move(line);
}

}  // namespace

namespace {

// Which searches one worker runs, and its share of the budget.
struct Role {
    int worker = 0;
    int workers = 1;
    Budget budget;
};

// One worker's searches, to the end of its share of the budget or until
// another worker has the answer.
void Work(const Table& table, const Game& game, const SafeMoves& safe, const Role& role, Meter& meter,
          Searches searches, Answer& answer)
{
    const Budget& budget = role.budget;

    // Runs a search for up to `positions` more; true once the answer is
    // known or the budget is spent. A search that gives up is left alone
    // from then on.
    auto run = [&](auto& search, uint64_t positions) {
        for (uint64_t done = 0; done < positions;) {
            const uint64_t before = search.positions();
            const Outcome outcome = search.Run(std::min({kChunk, positions - done, meter.PositionsLeft()}));
            const uint64_t spent = search.positions() - before;
            if (spent == 0 && outcome == Outcome::Running)
                return !meter.GoOn();  // nothing to search for now
            done += spent;
            meter.Count(spent, search.mostOnFoundations());
            switch (outcome) {
            case Outcome::Won:
                Verify(table, ToActions(Shorten(game, WithSafeMoves(game, safe, search.line()))), answer);
                return true;
            case Outcome::ProvedLost:
                answer.verdict = Verdict::NotWinnable;
                return true;
            case Outcome::MemoryFull:
            case Outcome::GaveUp:
                meter.GaveUp(outcome);
                return false;
            case Outcome::Running:
                break;
            }
            if (!meter.GoOn())
                return true;
        }
        return false;
    };

    // Only the first worker searches with positions kept.
    const std::size_t setBytes = role.worker == 0 ? budget.memoryBytes / 4 : 0;
    PositionSet seen(setBytes);
    DepthFirst depthFirst(game, safe, seen);
    PositionSet openSeen(setBytes);
    OpenStock openStock(game, safe, openSeen);
    const auto openStockMost = static_cast<uint64_t>(std::min(kOpenStockPerSecond * budget.seconds, 1e18));
    const uint64_t seed = kRolloutSeed + static_cast<uint64_t>(role.worker);
    NestedRollouts rollouts(game, safe, seed);
    PolicyRollouts policy(game, safe, seed);
    Endgames endgames(game, safe, rollouts, policy, budget.memoryBytes / 8);
    bool done = false;
    switch (searches) {
    case Searches::All:
        // Alone: the exhaustive search first, a little: small games end
        // there, won or proved lost. Then the two kinds of rollouts take turns
        // (they win different deals), with a share for the exhaustive search
        // and for the game with the stock open, which proves deals lost.
        // Several workers share the same work out: the first keeps the
        // exhaustive search, the open stock and the nested rollouts, the
        // second the policy rollouts; any more take turns with both kinds of
        // rollouts from seeds of their own.
        if (role.workers == 1 || role.worker == 0)
            done = run(depthFirst, kFirstDepthFirst);
        if (role.workers == 1) {
            while (!done)
                done = run(rollouts, kRolloutSlice) || run(policy, kRolloutSlice) || run(endgames, kEndgameSlice) ||
                    run(depthFirst, kDepthFirstSlice) ||
                    (openStock.positions() < openStockMost && run(openStock, kOpenStockSlice));
        } else if (role.worker == 0) {
            while (!done)
                done = run(rollouts, kRolloutSlice) || run(endgames, kEndgameSlice) ||
                    run(depthFirst, kDepthFirstSlice) ||
                    (openStock.positions() < openStockMost && run(openStock, kOpenStockSlice));
        } else if (role.worker == 1) {
            while (!done)
                done = run(policy, kRolloutSlice) || run(endgames, kEndgameSlice);
        } else {
            while (!done)
                done = run(policy, kRolloutSlice) || run(endgames, kEndgameSlice) || run(rollouts, kRolloutSlice);
        }
        break;
    case Searches::DepthFirst:
        run(depthFirst, UINT64_MAX);
        break;
    case Searches::Beams: {
        // Wider and wider beams, each only if it can end within what is left
        // of the budget: a beam cut short finds nothing.
        double positionsPerWidth = kPositionsPerWidthGuess;
        for (int width = kFirstBeamWidth; !done; width *= 2) {
            const double byTime = meter.SecondsLeft() * meter.PositionsPerSecond();
            const double byPositions = static_cast<double>(meter.PositionsLeft());
            const double affordable = std::min(byTime, byPositions) / positionsPerWidth;
            if (affordable < width)
                width = static_cast<int>(affordable);
            if (width < kFirstBeamWidth) {
                meter.TooLittleLeft(byPositions < byTime ? Reason::PositionsRanOut : Reason::TimeRanOut);
                break;
            }
            BeamSearch beam(game, safe, width, budget.memoryBytes / 2);
            done = run(beam, UINT64_MAX);
            positionsPerWidth = std::max(positionsPerWidth, static_cast<double>(beam.positions()) / width);
        }
        break;
    }
    case Searches::Rollouts:
        run(rollouts, UINT64_MAX);
        break;
    case Searches::PolicyRollouts:
        run(policy, UINT64_MAX);
        break;
    case Searches::OpenStock:
        run(openStock, UINT64_MAX);
        break;
    }
    if (answer.verdict == Verdict::NotWinnable)
        answer.reason = openStock.outcome() == Outcome::ProvedLost ? Reason::OpenStockLost : Reason::EverythingSearched;
    else if (answer.verdict == Verdict::Undecided && answer.reason != Reason::LineRefused)
        answer.reason = meter.Undecided();
    meter.Fill(answer);
}

// An answer that ends the solve: a verdict, or a line the engine refused.
bool Final(const Answer& answer)
{
    return answer.verdict != Verdict::Undecided || answer.reason == Reason::LineRefused;
}

}  // namespace

Answer Solve(const Table& table, const Budget& budget, std::stop_token stop, const ProgressCallback& progress,
             Searches searches)
{
    const auto wallStart = std::chrono::steady_clock::now();
    const int workers = searches == Searches::All ? std::clamp(budget.threads, 1, kMaxThreads) : 1;
    Answer answer;
    const Game game(table);
    if (!game.ok()) {
        answer.reason = Reason::TableNotFromPlay;
        answer.tableProblem = game.problem();
        return answer;
    }
    const SafeMoves safe(game);

    // The budget shared out evenly: each worker counts its own thread's
    // processor time and positions. The first worker keeps the memory for
    // the positions met (the others search without).
    Reporter reporter(progress, workers);
    std::stop_source finished;
    std::mutex mutex;
    std::vector<Answer> answers(static_cast<std::size_t>(workers));
    std::vector<Reason> undecided(static_cast<std::size_t>(workers), Reason::TimeRanOut);
    std::vector<bool> stopped(static_cast<std::size_t>(workers), false);
    std::optional<std::size_t> first;
    auto work = [&](int worker) {
        Role role{worker, workers, budget};
        role.budget.seconds = budget.seconds / workers;
        role.budget.positions = budget.positions / static_cast<uint64_t>(workers);
        const auto index = static_cast<std::size_t>(worker);
        Meter meter(role.budget, stop, finished.get_token(), reporter, worker);
        Answer& own = answers[index];
        Work(table, game, safe, role, meter, searches, own);
        undecided[index] = meter.Undecided();
        stopped[index] = meter.Stopped();
        if (Final(own)) {
            const std::scoped_lock lock(mutex);
            if (!first) {
                first = index;
                finished.request_stop();
            }
        }
    };
    if (workers == 1) {
        work(0);
    } else {
        std::vector<std::jthread> threads;
        threads.reserve(static_cast<std::size_t>(workers));
        for (int worker = 0; worker < workers; ++worker)
            threads.emplace_back(work, worker);
    }

    // The answer that came first, else undecided: stopped by the budget or
    // the caller if any worker was, else for the first worker's reason.
    uint64_t positions = 0;
    double seconds = 0.0;
    int most = 0;
    for (const Answer& one : answers) {
        positions += one.positions;
        seconds += one.seconds;
        most = std::max(most, one.mostOnFoundations);
    }
    if (first) {
        answer = std::move(answers[*first]);
    } else {
        answer = std::move(answers[0]);
        const auto it = std::find(stopped.begin(), stopped.end(), true);
        answer.reason = undecided[it != stopped.end() ? static_cast<std::size_t>(it - stopped.begin()) : 0];
        if (stop.stop_requested())
            answer.reason = Reason::Cancelled;
    }
    answer.positions = positions;
    answer.seconds = seconds;
    answer.mostOnFoundations = most;
    answer.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return answer;
}

}  // namespace zyurven::solver
