// The grid of days as one control, grdDays: it takes the keyboard focus in the
// window's tab order, marks the selected day while it has the focus, turns the
// arrow keys into a KeyDown event, and shows assistive technology a table of
// the month's days with the selected one. It lies over the day labels and
// lets the mouse through to them; the window tells it what the cells hold.
#pragma once

#include "ui/Controls.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

namespace zelvo::monthview {

class DayGrid : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int SelectedCell READ SelectedCell)
public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;
    static constexpr int kCells = kRows * kColumns;

    // A cell in reading order: index = row * 7 + column, column 0 the first
    // day of the week, whichever side of the screen that is on.
    struct Cell {
        QString name; // what a screen reader says; empty for a blank cell
        QRect rect;   // on the grid, in pixels
        QColor mark;  // the focus mark's colour: the cell's own text colour
        bool inMonth = false;
        // The day has events of the user's: a small triangle in a bottom
        // corner, away from the big number.
        enum EventMark : std::int8_t { NoEvents = 0, EventsBottomLeft = 1, EventsBottomRight = 2 };
        EventMark events = NoEvents;
    };

    DayGrid(QWidget* form, const QString& name, const ui::Place& place);

    // The month's cells and the one selected. A screen reader hears the
    // selected day again when it is another cell or another day.
    void setCells(std::array<Cell, kCells> cells, int selected);
    void setSelected(int selected);
    // The weekday over each column, as it is read out.
    void setColumnHeaders(const std::array<QString, kColumns>& names);

    int SelectedCell() const { return selected_; }
    const Cell& cell(int index) const { return cells_[static_cast<std::size_t>(index)]; }
    const QString& columnHeader(int column) const { return headers_[static_cast<std::size_t>(column)]; }

signals:
    // An arrow key, as Qt names it (Qt::Key_Left ...); other keys go on to the window.
    void KeyDown(int KeyCode);
    // Assistive technology pressed a cell, as a click would.
    void CellPressed(std::int16_t index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Tells assistive technology which day is selected (and, with the focus here, focused).
    void announce(int previous);
    void repaintMark(int previous);

    std::array<Cell, kCells> cells_{};
    std::array<QString, kColumns> headers_{};
    int selected_ = 0;
};

} // namespace zelvo::monthview
