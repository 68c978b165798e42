// What to print or save as PDF: the shown month, or the whole year of the
// primary calendar on one page or a month a page. OK (or Enter) gives the
// choice; Cancel, Esc and the close box give nothing.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/NumberText.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>
#include <cstdint>
#include <optional>

namespace zelvo::dialogs {

class frmPrint : public ui::Form {
    Q_OBJECT
public:
    enum class Range { Month = 0, YearOnOnePage = 1, YearMonthAPage = 2 };

    // caption: the command's name, "طباعة  Print" or "حفظ بصيغة PDF  Save as
    // PDF" (as ui::look::Bilingual writes them: the Arabic isolated); the shown month
    // of the primary calendar, named in Arabic and English with its year in
    // the digits the window shows ("رمضان ١٤٤٦  Ramadan ١٤٤٦"). The shown
    // month is chosen at first.
    frmPrint(const QString& caption, zelvo::CalendarKind primary, std::int32_t year, std::int32_t month,
             zelvo::Digits digits = zelvo::Digits::Western);

    // Controls, by name: optRange(0..2) in the order of Range.
    std::array<ui::OptionButton*, 3> optRange{};
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdCancel = nullptr;

    void cmdOK_Click();
    void cmdCancel_Click();

    // The choice OK took; nothing while open and after Cancel.
    std::optional<Range> Result() const { return result_; }

signals:
    // Raised by OK just before the dialog unloads.
    void Chosen(frmPrint::Range range);

protected:
    void QueryClose() override { cmdCancel_Click(); }

private:
    std::optional<Range> result_;
};

} // namespace zelvo::dialogs
