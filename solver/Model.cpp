// SPDX-License-Identifier: GPL-3.0-or-later
#include "Model.h"

#include <algorithm>
#include <bit>

#include "core/DealShape.h"
#include "core/Rules.h"
#include "core/Stock.h"

namespace zyurven::solver {

namespace {

// Builds a Card of the code's suit and rank only so that MoveFits can be asked about card values.
Card ToCard(CardCode code)
{
    return Card{SuitOf(code), RankOf(code), 1, {0, 0, 0}};
}

// The suit and rank must lie within range; slots that fail this are refused as not being cards of
// the decks.
bool RealCard(const Card& card)
{
    return card.suit >= 0 && card.suit < kSuitCount && card.rank >= 0 && card.rank < kRankCount;
}

// A pile's cards as codes, bottom first; false when the present slots do not
// run from slot 0 up without a gap.
bool ReadPile(const Pile& pile, std::vector<CardCode>& cards)
{
    // Every slot from 0 up to the top slot must be present and hold a real card; otherwise the
    // pile counts as having a gap.
    cards.clear();
    const int top = pile.TopSlot();
    for (int i = 0; i <= top; ++i) {
        const Card& slot = pile.slots[static_cast<std::size_t>(i)];
        if (!slot.present || !RealCard(slot))
            return false;
        cards.push_back(MakeCard(slot.suit, slot.rank));
    }
    return true;
}

// ReadPile, counting the copies of each card value read.
bool ReadCounted(const Pile& pile, std::vector<CardCode>& cards, std::array<int, kCardValues>& copies)
{
    if (!ReadPile(pile, cards))
        return false;
    // copies is indexed by card code; ReadStock later requires exactly 2 for each value.
    for (CardCode card : cards)
        ++copies[card];
    return true;
}

int GroupOf(int pile)
{
    return kPilesInPlay[static_cast<std::size_t>(pile)].group;
}

// The engine's plan of a stock click here (StockPlan.h). The plan tells
// apart no more of the shoe than a row's worth of cards and reads the reserve
// row only when the shoe is empty, so the counting stops there: every
// position's legal steps ask for the plan, and this is inlined into them.
inline StockPlan PlanAt(const Position& pos)
{
    // Clears the lowest set bit each round and stops at kReserveCount cards, since the plan needs
    // no finer count of the shoe.
    int shoeCards = 0;
    for (uint64_t cards = pos.shoe; cards != 0 && shoeCards < kReserveCount; cards &= cards - 1)
        ++shoeCards;
    int reserveCards = 0;
    // The reserve row is counted only when the shoe is empty; otherwise 0 is passed.
    if (shoeCards == 0)
        for (int r = 0; r < kReserveCount; ++r)
            reserveCards += std::popcount(pos.reserve[static_cast<std::size_t>(r)]) +
                pos.reserveBase[static_cast<std::size_t>(r)];
    return PlanStockClick(shoeCards, reserveCards, pos.passesLeft);
}

// Packs fields into consecutive bits of three words.
struct BitWriter {
    std::array<uint64_t, 3> words{};
    int at = 0;
    // Put ORs the value in at bit `at`. A field that crosses a word boundary has its low bits at
    // the top of one word and the rest at the bottom of the next, so a 7-bit value put at 60
    // places four bits in word 0 and three in word 1. Values are not masked, so each must fit its
    // width, and all the fields together must fit in 192 bits.
    void Put(uint64_t value, int bits)
    {
        const int word = at / 64, shift = at % 64;
        words[static_cast<std::size_t>(word)] |= value << shift;
        if (shift + bits > 64)
            words[static_cast<std::size_t>(word + 1)] |= value >> (64 - shift);
        at += bits;
    }
};

}  // namespace

// TableProblem::None gives the empty string.
const char* TableProblemText(TableProblem problem)
{
    switch (problem) {
    case TableProblem::None:
        break;
    case TableProblem::BuiltRuleUnknown:
        return "the built piles' rule is not one the solver knows";
    case TableProblem::FoundationRuleUnknown:
        return "the foundations' rule is not one the solver knows";
    case TableProblem::CardsOffBoard:
        return "cards lie on a pile that is not on the board";
    case TableProblem::GapInPile:
        return "a pile has a gap under its top card";
    case TableProblem::FoundationOutOfOrder:
        return "a foundation does not hold its suit in the order play lays it";
    case TableProblem::ShoeSlotNotACard:
        return "a slot of the shoe holds no card of the decks";
    case TableProblem::NotTwoDecks:
        return "the table does not hold the two decks, each card twice";
    case TableProblem::StockTooLong:
        return "more cards can pass through the stock than the solver follows (64)";
    case TableProblem::TooManyPasses:
        return "more passes are left than the reserve row has piles";
    }
    return "";
}

PileRef ToPileRef(int pile)
{
    // Indices outside the model's piles map to PileRef::None.
    return pile >= 0 && pile < kModelPileCount ? kPilesInPlay[static_cast<std::size_t>(pile)] : PileRef::None();
}

int ToModelPile(PileRef pile)
{
    return PlayIndex(pile);
}

std::vector<LegalAction> ToActions(const std::vector<Step>& line)
{
    std::vector<LegalAction> actions;
    actions.reserve(line.size());
    // A stock step becomes a stock action with no piles.
    for (const Step& step : line)
        actions.push_back(step.stock ? LegalAction{true, PileRef::None(), PileRef::None()}
                                     : LegalAction{false, ToPileRef(step.from), ToPileRef(step.to)});
    return actions;
}

// Each reader runs only while no problem has been found, so the first problem is the one kept. The
// order matters, because ReadStock checks the copy counts that ReadPiles and ReadFoundations have
// added to.
Game::Game(const Table& table)
{
    problem_ = ReadRules();
    Copies copies;
    if (ok())
        problem_ = ReadPiles(table, copies);
    if (ok())
        problem_ = ReadFoundations(table, copies);
    if (ok())
        problem_ = ReadStock(table, copies);
    if (ok())
        problem_ = ReadPasses(table);
}

// Turns the rules into lookup tables by asking MoveFits about every card value once, so the search
// itself never has to consult the rules. A mismatch is recorded, but the tables are still filled.
TableProblem Game::ReadRules()
{
    TableProblem problem = TableProblem::None;
    // Cards onto cards: for each group that builds, the cards that fit onto each card.
    for (int group = 0; group < kGroupCount; ++group) {
        const PileKind& kind = kPileKinds[static_cast<std::size_t>(group)];
        if (kind.building == Building::None || kind.takesFrom == 0)
            continue;
        // Any source the group takes from: only the cards are compared here.
        const PileRef source{std::countr_zero(static_cast<unsigned>(kind.takesFrom)), 0};
        // When the source group is the target's own group, pile 1 is used so that the source and
        // target are different piles.
        const PileRef target{group, source.group == group ? 1 : 0};
        for (CardCode onto = 0; onto < kCardValues; ++onto) {
            const Card ontoCard = ToCard(onto);
            // fitsOnto_[group][onto] ends up as the set of card codes that may go onto `onto`.
            for (CardCode moving = 0; moving < kCardValues; ++moving)
                if (MoveFits(source, ToCard(moving), target, &ontoCard, false))
                    fitsOnto_[static_cast<std::size_t>(group)][onto] |= Bit(moving);
        }
    }
    builtOnto_.fill(kNoCard);
    // The model keeps a built run only as its top card and length, and finds the cards under it
    // through builtOnto_. That works only if each card fits onto exactly one card and the storage
    // piles follow the outer piles' rule; otherwise the rule counts as unknown.
    for (CardCode onto = 0; onto < kCardValues; ++onto)
        for (CardSet fits = fitsOnto_[OuterPiles][onto]; fits; fits &= fits - 1) {
            const auto moving = static_cast<std::size_t>(std::countr_zero(fits));
            if (builtOnto_[moving] != kNoCard || fitsOnto_[StoragePile][onto] != fitsOnto_[OuterPiles][onto])
                problem = TableProblem::BuiltRuleUnknown;
            builtOnto_[moving] = onto;
        }
    // Piles onto piles: whom each target takes from, and what it takes when empty.
    for (int to = 0; to < kModelPileCount; ++to) {
        const PileRef target = ToPileRef(to);
        const PileKind& kind = kPileKinds[static_cast<std::size_t>(target.group)];
        for (int from = 0; from < kModelPileCount; ++from) {
            const PileRef source = ToPileRef(from);
            if (from == to || !kPileKinds[static_cast<std::size_t>(source.group)].gives)
                continue;
            // takesFrom_[to] holds one bit per source pile, set only for targets that build.
            if (Contains(kind.takesFrom, source.group) && kind.building != Building::None)
                takesFrom_[static_cast<std::size_t>(to)] |= 1u << from;
            // emptyTakes_[to][from][shown] is what an empty target takes from that source, where
            // shown tells whether the card's suit has started its foundation.
            for (int shown = 0; shown < 2; ++shown)
                for (CardCode moving = 0; moving < kCardValues; ++moving)
                    if (MoveFits(source, ToCard(moving), target, nullptr, shown != 0))
                        emptyTakes_[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)]
                                   [static_cast<std::size_t>(shown)] |= Bit(moving);
        }
    }
    // The order in which a foundation takes each suit.
    for (int suit = 0; suit < kSuitCount; ++suit) {
        // A suit's codes are kRankCount consecutive bits starting at suit * kRankCount.
        const CardSet ofSuit = ((CardSet{1} << kRankCount) - 1) << (suit * kRankCount);
        // The first card is the one an empty foundation 0 takes from inner pile 0 for an unstarted
        // suit; each next card is the one that fits onto the last. Each step must leave exactly
        // one candidate.
        CardSet next = emptyTakes_[kFoundation0][kInner0][0] & ofSuit;
        for (int n = 0; n < kSuitLength; ++n) {
            if (std::popcount(next) != 1) {
                problem = TableProblem::FoundationRuleUnknown;
                break;
            }
            const auto card = static_cast<CardCode>(std::countr_zero(next));
            foundationOrder_[static_cast<std::size_t>(suit)][static_cast<std::size_t>(n)] = card;
            next = fitsOnto_[Foundations][card] & ofSuit;
        }
    }
    return problem;
}

TableProblem Game::ReadPiles(const Table& table, Copies& copies)
{
    // Any cards on a pile beyond a group's inPlay count stop the reading.
    for (int group = 0; group < kGroupCount; ++group)
        for (int p = kPileKinds[static_cast<std::size_t>(group)].inPlay; p < kPilesPerGroup; ++p)
            if (table.HasCards({group, p}))
                return TableProblem::CardsOffBoard;
    for (int i = 0; i < kInnerCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!ReadCounted(table.PileAt({InnerPiles, i}), inner_[at], copies.all))
            return TableProblem::GapInPile;
        start_.inner[at] = static_cast<uint8_t>(inner_[at].size());
    }
    for (int b = 0; b < kBuiltCount; ++b) {
        const auto at = static_cast<std::size_t>(b);
        if (!ReadCounted(table.PileAt(ToPileRef(kOuter0 + b)), builtBase_[at], copies.all))
            return TableProblem::GapInPile;
        start_.built[at].base = static_cast<uint8_t>(builtBase_[at].size());
    }
    for (int r = 0; r < kReserveCount; ++r) {
        const auto at = static_cast<std::size_t>(r);
        if (!ReadCounted(table.PileAt({ReserveRow, r}), reserveBase_[at], copies.all))
            return TableProblem::GapInPile;
        start_.reserveBase[at] = static_cast<uint8_t>(reserveBase_[at].size());
        // Reserve base cards also count toward copies.stock, since a gathering returns them to the
        // shoe.
        for (CardCode card : reserveBase_[at])
            ++copies.stock[card];
    }

    // tops[n] is the top card when the pile holds n cards, and tops[0] is kNoCard, so a pile's top
    // is read from its count alone.
    auto topsOf = [](const std::vector<CardCode>& pile, TopByCount& tops) {
        tops.fill(kNoCard);
        for (std::size_t n = 1; n <= pile.size(); ++n)
            tops[n] = pile[n - 1];
    };
    for (int i = 0; i < kInnerCount; ++i)
        topsOf(inner_[static_cast<std::size_t>(i)], innerTop_[static_cast<std::size_t>(i)]);
    for (int b = 0; b < kBuiltCount; ++b)
        topsOf(builtBase_[static_cast<std::size_t>(b)], builtBaseTop_[static_cast<std::size_t>(b)]);
    for (int r = 0; r < kReserveCount; ++r)
        topsOf(reserveBase_[static_cast<std::size_t>(r)], reserveBaseTop_[static_cast<std::size_t>(r)]);
    // placesAtStart_ lists, for each card value, the pile and slot where each of its starting
    // copies lay; Burial uses it.
    for (int pile = 0; pile < kModelPileCount; ++pile) {
        const auto index = [pile](int first) { return static_cast<std::size_t>(pile - first); };
        const std::vector<CardCode>* cardsAt = IsInner(pile) ? &inner_[index(kInner0)]
            : IsBuilt(pile)                                  ? &builtBase_[index(kOuter0)]
            : IsReserve(pile)                                ? &reserveBase_[index(kReserve0)]
                                                             : nullptr;
        if (cardsAt)
            for (std::size_t i = 0; i < cardsAt->size(); ++i)
                placesAtStart_[(*cardsAt)[i]].push_back({static_cast<uint8_t>(pile), static_cast<uint8_t>(i)});
    }
    // Only the copies on piles are counted at this point, since ReadPiles runs before the
    // foundations and the shoe are read.
    inPlayAtStart_ = {};
    for (CardCode v = 0; v < kCardValues; ++v)
        inPlayAtStart_[v] = static_cast<uint8_t>(copies.all[v]);
    return TableProblem::None;
}

TableProblem Game::ReadFoundations(const Table& table, Copies& copies)
{
    start_.suitPile.fill(-1);
    std::vector<CardCode> cards;
    for (int f = 0; f < kFoundationCount; ++f) {
        if (!ReadCounted(table.PileAt({Foundations, f}), cards, copies.all))
            return TableProblem::GapInPile;
        if (cards.empty())
            continue;
        // The bottom card names the suit. The pile must be a prefix of that suit's order, and no
        // suit may be on two foundations.
        const int suit = SuitOf(cards[0]);
        const auto& order = foundationOrder_[static_cast<std::size_t>(suit)];
        if (start_.suitPile[static_cast<std::size_t>(suit)] >= 0 || cards.size() > order.size() ||
            !std::equal(cards.begin(), cards.end(), order.begin()))
            return TableProblem::FoundationOutOfOrder;
        start_.suitPile[static_cast<std::size_t>(suit)] = static_cast<int8_t>(f);
        start_.foundation[static_cast<std::size_t>(suit)] = static_cast<uint8_t>(cards.size());
    }
    return TableProblem::None;
}

TableProblem Game::ReadStock(const Table& table, Copies& copies)
{
    // Every slot holds a card of the two decks, each twice.
    std::array<int, kCardValues> slotsOfValue{};
    // Every shoe slot, present or not, must name a real card, and each value must have exactly two
    // slots and two copies on the table.
    for (const Card& slot : table.shoe.slots) {
        if (!RealCard(slot))
            return TableProblem::ShoeSlotNotACard;
        ++slotsOfValue[MakeCard(slot.suit, slot.rank)];
        if (slot.present) {
            ++copies.all[MakeCard(slot.suit, slot.rank)];
            ++copies.stock[MakeCard(slot.suit, slot.rank)];
        }
    }
    for (CardCode v = 0; v < kCardValues; ++v)
        if (slotsOfValue[v] != 2 || copies.all[v] != 2)
            return TableProblem::NotTwoDecks;

    // A gathering finds the shoe empty and puts each returned card into the
    // lowest slot of its value, so the stock slots are the present ones and,
    // for each value, as many of its lowest slots as copies can still come back.
    uint64_t stockSlotsLow = 0, stockSlotsHigh = 0;
    auto mark = [&](int slot) { (slot < 64 ? stockSlotsLow : stockSlotsHigh) |= uint64_t{1} << (slot % 64); };
    std::array<int, kCardValues> lowestTaken{};
    // For example, take a value with slots 7 and 40 whose one stock copy lies present in slot 40.
    // Both slots are marked: 40 because it is present, and 7 as the lowest slot a gathering would
    // fill. Had the copy been present in slot 7, only 7 would be marked.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Card& card = table.shoe.slots[static_cast<std::size_t>(slot)];
        const CardCode v = MakeCard(card.suit, card.rank);
        if (card.present)
            mark(slot);
        if (lowestTaken[v] < copies.stock[v]) {
            ++lowestTaken[v];
            mark(slot);
        }
    }
    stockSlots_ = std::popcount(stockSlotsLow) + std::popcount(stockSlotsHigh);
    // The shoe and each reserve pile are 64-bit sets of stock slots, so more slots than that
    // cannot be followed.
    if (stockSlots_ > 64)
        return TableProblem::StockTooLong;
    // u renumbers the stock slots from 0 in slot order. slotCard_ gives each bit's card value,
    // valueSlots_ gives each value's bits, and present cards start in the shoe.
    int u = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const bool inStock = ((slot < 64 ? stockSlotsLow : stockSlotsHigh) >> (slot % 64)) & 1u;
        if (!inStock)
            continue;
        const Card& card = table.shoe.slots[static_cast<std::size_t>(slot)];
        const CardCode v = MakeCard(card.suit, card.rank);
        slotCard_[static_cast<std::size_t>(u)] = v;
        valueSlots_[v] |= uint64_t{1} << u;
        if (card.present)
            start_.shoe |= uint64_t{1} << u;
        ++u;
    }
    return TableProblem::None;
}

TableProblem Game::ReadPasses(const Table& table)
{
    if (table.passesLeft > kDeal.passes)
        return TableProblem::TooManyPasses;
    // A negative count is stored as 0.
    start_.passesLeft = static_cast<int8_t>(std::max(table.passesLeft, 0));
    return TableProblem::None;
}

CardCode Game::BuiltTop(const Position& pos, int b) const
{
    // Cards moved onto a built pile form a run above its base; with no run, the top is the base's
    // top at its count.
    const Run& run = pos.built[static_cast<std::size_t>(b)];
    if (run.length > 0)
        return run.top;
    return builtBaseTop_[static_cast<std::size_t>(b)][run.base];
}

CardCode Game::ReserveTop(const Position& pos, int r) const
{
    // A reserve pile's dealt cards are bits of stock slots, and its top is the lowest bit:
    // ClickStock deals the highest shoe bit first, so later deals sit on lower bits. With no card
    // dealt, the top comes from the base.
    const uint64_t dealt = pos.reserve[static_cast<std::size_t>(r)];
    if (dealt)
        return slotCard_[static_cast<std::size_t>(std::countr_zero(dealt))];
    return reserveBaseTop_[static_cast<std::size_t>(r)][pos.reserveBase[static_cast<std::size_t>(r)]];
}

CardCode Game::Top(const Position& pos, int pile) const
{
    if (IsInner(pile)) {
        return innerTop_[static_cast<std::size_t>(pile - kInner0)][pos.inner[static_cast<std::size_t>(pile - kInner0)]];
    }
    if (IsFoundation(pile)) {
        // A foundation is found through the suit that claims it; a foundation no suit claims is
        // empty.
        for (int suit = 0; suit < kSuitCount; ++suit)
            if (pos.suitPile[static_cast<std::size_t>(suit)] == pile - kFoundation0) {
                const int n = pos.foundation[static_cast<std::size_t>(suit)];
                return foundationOrder_[static_cast<std::size_t>(suit)][static_cast<std::size_t>(n - 1)];
            }
        return kNoCard;
    }
    if (IsBuilt(pile))
        return BuiltTop(pos, pile - kOuter0);
    return ReserveTop(pos, pile - kReserve0);
}

// A built pile counts its base plus its run; a reserve pile counts its dealt bits plus its base.
int Game::Count(const Position& pos, int pile) const
{
    if (IsInner(pile))
        return pos.inner[static_cast<std::size_t>(pile - kInner0)];
    if (IsFoundation(pile)) {
        for (int suit = 0; suit < kSuitCount; ++suit)
            if (pos.suitPile[static_cast<std::size_t>(suit)] == pile - kFoundation0)
                return pos.foundation[static_cast<std::size_t>(suit)];
        return 0;
    }
    if (IsBuilt(pile)) {
        const Run& run = pos.built[static_cast<std::size_t>(pile - kOuter0)];
        return run.base + run.length;
    }
    const int r = pile - kReserve0;
    return std::popcount(pos.reserve[static_cast<std::size_t>(r)]) + pos.reserveBase[static_cast<std::size_t>(r)];
}

int Game::ShoeCount(const Position& pos) const
{
    return std::popcount(pos.shoe);
}

int Game::OnFoundations(const Position& pos) const
{
    int n = 0;
    for (uint8_t count : pos.foundation)
        n += count;
    return n;
}

int Game::FoundationFor(const Position& pos, int suit) const
{
    // NOLINTNEXTLINE(bugprone-signed-char-misuse): a foundation's number, -1 for none, not a character
    const int own = pos.suitPile[static_cast<std::size_t>(suit)];
    // An unstarted suit gets the lowest foundation that no suit claims, or -1 when all are
    // claimed.
    if (own >= 0)
        return kFoundation0 + own;
    for (int f = 0; f < kFoundationCount; ++f)
        if (std::find(pos.suitPile.begin(), pos.suitPile.end(), f) == pos.suitPile.end())
            return kFoundation0 + f;
    return -1;
}

bool Game::CanMove(const Position& pos, int from, int to) const
{
    // Refuses piles out of range, piles that do not give and empty sources. A filled target must
    // take from this source and the card must fit its top; an empty target goes by emptyTakes_.
    if (from == to || from < 0 || to < 0 || from >= kModelPileCount || to >= kModelPileCount)
        return false;
    if (!kPileKinds[static_cast<std::size_t>(GroupOf(from))].gives)
        return false;
    const CardCode card = Top(pos, from);
    if (card == kNoCard)
        return false;
    const CardCode onto = Top(pos, to);
    if (onto != kNoCard)
        return ((takesFrom_[static_cast<std::size_t>(to)] >> from) & 1u) &&
            (fitsOnto_[static_cast<std::size_t>(GroupOf(to))][onto] & Bit(card));
    const bool shown = pos.foundation[static_cast<std::size_t>(SuitOf(card))] > 0;
    return (emptyTakes_[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)][shown ? 1 : 0] & Bit(card)) != 0;
}

StockPlan Game::PlanStock(const Position& pos) const
{
    return PlanAt(pos);
}

bool Game::StockCanDeal(const Position& pos) const
{
    return PlanAt(pos).Deals();
}

void Game::LegalSteps(const Position& pos, StepList& steps) const
{
    // The top card of every pile that gives, and of the built piles.
    std::array<CardCode, kModelPileCount> tops;
    for (int i = 0; i < kInnerCount; ++i)
        tops[static_cast<std::size_t>(kInner0 + i)] =
            innerTop_[static_cast<std::size_t>(i)][pos.inner[static_cast<std::size_t>(i)]];
    for (int b = 0; b < kBuiltCount; ++b)
        tops[static_cast<std::size_t>(kOuter0 + b)] = BuiltTop(pos, b);
    for (int r = 0; r < kReserveCount; ++r)
        tops[static_cast<std::size_t>(kReserve0 + r)] = ReserveTop(pos, r);

    int firstEmpty = -1;
    // Scanning downward leaves the lowest foundation that no suit claims.
    for (int f = kFoundationCount - 1; f >= 0; --f)
        if (std::find(pos.suitPile.begin(), pos.suitPile.end(), f) == pos.suitPile.end())
            firstEmpty = kFoundation0 + f;

    // The cards some built pile with cards could take, and the empty built
    // piles: a top card that is neither looks no further.
    CardSet fitsSomewhere = 0;
    unsigned emptyBuilt = 0;
    for (int b = 0; b < kBuiltCount; ++b) {
        const CardCode onto = tops[static_cast<std::size_t>(kOuter0 + b)];
        if (onto != kNoCard)
            fitsSomewhere |= fitsOnto_[static_cast<std::size_t>(GroupOf(kOuter0 + b))][onto];
        else
            emptyBuilt |= 1u << b;
    }

    for (int from = 0; from < kModelPileCount; ++from) {
        const CardCode card = tops[static_cast<std::size_t>(from)];
        if (card == kNoCard || IsFoundation(from))
            continue;
        const int suit = SuitOf(card);
        const bool shown = pos.foundation[static_cast<std::size_t>(suit)] > 0;
        // Its foundation: the suit's own, or the first empty one (the others
        // would give the same game).
        if (shown) {
            const int to = kFoundation0 + pos.suitPile[static_cast<std::size_t>(suit)];
            if (((takesFrom_[static_cast<std::size_t>(to)] >> from) & 1u) && FoundationWants(pos, suit) == card)
                steps.Add(Step::Move(from, to));
        } else if (firstEmpty >= 0 &&
                   (emptyTakes_[static_cast<std::size_t>(firstEmpty)][static_cast<std::size_t>(from)][0] & Bit(card))) {
            steps.Add(Step::Move(from, firstEmpty));
        }
        // The piles built up.
        if (!(fitsSomewhere & Bit(card)) && !emptyBuilt)
            continue;
        for (int b = 0; b < kBuiltCount; ++b) {
            const int to = kOuter0 + b;
            if (to == from)
                continue;
            const CardCode onto = tops[static_cast<std::size_t>(to)];
            const bool fits = onto != kNoCard
                ? ((takesFrom_[static_cast<std::size_t>(to)] >> from) & 1u) &&
                    (fitsOnto_[static_cast<std::size_t>(GroupOf(to))][onto] & Bit(card))
                : (emptyTakes_[static_cast<std::size_t>(to)][static_cast<std::size_t>(from)][shown ? 1 : 0] &
                   Bit(card)) != 0;
            if (fits)
                steps.Add(Step::Move(from, to));
        }
    }
    // The stock step comes last, and only when the plan says a click deals.
    if (PlanAt(pos).Deals())
        steps.Add(Step::Stock());
}

// Expects a legal move. A built pile gives from its run first, stepping the top down through
// builtOnto_, and then from its base. A reserve pile gives its lowest dealt bit, then its base.
// Any target that is not a foundation is taken as a built pile; a move onto a foundation claims it
// for the suit.
void Game::Move(Position& pos, int from, int to) const
{
    const CardCode card = Top(pos, from);
    if (IsInner(from)) {
        --pos.inner[static_cast<std::size_t>(from - kInner0)];
    } else if (IsBuilt(from)) {
        Run& run = pos.built[static_cast<std::size_t>(from - kOuter0)];
        if (run.length > 0) {
            --run.length;
            run.top = run.length > 0 ? builtOnto_[run.top] : kNoCard;
        } else {
            --run.base;
        }
    } else {
        uint64_t& dealt = pos.reserve[static_cast<std::size_t>(from - kReserve0)];
        if (dealt)
            dealt &= dealt - 1;
        else
            --pos.reserveBase[static_cast<std::size_t>(from - kReserve0)];
    }

    if (IsFoundation(to)) {
        const auto suit = static_cast<std::size_t>(SuitOf(card));
        ++pos.foundation[suit];
        pos.suitPile[suit] = static_cast<int8_t>(to - kFoundation0);
    } else {
        Run& run = pos.built[static_cast<std::size_t>(to - kOuter0)];
        ++run.length;
        run.top = card;
    }
}

void Game::Gather(Position& pos) const
{
    // Every reserve card, dealt or base, is counted by value, and the piles are emptied. Each
    // value then refills its lowest stock slots, one per returned copy, which relies on the
    // gathering finding the shoe empty.
    std::array<uint8_t, kCardValues> returned{};
    for (int r = 0; r < kReserveCount; ++r) {
        for (uint64_t dealt = pos.reserve[static_cast<std::size_t>(r)]; dealt; dealt &= dealt - 1)
            ++returned[slotCard_[static_cast<std::size_t>(std::countr_zero(dealt))]];
        for (int i = 0; i < pos.reserveBase[static_cast<std::size_t>(r)]; ++i)
            ++returned[reserveBase_[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)]];
        pos.reserve[static_cast<std::size_t>(r)] = 0;
        pos.reserveBase[static_cast<std::size_t>(r)] = 0;
    }
    for (CardCode v = 0; v < kCardValues; ++v) {
        uint64_t slots = valueSlots_[v];
        for (int n = 0; n < returned[v] && slots; ++n) {
            // slots & (~slots + 1) isolates the lowest set bit.
            pos.shoe |= slots & (~slots + 1);
            slots &= slots - 1;
        }
    }
}

void Game::ClickStock(Position& pos) const
{
    const StockPlan plan = PlanAt(pos);
    // The pass count is taken from the plan before any dealing.
    if (plan.gathers)
        Gather(pos);
    // The position counts passes from 0 up: below 0 the stock deals no more
    // than at 0.
    pos.passesLeft = static_cast<int8_t>(std::max(plan.passesLeft, 0));
    // Piles 0 up to dealtPiles - 1 get one card each, until the shoe runs out.
    for (int r = 0; r < plan.dealtPiles && pos.shoe; ++r) {
        // The highest bit still in the shoe is at 63 minus its count of leading zeros.
        const uint64_t top = uint64_t{1} << (63 - std::countl_zero(pos.shoe));
        pos.shoe &= ~top;
        pos.reserve[static_cast<std::size_t>(r)] |= top;
    }
}

void Game::Apply(Position& pos, const Step& step) const
{
    if (step.stock)
        ClickStock(pos);
    else
        Move(pos, step.from, step.to);
}

// Returns the fewest cards above any copy of the card still in play, or -1 when none is found. A
// starting place counts only while the pile still reaches it, and a run is searched from its top
// down. A card in the shoe costs the number of shoe cards on higher bits divided by the row
// length, plus 1, so 7 cards above with rows of 3 cost 3. A dealt card costs the lower bits of its
// pile.
int Game::Burial(const Position& pos, CardCode card) const
{
    int best = -1;
    auto offer = [&best](int above) {
        if (best < 0 || above < best)
            best = above;
    };
    for (const Place& place : placesAtStart_[card]) {
        const int count = Count(pos, place.pile);
        if (IsInner(place.pile)) {
            if (place.slot < count)
                offer(count - 1 - place.slot);
        } else if (IsBuilt(place.pile)) {
            if (place.slot < pos.built[static_cast<std::size_t>(place.pile - kOuter0)].base)
                offer(count - 1 - place.slot);
        } else if (place.slot < pos.reserveBase[static_cast<std::size_t>(place.pile - kReserve0)]) {
            offer(count - 1 - place.slot);
        }
    }
    for (int b = 0; b < kBuiltCount; ++b) {
        const Run& run = pos.built[static_cast<std::size_t>(b)];
        CardCode at = run.top;
        for (int d = 0; d < run.length && d < kRankCount; ++d, at = builtOnto_[at])
            if (at == card) {
                offer(d);
                break;
            }
    }
    for (uint64_t slots = valueSlots_[card]; slots; slots &= slots - 1) {
        const uint64_t bit = slots & (~slots + 1);
        if (pos.shoe & bit) {
            const int row = std::max(RowLength(pos.passesLeft), 1);
            offer(std::popcount(pos.shoe & ~(bit | (bit - 1))) / row + 1);
            continue;
        }
        for (int r = 0; r < kReserveCount; ++r)
            if (pos.reserve[static_cast<std::size_t>(r)] & bit)
                offer(std::popcount(pos.reserve[static_cast<std::size_t>(r)] & (bit - 1)));
    }
    return best;
}

bool Game::Won(const Position& pos) const
{
    // Passes GameWon whether the shoe still holds cards, and a test of each pile for cards; a pile
    // outside the model counts as empty.
    return GameWon(pos.shoe != 0, [this, &pos](PileRef pile) {
        const int at = PlayIndex(pile);
        return at >= 0 && Count(pos, at) > 0;
    });
}

Key Game::KeyOf(const Position& pos) const
{
    Key key;
    // Where each stock slot is, in three bit planes: 1 the shoe, 2..6 the
    // reserve piles 0..4, 0 neither.
    const auto& r = pos.reserve;
    // Reading the three words as the bits 1, 2 and 4, the shoe gives 1, reserve pile 1 gives 1+2 =
    // 3, and reserve pile 4 gives 2+4 = 6.
    key.words[0] = pos.shoe | r[1] | r[3];
    key.words[1] = r[0] | r[1] | r[4];
    key.words[2] = r[2] | r[3] | r[4];
    // The counts follow in fixed widths in words 3 to 5: 7 bits for pile counts and bases, 5 for
    // run lengths and foundations, 6 for a top, and 3 for passes.
    BitWriter bits;
    for (uint8_t n : pos.inner)
        bits.Put(n, 7);
    for (uint8_t n : pos.reserveBase)
        bits.Put(n, 7);
    for (const Run& run : pos.built) {
        bits.Put(run.base, 7);
        bits.Put(run.length, 5);
        // An empty run's top is written as 0 so that equal positions give equal keys.
        bits.Put(run.length ? run.top : 0u, 6);
    }
    for (uint8_t n : pos.foundation)
        bits.Put(n, 5);
    bits.Put(static_cast<uint64_t>(pos.passesLeft), 3);
    std::copy(bits.words.begin(), bits.words.end(), key.words.begin() + 3);
    return key;
}

// Arms whose inner pile and built base are both empty differ only by the run on the built pile.
// Those runs are sorted by length and then top, and the sorted order is written back before
// keying, so swapped runs give one key. Fewer than two such arms leave nothing to swap.
Key Game::SearchKey(const Position& pos) const
{
    std::array<std::size_t, kOuterCount> free{};
    std::size_t count = 0;
    for (int arm = 0; arm < kOuterCount; ++arm) {
        const auto b = static_cast<std::size_t>(arm);
        if (pos.inner[b] == 0 && pos.built[b].base == 0)
            free[count++] = b;
    }
    if (count < 2)
        return KeyOf(pos);
    std::array<Run, kOuterCount> runs{};
    for (std::size_t i = 0; i < count; ++i)
        runs[i] = pos.built[free[i]];
    const auto before = [](const Run& a, const Run& b) {
        return a.length != b.length ? a.length < b.length : (a.length ? a.top : 0) < (b.length ? b.top : 0);
    };
    std::sort(runs.begin(), runs.begin() + static_cast<std::ptrdiff_t>(count), before);
    Position canonical = pos;
    for (std::size_t i = 0; i < count; ++i)
        canonical.built[free[i]] = runs[i];
    return KeyOf(canonical);
}

}  // namespace zyurven::solver
