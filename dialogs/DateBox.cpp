/*
 * Reads a typed Gregorian date and keeps the line edit's date in step with its text. Each text
 * change re-reads the text through ReadTypedDate, stores the result and emits it. setDate writes
 * the date back in the one shown form, so that text reads as the same date. Up and Down step the
 * stored date, and leaving the box rewrites any other form.
 */
#include "dialogs/DateBox.h"

#include "calendar/Names.h"

#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>

namespace zelvo::dialogs {

namespace {

// Used both to write a date and to compare the text on focus out; with QLocale::c the month names
// are English.
const QString kShown = QStringLiteral("d MMMM yyyy");

// A month by its number, its English name or the first three letters or more
// of it, or its Arabic name; 0 when none.
int monthOf(const QString& word)
{
    bool number = false;
    // "02" gives 2 and "13" gives 0.
    const int n = word.toInt(&number);
    if (number)
        return n >= 1 && n <= 12 ? n : 0;
    for (int m = 1; m <= 12; ++m) {
        const std::string_view arabic = zelvo::MonthName(zelvo::CalendarKind::Gregorian, m, zelvo::Language::Arabic);
        const QString english = QLocale::c().monthName(m);
        // Months are tried from January on, so "Mar" gives 3 before May is tried, "Sept" gives 9,
        // and "Ju" is too short to match.
        if (word == QString::fromUtf8(arabic.data(), static_cast<qsizetype>(arabic.size())) ||
            (word.size() >= 3 && english.startsWith(word, Qt::CaseInsensitive)))
            return m;
    }
    return 0;
}

int yearOf(const QString& word)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,4}$"));
    // Gives 0 for more than four digits or any non-digit; "0" also gives 0, so year 0 is refused
    // like bad text.
    return digits.match(word).hasMatch() ? word.toInt() : 0;
}

} // namespace

QDate ReadTypedDate(const QString& text)
{
    QString t = text;
    // For example U+0662 becomes '2' and U+06F5 becomes '5'.
    for (QChar& c : t) {
        // Arabic-Indic and Eastern Arabic-Indic digits read as their values.
        if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
            c = QChar(u'0' + (c.unicode() - 0x0660));
        else if (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9)
            c = QChar(u'0' + (c.unicode() - 0x06F0));
    }
    // A run of separators counts as one, so "20 / 2 / 2026" still gives three words.
    static const QRegularExpression separators(QStringLiteral("[\\s/.,\\-\\x{060C}]+"));
    const QStringList words = t.split(separators, Qt::SkipEmptyParts);
    if (words.size() != 3)
        return {};
    static const QRegularExpression dayDigits(QStringLiteral("^\\d{1,2}$"));
    int year = 0, month = 0, day = 0;
    // "2026-02-20" gives year 2026, month 2 and day 20.
    if (words[0].size() == 4 && yearOf(words[0])) { // 2026-02-20
        year = yearOf(words[0]);
        month = monthOf(words[1]);
        day = dayDigits.match(words[2]).hasMatch() ? words[2].toInt() : 0;
    } else { // 20 February 2026, 20/2/2026
        day = dayDigits.match(words[0]).hasMatch() ? words[0].toInt() : 0;
        month = monthOf(words[1]);
        year = yearOf(words[2]);
    }
    // A zero from yearOf, monthOf or the day check refuses the text.
    if (year < 1 || month == 0 || day == 0)
        return {};
    const QDate date(year, month, day);
    // A day past the month's end, such as 31 February, gives an invalid QDate.
    return date.isValid() ? date : QDate();
}

DateBox::DateBox(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        date_ = ReadTypedDate(text);
        emit dateEdited(date_);
    });
}

void DateBox::setDate(const QDate& date)
{
    // setText fires textChanged, so date_ is read again from the text just written.
    setText(QLocale::c().toString(date, kShown));
    setCursorPosition(0);
}

void DateBox::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    // Only the keypad modifier is ignored; Shift+Up and the like go to QLineEdit.
    if (step != 0 && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (date_.isValid()) {
            const QDate next = date_.addDays(step);
            // Stays within the years 1 to 9999 that ReadTypedDate accepts.
            if (next.isValid() && next.year() >= 1 && next.year() <= 9999)
                setDate(next);
        }
        // Up and Down are taken even when no date is held.
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event)
{
    // A date typed in another form is shown in the box's own.
    if (date_.isValid() && text() != QLocale::c().toString(date_, kShown))
        setDate(date_);
    QLineEdit::focusOutEvent(event);
}

} // namespace zelvo::dialogs
