// SPDX-License-Identifier: GPL-3.0-or-later
//
// The trial of a help page in a process of its own: the request the window
// writes, the limits the process puts on itself, and the window's side,
// which takes anything but a plain "shown" as a refusal.

#include "ChmBuilder.h"
#include "HostilePages.h"

#include "help/HelpTrialProcess.h"
#include "help/HelpTrialRequest.h"
#include "platform/ProcessLimits.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace zyurven {
namespace {

using namespace std::chrono_literals;
using namespace zyurven::testing;

// Builds a trial for a page kept at /page.htm in a help file that also holds every file of
// HostileFiles(); the two views are 740 and 240 pixels wide with no font named, so callers vary
// only the page.
help::TrialRequest Request(const QByteArray& page)
{
    QList<std::pair<QByteArray, QByteArray>> files = HostileFiles();
    files.append({"/page.htm", page});
    return {QStringLiteral("/page.htm"), {{740, QString()}, {240, QString()}}, BuildChmFiles(files)};
}

TEST(HelpTrialRequest, ReadsWhatWasWrittenAndNothingElse)
{
    const help::TrialRequest request{QStringLiteral("/страница.htm"),
                                     {{780, QStringLiteral("Sans Serif,9,-1,5,400,0,0,0,0,0")}, {240, QString()}},
                                     QByteArray("ITSF and the rest")};
    // The round trip comes first: page, view count, first width and font, and the help file bytes
    // must all come back unchanged from WriteTrialRequest through ReadTrialRequest.
    const QByteArray bytes = help::WriteTrialRequest(request);
    const std::optional<help::TrialRequest> read = help::ReadTrialRequest(bytes);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->page, request.page);
    ASSERT_EQ(read->views.size(), 2);
    EXPECT_EQ(read->views[0].width, 780);
    EXPECT_EQ(read->views[0].font, request.views[0].font);
    EXPECT_EQ(read->helpFile, request.helpFile);

    // Each refused case copies the valid request, changes one field and writes it anew, so those
    // bytes carry exactly the one fault named beside them.
    const auto with = [&](auto change) {
        help::TrialRequest changed = request;
        change(changed);
        return help::WriteTrialRequest(changed);
    };
    // An empty buffer, one byte short, one trailing byte and different first four bytes are all
    // refused, so the reader checks a leading word and wants the length to match exactly rather
    // than ignoring what is left over.
    const struct {
        const char* what;
        QByteArray bytes;
    } refused[] = {
        {"nothing", QByteArray()},
        {"cut short", bytes.chopped(1)},
        {"a byte more", bytes + 'x'},
        {"another first word", QByteArray("ZHTX") + bytes.mid(4)},
        {"no view", with([](help::TrialRequest& r) { r.views.clear(); })},
        {"five views", with([](help::TrialRequest& r) {
             // Two views are read and five are not, so the highest count the reader takes lies
             // between two and four; no view at all is refused as well.
             r.views.resize(5, {100, QString()});
         })},
        {"a view no pixel wide", with([](help::TrialRequest& r) { r.views[0].width = 0; })},
        {"a view too wide", with([](help::TrialRequest& r) { r.views[0].width = 1 << 20; })},
        {"a relative page", with([](help::TrialRequest& r) { r.page = QStringLiteral("page.htm"); })},
        {"larger than the largest help file",
         with([](help::TrialRequest& r) { r.helpFile = QByteArray(help::TrialRequest::kMaxBytes, 'x'); })},
    };
    // SCOPED_TRACE puts the case's name into any failure reported inside the loop.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(help::ReadTrialRequest(c.bytes).has_value());
    }
}

// The forked child sets a 100 ms processor budget and spins; the volatile counter keeps the loop
// from being optimised away, so only the limit can end the child, and it must die of SIGPROF
// rather than exit.
TEST(HelpTrialLimits, EndAProcessThatGoesOnTooLong)
{
    const pid_t child = fork();
    if (child == 0) {
        LimitProcessorTime(100ms);
        volatile unsigned long spins = 0;
        for (;;)
            spins = spins + 1u;
    }
    int status = 0;
    // If the limit never fires, this wait blocks and the test hangs instead of failing.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGPROF);
}

// Allocates `bytes` in a child that may map 64 MB more: 0 when they were
// granted, 1 when refused, 2 when no limit could be set.
int AllocateWithinBudget(std::size_t bytes)
{
    const pid_t child = fork();
    if (child == 0) {
        if (!LimitAddressSpace(std::uint64_t(64) << 20))
            _exit(2);
        // The volatile pointer keeps the malloc and free pair from being dropped as dead code, so
        // the request really reaches the allocator under the limit.
        void* volatile block = std::malloc(bytes);
        const bool granted = block != nullptr;
        std::free(block);
        _exit(granted ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal yields -1, which matches none of the three results above.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HelpTrialLimits, RefuseMemoryBeyondTheBudget)
{
    // 256 << 20 is 268435456 bytes, four times the budget, so it must be refused; 16 << 20, a
    // quarter of the budget, must be granted.
    const int large = AllocateWithinBudget(std::size_t(256) << 20);
    if (large == 2)
        GTEST_SKIP() << "no limit on the address space in this build (AddressSanitizer)";
    EXPECT_EQ(large, 1);
    EXPECT_EQ(AllocateWithinBudget(std::size_t(16) << 20), 0);
}

class HelpTrialProcessTest : public ::testing::Test {
protected:
    // The answer for `request` from `program`; nothing when none came in 60 s.
    static std::optional<bool> Answer(const QString& program, const help::TrialRequest& request,
                                      std::chrono::milliseconds timeLimit = HelpTrialProcess::kTimeLimit)
    {
        HelpTrialProcess process;
        process.SetProgram(program);
        process.SetTimeLimit(timeLimit);
        QSignalSpy finished(&process, &HelpTrialProcess::Finished);
        process.Start(request);
        // Finished may already have been emitted inside Start, as for a program that cannot start;
        // wait() only watches for a new emission, so the spy is checked first.
        if (finished.isEmpty() && !finished.wait(60000))
            return std::nullopt;
        // Exactly one Finished, naming the requested page, with the verdict as its second
        // argument; by then the process must have stopped.
        EXPECT_EQ(finished.size(), 1);
        EXPECT_EQ(finished.front().at(0).toString(), request.page);
        EXPECT_FALSE(process.IsRunning());
        return finished.front().at(1).toBool();
    }
};

TEST_F(HelpTrialProcessTest, ShowsAPlainPage)
{
    EXPECT_EQ(Answer(QStringLiteral(ZYURVEN_HELP_TRIAL), Request("<h1>Правила</h1><p>Текст <img src=b></p>")), true);
    // Not in the help file, or refused by the check of the page.
    help::TrialRequest missing = Request("<p>x</p>");
    // The page path is changed after the file is built, so /missing.htm names nothing in it.
    missing.page = QStringLiteral("/missing.htm");
    EXPECT_EQ(Answer(QStringLiteral(ZYURVEN_HELP_TRIAL), missing), false);
    EXPECT_EQ(Answer(QStringLiteral(ZYURVEN_HELP_TRIAL), Request(QByteArray("<i>").repeated(30000))), false);
}

// Whatever else the program does counts as a refusal: it cannot start, fails,
// answers something else, crashes, floods its output or never ends.
TEST_F(HelpTrialProcessTest, AnythingButAnAnswerIsARefusal)
{
    QTemporaryDir dir;
    const auto script = [&dir](const char* name, const QByteArray& text) {
        QString path = QDir(dir.path()).filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + text + "\n");
        file.close();
        // Owner read, write and execute only; with the #!/bin/sh line the script runs through the
        // shell when started directly.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    };
    // A directory cannot run; /bin/cat echoes the request, so output alone is no answer; "shown 1"
    // followed by a failing exit or a SIGSEGV still counts as a refusal; yes floods the output
    // without end; sleep outlasts the limit.
    const struct {
        const char* what;
        QString program;
    } cases[] = {
        {"no such program", QDir(dir.path()).filePath(QStringLiteral("missing"))},
        {"no program at all", dir.path()},
        {"a failure", QStringLiteral("/bin/false")},
        {"success without an answer", QStringLiteral("/bin/true")},
        {"the request written back", QStringLiteral("/bin/cat")},
        {"an answer and a failure", script("fails", "cat >/dev/null; echo 'shown 1'; exit 1")},
        {"a crash after the answer", script("crashes", "cat >/dev/null; echo 'shown 1'; kill -SEGV $$")},
        {"an endless answer", script("floods", "cat >/dev/null; yes 'shown 1'")},
        {"no end", script("sleeps", "exec sleep 600")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A 2 s time limit keeps the sleeping case short; the 60 s wait inside Answer only bounds
        // a trial that never reports at all.
        EXPECT_EQ(Answer(c.program, Request("<p>x</p>"), 2s), false);
    }
}

// Each page that held the window for seconds to minutes is ended by the
// trial's budget.
TEST_F(HelpTrialProcessTest, PagesThatHoldQtsRichTextAreEndedByTheBudget)
{
    // These run with the default kTimeLimit, not a shortened one.
    for (const HostilePage& page : HostilePages()) {
        SCOPED_TRACE(page.what);
        EXPECT_EQ(Answer(QStringLiteral(ZYURVEN_HELP_TRIAL), Request(page.page)), false);
    }
}

}  // namespace
}  // namespace zyurven
