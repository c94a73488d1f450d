// The yardstick of the start-up benchmark: the least a Qt Widgets program of
// the game's shape does before its first paint. A main window with a menu
// bar and a table-green central area of the board's size, centred on the
// desktop as the game opens.
//
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include "board/PileLayout.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Минимальное окно"));

    QMenu* game = window.menuBar()->addMenu(QStringLiteral("&Игра"));
    game->addAction(QStringLiteral("&Новая игра"));
    game->addSeparator();
    game->addAction(QStringLiteral("&Выход"));
    window.menuBar()->addAction(QStringLiteral("&Отмена"));
    window.menuBar()->addAction(QStringLiteral("&Настройки"));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Помощь"));
    help->addAction(QStringLiteral("&Правила"));

    auto* table = new QWidget;
    QPalette green = table->palette();
    green.setColor(QPalette::Window, QColor(0x00, 0x80, 0x00));
    table->setPalette(green);
    table->setAutoFillBackground(true);
    window.setCentralWidget(table);

    window.resize(zyurven::kBoardWidth, zyurven::kBoardHeight + window.menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - QPoint(window.width() / 2, window.height() / 2));
    window.show();
    return QApplication::exec();
}
