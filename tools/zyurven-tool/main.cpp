// zyurven-tool: the game engine on the command line, for inspecting saved
// games and replaying deals.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <cmath>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "PlaySession.h"
#include "Script.h"
#include "Solver.h"
#include "TablePrinter.h"
#include "persist/GameStats.h"
#include "persist/SavedGame.h"
#include "platform/FileSizeSignal.h"
#include "ui/ErrorText.h"

namespace {

using namespace zyurven;
using namespace zyurven::tool;

// Exit statuses: 1 when a file cannot be read or written, 2 for bad arguments or a bad script.
constexpr int kFileFailure = 1;
constexpr int kUsageFailure = 2;

constexpr const char* kUsage =
    "usage:\n"
    "  zyurven-tool deal N                 print the opening table of deal N\n"
    "  zyurven-tool show FILE.zvg          print a saved game\n"
    "  zyurven-tool play [--load IN.zvg] [--save OUT.zvg] SCRIPT | -f FILE | -\n"
    "                                      play actions and print the table\n"
    "  zyurven-tool solve N [--seconds S]  can deal N be won? the verdict, and a\n"
    "                                      winning line as a play script\n"
    "  zyurven-tool solve --load FILE.zvg [--seconds S]\n"
    "                                      can the saved game still be won?\n"
    "  zyurven-tool hint --load FILE.zvg [--seconds S]\n"
    "                                      the verdict, and the next action of a\n"
    "                                      winning line from the saved game\n"
    "  zyurven-tool stats FILE             the assist mode's statistics file, checked\n"
    "                                      and printed as the game writes it\n"
    "\n"
    "Script actions, separated by new lines or ';' ('#' starts a comment):\n"
    "  new N          a new game with deal number N (0: a random deal)\n"
    "  stock          a click on the stock\n"
    "  move G,I G,I   a click on a pile, then on another; piles are group,index:\n"
    "                 0,0-3 inner  1,0-3 foundation  2,0-3 outer  3,0 storage  4,0-4 reserve\n"
    "  undo           the undo command\n"
    "\n"
    "solve and hint search for S seconds of processor time (default 10), shared out\n"
    "among T threads with --threads T (default 1; at most 64). Their first line is\n"
    "one of\n"
    "  verdict: winnable       a winning line was found and the game itself played it\n"
    "                          to the win\n"
    "  verdict: not winnable   the search went through every position the game can\n"
    "                          reach, or every position of an easier game (every\n"
    "                          card in the stock playable at any time), and found no\n"
    "                          win\n"
    "  verdict: undecided      the time ran out first (or the saved game holds a\n"
    "                          table that play cannot produce); a comment says which\n"
    "For a win, solve then prints the line as a play script: \"new N\" and the\n"
    "actions for a deal, the actions alone for a saved game (play them with\n"
    "--load); the click after the last action announces the win. hint prints\n"
    "\"hint: stock\" or \"hint: move G,I G,I\", or \"hint: none\" and why.\n";

// Prints the problem and the full usage to standard error and returns status 2, so each check can
// end in a single return Usage(...).
int Usage(const std::string& problem)
{
    std::cerr << "zyurven-tool: " << problem << "\n\n" << kUsage;
    return kUsageFailure;
}

// Writes the error's text through ErrorBoxText to standard error and returns status 1.
int FileFailure(const FileError& error)
{
    std::cerr << ErrorBoxText(error.what()) << '\n';
    return kFileFailure;
}

// Reuses the script parser on "new TEXT" so a deal number is read exactly as in a play script: an
// optional '+', blanks around it, a trailing comment. The count check refuses text that yields
// more than one action, e.g. "5; stock" gives two.
bool ParseDealNumber(const std::string& text, int32_t& number)
{
    const ParseResult parsed = ParseScript("new " + text);
    if (!parsed.ok() || parsed.actions.size() != 1)
        return false;
    number = parsed.actions[0].dealNumber;
    return true;
}

int Deal(const std::vector<std::string>& args)
{
    int32_t number = 0;
    if (args.size() != 1 || !ParseDealNumber(args[0], number))
        return Usage("\"deal\" needs one deal number (a 32-bit integer)");
    // Game messages go to standard output along with the table.
    PlaySession session(std::cout);
    session.NewGame(number);
    PrintTable(std::cout, session.table(), session.undoAvailable());
    return 0;
}

int Show(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage("\"show\" needs one saved-game file");
    PlaySession session(std::cout);
    try {
        // A FileError from the load ends the command with status 1 and no table printed.
        session.Load(args[0]);
    } catch (const FileError& error) {
        return FileFailure(error);
    }
    PrintTable(std::cout, session.table(), session.undoAvailable());
    return 0;
}

int Stats(const std::vector<std::string>& args)
{
    if (args.size() != 1)
        return Usage("\"stats\" needs one statistics file");
    // A missing file and a damaged one get different messages but the same status 1. Only a file
    // that was read is printed, re-encoded by EncodeStats rather than copied byte for byte.
    const StatsRead read = ReadStats(args[0]);
    switch (read.state) {
    case StatsRead::State::Missing:
        std::cerr << "zyurven-tool: no file \"" << args[0] << "\"\n";
        return kFileFailure;
    case StatsRead::State::Damaged:
        std::cerr << "zyurven-tool: \"" << args[0] << "\" is damaged or no statistics file\n";
        return kFileFailure;
    case StatsRead::State::Read:
        break;
    }
    std::cout << EncodeStats(read.stats);
    return 0;
}

int Play(const std::vector<std::string>& args)
{
    std::string load, save, script;
    bool haveScript = false;
    // --load and --save may come anywhere, and the last of each wins. The script comes from
    // exactly one of an inline argument, -f FILE, or - for standard input.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // A file option given as the last argument is refused here, before args[++i] could read
        // past the end.
        if ((arg == "--load" || arg == "--save" || arg == "-f") && !hasValue)
            return Usage("\"" + arg + "\" needs a file name");
        if (arg == "--load") {
            load = args[++i];
        } else if (arg == "--save") {
            save = args[++i];
        } else if (haveScript) {
            return Usage("more than one script given");
        } else if (arg == "-f" || arg == "-") {
            // "-" leaves the file name empty, which selects std::cin below instead of opening a
            // file.
            const std::string file = arg == "-" ? std::string() : args[++i];
            std::ifstream in;
            if (!file.empty()) {
                in.open(file, std::ios::binary);
                if (!in)
                    return Usage("cannot read the script file \"" + file + "\"");
            }
            std::istream& source = file.empty() ? std::cin : in;
            // The whole stream is read, line feeds included, because ParseScript splits the lines
            // itself.
            script.assign(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>());
            haveScript = true;
        } else {
            script = arg;
            haveScript = true;
        }
    }
    if (!haveScript)
        return Usage("\"play\" needs a script");

    // The script is parsed before any game is set up, so a bad script fails with status 2 without
    // loading or saving any file.
    const ParseResult parsed = ParseScript(script);
    if (!parsed.ok()) {
        std::cerr << "zyurven-tool: " << parsed.error << '\n';
        return kUsageFailure;
    }

    PlaySession session(std::cout);
    // A random deal is set up first so that a script starting with neither --load nor "new" still
    // has a table to act on; a load replaces it.
    session.NewGame(0);
    // Load, actions and save run in that order. A FileError from the load or the save ends with
    // status 1 and no table printed.
    try {
        if (!load.empty())
            session.Load(load);
        session.Run(parsed.actions);
        if (!save.empty())
            session.Save(save);
    } catch (const FileError& error) {
        return FileFailure(error);
    }
    PrintTable(std::cout, session.table(), session.undoAvailable());
    return 0;
}

// Reads "--load FILE", "--seconds S" and "--threads T" for solve and hint;
// the deal number for solve. Returns an error text, empty when the arguments
// are good.
struct SolveArgs {
    // Set only when a deal number argument was given; SetUpTable then deals it, and otherwise
    // loads `load`.
    std::optional<int32_t> deal;
    std::string load;
    // Processor seconds for the search: 10 unless --seconds gives a value in (0, 1e6].
    double seconds = 10.0;
    int threads = 1;
};

std::string ParseSolveArgs(const std::vector<std::string>& args, bool dealAllowed, SolveArgs& parsed)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--load" && hasValue) {
            parsed.load = args[++i];
        } else if (arg == "--seconds" && hasValue) {
            const std::string& text = args[++i];
            double seconds = 0;
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
            // std::from_chars can read "inf" or "nan", so finiteness is checked along with the
            // range (0, 1e6]; "0", "-1" and "2e6" are refused.
            if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(seconds) ||
                seconds <= 0 || seconds > 1e6)
                return "\"--seconds\" needs a number of seconds above 0";
            parsed.seconds = seconds;
        } else if (arg == "--threads" && hasValue) {
            const std::string& text = args[++i];
            int threads = 0;
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), threads);
            if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || threads < 1 ||
                threads > solver::kMaxThreads)
                return "\"--threads\" needs a number of threads from 1 to " + std::to_string(solver::kMaxThreads);
            parsed.threads = threads;
        } else if (dealAllowed && !parsed.deal && arg.rfind("--", 0) != 0) {
            int32_t number = 0;
            if (!ParseDealNumber(arg, number))
                return "the deal number must be a 32-bit integer, not \"" + arg + "\"";
            parsed.deal = number;
        } else {
            return "unexpected argument \"" + arg + "\"";
        }
    }
    // Exactly one source for the table is needed: a deal or a saved game, never both and never
    // neither.
    if (parsed.deal && !parsed.load.empty())
        return "give a deal number or --load FILE, not both";
    if (!parsed.deal && parsed.load.empty())
        return dealAllowed ? "\"solve\" needs a deal number or --load FILE" : "\"hint\" needs --load FILE";
    return {};
}

// The table to solve: deal N as dealt, or the saved game.
bool SetUpTable(const SolveArgs& args, PlaySession& session, int& failure)
{
    // failure is written only when the load fails, and then holds the status FileFailure returned.
    if (args.deal) {
        session.NewGame(*args.deal);
        return true;
    }
    try {
        session.Load(args.load);
    } catch (const FileError& error) {
        failure = FileFailure(error);
        return false;
    }
    return true;
}

// What solve and hint share: the arguments, the table, the solver's run and
// the verdict line; `report` prints the rest from the table and the answer.
int SolveAndReport(const std::vector<std::string>& args, bool dealAllowed,
                   const std::function<void(const SolveArgs&, const Table&, const solver::Answer&)>& report)
{
    SolveArgs parsed;
    if (const std::string problem = ParseSolveArgs(args, dealAllowed, parsed); !problem.empty())
        return Usage(problem);
    // The game's messages go into a stream that is never read, so standard output holds only the
    // verdict and the report.
    std::ostringstream quiet;
    PlaySession session(quiet);
    int failure = 0;
    if (!SetUpTable(parsed, session, failure))
        return failure;
    // Only seconds and threads come from the command line; the rest of the budget keeps Budget's
    // defaults.
    solver::Budget budget;
    budget.seconds = parsed.seconds;
    budget.threads = parsed.threads;
    const solver::Answer answer = solver::Solve(session.table(), budget);
    std::cout << "verdict: " << solver::VerdictText(answer.verdict) << '\n';
    report(parsed, session.table(), answer);
    // Status 0 for every verdict, unlike zyurven-solver, which returns 1 and 3; the verdict line
    // is what tells them apart.
    return 0;
}

int SolveCommand(const std::vector<std::string>& args)
{
    return SolveAndReport(args, true, [](const SolveArgs& parsed, const Table& table, const solver::Answer& answer) {
        // parsed.deal is empty for a saved game. As the usage text says, the script then carries
        // the actions alone, without "new N", to be played with --load.
        if (answer.verdict == solver::Verdict::Winnable)
            solver::WriteScript(std::cout, table, parsed.deal, answer.line);
        else
            std::cout << "# " << solver::Note(answer) << '\n';
    });
}

int HintCommand(const std::vector<std::string>& args)
{
    return SolveAndReport(args, false, [](const SolveArgs&, const Table&, const solver::Answer& answer) {
        switch (answer.verdict) {
        case solver::Verdict::Winnable:
            // A winnable verdict with an empty line means every card is already on the
            // foundations.
            if (answer.line.empty())
                std::cout << "hint: none needed: every card is on the foundations, the next click announces the win\n";
            else
                std::cout << "hint: " << solver::FormatAction(answer.line.front()) << '\n';
            break;
        case solver::Verdict::NotWinnable:
            std::cout << "hint: none: the game cannot be won from here\n";
            break;
        case solver::Verdict::Undecided:
            std::cout << "hint: none found (" << solver::Note(answer) << ")\n";
            break;
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    // The same seeding as the game: random deals differ from second to second.
    TheGeneralRandom().Seed(static_cast<uint32_t>(std::time(nullptr)));

    // The first argument is the command and the rest go to its handler. The help words are checked
    // only after every command name, and any other first argument is refused.
    if (argc < 2)
        return Usage("no command given");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "deal")
        return Deal(args);
    if (command == "show")
        return Show(args);
    if (command == "play")
        return Play(args);
    if (command == "stats")
        return Stats(args);
    if (command == "solve")
        return SolveCommand(args);
    if (command == "hint")
        return HintCommand(args);
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    return Usage("unknown command \"" + command + "\"");
}
