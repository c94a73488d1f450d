// Proving a table lost through an easier game: the game with the stock open.
//
// In the easier game every card in the shoe or on the reserve row lies in an
// open pool: any of them may be played at any time onto whatever would take
// it from the reserve row (a foundation, an outer pile with cards, the
// storage pile). There are no stock clicks and no passes; the rest of the
// table (inner piles, outer piles, storage pile, foundations) and its moves
// are the real game's. The easier game is won when every card is on the
// foundations.
//
// Every line of the real game is a line of the easier one: a stock click
// moves cards between the shoe and the reserve row, which are both the pool,
// so it changes nothing there; a move between the table's piles is legal in
// both, as the rule looks only at the two top cards and the foundations; a
// move from the reserve row plays the same card from the pool onto the same
// pile under the same rule. A real win (every card on the foundations) is an
// easy win too. So a table whose easier game cannot be won cannot be won
// either: searching every position of the easier game and finding no win
// proves the real table lost. The easier game's wins prove nothing, and are
// not reported.
//
// The pool is a set of card values with their number of copies: which of two
// identical cards a play takes makes no difference, so a play always takes the
// copy in the lowest stock slot, and two pools with the same cards have the
// same key.
//
// The search of the easier game leaves out plays that no win needs:
// - Safe moves (SafeMoves.h) are played at once, and so is a safe card in the
//   pool: the proof there holds word for word in the easier game, the pool
//   taking the place of the pile the card lies on (nothing can be laid on a
//   card in the pool, and the pool takes no card).
// - Pool cards go onto a foundation only as part of one step that plays them
//   in order and then a card from an inner or built pile on top of them, or
//   all at once when nothing is left but the pool (the foundations then take
//   all of it in order, which wins). Proof: in a winning line of the easier
//   game, a play of card c from the pool onto a foundation can wait until just
//   before the next action on that foundation, or until the end of the line.
//   Until then the other actions stay legal: the pool still holds a copy of c
//   for any play of c among them; no pile but the foundation looks at c; and
//   a foundation showing one card fewer of c's suit only lets more Kings onto
//   an empty foundation (a King that went to another empty one in between
//   makes the same game with the foundations renamed). The next action on the
//   foundation is a play from the pool (the same again) or from an inner or
//   built pile, which ends the step; a line that ends with plays from the pool
//   only ends with nothing left but the pool.
// - A card goes from the pool onto a built pile only as part of one step that
//   lays pool cards up in suit onto that pile and then a card from an inner or
//   outer pile on top of them (an Ace from the pool may start the empty
//   storage pile so). Proof: in a winning line of the easier game, take a play
//   of card c from the pool onto a built pile B, and look at the next action
//   that touches B. Until then the other actions neither see c's place nor
//   need it: they look at other piles, the foundations and the pool, and the
//   pool still holds a copy of c for any play of c among them (it held this
//   copy too). So the play of c can wait until just before that next action.
//   If that action moves c off B again (onto a foundation or another built
//   pile), both together are one play of c from the pool there, legal under
//   the same rule (the built piles take from the reserve row as from outer
//   piles; the storage pile gives to foundations only); if there is no next
//   action, B is never emptied and the line does not win. Otherwise the next
//   action lays a card onto c: from the pool (the same again for that card)
//   or from an inner or outer pile, which ends the step. Each rewriting
//   leaves out or moves a play and the line stays a winning one.
// Neither rewriting makes a line longer, so a shortest winning line can be
// written with every play from the pool in such steps; its first step is one
// the search makes, and leads to a position that is won in fewer actions.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "Model.h"
#include "Outcome.h"
#include "PositionSet.h"
#include "SafeMoves.h"

namespace zyurven::solver {

class OpenStock {
public:
    OpenStock(const Game& game, const SafeMoves& safe, PositionSet& seen);

    // Searches the easier game until the end or `nodes` more positions.
    // ProvedLost: the real table cannot be won. GaveUp: the easier game can be
    // won (which proves nothing), or the table has cards on the reserve row
    // that the stock did not deal in this pass. MemoryFull: its memory for
    // positions is full.
    Outcome Run(uint64_t nodes);

    // Never a line: the easier game's wins are not the real game's.
    const std::vector<Step>& line() const { return line_; }
    uint64_t positions() const { return nodes_; }
    Outcome outcome() const { return state_; }
    // None: the easier game's foundations, filled by plays from the pool,
    // say nothing of how far real play gets.
    int mostOnFoundations() const { return 0; }

private:
    // The card values in the pool, one bit each.
    CardSet Pool(const Position& pos) const;
    // Plays the pool's lowest copy of `card` onto `to`; false when the rule
    // does not let it go there.
    bool Play(Position& pos, CardCode card, int to) const;
    void Close(Position& pos);
    // Nothing left but the pool, which then goes onto the foundations in order.
    bool TableEmpty(const Position& pos) const;
    // The positions one step away, wins reported through `won`.
    void Expand(const Position& pos, bool& won);
    void Offer(Position& child, bool& won);

    const Game& game_;
    const SafeMoves& safe_;
    PositionSet& seen_;
    std::array<uint64_t, kCardValues> slotsOf_{};  // the stock slots holding each value
    std::vector<Position> stack_;
    std::vector<Position> children_;
    std::vector<Step> line_;
    std::vector<Step> played_;  // the safe moves Close plays, not kept
    Outcome state_ = Outcome::Running;
    uint64_t nodes_ = 0;
    bool started_ = false;
};

}  // namespace zyurven::solver
