// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlayScript.h"

#include <charconv>

#include "core/PileKinds.h"

namespace zyurven::tool {

namespace {

// Strips spaces, tabs, CR, VT and FF from both ends. Line feeds are not handled because
// ParseScript already splits at them, and this drops the CR of CRLF line ends.
std::string_view Trim(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits off the next blank-separated word.
std::string_view NextWord(std::string_view& rest)
{
    // Leading blanks are trimmed first; the word then ends at the next space or tab, and rest
    // keeps what follows. For example, "  move 0,1 2,1" gives "move" and leaves " 0,1 2,1".
    rest = Trim(rest);
    std::size_t end = 0;
    while (end < rest.size() && rest[end] != ' ' && rest[end] != '\t')
        ++end;
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    return word;
}

bool ParseInt(std::string_view text, int32_t& value)
{
    // std::from_chars takes no '+', so one is dropped here: "+7" reads as 7, while "+" alone is
    // left empty and refused below.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

bool ParsePile(std::string_view text, PileRef& pile)
{
    // A pile is written "group,index" with no blanks, e.g. "2,3" gives group 2, index 3. Both
    // halves must be whole integers, and the pair must pass IsBoardPile.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return false;
    return ParseInt(text.substr(0, comma), pile.group) && ParseInt(text.substr(comma + 1), pile.index) &&
        IsBoardPile(pile);
}

std::string Quoted(std::string_view text)
{
    return "\"" + std::string(text) + "\"";
}

// Parses one action; returns an error text, empty on success.
std::string ParseAction(std::string_view text, Action& action)
{
    // The verb decides which fields are filled; fields the verb does not use keep their defaults.
    std::string_view rest = text;
    const std::string_view verb = NextWord(rest);
    if (verb == "new") {
        action.kind = Action::Kind::NewGame;
        const std::string_view number = NextWord(rest);
        if (number.empty())
            return "\"new\" needs a deal number";
        if (!ParseInt(number, action.dealNumber))
            return "bad deal number " + Quoted(number) + " (a 32-bit integer is expected)";
    } else if (verb == "stock") {
        action.kind = Action::Kind::Stock;
    } else if (verb == "undo") {
        action.kind = Action::Kind::Undo;
    } else if (verb == "move") {
        action.kind = Action::Kind::Move;
        const std::string_view from = NextWord(rest);
        const std::string_view to = NextWord(rest);
        // Checking only the second word also covers a missing first one, since NextWord returns
        // words in order.
        if (to.empty())
            return "\"move\" needs two piles, e.g. \"move 0,1 2,1\"";
        // Each word is parsed into its own pile through a pointer, and the first bad word is the
        // one reported.
        for (const auto& [word, pile] : {std::pair{from, &action.first}, std::pair{to, &action.second}})
            if (!ParsePile(word, *pile))
                return "bad pile " + Quoted(word) +
                    " (group,index of a board pile: 0,0-3 inner, 1,0-3 foundation, 2,0-3 outer, "
                    "3,0 storage, 4,0-4 reserve)";
    } else {
        return "unknown action " + Quoted(verb) + " (expected new, stock, move or undo)";
    }
    // Anything left after the verb's own words is refused, e.g. "stock 3" or "move 0,1 2,1 3,0".
    if (!Trim(rest).empty())
        return "unexpected " + Quoted(Trim(rest)) + " after \"" + std::string(verb) + "\"";
    return {};
}

}  // namespace

bool IsBoardPile(PileRef pile)
{
    return InPlay(pile);
}

ParseResult ParseScript(std::string_view script)
{
    ParseResult result;
    int line = 1;
    std::size_t pos = 0;
    // The test is <= so the text after the last separator is read even when the script does not
    // end in one. An empty script makes one pass with nothing to parse.
    while (pos <= script.size()) {
        std::size_t end = script.find_first_of(";\n", pos);
        if (end == std::string_view::npos)
            end = script.size();
        std::string_view text = script.substr(pos, end - pos);
        const std::size_t hash = text.find('#');
        const bool comment = hash != std::string_view::npos;
        if (comment)
            text = text.substr(0, hash);
        text = Trim(text);
        if (!text.empty()) {
            Action action;
            action.line = line;
            const std::string error = ParseAction(text, action);
            if (!error.empty()) {
                result.error = "line " + std::to_string(line) + ": " + error;
                // On an error the actions read so far are discarded, so a caller never runs part
                // of a bad script.
                result.actions.clear();
                return result;
            }
            result.actions.push_back(action);
        }
        // A comment runs to the end of the line, across any ';'.
        if (comment && end < script.size() && script[end] == ';') {
            // Skipping ahead to the line feed keeps "# note; stock" from turning the text after
            // ';' into an action.
            end = script.find('\n', end);
            if (end == std::string_view::npos)
                end = script.size();
        }
        if (end < script.size() && script[end] == '\n')
            ++line;
        pos = end + 1;
    }
    return result;
}

}  // namespace zyurven::tool
