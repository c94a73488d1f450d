// SPDX-License-Identifier: GPL-3.0-or-later
#include "Solver.h"

#include <algorithm>
#include <array>
#include <chrono>

namespace zyurven::solver {

namespace {

using Clock = std::chrono::steady_clock;

// Positions already expanded, each with the smallest depth it was expanded
// at: reaching it again no shallower can find nothing new. One 64-bit word per
// entry: the upper bits of the hash, the depth in the low 12 bits.
class SeenTable {
public:
    explicit SeenTable(int bits) : bits_(bits), entries_(std::size_t{1} << bits, 0) {}

    // True when the position was expanded at this depth or shallower already;
    // otherwise records it at this depth.
    bool SeenNoDeeper(uint64_t hash, int depth) { return Visit(hash, depth, true); }
    // The same question without recording anything.
    bool SeenNoDeeperAlready(uint64_t hash, int depth) { return Visit(hash, depth, false); }

private:
    bool Visit(uint64_t hash, int depth, bool record)
    {
        // Never 0: 0 marks a free entry.
        const uint64_t stored = (hash & ~kDepthMask) ? (hash & ~kDepthMask) : kDepthMask + 1;
        const uint64_t entryValue = stored | static_cast<uint64_t>(std::clamp(depth, 0, int{kDepthMask}));
        std::size_t index = hash >> (64 - bits_);
        const std::size_t mask = entries_.size() - 1;
        for (int probe = 0; probe < kProbes; ++probe, index = (index + 1) & mask) {
            uint64_t& entry = entries_[index];
            if (entry == 0) {
                if (record)
                    entry = entryValue;
                return false;
            }
            if ((entry & ~kDepthMask) == stored) {
                if (static_cast<int>(entry & kDepthMask) <= depth)
                    return true;
                if (record)
                    entry = entryValue;
                return false;
            }
        }
        // A full neighbourhood: the newest position takes the first place.
        if (record)
            entries_[hash >> (64 - bits_)] = entryValue;
        return false;
    }

    static constexpr uint64_t kDepthMask = 0xFFF;
    static constexpr int kProbes = 8;
    int bits_;
    std::vector<uint64_t> entries_;
};

struct MoveList {
    std::array<Step, 160> steps;
    int count = 0;
    void Add(Step step) { steps[count++] = step; }
};

int OnFoundations(const Position& pos)
{
    int n = 0;
    for (uint8_t count : pos.foundationCount)
        n += count;
    return n;
}

// A card that reaches its foundation is done with. Of several empty
// foundations only the first is offered a King: the others would give the
// same game.
void AddFoundationMoves(const Game& game, const Position& pos, MoveList& moves)
{
    int emptyFoundation = -1;
    for (int f = 0; f < 4; ++f)
        if (pos.foundationTop[f] == kNoCard) {
            emptyFoundation = kFoundation0 + f;
            break;
        }
    static constexpr std::array<uint8_t, 14> kSources = {
        kStorage, kOuter0, kOuter0 + 1, kOuter0 + 2, kOuter0 + 3, kReserve0, kReserve0 + 1,
        kReserve0 + 2, kReserve0 + 3, kReserve0 + 4, kInner0, kInner0 + 1, kInner0 + 2, kInner0 + 3};
    for (int from : kSources) {
        if (game.Top(pos, from) == kNoCard)
            continue;
        for (int f = 0; f < 4; ++f) {
            const int to = kFoundation0 + f;
            if (pos.foundationTop[f] == kNoCard && to != emptyFoundation)
                continue;
            if (game.CanMove(pos, from, to))
                moves.Add(Step::Move(from, to));
        }
    }
}

// Cards laid aside on the outer piles and the storage pile.
void AddBuiltPileMoves(const Game& game, const Position& pos, int firstSource, int sources, MoveList& moves)
{
    for (int from = firstSource; from < firstSource + sources; ++from) {
        if (game.Top(pos, from) == kNoCard)
            continue;
        for (int to : {int{kOuter0}, kOuter0 + 1, kOuter0 + 2, kOuter0 + 3, int{kStorage}})
            if (game.CanMove(pos, from, to))
                moves.Add(Step::Move(from, to));
    }
}

// Every useful action, kinds in the given order (see Limits::order).
void Generate(const Game& game, const Position& pos, const std::string& order, MoveList& moves)
{
    for (char kind : order) {
        switch (kind) {
        case 'F':
            AddFoundationMoves(game, pos, moves);
            break;
        case 'R':
            AddBuiltPileMoves(game, pos, kReserve0, 5, moves);
            break;
        case 'I':
            AddBuiltPileMoves(game, pos, kInner0, 4, moves);
            break;
        case 'O':
            AddBuiltPileMoves(game, pos, kOuter0, 4, moves);
            break;
        case 'S':
            if (game.StockClickHelps(pos))
                moves.Add(Step::Stock());
            break;
        default:
            break;
        }
    }
}

// Straight back where the card came from gives nothing.
bool GoesStraightBack(const Step& previous, const Step& step)
{
    return !step.stock && !previous.stock && previous.from == step.to && previous.to == step.from;
}

void Apply(const Game& game, Position& pos, const Step& step)
{
    if (step.stock)
        game.ClickStock(pos);
    else
        game.Move(pos, step.from, step.to);
}

// What both searches share: the limits, the clock, the seen positions.
class SearchBase {
protected:
    SearchBase(const Game& game, const Limits& limits)
        : game_(game), limits_(limits), seen_(std::clamp(limits.tableBits, 10, 30)), started_(Clock::now())
    {
    }

    bool OutOfBudget()
    {
        if (stopped_)
            return true;
        if (nodes_ >= limits_.maxNodes)
            stopped_ = true;
        else if ((nodes_ & 0xFFF) == 0 &&
                 std::chrono::duration<double>(Clock::now() - started_).count() > limits_.maxSeconds)
            stopped_ = true;
        return stopped_;
    }

    void Finish()
    {
        result_.nodes = nodes_;
        result_.seconds = std::chrono::duration<double>(Clock::now() - started_).count();
    }

    const Game& game_;
    const Limits& limits_;
    SeenTable seen_;
    Clock::time_point started_;
    uint64_t nodes_ = 0;
    bool stopped_ = false;
    Result result_;
};

// Depth first, foundation moves first; after a win, only shorter lines.
class DepthFirst : SearchBase {
public:
    DepthFirst(const Game& game, const Limits& limits)
        : SearchBase(game, limits), bound_(std::min(limits.maxDepth, 4000))
    {
    }

    Result Run()
    {
        path_.reserve(static_cast<std::size_t>(bound_) + 1);
        Dfs(game_.start(), 0);
        // Stopping at the first win leaves the rest unsearched.
        result_.complete = !stopped_ && (limits_.improve || !result_.won);
        Finish();
        return result_;
    }

private:
    // Returns true to stop the search (a first win when not improving).
    bool Dfs(const Position& pos, int depth)
    {
        if (game_.Won(pos)) {
            result_.won = true;
            result_.line = path_;
            if (result_.firstLength == 0)
                result_.firstLength = depth;
            bound_ = depth - 1;
            return !limits_.improve;
        }
        if (OutOfBudget() || game_.Dead(pos))
            return stopped_;
        if (depth + LowerBound(game_, pos) > bound_)
            return false;
        if (seen_.SeenNoDeeper(game_.Hash(pos), depth))
            return false;
        ++nodes_;
        result_.mostOnFoundations = std::max(result_.mostOnFoundations, OnFoundations(pos));

        MoveList moves;
        Generate(game_, pos, limits_.order, moves);
        for (int i = 0; i < moves.count; ++i) {
            const Step step = moves.steps[i];
            if (!path_.empty() && GoesStraightBack(path_.back(), step))
                continue;
            Position next = pos;
            Apply(game_, next, step);
            path_.push_back(step);
            const bool stop = Dfs(next, depth + 1);
            path_.pop_back();
            if (stop)
                return true;
        }
        return false;
    }

    int bound_;
    std::vector<Step> path_;
};

// Breadth first, one action per level, keeping only the `beamWidth`
// positions that score best at each level: lines come out short because every
// position kept has taken the same number of actions.
class BeamSearch : SearchBase {
public:
    BeamSearch(const Game& game, const Limits& limits) : SearchBase(game, limits) {}

    Result Run()
    {
        struct Link {
            uint32_t parent;
            Step step;
        };
        struct Child {
            int score;
            uint64_t hash;
            Link link;
        };
        const std::size_t width = std::max<std::size_t>(1, limits_.beamWidth);
        std::vector<std::vector<Link>> levels;  // how each kept position was reached
        std::vector<Position> beam{game_.start()}, next;
        std::vector<Step> last{Step::Stock()};
        std::vector<Child> children;
        seen_.SeenNoDeeper(game_.Hash(beam[0]), 0);
        MoveList moves;

        for (int depth = 0; depth < limits_.maxDepth && !beam.empty(); ++depth) {
            children.clear();
            for (uint32_t i = 0; i < beam.size(); ++i) {
                if (OutOfBudget())
                    break;
                ++nodes_;
                result_.mostOnFoundations = std::max(result_.mostOnFoundations, OnFoundations(beam[i]));
                moves.count = 0;
                Generate(game_, beam[i], limits_.order, moves);
                for (int m = 0; m < moves.count; ++m) {
                    const Step step = moves.steps[m];
                    if (depth > 0 && GoesStraightBack(last[i], step))
                        continue;
                    Position child = beam[i];
                    Apply(game_, child, step);
                    if (game_.Won(child)) {
                        result_.won = true;
                        result_.line.assign(static_cast<std::size_t>(depth) + 1, step);
                        uint32_t at = i;
                        for (int level = depth - 1; level >= 0; --level) {
                            result_.line[static_cast<std::size_t>(level)] = levels[level][at].step;
                            at = levels[level][at].parent;
                        }
                        result_.firstLength = depth + 1;
                        Finish();
                        return result_;
                    }
                    if (game_.Dead(child) || depth + 1 + LowerBound(game_, child) > limits_.maxDepth)
                        continue;
                    const uint64_t hash = game_.Hash(child);
                    if (seen_.SeenNoDeeperAlready(hash, depth + 1))
                        continue;
                    children.push_back({Score(game_, child), hash, {i, step}});
                }
            }
            if (stopped_)
                break;
            // One place for each position however many ways led to it.
            std::sort(children.begin(), children.end(),
                      [](const Child& a, const Child& b) { return a.hash < b.hash; });
            children.erase(std::unique(children.begin(), children.end(),
                                       [](const Child& a, const Child& b) { return a.hash == b.hash; }),
                           children.end());
            auto better = [](const Child& a, const Child& b) {
                return a.score != b.score ? a.score > b.score : a.hash < b.hash;
            };
            if (children.size() > width) {
                std::nth_element(children.begin(), children.begin() + static_cast<std::ptrdiff_t>(width),
                                 children.end(), better);
                children.resize(width);
            }
            next.clear();
            std::vector<Link> links;
            std::vector<Step> steps;
            for (const Child& child : children) {
                seen_.SeenNoDeeper(child.hash, depth + 1);
                next.push_back(beam[child.link.parent]);
                Apply(game_, next.back(), child.link.step);
                links.push_back(child.link);
                steps.push_back(child.link.step);
            }
            levels.push_back(std::move(links));
            beam.swap(next);
            last.swap(steps);
        }
        Finish();
        return result_;
    }
};

constexpr int kFirstBeamWidth = 200;
constexpr int kLastBeamWidth = 200 * 3 * 3 * 3 * 3 * 3 * 3;

}  // namespace

int LowerBound(const Game& game, const Position& pos)
{
    int bound = game.CardsInPlay(pos);
    const int shoe = game.ShoeCount(pos);
    if (shoe > 0 && pos.passesLeft > 0) {
        const int row = std::min(pos.passesLeft, 5);
        bound += (shoe + row - 1) / row;
    }
    return bound;
}

int Score(const Game& game, const Position& pos)
{
    // A pass of the stock is worth a little more than a card on a foundation:
    // positions that gather the reserve row early rank lower.
    int score = 64 * OnFoundations(pos) + 100 * pos.passesLeft;
    // How deep the next card each foundation needs lies.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        CardCode needed = MakeCard(suit, kKing);
        for (CardCode top : pos.foundationTop)
            if (top != kNoCard && SuitOf(top) == suit)
                needed = MakeCard(suit, RankOf(top) == kAce ? kKing : RankOf(top) - 1);
        const int burial = game.Burial(pos, needed);
        if (burial >= 0)
            score -= std::min(burial, 5);
    }
    return score;
}

std::size_t WinningLength(const Game& game, const std::vector<Step>& line)
{
    Position pos = game.start();
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Step& step = line[i];
        if (step.stock ? !game.StockClickHelps(pos) : !game.CanMove(pos, step.from, step.to))
            return 0;
        Apply(game, pos, step);
        if (game.Won(pos))
            return i + 1;
    }
    return 0;
}

std::vector<Step> Shorten(const Game& game, std::vector<Step> line)
{
    const std::size_t length = WinningLength(game, line);
    if (length == 0)
        return line;
    line.resize(length);
    auto accept = [&game, &line](std::vector<Step>& candidate) {
        const std::size_t won = WinningLength(game, candidate);
        if (won == 0 || won >= line.size())
            return false;
        candidate.resize(won);
        line.swap(candidate);
        return true;
    };
    bool shorter = true;
    while (shorter) {
        shorter = false;
        for (std::size_t i = 0; i < line.size() && !shorter; ++i) {
            std::vector<Step> candidate = line;
            candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
            shorter = accept(candidate);
            // The card laid aside by action i, taken from there by action j:
            // straight from where it lay to where it went.
            const Step& aside = line[i];
            if (shorter || aside.stock || !(aside.to == kStorage || (aside.to >= kOuter0 && aside.to < kOuter0 + 4)))
                continue;
            for (std::size_t j = i + 1; j < line.size() && !shorter; ++j) {
                if (line[j].stock || line[j].from != aside.to)
                    continue;
                candidate = line;
                candidate[j].from = aside.from;
                candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(i));
                shorter = accept(candidate);
            }
        }
    }
    return line;
}

namespace {

Result SearchOnce(const Game& game, const Limits& limits)
{
    if (limits.depthFirst)
        return DepthFirst(game, limits).Run();
    if (limits.beamWidth > 0)
        return BeamSearch(game, limits).Run();

    // Wider and wider beams, each with what is left of the budget: narrow ones
    // win easy deals at once, wide ones find the shorter lines.
    Result best;
    Limits round = limits;
    for (int width = kFirstBeamWidth; width <= kLastBeamWidth; width *= 3) {
        round.beamWidth = width;
        round.maxNodes = limits.maxNodes - best.nodes;
        round.maxSeconds = limits.maxSeconds - best.seconds;
        if (round.maxNodes == 0 || round.maxSeconds <= 0)
            break;
        if (best.won)
            round.maxDepth = static_cast<int>(best.line.size()) - 1;
        const Result result = BeamSearch(game, round).Run();
        best.nodes += result.nodes;
        best.seconds += result.seconds;
        best.mostOnFoundations = std::max(best.mostOnFoundations, result.mostOnFoundations);
        if (result.won && (!best.won || result.line.size() < best.line.size())) {
            best.won = true;
            best.line = Shorten(game, result.line);
            if (best.firstLength == 0)
                best.firstLength = result.firstLength;
            if (!limits.improve)
                break;
        }
    }
    return best;
}

}  // namespace

Result Solve(const Game& game, const Limits& limits)
{
    Result result = SearchOnce(game, limits);
    if (result.won)
        result.line = Shorten(game, std::move(result.line));
    return result;
}

}  // namespace zyurven::solver
