// zyurven-helptrial: the trial of one help page in a process of its own
// (help/HelpPageTrial.h). The help window starts it beside the game, writes
// a request (help/HelpTrialRequest.h) to its standard input and reads the
// answer from its standard output. Once the request is read, the process
// limits its own processor time and memory and is ended by the system when
// the page needs more; it also ends with the game.
//
// Exit code 0 with "shown", 1 with "refused", 2 for a request it cannot read.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/ChmArchive.h"
#include "help/ChmLibrary.h"
#include "help/HelpPageTrial.h"
#include "help/HelpResources.h"
#include "help/HelpTrialRequest.h"
#include "platform/ProcessLimits.h"

#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <ctime>
#include <vector>

using namespace zyurven;

namespace {

// The request on standard input, up to its end.
std::optional<help::TrialRequest> ReadRequest()
{
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes;
    for (;;) {
        const QByteArray chunk = input.read(qint64(1) << 16);
        if (chunk.isEmpty())
            break;
        bytes += chunk;
        if (bytes.size() > help::TrialRequest::kMaxBytes)
            return std::nullopt;
    }
    return help::ReadTrialRequest(bytes);
}

int Answer(bool shown, std::clock_t started)
{
    const long milliseconds = long((std::clock() - started) * 1000 / CLOCKS_PER_SEC);
    std::printf("%s %ld\n", shown ? help::kTrialShown : help::kTrialRefused, milliseconds);
    std::fflush(stdout);
    return shown ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    EndWithParent();
    // No window is ever shown: the page is laid out off the screen, with the
    // fonts the game has.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const std::optional<help::TrialRequest> request = ReadRequest();
    if (!request)
        return 2;

    const std::clock_t started = std::clock();
    LimitProcessorTime(help::kTrialProcessorBudget);
    LimitAddressSpace(help::kTrialMemoryBudget);

    std::shared_ptr<const ChmArchive> archive = ChmArchive::FromBytes(ChmLibrary::Load(kChmLibraryName),
                                                                      request->helpFile);
    if (!archive)
        return Answer(false, started);
    help::HelpResources resources([archive](const QString& path) { return archive->Read(path); });
    std::vector<help::TrialView> views;
    for (const help::TrialRequest::View& view : request->views) {
        QFont font;
        if (!view.font.isEmpty() && !font.fromString(view.font))
            return 2;
        views.push_back({view.width, font});
    }
    return Answer(help::TryPage(resources, help::UrlFor(request->page), views), started);
}
