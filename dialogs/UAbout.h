// The About box: product icon, title, version, author and two links.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "ui/DialogKit.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace zyurven {

// Hands a link target (a web address or a mailto: link) to the desktop. The
// result is never looked at.
using LinkOpener = std::function<void(const QString& target)>;

// Built anew by each About command, shown modally; it deletes itself once it
// has closed.
class TfrmAbout : public FixedDialog {
    Q_OBJECT

public:
    // `opener` replaces the desktop's (OpenWithDesktop; tests give their
    // own); `executablePath` names the file
    // whose version is shown instead of the running executable (tests).
    explicit TfrmAbout(QWidget* parent = nullptr, LinkOpener opener = {}, std::string executablePath = {});

    QGroupBox* gbxAbout = nullptr;
    QLabel* imgIcon = nullptr;
    QLabel* lblProgName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblAuthor = nullptr;
    QLabel* lblAuthorName = nullptr;
    QLabel* lblHomePage = nullptr;
    QLabel* lblURL = nullptr;  // web link
    QLabel* lblEmail = nullptr;
    QLabel* lblAuthorEmail = nullptr;  // mail link
    QPushButton* btnOK = nullptr;

    // Opens the maker's web site.
    void lblURLClick();
    // Starts an e-mail to the maker with the title as subject and the full
    // version in the body.
    void lblAuthorEmailClick();
    // Both link labels: the one under the pointer is red, otherwise blue.
    void lblURLMouseEnter(QLabel* sender);
    void lblURLMouseLeave(QLabel* sender);
    void btnOKClick();

    // The link targets, exactly as they are handed to the desktop.
    static QString WebTarget();
    QString MailTarget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string Version() const;
    void SetLinkColour(QLabel* label, Qt::GlobalColor colour);

    LinkOpener opener_;
    std::string executablePath_;
};

}  // namespace zyurven
