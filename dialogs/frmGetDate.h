// The go-to-date dialog: the user types a day, month and year in either
// calendar; OK converts it into the main window's primary calendar and writes
// the shared date. It keeps no data of its own: the date lives in its boxes and
// the calendar of the typed date is its selected option.
#pragma once

#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>
#include <cstdint>

class frmGetDate : public ui::Form {
    Q_OBJECT
public:
    // mainGregorian is the main window's optCalendarType(0): the dialog reads it to learn the primary calendar.
    explicit frmGetDate(const ui::OptionButton* mainGregorian);

    // Controls, by their names in the dialog's design.
    std::array<ui::OptionButton*, 2> optCalendarType{};
    std::array<ui::Label*, 3> lblDateLabel{};
    std::array<ui::TextBox*, 3> txtDate{};
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdCancel = nullptr;

    // Event handlers, public so that tests and tools can raise them as a user would.
    void txtDate_GotFocus(std::int16_t Index);
    void cmdOK_Click();
    void cmdCancel_Click();

    bool Confirmed() const { return confirmed_; } // true when OK wrote the shared date

protected:
    void Form_Load() override;
    // The window manager's close and Esc close the dialog as Cancel does.
    void QueryClose() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void connectHandlers();
    bool primaryIsGregorian() const;
    // Tells the user why the typed date was not taken and hands the focus back
    // to the box to correct; the dialog stays open with what was typed.
    void refuse(const QString& message, std::int16_t Index);

    const ui::OptionButton* mainGregorian_;
    bool confirmed_ = false;
};
