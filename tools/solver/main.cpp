// zyurven-solver: looks for a line of play that wins a deal and writes it as
// a zyurven-tool play script; with --scan, tries a range of deals.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "Model.h"
#include "Referee.h"
#include "Script.h"
#include "Solver.h"

namespace {

using namespace zyurven;
using namespace zyurven::solver;

constexpr int kNotWon = 1;
constexpr int kUsageFailure = 2;
constexpr int kRefereeFailure = 3;

constexpr const char* kUsage =
    "usage:\n"
    "  zyurven-solver [options] DEAL            search deal DEAL; print the winning line\n"
    "                                           as a zyurven-tool play script\n"
    "  zyurven-solver [options] --scan FROM TO  try deals FROM..TO, one line of report each\n"
    "\n"
    "options:\n"
    "  --nodes N        positions to expand per deal (default 5000000, with --scan 1000000)\n"
    "  --seconds S      time per deal in seconds (default 120, with --scan 20)\n"
    "  --first          stop at the first win instead of looking for shorter lines\n"
    "  --beam W         one beam search keeping W positions a level (default: beams\n"
    "                   of 200, 600, 1800, ... while the budget lasts)\n"
    "  --dfs            depth-first search instead (can prove a deal lost)\n"
    "  --order KINDS    the order the depth-first search tries actions in: F foundation,\n"
    "                   R reserve, I inner, O outer onto built piles, S stock (FOIRS)\n"
    "  --table-bits B   seen-positions table of 2^B entries of 8 bytes (default 22)\n"
    "  -o FILE          write the script to FILE\n"
    "\n"
    "Exit status: 0 a line was found, 1 none was found, 2 bad arguments,\n"
    "3 the engine refused the line found (a fault of the solver).\n";

int Usage(const std::string& problem)
{
    std::cerr << "zyurven-solver: " << problem << "\n\n" << kUsage;
    return kUsageFailure;
}

template <typename T>
bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

struct Outcome {
    Result result;
    std::string refereeProblem;  // empty when the engine agrees with the line
};

Outcome SolveDeal(int32_t deal, const Limits& limits, std::optional<Game>& game)
{
    Outcome outcome;
    Referee referee;
    referee.NewGame(deal);
    game = Game::FromTable(referee.table());
    outcome.result = Solve(*game, limits);
    if (outcome.result.won) {
        std::string problem;
        if (!referee.Play(outcome.result.line, problem))
            outcome.refereeProblem = problem;
        else if (!referee.Won())
            outcome.refereeProblem = "the engine does not see a won table at the end of the line";
    }
    return outcome;
}

int Scan(int32_t from, int32_t to, const Limits& limits)
{
    int won = 0, tried = 0;
    for (int32_t deal = from; deal <= to; ++deal) {
        std::optional<Game> game;
        const Outcome outcome = SolveDeal(deal, limits, game);
        const Result& r = outcome.result;
        ++tried;
        std::cout << "deal " << deal << ": ";
        if (!outcome.refereeProblem.empty()) {
            std::cout << "REFUSED BY THE ENGINE: " << outcome.refereeProblem << '\n';
            return kRefereeFailure;
        }
        if (r.won) {
            ++won;
            std::cout << "won in " << r.line.size() << " actions (first line " << r.firstLength << ")";
        } else {
            std::cout << (r.complete ? "cannot be won" : "no line found") << " (at most " << r.mostOnFoundations
                      << " cards on the foundations)";
        }
        std::cout << ", " << r.nodes << " positions, " << std::fixed << std::setprecision(2) << r.seconds
                  << " s" << (r.won && r.complete ? ", shortest" : "") << '\n'
                  << std::flush;
    }
    std::cout << "won " << won << " of " << tried << " deals\n";
    return won > 0 ? 0 : kNotWon;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    Limits limits;
    bool scan = false, nodesGiven = false, secondsGiven = false;
    std::vector<int32_t> numbers;
    std::string output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--scan") {
            scan = true;
        } else if (arg == "--dfs") {
            limits.depthFirst = true;
        } else if (arg == "--first") {
            limits.improve = false;
        } else if (arg == "--nodes" && hasValue) {
            if (!ParseNumber(args[++i], limits.maxNodes))
                return Usage("bad --nodes value");
            nodesGiven = true;
        } else if (arg == "--seconds" && hasValue) {
            if (!ParseNumber(args[++i], limits.maxSeconds))
                return Usage("bad --seconds value");
            secondsGiven = true;
        } else if (arg == "--table-bits" && hasValue) {
            if (!ParseNumber(args[++i], limits.tableBits) || limits.tableBits < 10 || limits.tableBits > 30)
                return Usage("--table-bits takes 10..30");
        } else if (arg == "--beam" && hasValue) {
            if (!ParseNumber(args[++i], limits.beamWidth) || limits.beamWidth < 1)
                return Usage("bad --beam width");
        } else if (arg == "--order" && hasValue) {
            limits.order = args[++i];
        } else if (arg == "-o" && hasValue) {
            output = args[++i];
        } else {
            int32_t number = 0;
            if (!ParseNumber(arg, number))
                return Usage("unexpected argument \"" + arg + "\"");
            numbers.push_back(number);
        }
    }

    if (scan) {
        if (numbers.size() != 2 || numbers[0] > numbers[1])
            return Usage("--scan needs FROM and TO, FROM <= TO");
        if (!nodesGiven)
            limits.maxNodes = 1'000'000;
        if (!secondsGiven)
            limits.maxSeconds = 20.0;
        return Scan(numbers[0], numbers[1], limits);
    }
    if (numbers.size() != 1)
        return Usage("one deal number is needed");

    const int32_t deal = numbers[0];
    std::optional<Game> game;
    const Outcome outcome = SolveDeal(deal, limits, game);
    const Result& r = outcome.result;
    std::cerr << "deal " << deal << ": " << r.nodes << " positions, " << std::fixed << std::setprecision(2)
              << r.seconds << " s\n";
    if (!outcome.refereeProblem.empty()) {
        std::cerr << "zyurven-solver: the engine refuses the line found: " << outcome.refereeProblem << '\n';
        return kRefereeFailure;
    }
    if (!r.won) {
        std::cerr << (r.complete ? "the deal cannot be won\n" : "no winning line found within the limits\n");
        return kNotWon;
    }
    std::cerr << "won in " << r.line.size() << " actions (first line " << r.firstLength << ")"
              << (r.complete ? ", the shortest there is" : "") << '\n';
    if (output.empty()) {
        WriteScript(std::cout, *game, deal, r.line);
    } else {
        std::ofstream file(output, std::ios::binary);
        WriteScript(file, *game, deal, r.line);
        if (!file.flush()) {
            std::cerr << "zyurven-solver: cannot write \"" << output << "\"\n";
            return kUsageFailure;
        }
    }
    return 0;
}
