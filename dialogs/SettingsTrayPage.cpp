// The tray page: whether the program lives in the system tray, and whether it
// starts with the desktop (in the tray, whatever the first switch says).
#include "dialogs/SettingsPage.h"

#include "ui/Controls.h"

#include <QCheckBox>

namespace {

class SettingsTrayPage : public SettingsPage {
public:
    explicit SettingsTrayPage(QWidget* parent) : SettingsPage(parent)
    {
        setObjectName(QStringLiteral("pgTray"));
        const auto check = [this](const char* name, ui::Place place, const QString& caption) {
            auto* box = new QCheckBox(caption, this);
            ui::SetUpControl(box, QString::fromLatin1(name), -1, place);
            return box;
        };
        const auto note = [this](const char* name, ui::Place place, const QString& caption) {
            auto* label = new ui::Label(this, QString::fromLatin1(name), -1, place);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setWordWrap(true);
            label->setCaption(caption);
            return label;
        };
        chkTray = check("chkTray", {120, 150, 6180, 375}, QStringLiteral("في شريط النظام  Live in the system tray"));
        note("lblTrayNote", {420, 540, 5880, 555},
             QStringLiteral("The icon shows today's Hijri day; a click on it shows or hides the window."));
        chkStartWithDesktop = check("chkStartWithDesktop", {120, 1230, 6180, 375},
                                    QStringLiteral("ابدأ مع سطح المكتب  Start with the desktop"));
        note("lblStartNote", {420, 1620, 5880, 555},
             QStringLiteral("When you log in, the calendar starts in the tray."));
        setTabOrder(chkTray, chkStartWithDesktop);
    }

    QString title() const override { return QStringLiteral("شريط النظام  Tray"); }
    void load(const zelvo::model::Settings& settings) override
    {
        chkTray->setChecked(settings.tray);
        chkStartWithDesktop->setChecked(settings.startWithDesktop);
    }
    void store(zelvo::model::Settings& settings) const override
    {
        settings.tray = chkTray->isChecked();
        settings.startWithDesktop = chkStartWithDesktop->isChecked();
    }

private:
    QCheckBox* chkTray = nullptr;
    QCheckBox* chkStartWithDesktop = nullptr;
};

} // namespace

SettingsPage* MakeSettingsTrayPage(QWidget* parent) { return new SettingsTrayPage(parent); }
