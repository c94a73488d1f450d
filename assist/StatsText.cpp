// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatsText.h"

#include "RussianPlural.h"

namespace zyurven {

namespace {

std::string Games(uint32_t count)
{
    return CountWithNoun(count, "партия", "партии", "партий");
}

std::string Times(uint32_t count)
{
    // "раз" serves for both the one and the many forms.
    return CountWithNoun(count, "раз", "раза", "раз");
}

}  // namespace

std::string StatsText(const GameStats& stats, int32_t deal)
{
    std::string text = "Сыграно: " + Games(stats.games) + "\n";
    text += "Выиграно: " + Games(stats.wins);
    if (stats.games > 0)
        text += " (" + std::to_string((uint64_t{stats.wins} * 100 + stats.games / 2) / stats.games) + "%)";
    text += "\n";
    text += "Побед подряд: " + std::to_string(stats.streak) + ", больше всего: " + std::to_string(stats.longestStreak) +
        "\n\n";
    const std::string name = "Расклад #" + std::to_string(deal);
    const DealStats* kept = stats.Find(deal);
    // A deal with no kept record gets one closing line instead of its counts.
    if (!kept)
        return text + name + " ещё не сыгран";
    text += name + ": сыгран " + Times(kept->played) + ", выигран " + Times(kept->won) + "\n";
    // The best foundation count for this deal is shown out of a fixed 104.
    text += "Больше всего карт в домах: " + std::to_string(kept->mostOnFoundations) + " из 104";
    return text;
}

}  // namespace zyurven
