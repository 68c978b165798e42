// The main window: a month of the primary calendar as a 6 x 7 grid, with the
// other calendar's day numbers in small type, the headings of both, the
// navigation commands and the month picture.
#pragma once

#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>
#include <cstdint>
#include <functional>

class ArabicCalendar : public ui::Form {
    Q_OBJECT
    Q_PROPERTY(int SelectedCell READ SelectedCellValue)
public:
    ArabicCalendar();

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
    std::array<ui::Line*, 2> linLine{};
    std::array<ui::Shape*, 28> shpFolder{};
    std::array<ui::Line*, 56> linFolder{};

    int SelectedCellValue() const { return SelectedCell; }

    // Logical index (place in the month, weekday = L mod 7, 0 = Saturday) to
    // physical index (place on screen); its own inverse.
    std::int16_t MapCell(std::int16_t L) const;
    void ArrangeDayHeaders();
    void FillMonth();
    void SelectCell(std::int16_t Index);
    void MarkHoliday(std::int16_t HijriMonth, std::int16_t HijriDay, std::int16_t L);
    void LoadMonthPicture();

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

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void QueryClose() override;

private:
    void createControls();
    void connectHandlers();
    // Runs a command that changes the shown month. When the calendar refuses
    // the date it leads to, the user is told and the last month that filled
    // correctly comes back, with its date, selection and calendar.
    // gregorianBefore: which calendar was primary before the command, when the
    // command is the switch itself (the option has already moved by then).
    void runCommand(const std::function<void()>& command, int gregorianBefore = -1);

    // Spoken names of the cells ("Saturday 1 Ramadan 1446, 1 March 2025").
    void nameCells(std::int32_t first, std::int16_t offset, std::int16_t length);

    std::int16_t SelectedCell = 0;
};
