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

class QComboBox;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class SettingsPage;

class frmSettings : public ui::Form {
    Q_OBJECT
public:
    // suggested: the Hijri month a new correction starts from (the shown one).
    frmSettings(const zelvo::model::Settings& settings, const zelvo::Fields& suggested);

    // Controls, by name. The first page holds the calendar's settings.
    QTabWidget* tabSettings = nullptr;
    QWidget* pgCalendar = nullptr;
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
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdCancel = nullptr;

    // The settings as the window shows them now.
    zelvo::model::Settings Edited() const;
    std::optional<zelvo::model::Settings> Result() const { return result_; }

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
    void cmdOK_Click();
    void cmdCancel_Click();

signals:
    void Accepted(const zelvo::model::Settings& settings);

protected:
    void QueryClose() override { cmdCancel_Click(); }

private:
    void createControls();
    void showCorrections(const std::vector<zelvo::MonthStart>& starts);
    // Asks for a month and the day it began, one that holds together with
    // `others`; nothing when cancelled.
    std::optional<zelvo::MonthStart> askCorrection(const zelvo::MonthStart& start,
                                                   std::vector<zelvo::MonthStart> others);
    zelvo::MonthStart suggestion() const;

    std::vector<zelvo::MonthStart> corrections_;
    std::vector<SettingsPage*> pages_;
    zelvo::model::Settings original_; // what no page shows passes through unchanged
    zelvo::Fields suggested_;
    std::optional<zelvo::model::Settings> result_;
};
