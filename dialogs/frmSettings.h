// The settings window: the Hijri method, the day shift and the month
// corrections, with import and export of lists of month starts. It takes the
// settings in force and gives the edited ones on OK; Cancel and Esc give
// nothing. Settings whose corrections contradict each other are refused with
// the window still open.
#pragma once

#include "model/Settings.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <optional>

class QTabWidget;

namespace zelvo::dialogs {
class SettingsCalendarPage;
class SettingsPage;

class frmSettings : public ui::Form {
    Q_OBJECT
public:
    // suggested: the Hijri month a new correction starts from (the shown one).
    frmSettings(const zelvo::model::Settings& settings, const zelvo::Fields& suggested);

    // Controls, by name. The calendar page's own are pgCalendar's.
    QTabWidget* tabSettings = nullptr;
    SettingsCalendarPage* pgCalendar = nullptr;
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdCancel = nullptr;

    // The settings as the window shows them now.
    zelvo::model::Settings Edited() const;
    std::optional<zelvo::model::Settings> Result() const { return result_; }

    // Import and export of the calendar page's corrections (SettingsCalendarPage).
    bool ImportFrom(const QString& path);
    bool ExportTo(const QString& path);

    void cmdOK_Click();
    void cmdCancel_Click();

signals:
    void Accepted(const zelvo::model::Settings& settings);

protected:
    void QueryClose() override { cmdCancel_Click(); }

private:
    void createControls(const zelvo::Fields& suggested);

    std::vector<SettingsPage*> pages_;
    zelvo::model::Settings original_; // what no page shows passes through unchanged
    std::optional<zelvo::model::Settings> result_;
};

} // namespace zelvo::dialogs
