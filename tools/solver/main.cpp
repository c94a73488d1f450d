// zyurven-solver: the solver over one deal or a range of deals, for
// developers: one line of report per deal, and the winning line of one deal
// as a zyurven-tool play script.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <charconv>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "Referee.h"
#include "Script.h"
#include "Solver.h"

namespace {

using namespace zyurven;
using namespace zyurven::solver;

// Exit status for bad arguments, also used when the script file cannot be written; the verdict
// statuses 0, 1 and 3 are returned directly in main.
constexpr int kUsageFailure = 2;

constexpr const char* kUsage =
    "usage:\n"
    "  zyurven-solver [options] DEAL            solve deal DEAL; print the winning line\n"
    "                                           as a zyurven-tool play script\n"
    "  zyurven-solver [options] --scan FROM TO  solve deals FROM..TO, one line of report each:\n"
    "                                           deal N: VERDICT, P positions, S s, ...\n"
    "\n"
    "options:\n"
    "  --seconds S      processor time per deal (default 10)\n"
    "  --nodes N        positions per deal (default: no limit)\n"
    "  --memory MB      memory for the positions met (default 512)\n"
    "  --threads T      search on T threads, the processor time shared out among\n"
    "                   them (default 1); the report adds the time on the clock\n"
    "  --only SEARCH    one search alone, to measure what it adds: dfs (exhaustive\n"
    "                   depth first), beams, rollouts (nested), policy (adapted),\n"
    "                   open (the game with the stock open, proving losses)\n"
    "  -o FILE          write the script to FILE\n"
    "\n"
    "Exit status: 0 winnable (with --scan: always), 1 not winnable, 3 undecided,\n"
    "2 bad arguments.\n";

// Prints the problem, a blank line and the full usage to standard error, then hands back the exit
// status, so each check in main can end in a single return Usage(...).
int Usage(const std::string& problem)
{
    std::cerr << "zyurven-solver: " << problem << "\n\n" << kUsage;
    return kUsageFailure;
}

// Accepts the text only when std::from_chars reads all of it into T. Empty text, trailing
// characters such as "12x" and out-of-range values are refused. from_chars takes no leading '+' or
// blanks, so "+5" fails, and a leading '-' is read only for signed types.
template <typename T>
bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// The referee is shared across a scan, so each deal starts from NewGame and its own opening table,
// never from the previous deal's table.
Answer SolveDeal(int32_t deal, const Budget& budget, Searches searches, Referee& referee)
{
    referee.NewGame(deal);
    return Solve(referee.table(), budget, {}, {}, searches);
}

void Report(std::ostream& out, int32_t deal, const Answer& answer, int threads)
{
    // std::fixed and the precision of 3 stay set on the stream, so the clock time below and every
    // later report's times also print with three decimals.
    out << "deal " << deal << ": " << VerdictText(answer.verdict) << ", " << answer.positions << " positions, "
        << std::fixed << std::setprecision(3) << answer.seconds << " s, ";
    // With one thread only processor time is reported; the clock time is added when several
    // threads share the budget.
    if (threads > 1)
        out << "clock " << answer.wallSeconds << ", ";
    out << "most " << answer.mostOnFoundations;
    if (answer.verdict == Verdict::Winnable)
        out << ", line " << answer.line.size();
    if (const std::string note = Note(answer); !note.empty())
        out << " (" << note << ")";
    out << '\n' << std::flush;
}

}  // namespace

int main(int argc, char** argv)
{
    // Options and bare numbers may come in any order, and a number is any argument no option
    // claims. An option that lacks its value (given as the last argument) falls to that last
    // branch and is refused as an unexpected argument.
    const std::vector<std::string> args(argv + 1, argv + argc);
    Budget budget;
    Searches searches = Searches::All;
    bool scan = false;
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
        } else if (arg == "--nodes" && hasValue) {
            if (!ParseNumber(args[++i], budget.positions))
                return Usage("bad --nodes value");
        } else if (arg == "--seconds" && hasValue) {
            // The negated test also refuses NaN, for which every comparison is false.
            if (!ParseNumber(args[++i], budget.seconds) || !(budget.seconds >= 0))
                return Usage("bad --seconds value");
        } else if (arg == "--threads" && hasValue) {
            if (!ParseNumber(args[++i], budget.threads) || budget.threads < 1 || budget.threads > kMaxThreads)
                return Usage("bad --threads value");
        } else if (arg == "--memory" && hasValue) {
            std::size_t megabytes = 0;
            // Values of 0 or above 2^20 MB are refused. The shift below turns megabytes into
            // bytes, e.g. 512 << 20 = 536,870,912.
            if (!ParseNumber(args[++i], megabytes) || megabytes == 0 || megabytes > (std::size_t{1} << 20))
                return Usage("bad --memory value");
            budget.memoryBytes = megabytes << 20;
        } else if (arg == "--only" && hasValue) {
            const std::string& which = args[++i];
            if (which == "dfs")
                searches = Searches::DepthFirst;
            else if (which == "beams")
                searches = Searches::Beams;
            else if (which == "rollouts")
                searches = Searches::Rollouts;
            else if (which == "policy")
                searches = Searches::PolicyRollouts;
            else if (which == "open")
                searches = Searches::OpenStock;
            else
                return Usage("--only takes dfs, beams, rollouts, policy or open");
        } else if (arg == "-o" && hasValue) {
            output = args[++i];
        } else {
            int32_t number = 0;
            if (!ParseNumber(arg, number))
                return Usage("unexpected argument \"" + arg + "\"");
            numbers.push_back(number);
        }
    }

    Referee referee;
    if (scan) {
        // A scan needs exactly two numbers in rising order; FROM == TO scans a single deal.
        if (numbers.size() != 2 || numbers[0] > numbers[1])
            return Usage("--scan needs FROM and TO, FROM <= TO");
        // The test for TO comes after the report rather than in the loop header, so a range ending
        // at INT32_MAX stops there without incrementing deal past it.
        for (int32_t deal = numbers[0];; ++deal) {
            Report(std::cout, deal, SolveDeal(deal, budget, searches, referee), budget.threads);
            if (deal == numbers[1])
                break;
        }
        // A scan returns 0 whatever the verdicts are; they appear only in the report lines.
        return 0;
    }
    if (numbers.size() != 1)
        return Usage("one deal number is needed");

    const int32_t deal = numbers[0];
    const Answer answer = SolveDeal(deal, budget, searches, referee);
    // For a single deal the report goes to standard error, which leaves standard output to the
    // script alone.
    Report(std::cerr, deal, answer, budget.threads);
    if (answer.verdict == Verdict::NotWinnable)
        return 1;
    if (answer.verdict == Verdict::Undecided)
        return 3;
    // The deal is dealt again so WriteScript starts from the deal's opening table, the same start
    // the line was searched from.
    referee.NewGame(deal);
    if (output.empty()) {
        WriteScript(std::cout, referee.table(), deal, answer.line);
    } else {
        std::ofstream file(output, std::ios::binary);
        WriteScript(file, referee.table(), deal, answer.line);
        // flush() returns the stream, whose state tells whether the opening and every write
        // succeeded; a failure exits with status 2, the same as bad arguments.
        if (!file.flush()) {
            std::cerr << "zyurven-solver: cannot write \"" << output << "\"\n";
            return kUsageFailure;
        }
    }
    return 0;
}
