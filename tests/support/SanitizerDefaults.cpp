// Built into every program of a build with ZYURVEN_SANITIZE: the defaults
// the sanitizers read at start. They hold wherever the program runs (ctest,
// test discovery at build time, the artwork generator, the game started by
// hand); options in the environment still come first.
//
// LeakSanitizer reports Qt's own allocations that Qt keeps until the process
// ends; lsan-qt.supp names those, and only those. UndefinedBehaviorSanitizer
// prints where a fault happened.
//
// SPDX-License-Identifier: GPL-3.0-or-later

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" ZYURVEN_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
