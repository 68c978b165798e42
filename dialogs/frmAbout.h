// The About box: program icon, title, version, credits and an emblem, with a
// button that starts the system information tool. Created for each showing
// and discarded when it closes.
#pragma once

#include "calendar/NumberText.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <array>

namespace zelvo::dialogs {

class frmAbout : public ui::Form {
    Q_OBJECT
public:
    // digits: of the year in the credits.
    explicit frmAbout(zelvo::Digits digits = zelvo::Digits::Western);

    // Controls, by their names in the box's design.
    ui::PictureBox* picIcon = nullptr;
    ui::Label* lblTitle = nullptr;
    ui::Label* lblVersion = nullptr;
    ui::Label* lblDoneBy = nullptr;
    ui::Image* Image1 = nullptr;
    std::array<ui::Line*, 2> Line1{};
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdSysInfo = nullptr;

    // Event handlers, public so that tests can raise them as a click would.
    void cmdOK_Click();
    void cmdSysInfo_Click();

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;

private:
    zelvo::Digits digits_;
    void createControls();
    void connectHandlers();
};

} // namespace zelvo::dialogs
