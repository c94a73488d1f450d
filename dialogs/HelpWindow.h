// The help window: an independent top-level window that shows the topics of
// one help file, with Back, Forward and Home buttons.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

#include <memory>

class QAction;

namespace zyurven {

class ChmArchive;
class HelpBrowser;

class HelpWindow : public QMainWindow {
    Q_OBJECT

public:
    // The window has no owner: it lives on its own until the user closes it
    // (it then deletes itself) or the help viewer shuts down. It does not
    // keep the program running when the game window closes.
    HelpWindow();
    ~HelpWindow() override;

    // Shows a topic of `archive` ("/rules.htm"); the caption is the help
    // file's title, or the topic's title when the file has none.
    void ShowTopic(std::shared_ptr<ChmArchive> archive, const QString& archivePath);

    HelpBrowser* Browser() const { return browser_; }

private:
    void UpdateCaption();

    HelpBrowser* browser_;
    QAction* home_;
};

}  // namespace zyurven
