// Runs a command or an event handler so that an error escaping it ends up in
// the standard error box and the program goes on. The command stops at the
// point of the error; what it changed so far stays changed.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <utility>

#include "Prompts.h"

namespace zyurven {

template <class Handler>
void Guarded(Handler&& handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception& error) {
        AppPrompts().ShowError(error.what());
    } catch (...) {
        AppPrompts().ShowError({});
    }
}

}  // namespace zyurven
