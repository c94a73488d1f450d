// The help window's side of the trial of a page: starts zyurven-helptrial
// (help/HelpTrialMain.cpp), hands it the request and tells when the page may
// be shown. The window waits for nothing meanwhile: the answer comes through
// the event loop. A trial that crashes, cannot start, is ended by its own
// limits or takes longer than kTimeLimit counts as a refusal.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "help/HelpTrialRequest.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>

namespace zyurven {

class HelpTrialProcess : public QObject {
    Q_OBJECT

public:
    // The program's name; it lies beside the game's executable.
    static constexpr const char* kProgramName = "zyurven-helptrial";
    // How long a trial may take on the clock: far beyond its processor
    // budget, for a machine that is busy with other work.
    static constexpr std::chrono::seconds kTimeLimit{20};

    // The trial program in the folder of the running executable.
    static QString DefaultProgram();

    explicit HelpTrialProcess(QObject* parent = nullptr);
    // Stops a trial still running.
    ~HelpTrialProcess() override;

    void SetProgram(const QString& program) { program_ = program; }
    const QString& Program() const { return program_; }
    // kTimeLimit unless set.
    void SetTimeLimit(std::chrono::milliseconds limit) { timeLimit_.setInterval(limit); }

    // Starts the trial of `request`; a trial still running is stopped first
    // and never answers.
    void Start(const help::TrialRequest& request);
    void Stop();
    bool IsRunning() const { return process_ != nullptr; }
    // The page of the trial running or last run.
    const QString& Page() const { return page_; }

signals:
    // The page of the request may be shown (true), or not.
    void Finished(const QString& page, bool shown);

private:
    void End(bool shown);

    QString program_;
    QProcess* process_ = nullptr;  // a child of this object
    QString page_;
    // The beginning of what the process wrote; the rest is thrown away.
    QByteArray answer_;
    QTimer timeLimit_;
};

}  // namespace zyurven
