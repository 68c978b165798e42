/*
 * Builds the tray page: two switches, each with a wrapped note beneath, and a reminders note that
 * is hidden unless reminders are set and the desktop start is off. load and store copy both
 * switches to and from the settings, SetRemindersSet gives the page the reminder state, and the
 * toggled connection keeps the note current as the user clicks.
 */
#include "dialogs/SettingsTrayPage.h"

#include "ui/Controls.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zelvo::dialogs {

SettingsTrayPage::SettingsTrayPage(QWidget* parent) : SettingsPage(parent)
{
    setObjectName(QStringLiteral("pgTray"));
    auto* column = new QVBoxLayout(this);
    // The index -1 gives the checkbox a name of its own rather than a place in a control array.
    const auto check = [this, column](const char* name, const QString& caption) {
        auto* box = new QCheckBox(ui::look::LeftToRight(caption), this);
        ui::SetUpControl(box, QString::fromLatin1(name), -1, {});
        column->addWidget(box);
        return box;
    };
    // A note under its switch, indented to the switch's text.
    const auto note = [this, column](const char* name, const QString& caption) {
        auto* label = new ui::Label(this, QString::fromLatin1(name), -1, {});
        // The indent of 300 twips lines the note up under the switch's caption rather than its
        // box.
        label->setIndent(ui::TwipsToPixels(300));
        column->addWidget(label);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        label->setCaption(caption);
        return label;
    };
    chkTray = check("chkTray", QStringLiteral("في شريط النظام  Live in the system tray"));
    note("lblTrayNote", QStringLiteral("The icon shows today's Hijri day; a click on it shows or hides the window."));
    chkStartWithDesktop = check("chkStartWithDesktop", QStringLiteral("ابدأ مع سطح المكتب  Start with the &desktop"));
    note("lblStartNote", QStringLiteral("When you log in, the calendar starts in the tray."));
    lblRemindersNote =
        note("lblRemindersNote", QStringLiteral("Reminders come only while Zelvo Calendar is running: with it not "
                                                "starting with the desktop, none come until you start it."));
    lblRemindersNote->setVisible(false);
    // The note is re-checked on every click of the desktop switch.
    connect(chkStartWithDesktop, &QCheckBox::toggled, this, &SettingsTrayPage::showReminderNote);
    column->addStretch(1);
    setTabOrder(chkTray, chkStartWithDesktop);
}

QString SettingsTrayPage::title() const { return QStringLiteral("شريط النظام  Tray"); }

void SettingsTrayPage::load(const zelvo::model::Settings& settings)
{
    chkTray->setChecked(settings.tray);
    chkStartWithDesktop->setChecked(settings.startWithDesktop);
    // setChecked emits toggled only when the state changes, so the note is re-checked here in case
    // load leaves the switch as it was.
    showReminderNote();
}

void SettingsTrayPage::SetRemindersSet(bool set)
{
    remindersSet_ = set;
    showReminderNote();
}

void SettingsTrayPage::showReminderNote()
{
    // The note shows only when both hold: reminders are set and the program does not start with
    // the desktop.
    lblRemindersNote->setVisible(remindersSet_ && !chkStartWithDesktop->isChecked());
}

void SettingsTrayPage::store(zelvo::model::Settings& settings) const
{
    settings.tray = chkTray->isChecked();
    settings.startWithDesktop = chkStartWithDesktop->isChecked();
}

} // namespace zelvo::dialogs
