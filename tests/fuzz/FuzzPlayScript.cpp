// Fuzz target: any text as a zyurven-tool script. Bad scripts are refused
// with an error naming a line; good ones play without harm.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "PlayScript.h"
#include "PlaySession.h"

using namespace zyurven;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const tool::ParseResult parsed = tool::ParseScript(script);
    if (!parsed.ok()) {
        if (parsed.error.rfind("line ", 0) != 0 || !parsed.actions.empty())
            std::abort();
        return 0;
    }
    std::ostringstream messages;
    tool::PlaySession session(messages);
    session.NewGame(1);
    const size_t limit = parsed.actions.size() < 5000 ? parsed.actions.size() : 5000;
    for (size_t i = 0; i < limit; ++i)
        session.Run(parsed.actions[i]);
    const Table& table = session.table();
    if (table.passesLeft > 5 || table.shoe.Count() > 104)
        std::abort();
    return 0;
}
