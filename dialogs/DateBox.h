// A box for a Gregorian date that takes the date as typed, over a selection or
// a piece at a time: "20 February 2026", "20 Feb 2026", "20 فبراير 2026",
// "2026-02-20" or "20/2/2026", in Western or Arabic-Indic digits. Up and Down
// step a day. It shows "d MMMM yyyy" once it holds a date and loses the focus.
#pragma once

#include <QDate>
#include <QLineEdit>

#include <optional>

namespace zelvo::dialogs {

class DateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent);

    // The date typed, or an invalid QDate while the text is not a date.
    QDate date() const { return date_; }
    void setDate(const QDate& date);

signals:
    // Each time the text changes; an invalid date while it is not one.
    void dateEdited(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QDate date_;
};

// The date a text names, as the box reads it; an invalid QDate for text that
// names no day of years 1 to 9999.
QDate ReadTypedDate(const QString& text);

} // namespace zelvo::dialogs
