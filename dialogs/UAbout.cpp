// SPDX-License-Identifier: GPL-3.0-or-later
#include "UAbout.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "FileVersionReader.h"
#include "MakerInfo.h"
#include "core/Texts.h"
#include "platform/DesktopOpener.h"
#include "ui/AppIcons.h"
#include "ui/DialogKit.h"

namespace zyurven {

namespace {

// The dialog's own texts are stored as UTF-8 and always converted with fromUtf8.
constexpr const char* kCaption = "О программе...";
constexpr const char* kVersionPrefix = "Версия: ";
constexpr const char* kAuthor = "Автор:";
constexpr const char* kHomePage = "Сайт:";
constexpr const char* kEmail = "E-mail:";

constexpr const char* kWebScheme = "http://";
// The mail link puts the address, the title and the version between these three pieces, in that
// order.
constexpr const char* kMailPieces[] = {"mailto:", "?x-priority=normal&subject=", "&body=Версия пасьянса: "};

// Texts that are 8-bit in the system's code page (version, targets).
QString Local(const std::string& text)
{
    return QString::fromLocal8Bit(text);
}

}  // namespace

// An empty opener falls back to OpenWithDesktop; an empty executablePath means the default
// FileVersionReader supplies the version.
TfrmAbout::TfrmAbout(QWidget* parent, LinkOpener opener, std::string executablePath)
    : FixedDialog(parent, QSize(261, 169)),
      opener_(opener ? std::move(opener) : LinkOpener(OpenWithDesktop)),
      executablePath_(std::move(executablePath))
{
    setObjectName(QStringLiteral("frmAbout"));
    setAttribute(Qt::WA_DeleteOnClose);  // the close action frees the dialog

    gbxAbout = new QGroupBox(this);
    gbxAbout->setObjectName(QStringLiteral("gbxAbout"));
    gbxAbout->setGeometry(8, 4, 245, 125);

    imgIcon = FixedLabel(gbxAbout, "imgIcon", QRect(12, 7, 32, 32));
    // The product icon: the same pictures as the main window's.
    imgIcon->setPixmap(MainIcon().pixmap(32, 32));

    lblProgName = FixedLabel(gbxAbout, "lblProgName", QRect(50, 7, 192, 30));
    lblProgName->setFont(HeadingFont());
    // Only WindowText changes, so the title keeps the rest of the label's palette.
    QPalette titlePalette = lblProgName->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));  // navy
    lblProgName->setPalette(titlePalette);

    lblVersion = FixedLabel(gbxAbout, "lblVersion", QRect(50, 26, 192, 21));
    lblAuthor = FixedLabel(gbxAbout, "lblAuthor", QRect(50, 62, 44, 13));
    lblAuthorName = FixedLabel(gbxAbout, "lblAuthorName", QRect(96, 62, 119, 13));
    lblHomePage = FixedLabel(gbxAbout, "lblHomePage", QRect(50, 78, 44, 13));
    lblURL = FixedLabel(gbxAbout, "lblURL", QRect(96, 78, 119, 13));
    lblEmail = FixedLabel(gbxAbout, "lblEmail", QRect(50, 94, 44, 15));
    lblAuthorEmail = FixedLabel(gbxAbout, "lblAuthorEmail", QRect(96, 94, 119, 15));
    // Both link labels start blue with a hand cursor. The dialog filters their events to give them
    // hover colours and clicks, since QLabel has no clicked signal of its own.
    for (QLabel* link : {lblURL, lblAuthorEmail}) {
        link->setCursor(Qt::PointingHandCursor);
        SetLinkColour(link, Qt::blue);
        link->installEventFilter(this);
    }

    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(72, 135, 113, 25);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &TfrmAbout::btnOKClick);

    // The texts, in the order the box has always set them.
    setWindowTitle(QString::fromUtf8(kCaption));
    lblProgName->setText(QString::fromUtf8(texts::kAppTitle));
    // The version line shows the form ShortVersion gives; the mail link carries the full string.
    lblVersion->setText(QString::fromUtf8(kVersionPrefix) + Local(ShortVersion(Version(), 2)));
    lblAuthor->setText(QString::fromUtf8(kAuthor));
    lblAuthorName->setText(QString::fromUtf8(maker::kAuthorName));
    lblHomePage->setText(QString::fromUtf8(kHomePage));
    lblURL->setText(QString::fromUtf8(maker::kWebAddress));
    lblEmail->setText(QString::fromUtf8(kEmail));
    lblAuthorEmail->setText(QString::fromUtf8(maker::kEmail));
    btnOK->setText(QString::fromUtf8(texts::kOkButton));
}

// Nothing is cached: the version line and each mail click read the file again.
std::string TfrmAbout::Version() const
{
    return executablePath_.empty() ? FileVersionReader().Version() : FileVersionReader(executablePath_).Version();
}

// Static because it uses only constants: the http scheme in front of the maker's web address.
QString TfrmAbout::WebTarget()
{
    // The maker's address itself, not whatever the label shows.
    return QString::fromUtf8(kWebScheme) + QString::fromUtf8(maker::kWebAddress);
}

// The result is mailto:, the address, "?x-priority=normal&subject=", the title, "&body=Версия
// пасьянса: " and the full version, the version converted from the local 8-bit code page.
QString TfrmAbout::MailTarget() const
{
    // Plain characters throughout: nothing is percent-encoded.
    return QString::fromUtf8(kMailPieces[0]) + QString::fromUtf8(maker::kEmail) + QString::fromUtf8(kMailPieces[1]) +
        QString::fromUtf8(texts::kAppTitle) + QString::fromUtf8(kMailPieces[2]) + Local(Version());
}

void TfrmAbout::lblURLClick()
{
    opener_(WebTarget());
}

void TfrmAbout::lblAuthorEmailClick()
{
    // The version is read again, in full.
    opener_(MailTarget());
}

// Shared by both link labels: the sender is whichever label the pointer entered.
void TfrmAbout::lblURLMouseEnter(QLabel* sender)
{
    SetLinkColour(sender, Qt::red);
}

void TfrmAbout::lblURLMouseLeave(QLabel* sender)
{
    SetLinkColour(sender, Qt::blue);
}

void TfrmAbout::btnOKClick()
{
    accept();
}

// Changes only WindowText on a copy of the label's palette, then sets the copy back.
void TfrmAbout::SetLinkColour(QLabel* label, Qt::GlobalColor colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Only lblURL and lblAuthorEmail are handled here. A watched object that is not a label casts to
// null, and every other object goes straight to the base filter.
bool TfrmAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto* const label = qobject_cast<QLabel*>(watched);
    if (label != lblURL && label != lblAuthorEmail)
        return FixedDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        lblURLMouseEnter(label);
        break;
    case QEvent::Leave:
        lblURLMouseLeave(label);
        break;
    case QEvent::MouseButtonRelease: {
        // A click: the left button let go over the label it went down on.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is in the label's own coordinates, so a press that is dragged off the label
        // and released elsewhere opens nothing.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint())) {
            if (label == lblURL)
                lblURLClick();
            else
                lblAuthorEmailClick();
            // Returning true consumes only this release; enter and leave events still go on to the
            // base filter after the colour change.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return FixedDialog::eventFilter(watched, event);
}

}  // namespace zyurven
