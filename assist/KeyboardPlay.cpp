// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardPlay.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

#include "PlaceNames.h"
#include "board/BoardColours.h"
#include "board/MainUnit.h"
#include "ui/Guarded.h"

namespace zyurven {

namespace {

constexpr int kBand = 2;
constexpr int kClearBefore = 3;  // left and top
constexpr int kClearAfter = 2;   // right and bottom

std::optional<FocusStep> ArrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return FocusStep::Left;
    case Qt::Key_Right:
        return FocusStep::Right;
    case Qt::Key_Up:
        return FocusStep::Up;
    case Qt::Key_Down:
        return FocusStep::Down;
    default:
        break;
    }
    return std::nullopt;
}

bool IsPress(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

void DrawFocusFrame(QPainter& canvas, Place place, const QColor& colour)
{
    const int left = place.left - kClearBefore - kBand;
    const int top = place.top - kClearBefore - kBand;
    const int width = kBand + kClearBefore + kPlaceWidth + kClearAfter + kBand;
    const int height = kBand + kClearBefore + kPlaceHeight + kClearAfter + kBand;
    canvas.fillRect(QRect(left, top, width, kBand), colour);
    canvas.fillRect(QRect(left, top + height - kBand, width, kBand), colour);
    canvas.fillRect(QRect(left, top + kBand, kBand, height - 2 * kBand), colour);
    canvas.fillRect(QRect(left + width - kBand, top + kBand, kBand, height - 2 * kBand), colour);
}

KeyboardPlay::KeyboardPlay(TfrmMain& window) : window_(window)
{
    setObjectName("assistKeyboard");
    for (int i = 0; i < kBoardPlaces; ++i)
        names_[static_cast<std::size_t>(i)] = PlaceName(i);
    // Whatever erases the board (a new table, the window uncovered) draws
    // the frame again after the board.
    paintBoard_ = window.board->onPaint;
    window.board->onPaint = [this](QPainter& canvas) {
        if (paintBoard_)
            paintBoard_(canvas);
        if (focused_ >= 0)
            DrawFocusFrame(canvas, PlaceAt(focused_), QColor(kFocusColour));
    };
    window.board->installEventFilter(this);
    // The blink's frames at another scale may reach the frame's pixels.
    connect(window.Timer1, &QTimer::timeout, this, [this] {
        if (focused_ >= 0)
            PaintFrame(QColor(kFocusColour));
    });
    MakePlacesAccessible(*window.board, *this);
}

KeyboardPlay::~KeyboardPlay()
{
    ForgetPlacesAccessible(*window_.board);
    window_.board->onPaint = paintBoard_;
}

QString KeyboardPlay::PlaceName(int index) const
{
    return QString::fromStdString(
        PlaceDescription(window_.GameTable(), PlacesInBoardOrder()[static_cast<std::size_t>(index)]));
}

void KeyboardPlay::PressPlace(int index)
{
    // A press through assistive technology may come while a message of the
    // game waits for its answer, which no mouse click could reach.
    if (index < 0 || index >= kBoardPlaces || QApplication::activeModalWidget() || !window_.board->isEnabled())
        return;
    const Place place = PlaceAt(index);
    Guarded([&] { window_.FormMouseUp(Qt::LeftButton, place.left + kPlaceWidth / 2, place.top + kPlaceHeight / 2); });
}

void KeyboardPlay::TableChanged()
{
    if (focused_ >= 0)
        PaintFrame(QColor(kFocusColour));
    for (int i = 0; i < kBoardPlaces; ++i) {
        QString name = PlaceName(i);
        QString& known = names_[static_cast<std::size_t>(i)];
        if (name == known)
            continue;
        known = std::move(name);
        AnnouncePlaceName(*window_.board, i);
    }
}

bool KeyboardPlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_.board && event->type() == QEvent::FocusIn && focused_ >= 0)
        AnnouncePlaceFocus(*window_.board, focused_);
    if (watched != window_.board || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (const std::optional<FocusStep> step = ArrowStep(key->key())) {
        Guarded([&] { MoveFocus(*step); });
        return true;
    }
    // Before the first arrow key nothing is framed, and these keys do what
    // they always did: nothing. Held down, they click once, as the mouse does.
    if (IsPress(key->key()) && focused_ >= 0) {
        if (!key->isAutoRepeat())
            PressPlace(focused_);
        return true;
    }
    return false;
}

void KeyboardPlay::MoveFocus(FocusStep step)
{
    if (focused_ < 0) {
        focused_ = 0;  // the first arrow key shows the frame on the stock
    } else {
        PaintFrame(QColor(kTableGreen));
        // A pick frame drawn at another scale may have shared a pixel.
        const PlayState& play = window_.Controller().play();
        if (!play.selection.IsNone())
            window_.DrawPileFrame(play.selection, play.highlightKind);
        focused_ = StepFocus(focused_, step);
    }
    PaintFrame(QColor(kFocusColour));
    AnnouncePlaceFocus(*window_.board, focused_);
}

void KeyboardPlay::PaintFrame(const QColor& colour)
{
    window_.board->Draw([&](QPainter& canvas) { DrawFocusFrame(canvas, PlaceAt(focused_), colour); });
}

}  // namespace zyurven
