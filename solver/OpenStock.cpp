// SPDX-License-Identifier: GPL-3.0-or-later
#include "OpenStock.h"

#include <bit>

#include "SafeClosure.h"

namespace zyurven::solver {

// Indexes the stock by card value once, so one mask gives every slot that holds a copy of a card;
// the masks assume at most 64 stock slots.
OpenStock::OpenStock(const Game& game, const SafeMoves& safe, PositionSet& seen) : game_(game), safe_(safe), seen_(seen)
{
    for (int slot = 0; slot < game.StockSlots(); ++slot)
        slotsOf_[game.SlotCard(slot)] |= uint64_t{1} << slot;
}

CardSet OpenStock::Pool(const Position& pos) const
{
    CardSet pool = 0;
    // Walks the shoe's set slot bits, clearing the lowest each time; two copies of one value set
    // the same card bit, so the pool holds values, not counts.
    for (uint64_t slots = pos.shoe; slots; slots &= slots - 1)
        pool |= Bit(game_.SlotCard(std::countr_zero(slots)));
    return pool;
}

bool OpenStock::Play(Position& pos, CardCode card, int to) const
{
    const uint64_t copies = pos.shoe & slotsOf_[card];
    if (!copies)
        return false;
    // The card played as if it lay alone on the reserve row: the engine's
    // rule for a card from there decides where it may go.
    const uint64_t copy = copies & (~copies + 1);
    // Works on a copy so that pos is left unchanged when the rule refuses the play.
    Position probe = pos;
    probe.reserve[0] = copy;
    if (!game_.CanMove(probe, kReserve0, to))
        return false;
    game_.Move(probe, kReserve0, to);
    // The played copy leaves the pool, so the next play of this value takes the next slot.
    probe.shoe &= ~copy;
    pos = probe;
    return true;
}

void OpenStock::Close(Position& pos)
{
    // Each pass plays the safe moves, then each suit's safe pool card onto its foundation, and
    // starts over when a pool card went up, since that can make more moves safe; the safe moves
    // kept in played_ are thrown away.
    for (bool again = true; again;) {
        played_.clear();
        PlaySafeMoves(game_, safe_, pos, played_);
        again = false;
        for (int suit = 0; suit < kSuitCount; ++suit) {
            const CardCode card = safe_.SafeCard(pos, suit);
            if (card != kNoCard && Play(pos, card, game_.FoundationFor(pos, suit)))
                again = true;
        }
    }
}

bool OpenStock::TableEmpty(const Position& pos) const
{
    // Foundations lie inside this range of piles and are skipped; only the other piles must be
    // empty.
    for (int pile = kInner0; pile <= kStorage; ++pile)
        if (!IsFoundation(pile) && game_.Count(pos, pile) > 0)
            return false;
    return true;
}

void OpenStock::Offer(Position& child, bool& won)
{
    // Safe plays come before the win test and the key, so children that close to the same position
    // share one key.
    Close(child);
    if (TableEmpty(child)) {
        won = true;
        return;
    }
    const PositionSet::Added added = seen_.Add(game_.SearchKey(child));
    if (added == PositionSet::Added::Full) {
        state_ = Outcome::MemoryFull;
        return;
    }
    // Known positions are dropped; only new ones go on the stack.
    if (added == PositionSet::Added::New)
        stack_.push_back(child);
}

void OpenStock::Expand(const Position& pos, bool& won)
{
    // The children in the order they are to be searched: plays to the
    // foundations, moves off the inner piles, steps from the pool onto the
    // built piles, the other moves. The stack takes them in reverse.
    children_.clear();
    StepList steps;
    game_.LegalSteps(pos, steps);
    auto tableMoves = [&](bool toFoundation, bool fromInner) {
        for (int i = 0; i < steps.count; ++i) {
            const Step& step = steps.steps[static_cast<std::size_t>(i)];
            if (IsFoundation(step.to) != toFoundation || (!toFoundation && IsInner(step.from) != fromInner))
                continue;
            children_.push_back(pos);
            game_.Apply(children_.back(), step);
        }
    };
    const CardSet pool = Pool(pos);
    tableMoves(true, false);
    // Steps that play pool cards onto a foundation, then a card from an inner
    // or built pile on top.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        Position laid = pos;
        // Each turn plays the card the foundation wants from the pool, ending at the first card
        // the pool cannot give or the rule refuses; after each play, any pile whose top is the
        // next wanted card makes a child that puts it up, so the chain alone makes no child.
        for (CardCode wanted = game_.FoundationWants(laid, suit);
             wanted != kNoCard && Play(laid, wanted, game_.FoundationFor(laid, suit));) {
            wanted = game_.FoundationWants(laid, suit);
            // A full foundation wants no card.
            if (wanted == kNoCard)
                break;
            const int to = game_.FoundationFor(laid, suit);
            for (int from = kInner0; from <= kStorage; ++from)
                if (!IsFoundation(from) && game_.Top(laid, from) == wanted && game_.CanMove(laid, from, to)) {
                    children_.push_back(laid);
                    game_.Move(children_.back(), from, to);
                }
        }
    }
    tableMoves(false, true);
    // Steps that lay pool cards onto a built pile, then a card from an inner
    // or outer pile on top.
    for (int to = kOuter0; to <= kStorage; ++to) {
        const PileGroup group = to == kStorage ? StoragePile : OuterPiles;
        CardSet firsts = 0;
        const CardCode top = game_.Top(pos, to);
        // A pile with a top card takes the pool cards that fit onto it; an empty storage pile
        // takes only pool Aces, and an empty outer pile takes none, leaving firsts at zero.
        if (top != kNoCard)
            firsts = game_.FitsOnto(group, top) & pool;
        else if (to == kStorage)
            for (CardSet cards = pool; cards; cards &= cards - 1)
                if (RankOf(static_cast<CardCode>(std::countr_zero(cards))) == kAce)
                    firsts |= cards & (~cards + 1);
        for (; firsts; firsts &= firsts - 1) {
            Position laid = pos;
            // Lays pool cards up onto to one at a time; after each, every legal move from an inner
            // or outer pile other than to makes a child, and the next card is the lowest pool
            // value that fits the one just laid.
            for (auto next = static_cast<CardCode>(std::countr_zero(firsts)); Play(laid, next, to);) {
                for (int from = kInner0; from < kOuter0 + kOuterCount; ++from)
                    if (!IsFoundation(from) && from != to && game_.CanMove(laid, from, to)) {
                        children_.push_back(laid);
                        game_.Move(children_.back(), from, to);
                    }
                const CardSet fits = game_.FitsOnto(group, next) & Pool(laid);
                if (!fits)
                    break;
                next = static_cast<CardCode>(std::countr_zero(fits));
            }
        }
    }
    tableMoves(false, false);
    // Offering the children from last to first leaves the first on top of the stack, so it is
    // searched first; the loop stops at a win or once memory is full.
    for (auto child = children_.rbegin(); child != children_.rend() && !won && state_ == Outcome::Running; ++child)
        Offer(*child, won);
}

Outcome OpenStock::Run(uint64_t budget)
{
    // A finished search keeps its outcome and searches nothing more.
    if (state_ != Outcome::Running)
        return state_;
    if (!started_) {
        started_ = true;
        Position root = game_.start();
        for (int r = 0; r < kReserveCount; ++r) {
            // Any row with reserveBase set gives up before the search starts; otherwise each row's
            // cards join the shoe, so the whole reserve row becomes pool.
            if (root.reserveBase[static_cast<std::size_t>(r)])
                return state_ = Outcome::GaveUp;
            root.shoe |= root.reserve[static_cast<std::size_t>(r)];
            root.reserve[static_cast<std::size_t>(r)] = 0;
        }
        // No stock clicks: the pool is open.
        root.passesLeft = 0;
        bool won = false;
        Offer(root, won);
        // Winning the easier game at once proves nothing, so the answer is GaveUp.
        if (won)
            return state_ = Outcome::GaveUp;
    }
    // The budget counts positions taken off the stack; when it runs out, Run returns Running with
    // the stack kept, and the next call goes on from there.
    const uint64_t stopAt = nodes_ + budget;
    while (!stack_.empty() && state_ == Outcome::Running) {
        if (nodes_ >= stopAt)
            return state_;
        const Position pos = stack_.back();
        stack_.pop_back();
        ++nodes_;
        bool won = false;
        Expand(pos, won);
        if (won)
            return state_ = Outcome::GaveUp;
    }
    // An empty stack with no win and no full memory means every reachable position of the easier
    // game was searched.
    if (state_ == Outcome::Running)
        state_ = Outcome::ProvedLost;
    return state_;
}

}  // namespace zyurven::solver
