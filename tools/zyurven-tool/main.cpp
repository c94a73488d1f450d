// zyurven-tool: the game engine on the command line, for inspecting saved
// games and replaying deals.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "PlayScript.h"
#include "PlaySession.h"
#include "TablePrinter.h"
#include "persist/SavedGame.h"
#include "platform/FileSizeSignal.h"
#include "ui/ErrorText.h"

namespace {

using namespace zyurven;
using namespace zyurven::tool;

constexpr int kFileFailure = 1;
constexpr int kUsageFailure = 2;

constexpr const char* kUsage =
    "usage:\n"
    "  zyurven-tool deal N                 print the opening table of deal N\n"
    "  zyurven-tool show FILE.zvg          print a saved game\n"
    "  zyurven-tool play [--load IN.zvg] [--save OUT.zvg] SCRIPT | -f FILE | -\n"
    "                                      play actions and print the table\n"
    "\n"
    "Script actions, separated by new lines or ';' ('#' starts a comment):\n"
    "  new N          a new game with deal number N (0: a random deal)\n"
    "  stock          a click on the stock\n"
    "  move G,I G,I   a click on a pile, then on another; piles are group,index:\n"
    "                 0,0-3 inner  1,0-3 foundation  2,0-3 outer  3,0 storage  4,0-4 reserve\n"
    "  undo           the undo command\n";

int Usage(const std::string& problem)
{
    std::cerr << "zyurven-tool: " << problem << "\n\n" << kUsage;
    return kUsageFailure;
}

int FileFailure(const FileError& error)
{
    std::cerr << ErrorBoxText(error.what()) << '\n';
    return kFileFailure;
}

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
        session.Load(args[0]);
    } catch (const FileError& error) {
        return FileFailure(error);
    }
    PrintTable(std::cout, session.table(), session.undoAvailable());
    return 0;
}

int Play(const std::vector<std::string>& args)
{
    std::string load, save, script;
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if ((arg == "--load" || arg == "--save" || arg == "-f") && !hasValue)
            return Usage("\"" + arg + "\" needs a file name");
        if (arg == "--load") {
            load = args[++i];
        } else if (arg == "--save") {
            save = args[++i];
        } else if (haveScript) {
            return Usage("more than one script given");
        } else if (arg == "-f" || arg == "-") {
            const std::string file = arg == "-" ? std::string() : args[++i];
            std::ifstream in;
            if (!file.empty()) {
                in.open(file, std::ios::binary);
                if (!in)
                    return Usage("cannot read the script file \"" + file + "\"");
            }
            std::istream& source = file.empty() ? std::cin : in;
            script.assign(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>());
            haveScript = true;
        } else {
            script = arg;
            haveScript = true;
        }
    }
    if (!haveScript)
        return Usage("\"play\" needs a script");

    const ParseResult parsed = ParseScript(script);
    if (!parsed.ok()) {
        std::cerr << "zyurven-tool: " << parsed.error << '\n';
        return kUsageFailure;
    }

    PlaySession session(std::cout);
    session.NewGame(0);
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

}  // namespace

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    // The same seeding as the game: random deals differ from second to second.
    TheGeneralRandom().Seed(static_cast<uint32_t>(std::time(nullptr)));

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
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage;
        return 0;
    }
    return Usage("unknown command \"" + command + "\"");
}
