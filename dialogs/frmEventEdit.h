// The window of one event: its title, the day in either calendar, all day or
// at a time, a note, how it repeats and when to be reminded. It opens on an
// event (a new one on a chosen day, or one to edit) and gives the edited event
// on OK; Cancel, Esc and the close box give nothing. An event that cannot be
// kept is refused with a message and the window still open on what was typed.
#pragma once

#include "calendar/Names.h"
#include "model/Events.h"
#include "model/MonthModel.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>
#include <optional>
#include <span>
#include <utility>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTimeEdit;

namespace zelvo::dialogs {

class DateBox;

// Gives the form's controls, found by name, these Arabic names for a screen
// reader to say.
void SpeakArabic(QWidget& form, std::span<const std::pair<const char*, const char*>> names);

class frmEventEdit : public ui::Form {
    Q_OBJECT
public:
    // The choices of cboRepeat, in their order there.
    static constexpr std::array<zelvo::model::Repeat, 6> kRepeats = {
        zelvo::model::Repeat::None,
        zelvo::model::Repeat::HijriYearly,
        zelvo::model::Repeat::HijriMonthly,
        zelvo::model::Repeat::GregorianYearly,
        zelvo::model::Repeat::GregorianMonthly,
        zelvo::model::Repeat::Weekly,
    };
    // The choices of cboReminder, in their order there.
    enum ReminderChoice { NoReminder, AtTime, Before, EveningAtSunset, EveningAtTime };
    // The units of cboBeforeUnit, in minutes.
    static constexpr std::array<int, 3> kUnitMinutes = {1, 60, 24 * 60};

    // `calendars`: those in force, to read a Hijri day and to show the day in
    // the other calendar. `event`: what the window opens on.
    frmEventEdit(const zelvo::model::Event& event, const zelvo::model::Calendars& calendars);

    // What a screen reader calls the controls: English unless told Arabic.
    void SpeakIn(zelvo::Language language);

    // A new all-day event on a day, in the given calendar's fields.
    static zelvo::model::Event NewEventOn(zelvo::DaySerial day, zelvo::CalendarKind calendar,
                                          const zelvo::model::Calendars& calendars);

    // Controls, by name.
    ui::TextBox* txtTitle = nullptr;
    std::array<ui::OptionButton*, 2> optCalendar{}; // 0 Gregorian, 1 Hijri
    DateBox* dtpDate = nullptr;                     // the Gregorian day
    QSpinBox* spnHijriDay = nullptr;                // the Hijri day
    QComboBox* cboHijriMonth = nullptr;
    QSpinBox* spnHijriYear = nullptr;
    ui::Label* lblDateRead = nullptr; // the day as taken, in both calendars
    QCheckBox* chkAllDay = nullptr;
    QTimeEdit* tmeTime = nullptr;
    ui::TextBox* txtNote = nullptr;
    QComboBox* cboRepeat = nullptr;
    QSpinBox* spnEvery = nullptr;
    QComboBox* cboMissingDay = nullptr; // 0 the month's last day, 1 skip that month
    QComboBox* cboReminder = nullptr;
    QSpinBox* spnBefore = nullptr;
    QComboBox* cboBeforeUnit = nullptr; // minutes, hours, days
    QTimeEdit* tmeEvening = nullptr;
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdCancel = nullptr;

    // The event as the window shows it now, or the sentence why the typed
    // day is not one.
    std::optional<zelvo::model::Event> Edited(QString* why) const;
    std::optional<zelvo::model::Event> Result() const { return result_; }

    void cmdOK_Click();
    void cmdCancel_Click();

signals:
    void Accepted(const zelvo::model::Event& event);

protected:
    void QueryClose() override { cmdCancel_Click(); }

private:
    void createControls();
    void createDayControls();
    void createRepeatControls();
    void createReminderControls();
    void layOut();
    void load(const zelvo::model::Event& event);
    // The typed day, in whichever calendar is chosen; nothing while it is not a day.
    std::optional<zelvo::DaySerial> typedDay() const;
    // Switching the calendar keeps the day: it is shown in the other's fields.
    void calendarChosen(zelvo::CalendarKind kind);
    // Enables the controls that the other choices make meaningful.
    void settle();
    void showDateRead();

    zelvo::model::Event original_; // what the window does not show passes through unchanged
    zelvo::model::Calendars calendars_;
    zelvo::CalendarKind shownCalendar_ = zelvo::CalendarKind::Gregorian;
    std::optional<zelvo::model::Event> result_;
};

} // namespace zelvo::dialogs
