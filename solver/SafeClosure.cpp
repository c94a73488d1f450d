// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeClosure.h"

namespace zyurven::solver {

void PlaySafeMoves(const Game& game, const SafeMoves& safe, Position& pos, std::vector<Step>& played)
{
    // The scan starts over after any move, since playing a card changes what its foundation wants
    // next and may uncover another safe card; it ends after one full scan over every suit plays
    // nothing.
    for (bool again = true; again;) {
        again = false;
        for (int suit = 0; suit < kSuitCount; ++suit) {
            const CardCode card = safe.SafeCard(pos, suit);
            if (card == kNoCard)
                continue;
            for (int pile = 0; pile < kModelPileCount; ++pile) {
                // Foundations are never a source, and the reserve row is passed over while
                // GatheringDeals(passesLeft) holds, as in IsSafe.
                if (IsFoundation(pile) || (IsReserve(pile) && GatheringDeals(pos.passesLeft)) ||
                    game.Top(pos, pile) != card)
                    continue;
                const Step step = Step::Move(pile, game.FoundationFor(pos, suit));
                game.Apply(pos, step);
                played.push_back(step);
                again = true;
                // At most one move per suit per scan: that suit's wanted card has changed, so
                // SafeCard must be asked again.
                break;
            }
        }
    }
}

std::vector<Step> WithSafeMoves(const Game& game, const SafeMoves& safe, const std::vector<Step>& chosen)
{
    std::vector<Step> line;
    Position pos = game.start();
    // Safe moves are played at the start and after every chosen step, as the searches play them,
    // so the line passes through the positions they met.
    PlaySafeMoves(game, safe, pos, line);
    for (const Step& step : chosen) {
        game.Apply(pos, step);
        line.push_back(step);
        PlaySafeMoves(game, safe, pos, line);
    }
    return line;
}

}  // namespace zyurven::solver
