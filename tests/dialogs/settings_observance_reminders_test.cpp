// The observances page's reminders: what it is given shows in each row's
// choice, a reminder none of the choices names (from another program's file)
// is shown and kept, ids the page has no row for pass through, and what the
// user picks with the keyboard comes back.
#include "dialogs/SettingsObservancesPage.h"
#include "dialogs/frmSettings.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <map>

using zelvo::dialogs::frmSettings;
using zelvo::dialogs::SettingsObservancesPage;
using zelvo::model::ObservanceAlarm;
using zelvo::model::Reminder;
using When = Reminder::When;

using namespace testsupport;

namespace {

std::map<std::string, Reminder> ById(const std::vector<ObservanceAlarm>& alarms)
{
    std::map<std::string, Reminder> m;
    for (const auto& a : alarms)
        EXPECT_TRUE(m.emplace(a.id, a.reminder).second) << "twice: " << a.id;
    return m;
}

struct Fixture {
    QPointer<frmSettings> form;
    SettingsObservancesPage* page = nullptr;
    Fixture()
    {
        form = new frmSettings(zelvo::model::Settings{}, zelvo::Fields{1448, 7, 1});
        form->Show();
        Pump();
        page = form->findChild<SettingsObservancesPage*>("pgObservances");
        form->tabSettings->setCurrentIndex(form->tabSettings->indexOf(page));
        Pump();
    }
    ~Fixture()
    {
        if (form)
            form->cmdCancel_Click();
        Pump();
    }
    QComboBox* row(std::string_view id) const
    {
        for (std::size_t i = 0; i < page->chkObservance.size(); ++i)
            if (page->chkObservance[i]->property("observance").toString().toStdString() == id)
                return page->cboReminder[i];
        return nullptr;
    }
};

TEST(SettingsObservanceReminders, GivenRemindersShowAndComeBackWhole)
{
    const std::vector<ObservanceAlarm> given = {
        {"ashura", {When::AtTime, 0, std::nullopt}},
        {"white-days", {When::EveningBefore, 0, std::nullopt}},
        {"arafah", {When::Before, 120, std::nullopt}},             // no choice says it
        {"eid-al-adha", {When::EveningBefore, 0, 20 * 60}},        // nor this
        {"a-later-versions-day", {When::AtTime, 0, std::nullopt}}, // no row at all
    };
    Fixture f;
    ASSERT_NE(f.page, nullptr);
    ASSERT_EQ(f.page->cboReminder.size(), f.page->chkObservance.size());
    f.page->SetReminders(given);
    EXPECT_TRUE(f.page->RemindersGiven());
    const struct {
        const char* id;
        const char* caption;
    } shown[] = {{"ashura", "At the day's start"},
                 {"white-days", "The evening before, at sunset"},
                 {"arafah", "120 minutes before"},
                 {"eid-al-adha", "The evening before, at 20:00"},
                 {"mawlid", "No reminder"}};
    for (const auto& s : shown) {
        QComboBox* box = f.row(s.id);
        ASSERT_NE(box, nullptr) << s.id;
        EXPECT_TRUE(box->currentText().contains(QString::fromUtf8(s.caption)))
            << s.id << ": " << box->currentText().toStdString();
    }
    EXPECT_EQ(ById(f.page->Reminders()), ById(given));
}

TEST(SettingsObservanceReminders, KeyboardChoicesComeBack)
{
    Fixture f;
    ASSERT_NE(f.page, nullptr);
    f.page->SetReminders({{"ashura", {When::AtTime, 0, std::nullopt}}});
    // Ashura back to none, Mawlid a day before (the last choice), by keys as a user would.
    QComboBox* ashura = f.row("ashura");
    QComboBox* mawlid = f.row("mawlid");
    ASSERT_TRUE(ashura && mawlid);
    ashura->setFocus();
    QTest::keyClick(ashura, Qt::Key_Home);
    mawlid->setFocus();
    QTest::keyClick(mawlid, Qt::Key_End);
    const auto got = ById(f.page->Reminders());
    EXPECT_EQ(got, (std::map<std::string, Reminder>{{"mawlid", {When::Before, 24 * 60, std::nullopt}}}));
    // The same choices a second time pick the same reminders: nothing is added twice.
    f.page->SetReminders(f.page->Reminders());
    EXPECT_EQ(ById(f.page->Reminders()), got);
    EXPECT_EQ(mawlid->count(), static_cast<int>(zelvo::dialogs::ObservanceReminderChoices().size()));
}

} // namespace
