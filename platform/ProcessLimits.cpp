// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProcessLimits.h"

#include <csignal>
#include <fstream>

#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// Set either by GCC's own macro or by clang's __has_feature; LimitAddressSpace then sets no limit
// at all.
#define ZYURVEN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZYURVEN_ADDRESS_SANITIZER 1
#endif
#endif

namespace zyurven {

bool LimitProcessorTime(std::chrono::milliseconds budget)
{
    // SIGPROF ends a process that neither ignores nor handles it.
    std::signal(SIGPROF, SIG_DFL);
    // The budget split into whole seconds and the microseconds left: 2500 ms gives 2500000 µs, so
    // 2 s and 500000 µs.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(budget).count();
    itimerval timer{};
    timer.it_value.tv_sec = static_cast<time_t>(micros / 1000000);
    timer.it_value.tv_usec = static_cast<suseconds_t>(micros % 1000000);
    // A zero it_value would disarm the timer, so a zero budget still arms it for one microsecond.
    if (timer.it_value.tv_sec == 0 && timer.it_value.tv_usec == 0)
        timer.it_value.tv_usec = 1;
    // it_interval stays zero, so the timer fires once.
    return setitimer(ITIMER_PROF, &timer, nullptr) == 0;
}

bool LimitAddressSpace(std::uint64_t moreBytes)
{
#ifdef ZYURVEN_ADDRESS_SANITIZER
    (void)moreBytes;
    return false;
#else
    // The first number of statm: the pages mapped now.
    std::ifstream statm("/proc/self/statm");
    std::uint64_t pages = 0;
    if (!(statm >> pages))
        return false;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0)
        return false;
    // For 5000 pages of 4096 bytes and moreBytes of 1048576, the limit is 20480000 + 1048576 =
    // 21528576 bytes.
    const std::uint64_t limit = pages * static_cast<std::uint64_t>(pageSize) + moreBytes;
    // The soft and hard limits are equal, so the process cannot raise the limit again without
    // privilege.
    const rlimit space{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    return setrlimit(RLIMIT_AS, &space) == 0;
#endif
}

void EndWithParent()
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
}

}  // namespace zyurven
