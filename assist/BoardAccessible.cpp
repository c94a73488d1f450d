// SPDX-License-Identifier: GPL-3.0-or-later
#include "BoardAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <array>
#include <unordered_map>

#include "PlaceOrder.h"

namespace zyurven {

namespace {

// The boards that list their places, and who tells of them.
std::unordered_map<const QObject*, BoardPlaces*>& Registry()
{
    // A function-local static map from each board widget to the object that names its places.
    // MakePlacesAccessible adds the entry and ForgetPlacesAccessible removes it, and every
    // function here treats a board with no entry as one that does not list its places.
    static std::unordered_map<const QObject*, BoardPlaces*> boards;
    return boards;
}

// Answers null for a board that was never registered or has been forgotten. Callers use this to
// decide validity, empty answers and whether the factory builds a BoardAccessible.
BoardPlaces* PlacesOf(const QObject* board)
{
    const auto found = Registry().find(board);
    return found == Registry().end() ? nullptr : found->second;
}

// One place: a button that a click presses.
class PlaceAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // A place has no QObject of its own. It knows its place only as an index into
    // PlacesInBoardOrder, and it reaches the board through a guarded pointer.
    PlaceAccessible(QWidget* board, int index) : board_(board), index_(index) {}

    // Turns invalid as soon as the board widget is destroyed (the QPointer clears) or the board is
    // forgotten.
    bool isValid() const override { return board_ && PlacesOf(board_) != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        // The parent is the board's accessible object, which the factory makes a BoardAccessible
        // while the board is registered.
        return board_ ? QAccessible::queryAccessibleInterface(board_) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override
    {
        // Only the Name text is given, and it is asked afresh from BoardPlaces on each query, so
        // it follows the table without any copy kept here.
        BoardPlaces* places = board_ ? PlacesOf(board_) : nullptr;
        if (kind != QAccessible::Name || !places)
            return {};
        return places->PlaceName(index_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!board_)
            return {};
        const Place place = PlaceAt(index_);
        // The picture's top-left corner is mapped from board coordinates to screen coordinates;
        // the size is the fixed picture size.
        return {board_->mapToGlobal(QPoint(place.left, place.top)), QSize(kPlaceWidth, kPlaceHeight)};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.focusable = true;
        const BoardPlaces* places = board_ ? PlacesOf(board_) : nullptr;
        // A place reads as focused only when it is the framed index and the board widget itself
        // holds the keyboard focus.
        state.focused = places && places->FocusedPlace() == index_ && board_->hasFocus();
        state.invisible = !board_ || !board_->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        // A press goes to BoardPlaces; an unknown action name, a destroyed board or a forgotten
        // board does nothing.
        if (BoardPlaces* places = board_ ? PlacesOf(board_) : nullptr; places && name == pressAction())
            places->PressPlace(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // A QPointer, so a place interface that outlives the board answers empty or null instead of
    // reaching a destroyed widget.
    QPointer<QWidget> board_;
    int index_;
};

// The board: the places first, then its own child widgets (the storage
// label, the counters).
class BoardAccessible final : public QAccessibleWidget {
public:
    explicit BoardAccessible(QWidget* board) : QAccessibleWidget(board) {}
    // Deletes the place interfaces this object registered. An id of 0 marks a place whose
    // interface was never asked for.
    ~BoardAccessible() override
    {
        for (const QAccessible::Id id : ids_)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
    }
    BoardAccessible(const BoardAccessible&) = delete;
    BoardAccessible& operator=(const BoardAccessible&) = delete;

    // Indices 0 to kBoardPlaces-1 are the places in board order, and the widget's own children
    // follow, shifted by kBoardPlaces. So child kBoardPlaces is the widget's first own child.
    int childCount() const override { return kBoardPlaces + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index >= kBoardPlaces)
            return QAccessibleWidget::child(index - kBoardPlaces);
        // ids_ is mutable so that this const method can make and register a place's interface on
        // first request. Later requests reuse the same id.
        QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new PlaceAccessible(widget(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only place interfaces already made are searched; the child passed in can only be one of
        // those. Own children are then shifted by kBoardPlaces, and a negative "not found" passes
        // through unchanged.
        for (int i = 0; i < kBoardPlaces; ++i)
            if (ids_[static_cast<std::size_t>(i)] != 0 &&
                QAccessible::accessibleInterface(ids_[static_cast<std::size_t>(i)]) == child)
                return i;
        const int own = QAccessibleWidget::indexOfChild(child);
        return own < 0 ? own : own + kBoardPlaces;
    }
    QAccessibleInterface* focusChild() const override
    {
        const BoardPlaces* places = PlacesOf(widget());
        // There is no focus child while the board is unregistered, while the board lacks keyboard
        // focus, or before the first arrow key (FocusedPlace is -1).
        if (!places || !widget()->hasFocus() || places->FocusedPlace() < 0)
            return nullptr;
        return child(places->FocusedPlace());
    }

private:
    // The places' interfaces, made when first asked for.
    mutable std::array<QAccessible::Id, kBoardPlaces> ids_{};
};

QAccessibleInterface* BoardFactory(const QString&, QObject* object)
{
    // Answers only for registered widgets, so every other widget falls through to Qt's other
    // factories.
    if (!object || !object->isWidgetType() || !PlacesOf(object))
        return nullptr;
    return new BoardAccessible(static_cast<QWidget*>(object));
}

void Announce(QWidget& board, int index, QAccessible::Event type)
{
    // Skips the work when no assistive technology is listening, so no interfaces are built that
    // nobody reads.
    if (!QAccessible::isActive() || !PlacesOf(&board))
        return;
    QAccessibleInterface* boardInterface = QAccessible::queryAccessibleInterface(&board);
    // child() makes the place's interface on demand, and a negative index gives null, which ends
    // the announcement.
    QAccessibleInterface* place = boardInterface ? boardInterface->child(index) : nullptr;
    if (!place)
        return;
    QAccessibleEvent event(place, type);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

void MakePlacesAccessible(QWidget& board, BoardPlaces& places)
{
    // The static's initializer runs once, so the factory is installed a single time however many
    // boards are registered.
    static const bool installed = [] {
        QAccessible::installFactory(&BoardFactory);
        return true;
    }();
    (void)installed;
    // Registering the same board again replaces its earlier BoardPlaces.
    Registry()[&board] = &places;
    // An object made for the board before it listed its places goes: the
    // next question makes the board's own.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&board);
        made && dynamic_cast<BoardAccessible*>(made) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void ForgetPlacesAccessible(QWidget& board)
{
    // After this, the board's place interfaces report invalid, focusChild answers null, and the
    // factory no longer builds a BoardAccessible for the board.
    Registry().erase(&board);
}

void AnnouncePlaceFocus(QWidget& board, int index)
{
    Announce(board, index, QAccessible::Focus);
}

void AnnouncePlaceName(QWidget& board, int index)
{
    Announce(board, index, QAccessible::NameChanged);
}

}  // namespace zyurven
