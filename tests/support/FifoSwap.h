// A regular file and a FIFO that change places again and again, from a thread
// of their own, while a test reads the file: what a reader meets that looks at
// a file before it opens it (the look sees the file, the open the FIFO). The
// FIFO's opens are counted (inotify), and a reader caught waiting in an open
// of it is let go, so that a test fails rather than hangs.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace zyurven::testing {

class FifoSwap {
public:
    // `path` holds a regular file; the FIFO is made beside it.
    explicit FifoSwap(std::string path)
        : path_(std::move(path)), fifo_(path_ + ".fifo"), anchor_(path_ + ".fifo-anchor")
    {
        ::unlink(fifo_.c_str());
        ::unlink(anchor_.c_str());
        ready_ = ::mkfifo(fifo_.c_str(), 0666) == 0 && ::link(fifo_.c_str(), anchor_.c_str()) == 0;
        notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        ready_ = ready_ && notify_ >= 0 && ::inotify_add_watch(notify_, anchor_.c_str(), IN_OPEN) >= 0;
    }
    ~FifoSwap()
    {
        Stop();
        if (notify_ >= 0)
            ::close(notify_);
        // Whichever name holds the FIFO now, the regular file ends at `path`.
        struct stat info {};
        if (::lstat(path_.c_str(), &info) == 0 && S_ISFIFO(info.st_mode))
            ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, fifo_.c_str(), RENAME_EXCHANGE);
        ::unlink(fifo_.c_str());
        ::unlink(anchor_.c_str());
    }
    FifoSwap(const FifoSwap&) = delete;
    FifoSwap& operator=(const FifoSwap&) = delete;

    // Whether the FIFO and the watch on it could be made.
    bool ready() const { return ready_; }

    // Starts swapping. The reader counts up `progress` after each read; when
    // it stands still for five seconds, the reader is taken for caught in an
    // open of the FIFO and let go.
    void Start(const std::atomic<int>& progress)
    {
        thread_ = std::thread([this, &progress] { Run(progress); });
    }

    void Stop()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    int swaps() const { return swaps_; }
    bool caughtWaiting() const { return caughtWaiting_; }

    // The opens of the FIFO since it was made.
    int FifoOpens()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(notify_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                opens_ += (event->mask & IN_OPEN) != 0 ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        return opens_;
    }

private:
    void Run(const std::atomic<int>& progress)
    {
        using Clock = std::chrono::steady_clock;
        int seen = progress.load();
        Clock::time_point since = Clock::now();
        for (unsigned round = 1; !stop_; ++round) {
            if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, fifo_.c_str(), RENAME_EXCHANGE) == 0)
                ++swaps_;
            if (round % 256 != 0)
                continue;
            if (progress.load() != seen) {
                seen = progress.load();
                since = Clock::now();
            } else if (Clock::now() - since > std::chrono::seconds(5)) {
                // A writer's open without blocking succeeds only when a reader waits.
                const int fd = ::open(anchor_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    caughtWaiting_ = true;
                    ::close(fd);
                }
                since = Clock::now();
            }
        }
    }

    std::string path_, fifo_, anchor_;
    bool ready_ = false;
    int notify_ = -1;
    int opens_ = 0;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<int> swaps_{0};
    std::atomic<bool> caughtWaiting_{false};
};

}  // namespace zyurven::testing
