// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/HelpTrialProcess.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

namespace zyurven {

namespace {

// The answer is one short line.
constexpr qsizetype kMaxAnswer = 64;

}  // namespace

QString HelpTrialProcess::DefaultProgram()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kProgramName));
}

HelpTrialProcess::HelpTrialProcess(QObject* parent) : QObject(parent), program_(DefaultProgram())
{
    // Single-shot: one timeout per Start, and that timeout ends the trial as a refusal.
    timeLimit_.setSingleShot(true);
    timeLimit_.setInterval(kTimeLimit);
    connect(&timeLimit_, &QTimer::timeout, this, [this] { End(false); });
}

HelpTrialProcess::~HelpTrialProcess()
{
    Stop();
}

void HelpTrialProcess::Start(const help::TrialRequest& request)
{
    // Stop disconnects the previous process first, so its answer can never reach Finished under
    // the new page.
    Stop();
    page_ = request.page;
    QProcess* process = new QProcess(this);
    process_ = process;
    // Qt's warnings about the page are of no use to anyone.
    process->setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process->setProcessEnvironment(environment);
    answer_.clear();
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        answer_ += process->readAllStandardOutput();
        // Only the first kMaxAnswer bytes are kept, however much the process writes.
        answer_.truncate(kMaxAnswer);
    });
    connect(process, &QProcess::finished, this, [this, process](int exitCode, QProcess::ExitStatus status) {
        answer_ += process->readAllStandardOutput();
        // Shown only when the process exited normally with code 0 and its line begins with "shown"
        // and a blank; a crash, a kill by its own limits or any other line is a refusal.
        End(status == QProcess::NormalExit && exitCode == 0 && answer_.startsWith(QByteArray(help::kTrialShown) + ' '));
    });
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Only a failed start ends the trial here; when the start fails, this runs inside
        // process->start below.
        if (error == QProcess::FailedToStart)
            End(false);
    });
    timeLimit_.start();
    process->start(program_, {});
    if (process_ != process)
        return;  // it could not start, and the refusal is out
    process->write(help::WriteTrialRequest(request));
    process->closeWriteChannel();
}

void HelpTrialProcess::Stop()
{
    timeLimit_.stop();
    QProcess* process = std::exchange(process_, nullptr);
    if (process == nullptr)
        return;
    // Disconnected before the kill, so the finished signal that the kill brings does not call End
    // again.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished();
    }
    // Not deleted here: this may run inside one of its own signals.
    process->deleteLater();
}

void HelpTrialProcess::End(bool shown)
{
    // Stop comes before the signal, so a receiver may call Start at once without its new process
    // being stopped.
    Stop();
    emit Finished(page_, shown);
}

}  // namespace zyurven
