// The settings window's calendar page: the Hijri method, the day shift and the
// month corrections, with import and export of lists of month starts.
#pragma once

#include "calendar/Calendar.h"
#include "dialogs/SettingsPage.h"
#include "ui/Controls.h"

#include <optional>
#include <vector>

class QComboBox;
class QSpinBox;
class QTreeWidget;

namespace zelvo::dialogs {

class SettingsCalendarPage : public SettingsPage {
    Q_OBJECT
public:
    // suggested: the Hijri month a new correction starts from (the shown one).
    SettingsCalendarPage(QWidget* parent, const zelvo::Fields& suggested);

    QString title() const override;
    void load(const zelvo::model::Settings& settings) override;
    void store(zelvo::model::Settings& settings) const override;

    // Controls, by name.
    ui::Label* lblMethod = nullptr;
    QComboBox* cboMethod = nullptr;
    ui::Label* lblShift = nullptr;
    QSpinBox* spnShift = nullptr;
    ui::Label* lblShiftNote = nullptr;
    ui::Label* lblCorrections = nullptr;
    QTreeWidget* lstCorrections = nullptr;
    ui::CommandButton* cmdAdd = nullptr;
    ui::CommandButton* cmdEdit = nullptr;
    ui::CommandButton* cmdRemove = nullptr;
    ui::CommandButton* cmdImport = nullptr;
    ui::CommandButton* cmdExport = nullptr;

    // Adds or replaces the correction of its month in the list.
    void SetCorrection(const zelvo::MonthStart& start);
    // Reads a list of month starts and takes it over the corrections shown,
    // or takes nothing and tells the user why; true when taken.
    bool ImportFrom(const QString& path);
    // Writes the corrections shown as a list of month starts, whole or not
    // at all; false, after telling the user why, when it could not.
    bool ExportTo(const QString& path);

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdImport_Click();
    void cmdExport_Click();

private:
    // The method and shift chosen, without corrections.
    zelvo::HijriMethod method() const;
    zelvo::Calendar plainCalendar() const;
    void showCorrections(const std::vector<zelvo::MonthStart>& starts);
    // Asks for a month and the day it began, one that holds together with
    // `others`; nothing when cancelled.
    std::optional<zelvo::MonthStart> askCorrection(const zelvo::MonthStart& start,
                                                   std::vector<zelvo::MonthStart> others);
    zelvo::MonthStart suggestion() const;

    std::vector<zelvo::MonthStart> corrections_;
    zelvo::Fields suggested_;
};

} // namespace zelvo::dialogs
