/*
 * Builds the observances page, one row per observance from AllObservances: a checkbox that
 * switches it on or off, and a combo box of reminder choices. load and store move only the
 * switches between the checkboxes and the settings; SetReminders and Reminders carry the reminders
 * in and out apart from the settings. Each checkbox holds its observance id in the "observance"
 * property, and chkObservance and cboReminder share indices, so a row's reminder is found by its
 * checkbox's position. Reminders whose ids no row shows wait in others_ and are handed back
 * unchanged.
 */
#include "dialogs/SettingsObservancesPage.h"

#include "model/Observances.h"
#include "ui/Controls.h"
#include "ui/Look.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace zelvo::dialogs {

namespace {

using When = zelvo::model::Reminder::When;

QString captionOf(const zelvo::model::Reminder& r)
{
    // eveningAt counts minutes past midnight: 1230 gives 1230 / 60 = 20 and 1230 % 60 = 30, shown
    // as "20:30"; with no time set, the reminder falls at sunset.
    switch (r.when) {
    case When::None: return QStringLiteral("بلا تذكير  No reminder");
    case When::AtTime: return QStringLiteral("عند بدء اليوم  At the day's start");
    case When::EveningBefore:
        if (!r.eveningAt)
            return QStringLiteral("مساء اليوم السابق عند الغروب  The evening before, at sunset");
        return QStringLiteral("The evening before, at %1:%2")
            .arg(*r.eveningAt / 60, 2, 10, QLatin1Char('0'))
            .arg(*r.eveningAt % 60, 2, 10, QLatin1Char('0'));
    case When::Before:
        // Exactly one day's minutes has a caption of its own; any other count, such as 90, reads
        // "90 minutes before".
        if (r.minutesBefore == 24 * 60)
            return QStringLiteral("قبل يوم  A day before");
        return QStringLiteral("%1 minutes before").arg(r.minutesBefore);
    }
    // Reached only for a When value the switch does not name, which gets an empty caption.
    return {};
}

// Compares with the Reminder stored as each item's data; -1 tells SetReminders that no item
// matches.
int indexOf(const QComboBox& box, const zelvo::model::Reminder& r)
{
    for (int i = 0; i < box.count(); ++i)
        if (box.itemData(i).value<zelvo::model::Reminder>() == r)
            return i;
    return -1;
}

} // namespace

// The first choice, None, is what SetReminders resets every row to and what Reminders leaves out.
std::vector<zelvo::model::Reminder> ObservanceReminderChoices()
{
    return {{When::None, 0, std::nullopt},
            {When::AtTime, 0, std::nullopt},
            {When::EveningBefore, 0, std::nullopt},
            {When::Before, 24 * 60, std::nullopt}};
}

SettingsObservancesPage::SettingsObservancesPage(QWidget* parent) : SettingsPage(parent)
{
    setObjectName(QStringLiteral("pgObservances"));
    auto* column = new QVBoxLayout(this);
    int i = 0;
    for (const zelvo::model::Observance& o : zelvo::model::AllObservances()) {
        auto* box = new QCheckBox(this);
        // One column of checkboxes; the Arabic name first, as on every caption here.
        ui::SetUpControl(box, QStringLiteral("chkObservance"), i, {});
        box->setText(ui::look::LeftToRight(
            QString::fromUtf8(o.arabic.data(), static_cast<qsizetype>(o.arabic.size())) + QStringLiteral("  ") +
            QString::fromUtf8(o.english.data(), static_cast<qsizetype>(o.english.size()))));
        box->setProperty("observance", QString::fromUtf8(o.id.data(), static_cast<qsizetype>(o.id.size())));
        chkObservance.push_back(box);
        auto* reminder = new QComboBox(this);
        ui::SetUpControl(reminder, QStringLiteral("cboReminder"), i, {});
        for (const zelvo::model::Reminder& r : ObservanceReminderChoices())
            reminder->addItem(captionOf(r), QVariant::fromValue(r));
        reminder->setAccessibleName(QStringLiteral("Reminder of ") + box->text());
        cboReminder.push_back(reminder);
        auto* row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(reminder);
        column->addLayout(row);
        // Each row's checkbox follows the previous row's combo box, so Tab runs across a row and
        // then down.
        if (i > 0)
            setTabOrder(cboReminder[i - 1], box);
        setTabOrder(box, reminder);
        ++i;
    }
    column->addStretch(1);
}

void SettingsObservancesPage::SetReminders(const std::vector<zelvo::model::ObservanceAlarm>& reminders)
{
    remindersGiven_ = true;
    others_.clear();
    // Every row is reset to no reminder first, so an observance missing from the list shows none.
    for (QComboBox* box : cboReminder)
        box->setCurrentIndex(0);
    for (const zelvo::model::ObservanceAlarm& alarm : reminders) {
        const auto row = std::find_if(chkObservance.begin(), chkObservance.end(), [&](const QCheckBox* c) {
            return c->property("observance").toString().toStdString() == alarm.id;
        });
        if (row == chkObservance.end()) {
            others_.push_back(alarm);
            continue;
        }
        // The checkbox's position is the combo box's index, as the two vectors are filled
        // together.
        QComboBox* box = cboReminder[std::size_t(row - chkObservance.begin())];
        int index = indexOf(*box, alarm.reminder);
        // A reminder none of the items holds is appended with its own caption and chosen, so it
        // shows as saved and is kept unless the user picks another.
        if (index < 0) {
            box->addItem(captionOf(alarm.reminder), QVariant::fromValue(alarm.reminder));
            index = box->count() - 1;
        }
        box->setCurrentIndex(index);
    }
}

std::vector<zelvo::model::ObservanceAlarm> SettingsObservancesPage::Reminders() const
{
    std::vector<zelvo::model::ObservanceAlarm> chosen;
    for (std::size_t i = 0; i < cboReminder.size(); ++i) {
        const auto r = cboReminder[i]->currentData().value<zelvo::model::Reminder>();
        // Rows left at None give no alarm; the kept others_ follow the rows.
        if (r.when != When::None)
            chosen.push_back({chkObservance[i]->property("observance").toString().toStdString(), r});
    }
    chosen.insert(chosen.end(), others_.begin(), others_.end());
    return chosen;
}

QString SettingsObservancesPage::title() const { return QStringLiteral("المناسبات  Observances"); }

void SettingsObservancesPage::load(const zelvo::model::Settings& settings)
{
    // Only the switches come from the settings; the reminders come through SetReminders.
    const zelvo::model::ObservanceSet on = settings.observancesOn();
    for (QCheckBox* box : chkObservance)
        box->setChecked(on.contains(box->property("observance").toString().toStdString()));
}

void SettingsObservancesPage::store(zelvo::model::Settings& settings) const
{
    // Only choices that differ from the default are kept, so that a later
    // version's new defaults still reach the user.
    settings.observances.clear();
    for (const QCheckBox* box : chkObservance) {
        const std::string id = box->property("observance").toString().toStdString();
        const zelvo::model::Observance* o = zelvo::model::FindObservance(id);
        // An id FindObservance does not know is skipped. A default-on observance left checked
        // writes nothing, while unchecking it writes false.
        if (o && box->isChecked() != o->onByDefault)
            settings.observances[id] = box->isChecked();
    }
}

} // namespace zelvo::dialogs
