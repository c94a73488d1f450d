// The help window: an independent top-level window that shows the topics of
// one help file, with Back, Forward and Home buttons.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include "ui/WindowAppearance.h"

#include <memory>

class QAction;
class QScreen;

namespace zyurven {

class ChmArchive;
class HelpBrowser;

class HelpWindow : public QMainWindow, public LookFollower {
    Q_OBJECT

public:
    // The window has no owner: it lives on its own until the user closes it
    // (Esc, or its close box; it then deletes itself) or the help viewer
    // shuts down. It does not keep the program running when the game window
    // closes. It opens whole inside the free area of the screen of the active
    // window.
    HelpWindow();
    ~HelpWindow() override;

    // Shows a topic of `archive` ("/rules.htm"); the caption is the help
    // file's title, or the topic's title when the file has none.
    void ShowTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath);

    HelpBrowser* Browser() const { return browser_; }

    // Sizes the window to fit the free area of `screen` with its frame
    // (at most 780 x 700) and centres it there.
    void PlaceOnScreen(const QScreen* screen);

    // While the game is disguised the window wears the disguise's icon and
    // window class and the neutral caption "Справка" (the help file's title
    // names the game); in the normal look it has its own back.
    void FollowLook(const Look& look, const QIcon& icon) override;

private:
    void UpdateCaption();

    HelpBrowser* browser_;
    QAction* home_;
    bool disguised_ = false;
};

}  // namespace zyurven
