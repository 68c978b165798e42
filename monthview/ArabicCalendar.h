// The main window: a month of the primary calendar as a 6 x 7 grid, with the
// other calendar's day numbers in small type, the headings of both, the
// navigation commands and the month picture. It renders a MonthModel and turns
// clicks and keys into the model's commands.
//
// The design's names stay: tests find controls by them ("lblDay(11)"), and
// the names a screen reader speaks are attached to controls by them.
//   Index          a place on screen, 0 to 41: row Index / 7, column Index % 7
//                  counted from the right (Index 0 is the top right cell)
//   L              a place in the month, 0 to 41: L % 7 is days from the first
//                  day of the week. MapCell turns one into the other: the same
//                  in the Hijri layout, each row mirrored in the Gregorian one
//   SelectedCell   the Index of the framed cell
//   lblBorder(i)   cell i's background and frame; a click on it, on lblDay(i)
//                  or on lblDay1(i) selects the day
//   lblDay(i)      the primary calendar's day number, large
//   lblDay1(i)     the other calendar's day number, small
//   lblDayLabel(i) the weekday heading over column i (Arabic and English)
//   lblMonth, lblYear    the primary calendar's month and year
//   lblMonth1, lblYear1  the other calendar's months and years in the grid
//   cmdMonth(0|1), cmdYear(0|1)  back and forward a month, a year ("<", ">")
//   optCalendarType(0|1)  the primary calendar: 0 Gregorian, 1 Hijri
//   cmdCancel      the Exit button: it ends the program, whatever the close
//                  box does
//   imgZelvoLogo   the banner; a double click opens About
//   grdDays        the grid as one control that takes the keyboard focus
// Places and sizes are in twips, 1440 to the inch: 15 to a pixel at 96 dpi.
// Colours are 0xBBGGRR, red in the low byte (ui/Look.h).
#pragma once

#include "calendar/NumberText.h"
#include "calendar/Sky.h"
#include "calendar/Today.h"
#include "model/CrescentReport.h"
#include "model/Events.h"
#include "model/MonthModel.h"
#include "monthview/DayGrid.h"
#include "monthview/DayWatch.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QKeySequence>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

class QAction;
class QMenu;
class QTimer;

namespace zelvo::monthview {

class ArabicCalendar : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int SelectedCell READ SelectedCellValue)
public:
    using Clock = std::function<zelvo::DaySerial()>;
    // Today with the turn at sunset: the next day from sunset to midnight.
    using TodayClock = DayWatch::Clock;

    // today gives the local date; untilNextDay, how long until it changes.
    explicit ArabicCalendar(
        const zelvo::model::Calendars& calendars = {}, Clock today = zelvo::LocalToday,
        DayWatch::UntilNextDay untilNextDay = [] { return zelvo::TimeToNextLocalDay(); });
    ArabicCalendar(const zelvo::model::Calendars& calendars, TodayClock today, DayWatch::UntilNextDay untilNextDay);

    // Controls, by their names in the window's design.
    std::array<ui::CommandButton*, 2> cmdYear{};
    std::array<ui::CommandButton*, 2> cmdMonth{};
    ui::CommandButton* cmdCancel = nullptr;
    ui::CommandButton* cmdGotoToday = nullptr;
    ui::CommandButton* cmdGotoDate = nullptr;
    std::array<ui::OptionButton*, 2> optCalendarType{};
    ui::Label* lblYear = nullptr;
    ui::Label* lblMonth = nullptr;
    ui::Label* lblMonth1 = nullptr;
    ui::Label* lblYear1 = nullptr;
    std::array<ui::Label*, 42> lblBorder{};
    std::array<ui::Label*, 42> lblDay{};
    std::array<ui::Label*, 42> lblDay1{};
    std::array<ui::Label*, 7> lblDayLabel{};
    ui::Image* imgMonthPicture = nullptr;
    ui::Image* imgZelvoLogo = nullptr;
    // The grid as one control that takes the keyboard focus, over the cells.
    DayGrid* grdDays = nullptr;
    std::array<ui::Line*, 2> linLine{};
    std::array<ui::Shape*, 28> shpFolder{};
    std::array<ui::Line*, 56> linFolder{};

    // The framed cell, as a place on the screen.
    int SelectedCellValue() const { return SelectedCell; }
    const zelvo::model::MonthModel& Model() const { return model_; }

    // Logical index (place in the month, L mod 7 = days from the first day of
    // the week) to physical index (place on screen) in the present layout; its
    // own inverse.
    std::int16_t MapCell(std::int16_t L) const;
    void ArrangeDayHeaders();
    // Draws the model's month into the grid and the headings.
    void FillMonth();
    // Frames the cell at a physical index when it holds a day, and selects that day.
    void SelectCell(std::int16_t Index);
    void LoadMonthPicture();
    // Shows the month of a day with the day selected; false, after telling the
    // user, when the primary calendar cannot show it.
    bool GoToDay(zelvo::DaySerial day);
    // Reads the selected day through other calendars (a new Hijri method, shift
    // or corrections); false, after telling the user, when the primary
    // calendar can no longer show it.
    bool SetCalendars(const zelvo::model::Calendars& calendars);
    // Marks the observances of this set in the grid from now on.
    void SetObservances(const zelvo::model::ObservanceSet& observances);
    // The user's events: each day one falls on under the calendars in force
    // carries a mark of its own, and its titles in the tooltip and the
    // spoken name.
    void SetEvents(std::vector<zelvo::model::Event> events);
    // The titles of the events on a day of the month shown, as the cell
    // shows them ("09:30  Dentist" for one at a time).
    QStringList EventTitles(zelvo::DaySerial day) const;
    // The digits every number shows in, the first day of each week of the
    // grid, and the language the controls' spoken names are in (the system's
    // unless a test says otherwise). The selected day stays.
    void SetDisplay(zelvo::Digits digits, zelvo::Weekday firstDay, zelvo::Language language = SystemLanguage());
    zelvo::Digits DigitsShown() const { return digits_; }
    // The user's place. From then on the Hijri month's note (its tooltip and
    // spoken name) also gives the crescent of each Hijri month that begins in
    // the month shown, worked out shortly after the month is drawn (or when
    // the tooltip is asked for) and kept for the month and place.
    void SetPlace(zelvo::sky::Place place);
    // Arabic when the system's locale is, else English.
    static zelvo::Language SystemLanguage();
    zelvo::DaySerial Today() const { return today_().day; }
    // Today as the clock says it now, with whether it is the next day from sunset.
    zelvo::TodayInForce TodayNow() const { return today_(); }
    // Where today now comes from (the Hijri date turns at sunset, or no longer
    // does): read at once, and the mark moves if today did.
    void SetTodayClock(TodayClock today, DayWatch::UntilNextDay untilNextDay);
    // Follows the local date: at midnight, after sleep and when the clock or
    // the zone changes, today's mark moves and so does a view that showed the
    // old today selected. TodayChanged follows.
    DayWatch* Watch() const { return dayWatch_; }

    // The window's one menu, on a right click anywhere on the form, the Menu
    // key or Shift+F10. Commands added here also answer their shortcut
    // anywhere in the window; the handler runs inside the error boundary.
    QAction* AddCommand(const QString& text, const QKeySequence& shortcut, std::function<void()> handler);
    // The object name of the menu's Today command.
    static constexpr const char* kTodayCommand = "mnuToday";
    QMenu* ContextMenu() const { return menu_; }
    // What the title bar's close box does: by default it ends the program; a
    // handler given here (the tray's, which hides the window) replaces that.
    void SetCloseBoxHandler(std::function<void()> handler) { closeBox_ = std::move(handler); }
    void ShowContextMenu(const QPoint& globalPos);

    // Event handlers, public so that tests and tools can raise them as a click would.
    void cmdCancel_Click();
    void lblBorder_Click(std::int16_t Index);
    void lblDay_Click(std::int16_t Index);
    void lblDay1_Click(std::int16_t Index);
    void cmdMonth_Click(std::int16_t Index);
    void cmdYear_Click(std::int16_t Index);
    void cmdGotoToday_Click();
    void optCalendarType_Click(std::int16_t Index);
    void cmdGotoDate_Click();
    void imgZelvoLogo_DblClick();
    // An arrow key on the focused grid: Left and Right move a day the way the
    // arrow points on screen, Up and Down a week.
    void grdDays_KeyDown(int KeyCode);

signals:
    void TodayChanged(zelvo::DaySerial today);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void Form_Load() override;
    void Form_Resize() override;
    void QueryClose() override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    // Takes the outcome of a command: a new month to show, or a refusal that
    // the user is told of while the window keeps what it shows.
    bool show(const zelvo::model::Outcome<zelvo::model::MonthModel>& next, bool pictureMayChange);
    void paintCell(std::int16_t L);
    void frame(std::int16_t Index);
    // The observances' dot and the events' mark, and their names in the
    // cell's tooltip and spoken name.
    void markDay(std::int16_t p, const zelvo::model::Cell& cell);
    // The days of the month shown that events fall on, with their titles.
    void findEvents();
    // The grid control's cells, from the model and the labels' places.
    void syncGrid();
    // The spoken names of the controls and headings, in the model's language.
    void nameControls();
    void addKeyCommands();
    // Selects the day `delta` days on, in this month or the next or previous one.
    void moveSelection(int delta);
    QString shownNumber(const std::string& text) const;
    // A note's text in the digits shown, each number kept in order.
    QString noteText(const std::string& text) const;
    // Frames today's big number, which stays in sight whichever day is selected.
    void markToday();
    // The day today's mark sits on in the present layout.
    zelvo::DaySerial markedDay(zelvo::TodayInForce today) const;
    // Only the chosen calendar option is a Tab stop.
    void settleOptionFocus();
    void dayTurned(zelvo::DaySerial oldToday, zelvo::DaySerial newToday);
    bool gregorianLayout() const { return model_.primary() == zelvo::CalendarKind::Gregorian; }
    // The label that carries the Hijri month's note in the present layout.
    ui::Label* hijriNoteLabel() const { return gregorianLayout() ? lblMonth1 : lblMonth; }
    // Adds the crescent of the months in crescentMonths_ to the note, working
    // out the reports not yet kept.
    void showCrescent();

    std::vector<zelvo::model::Event> events_;
    std::vector<QString> eventLabels_;                // each event's title as a day lists it, made once
    std::map<std::int32_t, QStringList> eventTitles_; // by day serial, for the month shown
    QMenu* menu_ = nullptr;
    std::function<void()> closeBox_;
    TodayClock today_;
    zelvo::model::MonthModel model_;
    zelvo::Digits digits_ = zelvo::Digits::Western;
    DayWatch* dayWatch_ = nullptr;
    std::int16_t SelectedCell = 0;
    std::int16_t todayMark_ = -1; // the physical cell marked as today, or none
    bool seenFromSunset_ = false; // today, as last seen, was the next day from sunset

    // The crescent in the note: a report costs tens of milliseconds, so a
    // month fill only names the months and starts crescentTimer_.
    using CrescentKey = std::tuple<std::int32_t, std::int32_t, double, double>; // year, month, place
    std::optional<zelvo::sky::Place> place_;
    std::vector<std::pair<std::int32_t, std::int32_t>> crescentMonths_; // Hijri year and month
    std::map<CrescentKey, zelvo::model::CrescentReport> crescentReports_;
    QTimer* crescentTimer_ = nullptr;
    bool crescentWaiting_ = false; // hidden, or not yet drawn: the crescent waits
    bool painted_ = false;         // the window has drawn its first frame
};

} // namespace zelvo::monthview
