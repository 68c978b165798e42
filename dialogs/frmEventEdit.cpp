/*
 * Runs the editor for a single event. The constructor creates the controls, lays them out and
 * wires their signals, then loads the given event into them. While the user types, typedDay turns
 * the shown calendar's fields into a day serial. calendarChosen uses that serial to carry the day
 * across a calendar switch, and showDateRead uses it to echo the day in both calendars. settle
 * enables only the controls the current choices use. shownCalendar_ says which date fields are
 * live, and on OK, Edited builds the event from original_ plus what the window shows.
 */
#include "dialogs/frmEventEdit.h"

#include "calendar/Names.h"
#include "dialogs/DateBox.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QSpinBox>
#include <QTimeEdit>
#include <QUuid>
#include <QVBoxLayout>

namespace zelvo::dialogs {

using zelvo::CalendarKind;
using zelvo::model::Event;
using zelvo::model::Reminder;
using zelvo::model::Repeat;

namespace {

// The client size in twips, passed to Form as both of its sizes; layOut later resizes the window
// to its layout's hint.
constexpr QSize kClientTwips(7200, 6000);
// Most characters the title and note boxes take, handed to their TextBox.
constexpr int kMaxTitle = 500;
constexpr int kMaxNote = 4000;

// Converts by pointer and length, so the view needs no terminating null.
QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// Each caption is Arabic then English. The empty string after the switch is reached only by a
// value outside the enumerators.
QString repeatCaption(Repeat repeat)
{
    switch (repeat) {
    case Repeat::None: return QStringLiteral("لا يتكرر  Does not repeat");
    case Repeat::HijriYearly: return QStringLiteral("كل سنة هجرية  Every Hijri year");
    case Repeat::HijriMonthly: return QStringLiteral("كل شهر هجري  Every Hijri month");
    case Repeat::GregorianYearly: return QStringLiteral("كل سنة ميلادية  Every Gregorian year");
    case Repeat::GregorianMonthly: return QStringLiteral("كل شهر ميلادي  Every Gregorian month");
    case Repeat::Weekly: return QStringLiteral("كل أسبوع  Every week");
    }
    return {};
}

// "Saturday 10 Muharram 1447 · 5 July 2025": the day in both calendars.
QString bothDays(const zelvo::model::Calendars& calendars, zelvo::DaySerial day)
{
    const zelvo::Fields h = calendars.hijri.fields(day);
    const zelvo::Fields g = calendars.gregorian.fields(day);
    // The weekday comes from the serial alone, so it is the same in both calendars; the example
    // above shows the order of the fields.
    return QStringLiteral("%1 %2 %3 %4 · %5 %6 %7")
        .arg(qs(zelvo::EnglishWeekdayName(zelvo::weekdayOf(day))))
        .arg(h.day)
        .arg(qs(zelvo::EnglishMonthName(CalendarKind::Hijri, h.month)))
        .arg(h.year)
        .arg(g.day)
        .arg(qs(zelvo::EnglishMonthName(CalendarKind::Gregorian, g.month)))
        .arg(g.year);
}

// Minutes since midnight to a time: 570 gives 09:30. minutesOf reverses it and drops seconds, so
// 09:30:45 gives 570.
QTime timeOf(std::int32_t minutes) { return QTime(minutes / 60, minutes % 60); }
std::int32_t minutesOf(const QTime& time) { return time.hour() * 60 + time.minute(); }

// A control with its name and what a screen reader calls it.
QWidget* named(QWidget* control, const char* name, const QString& spoken)
{
    // -1 is the index, as for every control here that is not one of an array such as optCalendar,
    // which uses 0 and 1.
    ui::SetUpControl(control, QString::fromLatin1(name), -1, {});
    control->setAccessibleName(spoken);
    return control;
}

} // namespace

// original_ keeps the whole event so that Edited can pass through the fields the window does not
// show. load must follow createControls, since it writes into the controls.
frmEventEdit::frmEventEdit(const Event& event, const zelvo::model::Calendars& calendars)
    : ui::Form(QStringLiteral("frmEventEdit"), kClientTwips, kClientTwips,
               Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      original_(event), calendars_(calendars)
{
    setCaption(QStringLiteral("المناسبة  Event"));
    createControls();
    load(event);
}

// The uid is a fresh UUID without braces, followed by "@zelvo"; ApplyChange and the selection in
// the list match events by it. start is the day in the chosen calendar's fields, and every other
// field keeps Event's defaults.
Event frmEventEdit::NewEventOn(zelvo::DaySerial day, CalendarKind calendar, const zelvo::model::Calendars& calendars)
{
    Event event;
    event.uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString() + "@zelvo";
    event.calendar = calendar;
    event.start = calendars.of(calendar).fields(day);
    return event;
}

void frmEventEdit::createControls()
{
    // The Arabic face at 9.75 points, for the form and the controls it holds.
    setFont(ui::MakeFont(ui::look::ArabicFace(), 9.75));
    createDayControls();
    createRepeatControls();
    createReminderControls();

    cmdOK = new ui::CommandButton(this, QStringLiteral("cmdOK"), -1, {}, QStringLiteral("موافق  &OK"));
    cmdCancel = new ui::CommandButton(this, QStringLiteral("cmdCancel"), -1, {}, QStringLiteral("إلغاء  Cancel"));
    // OK answers Enter and Cancel answers Esc.
    cmdOK->setDefaultButton(true);
    cmdCancel->setCancel(true);

    // Runs after every create step, because it places each control and gives the labels their
    // buddies.
    layOut();

    using ui::OnEvent;
    OnEvent(cmdOK, &ui::CommandButton::Click, this, [this] { cmdOK_Click(); });
    OnEvent(cmdCancel, &ui::CommandButton::Click, this, [this] { cmdCancel_Click(); });
    // Option 0 is Gregorian and option 1 is Hijri, as in the array's comment.
    OnEvent(optCalendar[0], &ui::OptionButton::Click, this, [this] { calendarChosen(CalendarKind::Gregorian); });
    OnEvent(optCalendar[1], &ui::OptionButton::Click, this, [this] { calendarChosen(CalendarKind::Hijri); });
    // An edit of any date field, in either calendar, refreshes lblDateRead.
    connect(dtpDate, &DateBox::dateEdited, this, [this] { showDateRead(); });
    connect(spnHijriDay, &QSpinBox::valueChanged, this, [this] { showDateRead(); });
    connect(cboHijriMonth, &QComboBox::currentIndexChanged, this, [this] { showDateRead(); });
    connect(spnHijriYear, &QSpinBox::valueChanged, this, [this] { showDateRead(); });
    // The repeat, the reminder and the all-day box each change which other controls are enabled.
    for (QComboBox* box : {cboRepeat, cboReminder})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { settle(); });
    connect(chkAllDay, &QCheckBox::toggled, this, [this] { settle(); });

    // The order of focus follows the rows of the layout. The hidden calendar's fields take no
    // focus, so Tab passes over them.
    QWidget* const order[] = {txtTitle,      optCalendar[0], optCalendar[1], dtpDate,     spnHijriDay,
                              cboHijriMonth, spnHijriYear,   chkAllDay,      tmeTime,     txtNote,
                              cboRepeat,     spnEvery,       cboMissingDay,  cboReminder, spnBefore,
                              cboBeforeUnit, tmeEvening,     cmdOK,          cmdCancel};
    // Each pair chains one control to the next, so the whole array becomes one sequence.
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    txtTitle->setFocus();
}

void frmEventEdit::createDayControls()
{
    txtTitle = new ui::TextBox(this, QStringLiteral("txtTitle"), -1, {}, kMaxTitle);
    txtTitle->setAccessibleName(QStringLiteral("Title"));
    // Both options share one name and are told apart by their index, 0 and 1.
    optCalendar[0] = new ui::OptionButton(this, QStringLiteral("optCalendar"), 0, {}, ui::look::GregorianCaption());
    optCalendar[1] = new ui::OptionButton(this, QStringLiteral("optCalendar"), 1, {}, ui::look::HijriCaption());
    optCalendar[1]->setLayoutDirection(Qt::RightToLeft);
    // At least 375 twips tall, converted to pixels.
    for (ui::OptionButton* option : optCalendar)
        option->setMinimumHeight(ui::TwipsToPixels(375));

    dtpDate = new DateBox(this);
    named(dtpDate, "dtpDate", QStringLiteral("Gregorian date"));
    dtpDate->setPlaceholderText(QStringLiteral("20 February 2026"));
    spnHijriDay = new QSpinBox(this);
    named(spnHijriDay, "spnHijriDay", QStringLiteral("Hijri day"));
    // Hijri months have at most 30 days; typedDay brings a 30th down to a shorter month's last
    // day.
    spnHijriDay->setRange(1, 30);
    cboHijriMonth = new QComboBox(this);
    named(cboHijriMonth, "cboHijriMonth", QStringLiteral("Hijri month"));
    // Month m is item m - 1, so currentIndex() + 1 is the month number wherever the box is read.
    for (int m = 1; m <= 12; ++m)
        cboHijriMonth->addItem(QStringLiteral("%1  %2").arg(qs(zelvo::MonthName(CalendarKind::Hijri, m)),
                                                            qs(zelvo::EnglishMonthName(CalendarKind::Hijri, m))));
    spnHijriYear = new QSpinBox(this);
    named(spnHijriYear, "spnHijriYear", QStringLiteral("Hijri year"));
    // Only the years the calendar covers can be typed.
    spnHijriYear->setRange(zelvo::Calendar::kFirstYear, zelvo::Calendar::kLastYear);
    lblDateRead = new ui::Label(this, QStringLiteral("lblDateRead"), -1, {});
    lblDateRead->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    chkAllDay = new QCheckBox(ui::look::LeftToRight(QStringLiteral("طوال اليوم  &All day")), this);
    named(chkAllDay, "chkAllDay", QStringLiteral("All day"));
    tmeTime = new QTimeEdit(this);
    named(tmeTime, "tmeTime", QStringLiteral("Time of day"));
    tmeTime->setDisplayFormat(QStringLiteral("HH:mm"));
    txtNote = new ui::TextBox(this, QStringLiteral("txtNote"), -1, {}, kMaxNote);
    txtNote->setAccessibleName(QStringLiteral("Note"));
}

void frmEventEdit::createRepeatControls()
{
    cboRepeat = new QComboBox(this);
    named(cboRepeat, "cboRepeat", QStringLiteral("Repeat"));
    // The items follow kRepeats, so item i is kRepeats[i] in load, settle and Edited.
    for (Repeat repeat : kRepeats)
        cboRepeat->addItem(ui::look::LeftToRight(repeatCaption(repeat)));
    spnEvery = new QSpinBox(this);
    named(spnEvery, "spnEvery", QStringLiteral("Every how many"));
    // Interval from 1 to 999, so zero cannot be typed.
    spnEvery->setRange(1, 999);
    cboMissingDay = new QComboBox(this);
    named(cboMissingDay, "cboMissingDay", QStringLiteral("In a month without that day"));
    // Item 0 is LastDay and item 1 is Skip, as load and Edited map them.
    cboMissingDay->addItem(ui::look::LeftToRight(QStringLiteral("آخر يوم في الشهر  The month's last day")));
    cboMissingDay->addItem(ui::look::LeftToRight(QStringLiteral("تخطي ذلك الشهر  Skip that month")));
}

void frmEventEdit::createReminderControls()
{
    cboReminder = new QComboBox(this);
    named(cboReminder, "cboReminder", QStringLiteral("Reminder"));
    // The items follow ReminderChoice, so the current index equals the enum value.
    cboReminder->addItem(ui::look::LeftToRight(QStringLiteral("بلا تذكير  No reminder")));
    cboReminder->addItem(ui::look::LeftToRight(QStringLiteral("في وقته  At the time")));
    cboReminder->addItem(ui::look::LeftToRight(QStringLiteral("قبله بـ  Before it by")));
    cboReminder->addItem(
        ui::look::LeftToRight(QStringLiteral("مساء اليوم السابق عند الغروب  The evening before, at sunset")));
    cboReminder->addItem(ui::look::LeftToRight(QStringLiteral("مساء اليوم السابق في  The evening before, at")));
    spnBefore = new QSpinBox(this);
    named(spnBefore, "spnBefore", QStringLiteral("How long before"));
    // From 1 to 999 of the chosen unit.
    spnBefore->setRange(1, 999);
    cboBeforeUnit = new QComboBox(this);
    named(cboBeforeUnit, "cboBeforeUnit", QStringLiteral("Minutes, hours or days"));
    // The items follow kUnitMinutes: 0 is minutes, 1 is hours, 2 is days.
    cboBeforeUnit->addItems({ui::look::LeftToRight(QStringLiteral("دقيقة  minutes")),
                             ui::look::LeftToRight(QStringLiteral("ساعة  hours")),
                             ui::look::LeftToRight(QStringLiteral("يوم  days"))});
    tmeEvening = new QTimeEdit(this);
    named(tmeEvening, "tmeEvening", QStringLiteral("Evening reminder time"));
    tmeEvening->setDisplayFormat(QStringLiteral("HH:mm"));
}

// Each control's caption at its left, the Hijri day's boxes over the Gregorian
// one (only one of them is shown), OK and Cancel at the bottom right.
void frmEventEdit::layOut()
{
    // A label with a buddy passes the focus of its & key to that control.
    const auto label = [this](const char* name, const QString& caption, QWidget* buddy) {
        auto* l = new ui::Label(this, QString::fromLatin1(name), -1, {});
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setCaption(ui::look::LeftToRight(caption));
        if (buddy)
            l->setBuddy(buddy);
        return l;
    };
    auto* grid = new QGridLayout;
    int row = 0;
    // Column 0 holds the labels and columns 1 to 4 the controls; row++ on a row's last widget
    // moves on to the next row.
    grid->addWidget(label("lblTitle", QStringLiteral("العنوان  &Title"), txtTitle), row, 0);
    grid->addWidget(txtTitle, row++, 1, 1, 4);
    grid->addWidget(label("lblCalendar", QStringLiteral("التقويم  Calendar"), optCalendar[0]), row, 0);
    grid->addWidget(optCalendar[0], row, 1, 1, 2);
    grid->addWidget(optCalendar[1], row++, 3, 1, 2);
    grid->addWidget(label("lblDate", QStringLiteral("اليوم  &Date"), dtpDate), row, 0);
    // dtpDate and the three Hijri fields share one row; calendarChosen shows one set and hides the
    // other.
    grid->addWidget(dtpDate, row, 1, 1, 4);
    grid->addWidget(spnHijriDay, row, 1);
    grid->addWidget(cboHijriMonth, row, 2, 1, 2);
    grid->addWidget(spnHijriYear, row++, 4);
    // lblDateRead gets its own row, under the date.
    grid->addWidget(lblDateRead, row++, 1, 1, 4);
    grid->addWidget(label("lblTime", QStringLiteral("الوقت  Ti&me"), tmeTime), row, 0);
    grid->addWidget(chkAllDay, row, 1, 1, 2);
    grid->addWidget(tmeTime, row++, 3);
    grid->addWidget(label("lblNote", QStringLiteral("ملاحظة  &Note"), txtNote), row, 0);
    grid->addWidget(txtNote, row++, 1, 1, 4);
    grid->addWidget(label("lblRepeat", QStringLiteral("التكرار  &Repeat"), cboRepeat), row, 0);
    grid->addWidget(cboRepeat, row, 1, 1, 2);
    grid->addWidget(label("lblEvery", QStringLiteral("كل  E&very"), spnEvery), row, 3);
    grid->addWidget(spnEvery, row++, 4);
    grid->addWidget(label("lblMissingDay", QStringLiteral("شهر بلا ذلك اليوم  A month without the day"), cboMissingDay),
                    row, 0);
    grid->addWidget(cboMissingDay, row++, 1, 1, 4);
    grid->addWidget(label("lblReminder", QStringLiteral("التذكير  Remi&nder"), cboReminder), row, 0);
    grid->addWidget(cboReminder, row++, 1, 1, 4);
    // The reminder's details have no label of their own; settle enables only those that the chosen
    // reminder uses.
    grid->addWidget(spnBefore, row, 1);
    grid->addWidget(cboBeforeUnit, row, 2, 1, 2);
    grid->addWidget(tmeEvening, row++, 4);
    // Column 2 takes any extra width.
    grid->setColumnStretch(2, 1);

    auto* form = new QVBoxLayout(this);
    form->addLayout(grid);
    form->addStretch(1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    form->addLayout(bottom);
    // The minimum comes from the layout, so the window cannot shrink until controls overlap.
    setMinimumSize(form->totalMinimumSize());
    resize(form->totalSizeHint().expandedTo(minimumSize()));
}

// Names with no matching child are skipped.
void SpeakArabic(QWidget& form, std::span<const std::pair<const char*, const char*>> names)
{
    for (const auto& [name, arabic] : names)
        if (auto* control = form.findChild<QWidget*>(QString::fromLatin1(name)))
            control->setAccessibleName(QString::fromUtf8(arabic));
}

// Only Arabic changes the names. Any other language leaves them as they are.
void frmEventEdit::SpeakIn(zelvo::Language language)
{
    // The English names are given with the controls.
    static constexpr std::pair<const char*, const char*> kArabic[] = {
        {"txtTitle", "العنوان"},
        {"dtpDate", "التاريخ الميلادي"},
        {"spnHijriDay", "اليوم الهجري"},
        {"cboHijriMonth", "الشهر الهجري"},
        {"spnHijriYear", "السنة الهجرية"},
        {"chkAllDay", "طوال اليوم"},
        {"tmeTime", "الوقت"},
        {"txtNote", "ملاحظة"},
        {"cboRepeat", "التكرار"},
        {"spnEvery", "كل كم"},
        {"cboMissingDay", "في شهر ليس فيه ذلك اليوم"},
        {"cboReminder", "التذكير"},
        {"spnBefore", "قبله بكم"},
        {"cboBeforeUnit", "دقائق أو ساعات أو أيام"},
        {"tmeEvening", "وقت تذكير المساء"},
    };
    if (language == zelvo::Language::Arabic)
        SpeakArabic(*this, kArabic);
}

void frmEventEdit::load(const Event& event)
{
    txtTitle->setTextValue(QString::fromStdString(event.title));
    // Set before anything else, so the calendarChosen call at the end sees no switch and converts
    // nothing.
    shownCalendar_ = event.calendar;
    // A Hijri event fills the three Hijri fields from its start.
    if (event.calendar == CalendarKind::Hijri) {
        spnHijriDay->setValue(event.start.day);
        cboHijriMonth->setCurrentIndex(event.start.month - 1);
        spnHijriYear->setValue(event.start.year);
        // The Gregorian box holds the same day, should the user switch.
        try {
            // Converts through the day serial. A day outside the calendars' range throws, and the
            // box is then left empty.
            const zelvo::Fields g = calendars_.gregorian.fields(calendars_.hijri.serial(event.start));
            dtpDate->setDate(QDate(g.year, g.month, g.day));
        } catch (const zelvo::CalendarError&) {
            dtpDate->clear();
        }
    } else {
        // A Gregorian start goes into the date box directly.
        dtpDate->setDate(QDate(event.start.year, event.start.month, event.start.day));
    }
    optCalendar[event.calendar == CalendarKind::Gregorian ? 0 : 1]->setValue(true);
    // No minutes means all day.
    chkAllDay->setChecked(!event.minutes);
    // When there is no time, the box shows 09:00, so unticking All day starts from there.
    tmeTime->setTime(timeOf(event.minutes.value_or(9 * 60)));
    txtNote->setTextValue(QString::fromStdString(event.note));
    const auto repeat = std::find(kRepeats.begin(), kRepeats.end(), event.repeat.every);
    cboRepeat->setCurrentIndex(static_cast<int>(repeat - kRepeats.begin()));
    spnEvery->setValue(event.repeat.interval);
    cboMissingDay->setCurrentIndex(event.repeat.missingDay == zelvo::model::MissingDay::Skip ? 1 : 0);

    const Reminder& r = event.reminder;
    switch (r.when) {
    // EveningBefore is split by whether eveningAt is set: a set time picks EveningAtTime, none
    // picks sunset.
    case Reminder::When::None: cboReminder->setCurrentIndex(NoReminder); break;
    case Reminder::When::AtTime: cboReminder->setCurrentIndex(AtTime); break;
    case Reminder::When::Before: cboReminder->setCurrentIndex(Before); break;
    case Reminder::When::EveningBefore:
        cboReminder->setCurrentIndex(r.eveningAt ? EveningAtTime : EveningAtSunset);
        break;
    }
    // The largest unit the time before is a whole number of.
    int unit = 0;
    // Tries days, then hours. 2880 minutes divides by 1440 and gives days with 2. 90 divides by
    // neither and gives minutes with 90. Zero or less stays at minutes.
    for (int u = 2; u > 0; --u)
        if (r.minutesBefore > 0 && r.minutesBefore % kUnitMinutes[static_cast<std::size_t>(u)] == 0) {
            unit = u;
            break;
        }
    cboBeforeUnit->setCurrentIndex(unit);
    // The amount shows 15 unless the reminder is Before.
    spnBefore->setValue(
        r.when == Reminder::When::Before ? r.minutesBefore / kUnitMinutes[static_cast<std::size_t>(unit)] : 15);
    // The evening time shows 20:00 when none is set.
    tmeEvening->setTime(timeOf(r.eveningAt.value_or(20 * 60)));
    // Shows the right date fields and fills lblDateRead; settle then sets which controls are
    // enabled.
    calendarChosen(event.calendar);
    settle();
}

std::optional<zelvo::DaySerial> frmEventEdit::typedDay() const
{
    try {
        // An invalid or empty date box gives no day.
        if (shownCalendar_ == CalendarKind::Gregorian) {
            const QDate d = dtpDate->date();
            if (!d.isValid())
                return std::nullopt;
            return calendars_.gregorian.serial(d.year(), d.month(), d.day());
        }
        // A 30th the month lacks under the calendar in force reads as the month's last day.
        const std::int32_t year = spnHijriYear->value();
        const std::int32_t month = cboHijriMonth->currentIndex() + 1;
        return calendars_.hijri.serial(
            year, month, std::min<std::int32_t>(spnHijriDay->value(), calendars_.hijri.monthLength(year, month)));
    } catch (const zelvo::CalendarError&) {
        return std::nullopt;
    }
}

void frmEventEdit::calendarChosen(CalendarKind kind)
{
    // Must be read before shownCalendar_ changes, while the old calendar's fields are still the
    // live ones.
    const std::optional<zelvo::DaySerial> day = typedDay();
    if (kind != shownCalendar_ && day) {
        if (kind == CalendarKind::Hijri) {
            const zelvo::Fields h = calendars_.hijri.fields(*day);
            // A day before the first Hijri year the spin box allows leaves the Hijri fields as
            // they were.
            if (h.year >= zelvo::Calendar::kFirstYear) {
                spnHijriYear->setValue(h.year);
                cboHijriMonth->setCurrentIndex(h.month - 1);
                spnHijriDay->setValue(h.day);
            }
        } else {
            const zelvo::Fields g = calendars_.gregorian.fields(*day);
            dtpDate->setDate(QDate(g.year, g.month, g.day));
        }
    }
    // Only after the conversion, so that typedDay above still read the old fields.
    shownCalendar_ = kind;
    const bool hijri = kind == CalendarKind::Hijri;
    dtpDate->setVisible(!hijri);
    for (QWidget* w : {static_cast<QWidget*>(spnHijriDay), static_cast<QWidget*>(cboHijriMonth),
                       static_cast<QWidget*>(spnHijriYear)})
        w->setVisible(hijri);
    // Rereads the day from the fields now shown.
    showDateRead();
}

void frmEventEdit::settle()
{
    const bool allDay = chkAllDay->isChecked();
    tmeTime->setEnabled(!allDay);
    // Index 0 is None.
    const bool repeats = cboRepeat->currentIndex() > 0;
    spnEvery->setEnabled(repeats);
    // max(0, …) turns a -1 from an empty selection into None.
    const Repeat repeat = kRepeats[static_cast<std::size_t>(std::max(0, cboRepeat->currentIndex()))];
    // A missing day can only happen in monthly and yearly repeats, so the box is enabled for those
    // alone.
    cboMissingDay->setEnabled(repeat != Repeat::None && repeat != Repeat::Weekly);
    const int reminder = cboReminder->currentIndex();
    // The amount and unit serve Before only, and the evening time serves EveningAtTime only.
    spnBefore->setEnabled(reminder == Before);
    cboBeforeUnit->setEnabled(reminder == Before);
    tmeEvening->setEnabled(reminder == EveningAtTime);
}

void frmEventEdit::showDateRead()
{
    // A day shows in both calendars. A Gregorian text that is not a date is quoted back. Anything
    // else, such as Hijri fields no calendar takes, clears the label.
    if (const auto day = typedDay())
        lblDateRead->setCaption(bothDays(calendars_, *day));
    else if (shownCalendar_ == CalendarKind::Gregorian && !dtpDate->text().trimmed().isEmpty())
        lblDateRead->setCaption(QStringLiteral("Not a date: \u201C%1\u201D").arg(dtpDate->text().trimmed()));
    else
        lblDateRead->setCaption(QString());
}

std::optional<Event> frmEventEdit::Edited(QString* why) const
{
    // Starting from original_ keeps the uid and every field the window does not show.
    Event e = original_;
    // The title is trimmed, so a title of only spaces is empty; the note is kept as typed.
    e.title = txtTitle->Text().trimmed().toStdString();
    e.calendar = shownCalendar_;
    if (shownCalendar_ == CalendarKind::Gregorian) {
        const QDate d = dtpDate->date();
        // The only refusal here. cmdOK_Click then sends the focus back to the date.
        if (!d.isValid()) {
            *why = QStringLiteral("Type the event's day, such as 20 February 2026.");
            return std::nullopt;
        }
        e.start = {d.year(), d.month(), d.day()};
    } else {
        // Kept as typed: a 30th stays the 30th, and a month that lacks it
        // takes its last day or is skipped, as the repeat says.
        e.start = {spnHijriYear->value(), cboHijriMonth->currentIndex() + 1, spnHijriDay->value()};
    }
    // Ticking All day clears the time; otherwise the time is minutes since midnight.
    e.minutes = chkAllDay->isChecked() ? std::nullopt : std::optional<std::int32_t>(minutesOf(tmeTime->time()));
    e.note = txtNote->Text().toStdString();
    e.repeat.every = kRepeats[static_cast<std::size_t>(std::max(0, cboRepeat->currentIndex()))];
    e.repeat.interval = spnEvery->value();
    e.repeat.missingDay =
        cboMissingDay->currentIndex() == 1 ? zelvo::model::MissingDay::Skip : zelvo::model::MissingDay::LastDay;
    Reminder& r = e.reminder;
    // Reset first, so values from a reminder kind no longer chosen are not kept.
    r = {};
    switch (cboReminder->currentIndex()) {
    case AtTime: r.when = Reminder::When::AtTime; break;
    case Before:
        r.when = Reminder::When::Before;
        // The amount times the unit: 2 with hours gives 120 minutes. The clamp keeps the index
        // inside kUnitMinutes.
        r.minutesBefore = spnBefore->value() *
                          kUnitMinutes[static_cast<std::size_t>(std::clamp(cboBeforeUnit->currentIndex(), 0, 2))];
        break;
    case EveningAtSunset: r.when = Reminder::When::EveningBefore; break;
    case EveningAtTime:
        r.when = Reminder::When::EveningBefore;
        r.eveningAt = minutesOf(tmeEvening->time());
        break;
    // NoReminder keeps the reset reminder.
    default: break;
    }
    return e;
}

void frmEventEdit::cmdOK_Click()
{
    QString why;
    const std::optional<Event> edited = Edited(&why);
    // The date is where the focus returns when Edited refused the day.
    QWidget* back = dtpDate;
    // The title is checked only when the day was taken.
    if (edited && edited->title.empty()) {
        why = QStringLiteral("Give the event a title.");
        back = txtTitle;
    } else if (edited) {
        // A sentence from EventProblem refuses the event, and the focus goes to the reminder.
        if (const auto problem = zelvo::model::EventProblem(*edited)) {
            why = QString::fromStdString(*problem);
            back = cboReminder;
        }
    }
    // A refusal shows its sentence and leaves the window open with everything typed.
    if (!why.isEmpty()) {
        ui::MsgBox(why);
        back->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Accepted is emitted before Unload, so a listener records the event before the window goes.
    result_ = *edited;
    emit Accepted(*result_);
    Unload();
}

// result_ stays empty. QueryClose routes the close box here too.
void frmEventEdit::cmdCancel_Click() { Unload(); }

} // namespace zelvo::dialogs
