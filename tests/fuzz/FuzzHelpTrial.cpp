// Fuzz target: any bytes as a help page, tried as the help window tries it,
// for time as well as for faults. The trial runs in a child process with the
// trial's own limits (as zyurven-helptrial runs it); a page that passes its
// trial is then laid out once more here, as the window then lays it out.
// Run with a time limit per input (-timeout), a page that holds this
// process, and so would hold the window, fails the run: the trial let
// through a page the window cannot show quickly, or the limits failed to
// end the child. A fault in the child that is no end by its limits fails the
// run as well.
//
// The page is "/page.htm" of a help file that also holds the pictures "a"
// (1 x 4096 pixels), "b" (16 x 16) and "big.png" (2048 x 2048) and the style
// sheet "help.css", for pages that name them.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpPageTrial.h"
#include "help/HelpResources.h"
#include "platform/ProcessLimits.h"
#include "support/SolidPng.h"

#include <QGuiApplication>
#include <QHash>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace zyurven;
using zyurven::testing::SolidPng;

namespace {

const QHash<QString, QByteArray>& HelpFiles()
{
    static const QHash<QString, QByteArray> files{
        {QStringLiteral("/a"), SolidPng(1, 4096)},
        {QStringLiteral("/b"), SolidPng(16, 16)},
        {QStringLiteral("/big.png"), SolidPng(2048, 2048)},
        {QStringLiteral("/help.css"),
         "body { font-family: Arimo, sans-serif; font-size: 15px } h1 { font-size: 24px; margin-top: 6px } "
         "table.grid td, table.grid th { border-style: solid; border-width: 1px; padding: 5px } "
         ".note { background-color: #eef5e6 }"},
    };
    return files;
}

// How the child ended.
constexpr int kShown = 10;
constexpr int kRefused = 11;
// How long the child may take on the clock before it is killed: far beyond
// its processor budget, for a loaded machine.
constexpr auto kChildTimeLimit = std::chrono::seconds(12);

bool Try(QByteArrayView page)
{
    help::HelpResources resources([page](const QString& path) -> std::optional<QByteArray> {
        if (path == u"/page.htm")
            return page.toByteArray();
        const auto found = HelpFiles().constFind(path);
        return found == HelpFiles().cend() ? std::nullopt : std::optional<QByteArray>(*found);
    });
    QFont largest;
    largest.setPointSizeF(largest.pointSizeF() + 8);
    const std::array views{help::TrialView{740, QFont()}, help::TrialView{240, largest}};
    return help::TryPage(resources, help::UrlFor(QStringLiteral("/page.htm")), views);
}

// The trial as zyurven-helptrial makes it, in a child; true when the page
// passed it.
bool TrialInChild(QByteArrayView page)
{
    const pid_t child = fork();
    if (child < 0)
        std::abort();
    if (child == 0) {
        LimitProcessorTime(help::kTrialProcessorBudget);
        // An allocation the memory limit refuses ends the trial with SIGABRT,
        // which the fuzzer's own handler would report as a fault. (Under
        // AddressSanitizer there is no such limit, and SIGABRT is a fault.)
        if (LimitAddressSpace(help::kTrialMemoryBudget))
            std::signal(SIGABRT, SIG_DFL);
        _exit(Try(page) ? kShown : kRefused);
    }
    const auto deadline = std::chrono::steady_clock::now() + kChildTimeLimit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (WIFEXITED(status) && (WEXITSTATUS(status) == kShown || WEXITSTATUS(status) == kRefused))
        return WEXITSTATUS(status) == kShown;
    // Ended by its processor budget, or by an allocation its memory limit
    // refused; anything else (the fuzzer's or a sanitizer's report of a
    // fault, which end the child with other codes) is a fault of the trial.
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGPROF || WTERMSIG(status) == SIGABRT))
        return false;
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_helptrial";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
    HelpFiles();

    const QByteArrayView page(reinterpret_cast<const char*>(data), qsizetype(size));
    if (TrialInChild(page))
        Try(page);  // as the window would; the time limit watches it
    return 0;
}
