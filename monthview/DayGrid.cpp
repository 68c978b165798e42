#include "monthview/DayGrid.h"

#include "ui/Runtime.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <map>
#include <tuple>

namespace zelvo::monthview {

namespace {

constexpr int kEventMarkColour = 0xC06000; // 0xBBGGRR: a mid blue

// The table's children: the seven column headers, then the 42 days.
constexpr int kHeaderChildren = DayGrid::kColumns;

class DayGridAccessible;

// What a header and a day have in common: a leaf of the grid's table, gone
// with the grid.
class GridLeaf : public QAccessibleInterface {
public:
    explicit GridLeaf(DayGrid* grid) : grid_(grid) {}
    bool isValid() const override { return grid_ != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    QPointer<DayGrid> grid_;
};

// A column header: the weekday's name over its column.
class HeaderAccessible : public GridLeaf {
public:
    HeaderAccessible(DayGrid* grid, int column) : GridLeaf(grid), column_(column) {}
    QString text(QAccessible::Text t) const override
    {
        return grid_ && t == QAccessible::Name ? grid_->columnHeader(column_) : QString();
    }
    QRect rect() const override
    {
        if (!grid_)
            return {};
        // Over the column's first cell, where the weekday's label is.
        const QRect first = grid_->cell(column_).rect;
        return QRect(grid_->mapToGlobal(QPoint(first.left(), 0)), QSize(first.width(), 0));
    }
    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }

private:
    int column_;
};

// A day of the month, or a blank place before or after it.
class CellAccessible : public GridLeaf, public QAccessibleTableCellInterface, public QAccessibleActionInterface {
public:
    CellAccessible(DayGrid* grid, int index) : GridLeaf(grid), index_(index) {}
    QString text(QAccessible::Text t) const override
    {
        return grid_ && t == QAccessible::Name ? grid_->cell(index_).name : QString();
    }
    QRect rect() const override
    {
        if (!grid_)
            return {};
        const QRect r = grid_->cell(index_).rect;
        return QRect(grid_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!grid_)
            return s;
        s.readOnly = true;
        s.invisible = !grid_->isVisible();
        if (grid_->cell(index_).inMonth) {
            s.selectable = true;
            s.focusable = true;
            s.selected = isSelected();
            s.focused = s.selected && grid_->hasFocus();
        }
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return grid_ && grid_->SelectedCell() == index_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return index_ % DayGrid::kColumns; }
    int rowIndex() const override { return index_ / DayGrid::kColumns; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // QAccessibleActionInterface: pressing a day selects it, as a click does.
    QStringList actionNames() const override
    {
        if (!grid_ || !grid_->cell(index_).inMonth)
            return {};
        return {pressAction(), setFocusAction()};
    }
    void doAction(const QString& name) override
    {
        if (!grid_ || !grid_->cell(index_).inMonth)
            return;
        if (name == pressAction() || name == setFocusAction()) {
            grid_->setFocus(Qt::OtherFocusReason);
            emit grid_->CellPressed(static_cast<std::int16_t>(index_));
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int index_;
};

// The grid as a table of days. The headers and cells are made when first
// asked for and live as long as the grid's own interface.
class DayGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DayGridAccessible(DayGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~DayGridAccessible() override
    {
        for (const auto& [index, id] : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    DayGrid* grid() const { return static_cast<DayGrid*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return kHeaderChildren + DayGrid::kCells; }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const auto found = ids_.find(index);
        if (found != ids_.end())
            return QAccessible::accessibleInterface(found->second);
        QAccessibleInterface* made = index < kHeaderChildren
                                         ? static_cast<QAccessibleInterface*>(new HeaderAccessible(grid(), index))
                                         : new CellAccessible(grid(), index - kHeaderChildren);
        ids_[index] = QAccessible::registerAccessibleInterface(made);
        return made;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (const auto& [index, known] : ids_)
            if (known == id)
                return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = grid()->mapFromGlobal(QPoint(x, y));
        for (int i = 0; i < DayGrid::kCells; ++i)
            if (grid()->cell(i).rect.contains(at))
                return child(kHeaderChildren + i);
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return grid()->hasFocus() ? child(kHeaderChildren + grid()->SelectedCell()) : nullptr;
    }

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || row >= DayGrid::kRows || column < 0 || column >= DayGrid::kColumns)
            return nullptr;
        return child(kHeaderChildren + row * DayGrid::kColumns + column);
    }
    int selectedCellCount() const override { return 1; }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        return {child(kHeaderChildren + grid()->SelectedCell())};
    }
    QString columnDescription(int column) const override
    {
        return column >= 0 && column < DayGrid::kColumns ? grid()->columnHeader(column) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return DayGrid::kColumns; }
    int rowCount() const override { return DayGrid::kRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // One day is selected at a time: whole rows and columns cannot be.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    mutable std::map<int, QAccessible::Id> ids_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const
{
    QAccessibleInterface* table = parent();
    if (!table)
        return {};
    return {table->child(columnIndex())};
}

QAccessibleInterface* gridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(DayGrid::staticMetaObject.className()) && object && object->isWidgetType())
        return new DayGridAccessible(static_cast<DayGrid*>(object));
    return nullptr;
}

// Sends an event about one of the table's children.
void notifyChild(DayGrid* grid, QAccessible::Event type, int child)
{
    QAccessibleEvent event(grid, type);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

// The events' mark for one corner, drawn once for its size and copied into
// each day: an antialiased polygon for every marked day would cost more than
// the rest of the grid's painting. Its corner is 1.5 pixels inside the cell.
const QPixmap& eventMark(int side, bool left, qreal ratio)
{
    static std::map<std::tuple<int, bool, qreal>, QPixmap> drawn;
    QPixmap& mark = drawn[{side, left, ratio}];
    if (mark.isNull()) {
        mark = QPixmap(QSize(side + 3, side + 3) * ratio);
        mark.setDevicePixelRatio(ratio);
        mark.fill(Qt::transparent);
        QPainter painter(&mark);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(ui::ColorFromBgr(kEventMarkColour));
        const QPointF corner(left ? 1.5 : side + 1.5, side + 1.5);
        const double towards = left ? side : -side;
        const QPointF triangle[] = {corner, corner + QPointF(towards, 0), corner + QPointF(0, -side)};
        painter.drawPolygon(triangle, 3);
    }
    return mark;
}

} // namespace

DayGrid::DayGrid(QWidget* form, const QString& name, const ui::Place& place) : QWidget(form)
{
    static const bool factory = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    (void)factory;
    ui::SetUpControl(this, name, -1, place);
    // Clicks reach the labels beneath, which select the day as before.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
}

void DayGrid::setCells(std::array<Cell, kCells> cells, int selected)
{
    const int previous = selected_;
    const auto at = [](int i) { return static_cast<std::size_t>(i); };
    const bool sameDay = selected == selected_ && cells[at(selected)].name == cells_[at(selected)].name;
    bool marksMoved = false;
    for (int i = 0; i < kCells; ++i)
        marksMoved = marksMoved || cells[at(i)].events != cells_[at(i)].events ||
                     (cells[at(i)].events != Cell::NoEvents && cells[at(i)].rect != cells_[at(i)].rect);
    // Names are compared only when someone may listen: a month fill runs often.
    const bool listening = QAccessible::isActive();
    std::array<bool, kCells> renamed{};
    if (listening)
        for (int i = 0; i < kCells; ++i)
            renamed[at(i)] = cells[at(i)].name != cells_[at(i)].name;
    cells_ = std::move(cells);
    selected_ = selected;
    if (listening)
        for (int i = 0; i < kCells; ++i)
            if (renamed[at(i)])
                notifyChild(this, QAccessible::NameChanged, kHeaderChildren + i);
    if (!sameDay)
        announce(previous);
    if (marksMoved)
        update();
    else
        repaintMark(previous);
}

void DayGrid::setSelected(int selected)
{
    if (selected == selected_)
        return;
    const int previous = selected_;
    selected_ = selected;
    announce(previous);
    repaintMark(previous);
}

void DayGrid::repaintMark(int previous)
{
    // Only the mark is drawn here, and only while the grid has the focus.
    if (!hasFocus())
        return;
    update(cells_[static_cast<std::size_t>(previous)].rect);
    update(cells_[static_cast<std::size_t>(selected_)].rect);
}

void DayGrid::setColumnHeaders(const std::array<QString, kColumns>& names)
{
    for (int c = 0; c < kColumns; ++c) {
        if (headers_[static_cast<std::size_t>(c)] == names[static_cast<std::size_t>(c)])
            continue;
        headers_[static_cast<std::size_t>(c)] = names[static_cast<std::size_t>(c)];
        if (QAccessible::isActive())
            notifyChild(this, QAccessible::NameChanged, c);
    }
}

void DayGrid::announce(int previous)
{
    if (!QAccessible::isActive())
        return;
    if (previous != selected_)
        notifyChild(this, QAccessible::SelectionRemove, kHeaderChildren + previous);
    notifyChild(this, QAccessible::SelectionAdd, kHeaderChildren + selected_);
    if (hasFocus())
        notifyChild(this, QAccessible::Focus, kHeaderChildren + selected_);
}

void DayGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (arrow && plain) {
        event->accept();
        emit KeyDown(key);
        return;
    }
    QWidget::keyPressEvent(event);
}

void DayGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update(cells_[static_cast<std::size_t>(selected_)].rect);
    // Qt tells assistive technology that the grid has the focus once this
    // handler returns; the selected day is told after that, so that it is
    // the day a screen reader says.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus() && QAccessible::isActive())
            notifyChild(this, QAccessible::Focus, kHeaderChildren + selected_);
    });
}

void DayGrid::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update(cells_[static_cast<std::size_t>(selected_)].rect);
}

void DayGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The days with the user's events: a blue triangle with a light edge,
    // clear on the yellow cell and on the green of the holidays, and of
    // another shape and corner than the observances' dot.
    const int side = std::max(6, ui::TwipsToPixels(150));
    for (const Cell& c : cells_) {
        if (c.events == Cell::NoEvents || !c.inMonth)
            continue;
        const bool left = c.events == Cell::EventsBottomLeft;
        const QRect& r = c.rect;
        const QPoint at(left ? r.left() : r.left() + r.width() - 3 - side, r.top() + r.height() - 3 - side);
        painter.drawPixmap(at, eventMark(side, left, devicePixelRatioF()));
    }

    // A dotted ring inside the frame of the selected day, in the day's own
    // text colour: the frame says which day is selected, the ring that the
    // keys move it.
    const Cell& c = cells_[static_cast<std::size_t>(selected_)];
    if (!hasFocus() || !c.inMonth)
        return;
    painter.setPen(QPen(c.mark, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(c.rect.adjusted(3, 3, -4, -4));
}

} // namespace zelvo::monthview
