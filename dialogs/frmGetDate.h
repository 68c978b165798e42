// The go-to-date dialog: the user types a day, month and year in either
// calendar; OK, or Enter in a box once all three hold something, gives the
// chosen day. It opens on the shown date in the primary calendar, in the
// digits the windows show, takes both Western and Arabic-Indic digits, and
// refuses, with the dialog still open and the typed text kept, any date the
// primary calendar cannot show.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zelvo::dialogs {

class frmGetDate : public ui::Form {
    Q_OBJECT
public:
    // language: of the boxes' spoken names.
    frmGetDate(const zelvo::Calendar& gregorian, const zelvo::Calendar& hijri, zelvo::CalendarKind primary,
               const zelvo::Fields& shown, zelvo::Digits digits = zelvo::Digits::Western,
               zelvo::Language language = zelvo::Language::English);

    // Controls, by their names in the dialog's design.
    std::array<ui::OptionButton*, 2> optCalendarType{};
    std::array<ui::Label*, 3> lblDateLabel{};
    std::array<ui::TextBox*, 3> txtDate{};
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdCancel = nullptr;

    // Event handlers, public so that tests and tools can raise them as a user would.
    void txtDate_GotFocus(std::int16_t Index);
    // Enter in a box: OK when every box holds something, else on to the first empty one.
    void txtDate_Enter(std::int16_t Index);
    void cmdOK_Click();
    void cmdCancel_Click();

    // The day OK took, or nothing while the dialog is open and after Cancel.
    std::optional<zelvo::DaySerial> Result() const { return result_; }
    bool Confirmed() const { return result_.has_value(); }

signals:
    // Raised by OK just before the dialog unloads.
    void Chosen(zelvo::DaySerial day);

protected:
    void Form_Load() override;
    // The window manager's close closes the dialog as Cancel does.
    void QueryClose() override;

private:
    void createControls();
    void connectHandlers();
    const zelvo::Calendar& calendar(zelvo::CalendarKind kind) const
    {
        return kind == zelvo::CalendarKind::Gregorian ? gregorian_ : hijri_;
    }
    // Tells the user why the typed date was not taken and hands the focus back
    // to the box to correct; the dialog stays open with what was typed.
    void refuse(const QString& message, std::int16_t Index);

    zelvo::Calendar gregorian_;
    zelvo::Calendar hijri_;
    zelvo::CalendarKind primary_;
    zelvo::Fields shown_;
    zelvo::Digits digits_;
    std::optional<zelvo::DaySerial> result_;
};

} // namespace zelvo::dialogs
