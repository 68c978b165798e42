// The events window and the window of one event, driven through their
// controls: an event added, edited and removed reaches the keeper as a change
// by uid; a refused event, or a change the keeper cannot save, keeps what was
// typed; Esc cancels; an import takes what it can and names what it left.
#include "dialogs/frmEventEdit.h"
#include "dialogs/frmEvents.h"

#include "dialogs/DateBox.h"
#include "ui/Controls.h"

#include "support/GuiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using zelvo::CalendarKind;
using zelvo::DaySerial;
using zelvo::dialogs::ApplyChange;
using zelvo::dialogs::EventsChange;
using zelvo::dialogs::frmEventEdit;
using zelvo::dialogs::frmEvents;
using zelvo::model::Event;
using zelvo::model::Reminder;
using zelvo::model::Repeat;

namespace {

// Every expected "next" day in these tests is counted from this day, 1 January 2026, so changing
// it changes most of the expected rows and dates below.
const zelvo::model::Calendars kCalendars;
const DaySerial kToday = kCalendars.gregorian.serial(2026, 1, 1);

// Only uid, title, calendar, start and the repeat kind are set; every other field keeps Event's
// defaults, so a whole-event comparison relies on those defaults being the same on both sides.
Event Made(const char* uid, const char* title, CalendarKind calendar, zelvo::Fields start, Repeat every = Repeat::None)
{
    Event e;
    e.uid = uid;
    e.title = title;
    e.calendar = calendar;
    e.start = start;
    e.repeat.every = every;
    return e;
}

// While the event window is open (it is modal), runs `step` on it.
void InTheEventWindow(std::function<void(frmEventEdit*)> step)
{
    // A zero-delay timer runs once the event loop turns, which happens inside the modal loop of
    // the window opened by the click that follows. A caller must therefore schedule the step
    // before clicking.
    QTimer::singleShot(0, [step] {
        // The one shown: a window closed a moment ago may not be deleted yet.
        frmEventEdit* editor = nullptr;
        // The last visible frmEventEdit found wins; hidden ones are passed over.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<frmEventEdit*>(top); e && e->isVisible())
                editor = e;
        // A failed ASSERT inside the lambda returns from the lambda only: the failure is recorded
        // and the step is skipped.
        ASSERT_TRUE(editor);
        step(editor);
    });
}

// Opens a frmEvents on chosen events and records every change it hands to the keeper. It also
// mirrors those changes into `stored`, as a real keeper would.
class EventsWindow : public ::testing::Test {
protected:
    // The QPointer is null once the window has been deleted, for example after Esc closed it, so
    // Unload runs only on a window still alive. Pump then lets pending deletions happen before the
    // next test.
    void TearDown() override
    {
        if (dialog)
            dialog->Unload();
        testsupport::Pump();
    }

    // The window on `events`, its changes kept in `kept` unless `refusal` says why not.
    void Open(std::vector<Event> events)
    {
        stored = events;
        zelvo::dialogs::EventsHooks hooks;
        // With `refusal` set, the hook returns it and records nothing, so `stored` and `changes`
        // stay as they were. Otherwise the change is recorded and applied to `stored`, and an
        // empty string is returned as success.
        hooks.keep = [this](const EventsChange& change) {
            if (!refusal.isEmpty())
                return refusal;
            changes.push_back(change);
            ApplyChange(stored, change);
            return QString();
        };
        // The path is ignored: whatever `imported` holds when ImportFrom runs is what the window
        // reads, so a test fills it before importing.
        hooks.read = [this](const QString&) { return imported; };
        // `stored` was copied before the move, so the keeper's copy and the window start on the
        // same events.
        dialog = new frmEvents(std::move(events), kCalendars, kToday, hooks);
        dialog->Show();
        testsupport::Pump();
    }

    // Reads the title column of each top-level row in display order, so comparing the result also
    // checks the sort order.
    QStringList Titles() const
    {
        QStringList titles;
        for (int i = 0; i < dialog->lstEvents->topLevelItemCount(); ++i)
            titles << dialog->lstEvents->topLevelItem(i)->text(frmEvents::ColTitle);
        return titles;
    }

    void Select(const QString& title)
    {
        // An exact match on the title column must find exactly one row, so titles within a test
        // have to be unique.
        const auto found = dialog->lstEvents->findItems(title, Qt::MatchExactly, frmEvents::ColTitle);
        ASSERT_EQ(found.size(), 1);
        // The current item is what Edit, Remove, Enter and Delete act on.
        dialog->lstEvents->setCurrentItem(found.front());
    }

    // Collects the messages shown to the user; tests clear `messages.messages` when several cases
    // share one window.
    testsupport::MessageCatcher messages;
    QPointer<frmEvents> dialog;
    // What the keeper would hold after each accepted change, applied with ApplyChange.
    std::vector<Event> stored;
    // Every accepted change, in order; refused ones never reach it.
    std::vector<EventsChange> changes;
    // Non-empty to make the keeper fail with this text.
    QString refusal;
    // What the read hook returns: the events taken, the lines skipped, or an error.
    zelvo::dialogs::ImportedEvents imported;
};

} // namespace

// A change holds events to put and uids to remove. An event put whose uid exists replaces it in
// place, and a new uid is appended. "Removed and put back" ends as {b, a2}: the removal goes
// first, so a2 is then new and appended.
TEST(EventsChange, PutReplacesByUidOrAddsAndRemovedGoes)
{
    const Event a = Made("a", "A", CalendarKind::Gregorian, {2026, 1, 1});
    const Event b = Made("b", "B", CalendarKind::Gregorian, {2026, 1, 2});
    Event a2 = a;
    a2.title = "A again";
    const Event c = Made("c", "C", CalendarKind::Hijri, {1447, 9, 1});
    const struct {
        const char* name;
        std::vector<Event> before;
        EventsChange change;
        std::vector<Event> after;
    } cases[] = {
        {"added", {a}, {{b}, {}}, {a, b}},
        {"replaced in place", {a, b}, {{a2}, {}}, {a2, b}},
        {"removed", {a, b}, {{}, {"a"}}, {b}},
        {"an unknown uid removes nothing", {a, b}, {{}, {"zzz"}}, {a, b}},
        {"removed and put back", {a, b}, {{a2}, {"a"}}, {b, a2}},
        {"several at once", {a}, {{b, c}, {}}, {a, b, c}},
    };
    // Each case works on a copy, so the table can stay const.
    for (const auto& c : cases) {
        std::vector<Event> events = c.before;
        ApplyChange(events, c.change);
        EXPECT_EQ(events, c.after) << c.name;
    }
}

// "Every 500" starts in 1900 and repeats every 500 Gregorian years, so from 2026 the next is 1
// March 2400. "Ramadan" repeats yearly from 1440, and 1 Ramadan 1447 is the first on or after the
// day. A single event in the past has none. An interval of 0 also gives none instead of a day.
TEST(NextOccurrence, FindsTheFirstDayFromTodayHoweverFarAndNoneWhenPast)
{
    const DaySerial today = kToday;
    Event far = Made("far", "Far", CalendarKind::Gregorian, {2300, 5, 1});
    Event every500 = Made("every500", "Every 500", CalendarKind::Gregorian, {1900, 3, 1}, Repeat::GregorianYearly);
    every500.repeat.interval = 500;
    const Event past = Made("past", "Past", CalendarKind::Gregorian, {2020, 5, 1});
    const Event ramadan = Made("ramadan", "Ramadan", CalendarKind::Hijri, {1440, 9, 1}, Repeat::HijriYearly);
    Event broken = ramadan;
    broken.repeat.interval = 0;
    const struct {
        const Event* event;
        std::optional<DaySerial> next;
    } cases[] = {
        {&far, kCalendars.gregorian.serial(2300, 5, 1)},
        {&every500, kCalendars.gregorian.serial(2400, 3, 1)},
        {&past, std::nullopt},
        {&ramadan, kCalendars.hijri.serial(1447, 9, 1)},
        {&broken, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zelvo::dialogs::NextOccurrence(*c.event, kCalendars, today), c.next) << c.event->title;
    // Today itself counts.
    EXPECT_EQ(zelvo::dialogs::NextOccurrence(far, kCalendars, kCalendars.gregorian.serial(2300, 5, 1)),
              kCalendars.gregorian.serial(2300, 5, 1));
}

// 1 Ramadan 1447 falls in February 2026, which the month check confirms, so it comes before 1
// December 2026. "Gone" has no next day and is listed last, with a dash in its Hijri column.
TEST_F(EventsWindow, ListsEventsSoonestFirstWithTheNextDayInBothCalendars)
{
    Open({Made("later", "Later", CalendarKind::Gregorian, {2026, 12, 1}),
          Made("ramadan", "Ramadan starts", CalendarKind::Hijri, {1440, 9, 1}, Repeat::HijriYearly),
          Made("gone", "Gone", CalendarKind::Gregorian, {2020, 1, 1})});
    EXPECT_EQ(Titles(), (QStringList{"Ramadan starts", "Later", "Gone"}));
    const DaySerial next = kCalendars.hijri.serial(1447, 9, 1);
    const zelvo::Fields g = kCalendars.gregorian.fields(next);
    QTreeWidgetItem* row = dialog->lstEvents->topLevelItem(0);
    EXPECT_TRUE(row->text(frmEvents::ColHijri).startsWith("1 Ramadan 1447")) << row->text(1).toStdString();
    // The day and year are taken from the converted serial, not written out, so only the month
    // name and the layout are fixed here.
    EXPECT_TRUE(row->text(frmEvents::ColGregorian).endsWith(QStringLiteral(" %1 February %2").arg(g.day).arg(g.year)))
        << row->text(2).toStdString();
    EXPECT_EQ(g.month, 2);
    EXPECT_EQ(dialog->lstEvents->topLevelItem(2)->text(frmEvents::ColHijri), QStringLiteral("—"));
    EXPECT_FALSE(dialog->lstEvents->accessibleName().isEmpty());
    // Each of the five buttons must carry a name for screen readers.
    for (auto* b : {dialog->cmdAdd, dialog->cmdEdit, dialog->cmdRemove, dialog->cmdImport, dialog->cmdExport})
        EXPECT_FALSE(b->accessibleName().isEmpty()) << b->objectName().toStdString();
}

TEST_F(EventsWindow, AddsAHijriYearlyEventTypedInTheEventWindow)
{
    Open({});
    // With no rows, nothing can be edited.
    EXPECT_FALSE(dialog->cmdEdit->isEnabled());
    InTheEventWindow([](frmEventEdit* e) {
        // insert puts in the whole Arabic text at once, where keyClicks would send it key by key.
        e->txtTitle->insert(QStringLiteral("صيام عاشوراء")); // as an input method types it
        QTest::mouseClick(e->optCalendar[1], Qt::LeftButton);
        e->spnHijriYear->setValue(1447);
        e->cboHijriMonth->setCurrentIndex(0);
        e->spnHijriDay->setValue(10);
        // Index 1 is expected to give Repeat::HijriYearly with interval 1.
        e->cboRepeat->setCurrentIndex(1); // every Hijri year
        e->cboReminder->setCurrentIndex(frmEventEdit::Before);
        e->spnBefore->setValue(2);
        // 2 with hours becomes minutesBefore 2 × 60 = 120.
        e->cboBeforeUnit->setCurrentIndex(1); // hours
        // Return in the title box accepts the window, as OK would.
        QTest::keyClick(e->txtTitle, Qt::Key_Return);
    });
    QTest::mouseClick(dialog->cmdAdd, Qt::LeftButton);

    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].put.size(), 1u);
    const Event& added = changes[0].put[0];
    EXPECT_FALSE(added.uid.empty());
    EXPECT_EQ(added.title, "صيام عاشوراء");
    EXPECT_EQ(added.calendar, CalendarKind::Hijri);
    // Hijri month index 0 is stored as month 1, Muharram.
    EXPECT_EQ(added.start, (zelvo::Fields{1447, 1, 10}));
    EXPECT_EQ(added.repeat.every, Repeat::HijriYearly);
    EXPECT_EQ(added.repeat.interval, 1);
    // No time was typed, so the event keeps no minutes.
    EXPECT_FALSE(added.minutes.has_value());
    EXPECT_EQ(added.reminder.when, Reminder::When::Before);
    EXPECT_EQ(added.reminder.minutesBefore, 120);
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("صيام عاشوراء")});
    // From 1 January 2026 the next is 10 Muharram 1448.
    EXPECT_TRUE(dialog->lstEvents->topLevelItem(0)->text(frmEvents::ColHijri).startsWith("10 Muharram 1448"));
    // Once the list has a row, Edit is enabled.
    EXPECT_TRUE(dialog->cmdEdit->isEnabled());
}

TEST_F(EventsWindow, SwitchingTheCalendarKeepsTheDay)
{
    Open({});
    InTheEventWindow([](frmEventEdit* e) {
        // A new event opens in the Hijri calendar.
        ASSERT_TRUE(e->optCalendar[1]->Value());
        QTest::mouseClick(e->optCalendar[0], Qt::LeftButton);
        e->dtpDate->setDate(QDate(2026, 2, 18));
        QTest::mouseClick(e->optCalendar[1], Qt::LeftButton);
        // The expected Hijri fields come from the calendars themselves, so the test holds whatever
        // day the conversion gives.
        const zelvo::Fields h = kCalendars.hijri.fields(kCalendars.gregorian.serial(2026, 2, 18));
        EXPECT_EQ(e->spnHijriYear->value(), h.year);
        EXPECT_EQ(e->cboHijriMonth->currentIndex() + 1, h.month);
        EXPECT_EQ(e->spnHijriDay->value(), h.day);
        // In Hijri the spin boxes are shown and the Gregorian date box is hidden.
        EXPECT_TRUE(e->spnHijriDay->isVisibleTo(e));
        EXPECT_FALSE(e->dtpDate->isVisibleTo(e));
        // And back, a day later in Hijri: a day later in Gregorian too.
        e->spnHijriDay->setValue(h.day + 1);
        QTest::mouseClick(e->optCalendar[0], Qt::LeftButton);
        EXPECT_EQ(e->dtpDate->date(), QDate(2026, 2, 19));
        // Esc closes the window without handing anything to the keeper, as the check after the
        // click confirms.
        QTest::keyClick(e, Qt::Key_Escape);
    });
    QTest::mouseClick(dialog->cmdAdd, Qt::LeftButton);
    EXPECT_TRUE(changes.empty());
}

TEST_F(EventsWindow, EnterEditsTheSelectedEventAndKeepsWhatTheWindowDoesNotShow)
{
    Event course = Made("course@test", "Course", CalendarKind::Gregorian, {2026, 3, 2}, Repeat::Weekly);
    course.repeat.count = 10; // from another program: no control shows it
    course.note = "Room 4";
    // Minutes after midnight: 18 × 60 + 30 = 1110, shown as 18:30.
    course.minutes = 18 * 60 + 30;
    Open({Made("other@test", "Other", CalendarKind::Gregorian, {2026, 6, 1}), course});
    Select("Course");
    InTheEventWindow([](frmEventEdit* e) {
        EXPECT_EQ(e->txtTitle->Text(), "Course");
        EXPECT_EQ(e->txtNote->Text(), "Room 4");
        EXPECT_FALSE(e->chkAllDay->isChecked());
        EXPECT_EQ(e->tmeTime->time(), QTime(18, 30));
        // Index 5 is the one a Weekly repeat opens on.
        EXPECT_EQ(e->cboRepeat->currentIndex(), 5);
        e->txtTitle->selectAll();
        QTest::keyClicks(e->txtTitle, "Evening course");
        e->spnEvery->setValue(2);
        QTest::mouseClick(e->cmdOK, Qt::LeftButton);
    });
    // Return on the list edits the current row, which is why Course was selected first.
    QTest::keyClick(dialog->lstEvents, Qt::Key_Return);

    ASSERT_EQ(changes.size(), 1u);
    ASSERT_EQ(changes[0].put.size(), 1u);
    Event expected = course;
    expected.title = "Evening course";
    expected.repeat.interval = 2;
    // Comparing the whole event shows that uid, count, note and minutes came through as they were,
    // even with no control for count.
    EXPECT_EQ(changes[0].put[0], expected);
    EXPECT_TRUE(changes[0].removed.empty());
    // Still two: the edit replaced Course by its uid rather than adding an event.
    EXPECT_EQ(stored.size(), 2u);
    EXPECT_TRUE(Titles().contains("Evening course"));
    EXPECT_FALSE(Titles().contains("Course"));
}

TEST_F(EventsWindow, DeleteRemovesTheSelectedEventOnly)
{
    Open({Made("a@test", "A", CalendarKind::Gregorian, {2026, 2, 1}),
          Made("b@test", "B", CalendarKind::Gregorian, {2026, 3, 1})});
    Select("B");
    dialog->lstEvents->setFocus();
    QTest::keyClick(dialog->lstEvents, Qt::Key_Delete);
    ASSERT_EQ(changes.size(), 1u);
    // Delete sends only the selected uid, with nothing put.
    EXPECT_EQ(changes[0].removed, std::vector<std::string>{"b@test"});
    EXPECT_TRUE(changes[0].put.empty());
    EXPECT_EQ(Titles(), QStringList{"A"});
    // No Select here: after B went, A is current, so Remove acts on it.
    QTest::mouseClick(dialog->cmdRemove, Qt::LeftButton);
    EXPECT_TRUE(Titles().isEmpty());
    EXPECT_TRUE(stored.empty());
    // With the list empty, Remove is disabled.
    EXPECT_FALSE(dialog->cmdRemove->isEnabled());
}

TEST_F(EventsWindow, ARefusedEventKeepsTheWindowOpenOnWhatWasTyped)
{
    const struct {
        const char* name;
        std::function<void(frmEventEdit*)> type;
        const char* said;
    } cases[] = {
        {"no title", [](frmEventEdit*) {}, "title"},
        {"the evening before an event at a time",
         [](frmEventEdit* e) {
             QTest::keyClicks(e->txtTitle, "Meeting");
             e->chkAllDay->setChecked(false);
             e->tmeTime->setTime(QTime(10, 0));
             // A reminder at sunset the evening before is refused for an event with a time of day.
             e->cboReminder->setCurrentIndex(frmEventEdit::EveningAtSunset);
         },
         "evening before"},
        {"not a date",
         [](frmEventEdit* e) {
             QTest::keyClicks(e->txtTitle, "Meeting");
             e->dtpDate->selectAll();
             // The typed text replaces the whole date and names a day February lacks.
             QTest::keyClicks(e->dtpDate, "31 February 2026");
         },
         "day"},
    };
    Open({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the size check counts only this case's message.
        messages.messages.clear();
        bool checked = false;
        // Capturing by reference is sound here: the step runs inside the modal window opened by
        // the click below, before this loop moves on.
        InTheEventWindow([&](frmEventEdit* e) {
            // A new event opens in Hijri; Gregorian makes the date box the one in use.
            QTest::mouseClick(e->optCalendar[0], Qt::LeftButton);
            c.type(e);
            // What was typed, read before OK, so it can be compared after the refusal.
            const QString title = e->txtTitle->Text();
            const QString date = e->dtpDate->text();
            const int reminder = e->cboReminder->currentIndex();
            QTest::mouseClick(e->cmdOK, Qt::LeftButton);
            // Lets the refusal message be shown and caught.
            testsupport::Pump();
            ASSERT_EQ(messages.messages.size(), 1);
            EXPECT_TRUE(messages.messages[0].contains(c.said)) << messages.messages[0].toStdString();
            // Still open, with everything as typed.
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(e->txtTitle->Text(), title);
            EXPECT_EQ(e->dtpDate->text(), date);
            EXPECT_EQ(e->cboReminder->currentIndex(), reminder);
            // Proves the step ran at all; without it, a window that never opened would pass.
            checked = true;
            // Esc leaves this case's window so the next case can open a new one.
            QTest::keyClick(e, Qt::Key_Escape);
        });
        QTest::mouseClick(dialog->cmdAdd, Qt::LeftButton);
        EXPECT_TRUE(checked);
        // No case may reach the keeper, across all three.
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(EventsWindow, AChangeThatCannotBeSavedIsToldAndTheEventWindowOpensAgainOnIt)
{
    Open({});
    // Every keep fails with this text until it is cleared.
    refusal = QStringLiteral("Could not save events.ics: the disk is full.");
    int opened = 0;
    InTheEventWindow([&](frmEventEdit* e) {
        ++opened;
        QTest::keyClicks(e->txtTitle, "Kept title");
        e->txtNote->setTextValue("a long note");
        QTest::mouseClick(e->cmdOK, Qt::LeftButton);
        // Told, then asked again on what was typed.
        InTheEventWindow([&](frmEventEdit* again) {
            ++opened;
            EXPECT_EQ(again->txtTitle->Text(), "Kept title");
            EXPECT_EQ(again->txtNote->Text(), "a long note");
            // Clearing before OK lets this second keep succeed.
            refusal.clear(); // the disk has room again
            QTest::mouseClick(again->cmdOK, Qt::LeftButton);
        });
    });
    QTest::mouseClick(dialog->cmdAdd, Qt::LeftButton);
    // One refused save and one good save: the window opened twice.
    EXPECT_EQ(opened, 2);
    ASSERT_EQ(messages.messages.size(), 1);
    // The keeper's own text is what the user is told.
    EXPECT_TRUE(messages.messages[0].contains("disk is full"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].put.at(0).title, "Kept title");
    EXPECT_EQ(Titles(), QStringList{"Kept title"});
}

TEST_F(EventsWindow, EscCancelsTheEventWindowAndThenClosesTheEventsWindow)
{
    Open({Made("a@test", "A", CalendarKind::Gregorian, {2026, 2, 1})});
    InTheEventWindow([](frmEventEdit* e) {
        e->txtTitle->selectAll();
        QTest::keyClicks(e->txtTitle, "Changed");
        QTest::keyClick(e->txtTitle, Qt::Key_Escape);
    });
    // No Select: with one row, it must already be current for Edit to open on it.
    QTest::mouseClick(dialog->cmdEdit, Qt::LeftButton);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Titles(), QStringList{"A"});
    // Esc on the list closes the events window itself; after Pump the QPointer shows it was
    // deleted.
    QTest::keyClick(dialog->lstEvents, Qt::Key_Escape);
    testsupport::Pump();
    EXPECT_FALSE(dialog);
}

TEST_F(EventsWindow, AnImportKeepsWhatItTookAndNamesTheLinesItLeft)
{
    Open({Made("a@test", "A", CalendarKind::Gregorian, {2026, 2, 1})});
    imported.events = {Made("x@other", "From elsewhere", CalendarKind::Gregorian, {2026, 5, 5})};
    imported.skipped = {QStringLiteral("Line 12: the event \"Pesach\" repeats by the Hebrew calendar.")};
    // True once something was taken, even with lines skipped.
    EXPECT_TRUE(dialog->ImportFrom("/tmp/other.ics"));
    ASSERT_EQ(changes.size(), 1u);
    // All imported events reach the keeper as one change.
    EXPECT_EQ(changes[0].put, imported.events);
    EXPECT_EQ(Titles(), (QStringList{"A", "From elsewhere"}));
    ASSERT_EQ(messages.messages.size(), 1);
    // The skipped line is named to the user.
    EXPECT_TRUE(messages.messages[0].contains("Line 12")) << messages.messages[0].toStdString();

    // A file that is not iCalendar changes nothing.
    messages.messages.clear();
    // Resets events and skipped, so only the error is set.
    imported = {};
    imported.error = QStringLiteral("Line 1: not an iCalendar file.");
    EXPECT_FALSE(dialog->ImportFrom("/tmp/bad.ics"));
    // A failed import hands nothing to the keeper, so there is still only the first change.
    EXPECT_EQ(changes.size(), 1u);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].contains("Nothing was imported"));
}

TEST_F(EventsWindow, AnotherProgramsChangeShowsAndTheSelectionStays)
{
    Open({Made("a@test", "A", CalendarKind::Gregorian, {2026, 2, 1}),
          Made("b@test", "B", CalendarKind::Gregorian, {2026, 3, 1})});
    Select("B");
    // Replaces the whole list, as when another program changes the events.
    dialog->SetEvents({Made("new@test", "New", CalendarKind::Gregorian, {2026, 1, 15}),
                       Made("b@test", "B", CalendarKind::Gregorian, {2026, 3, 1})});
    // New, on 15 January, sorts before B, and A is gone.
    EXPECT_EQ(Titles(), (QStringList{"New", "B"}));
    // B stays current after the list is rebuilt.
    EXPECT_EQ(dialog->lstEvents->currentItem()->text(frmEvents::ColTitle), "B");
}

// A screen reader hears the events window and the event window it opens in
// the language the main window speaks: Arabic when told, English otherwise.
TEST_F(EventsWindow, ScreenReaderNamesFollowTheLanguage)
{
    struct Case {
        zelvo::Language language;
        const char* list;
        const char* title;
        const char* reminder;
    };
    const Case cases[] = {
        {zelvo::Language::English, "Events", "Title", "Reminder"},
        {zelvo::Language::Arabic, "المناسبات", "العنوان", "التذكير"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // A new window for each language; the one before is unloaded at the end of the loop.
        Open({});
        // Set before Add, so the event window it opens speaks the same language.
        dialog->SpeakIn(c.language);
        EXPECT_EQ(dialog->lstEvents->accessibleName(), QString::fromUtf8(c.list));
        // Read inside the modal step and checked after it returns, when the window is closed.
        QString title, reminder;
        InTheEventWindow([&](frmEventEdit* e) {
            title = e->txtTitle->accessibleName();
            reminder = e->cboReminder->accessibleName();
            // Closes the event window directly, without a click.
            e->cmdCancel_Click();
        });
        QTest::mouseClick(dialog->cmdAdd, Qt::LeftButton);
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(reminder, QString::fromUtf8(c.reminder));
        dialog->Unload();
        testsupport::Pump();
    }
}
