// The tray on the offscreen platform, where no tray host runs (the real one is
// tests/e2e/e2e_tray.sh): the day page at every tray size, the tooltip and
// icon following today, today's events and the next one in the tooltip as
// the event store changes, the menu holding the window's commands, what each
// command does, and the switch to the window where the desktop has no tray.
#include "app/Autostart.h"
#include "app/Commands.h"
#include "app/EventStore.h"
#include "app/SettingsStore.h"
#include "app/Tray.h"
#include "monthview/ArabicCalendar.h"
#include "support/GuiTest.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <vector>

using zelvo::monthview::ArabicCalendar;

using namespace testsupport;
using zelvo::DaySerial;
using zelvo::app::Digits;

namespace {

const zelvo::model::Calendars kCalendars;
DaySerial Gregorian(int y, int m, int d) { return kCalendars.gregorian.serial(y, m, d); }

// An event on a Gregorian day; `minutes` after midnight, or all day.
zelvo::model::Event EventOn(const char* title, DaySerial day, std::optional<int> minutes = std::nullopt)
{
    zelvo::model::Event event;
    event.uid = std::string(title) + "@test";
    event.title = title;
    event.calendar = zelvo::CalendarKind::Gregorian;
    const auto f = kCalendars.gregorian.fields(day);
    event.start = zelvo::Fields{f.year, f.month, f.day};
    event.minutes = minutes;
    return event;
}

// Dark pixels on the page below its binding: the number's ink.
QRect InkOf(const QImage& page, int* darkest = nullptr)
{
    const int binding = std::max(3, page.width() / 5);
    QRect ink;
    int low = 255;
    for (int y = binding + 1; y < page.height() - 1; ++y)
        for (int x = 1; x < page.width() - 1; ++x) {
            const int grey = qGray(page.pixel(x, y));
            low = std::min(low, grey);
            if (grey < 200)
                ink |= QRect(x, y, 1, 1);
        }
    if (darkest)
        *darkest = low;
    return ink;
}

TEST(DayPage, EveryDayIsDrawnLargeAndDistinctAtEveryTraySize)
{
    for (const int size : {16, 22, 24, 32}) {
        for (const Digits digits : {Digits::Western, Digits::ArabicIndic}) {
            SCOPED_TRACE(std::to_string(size) + (digits == Digits::Western ? " px, Western" : " px, Arabic-Indic"));
            QSet<QByteArray> seen;
            for (int day = 1; day <= 30; ++day) {
                const QImage page = zelvo::app::DrawDayPage(day, size, digits).toImage();
                ASSERT_EQ(page.size(), QSize(size, size));
                const QByteArray bytes(reinterpret_cast<const char*>(page.constBits()), page.sizeInBytes());
                EXPECT_FALSE(seen.contains(bytes)) << "day " << day << " looks like an earlier day";
                seen.insert(bytes);
                int darkest = 255;
                const QRect ink = InkOf(page, &darkest);
                const int room = size - std::max(3, size / 5) - 2;
                // Large: the digits take most of the room below the binding,
                // and at full strength somewhere (not a grey smudge).
                EXPECT_GE(ink.height(), room * 6 / 10) << "day " << day;
                EXPECT_LT(darkest, 140) << "day " << day;
                // And whole: nothing cut at the page's edges.
                EXPECT_GE(ink.left(), 1);
                EXPECT_LE(ink.right(), size - 2);
            }
        }
    }
    // The digits asked for are the digits drawn.
    for (int day = 1; day <= 30; ++day)
        EXPECT_NE(zelvo::app::DrawDayPage(day, 32, Digits::Western).toImage(),
                  zelvo::app::DrawDayPage(day, 32, Digits::ArabicIndic).toImage())
            << day;
}

TEST(EventsToolTip, NamesTodaysEventsAndTheFirstDayAfterToday)
{
    const DaySerial today = Gregorian(2026, 12, 12); // 3 Rajab 1448
    const auto days = [today](DaySerial day) { return std::to_string(day.days() - today.days()); };

    // Yearly by the Hijri date, begun on 2 Rajab 1440: yesterday's Hijri day,
    // so its next day is 2 Rajab of next year, not in the Gregorian year.
    zelvo::model::Event hijriYearly = EventOn("ذكرى", today);
    hijriYearly.calendar = zelvo::CalendarKind::Hijri;
    hijriYearly.start = zelvo::Fields{1440, 7, 2};
    hijriYearly.repeat.every = zelvo::model::Repeat::HijriYearly;
    const DaySerial nextHijri = kCalendars.hijri.serial(1449, 7, 2);
    ASSERT_GT(nextHijri.days() - today.days(), 300);
    // On today's Hijri day: today, and again a Hijri year on.
    zelvo::model::Event todayYearly = hijriYearly;
    todayYearly.title = "Yearly";
    todayYearly.start = zelvo::Fields{1440, 7, 3};
    // A time no day has: the file cannot hold it, and it is passed over.
    zelvo::model::Event broken = EventOn("Broken", today, 25 * 60);
    zelvo::model::Event brokenNext = EventOn("Broken too", today + 1);
    brokenNext.repeat.every = zelvo::model::Repeat::Weekly;
    brokenNext.repeat.interval = 0;

    const struct {
        const char* what;
        std::vector<zelvo::model::Event> events;
        Digits digits;
        std::string tip;
    } cases[] = {
        {"no events", {}, Digits::Western, ""},
        {"one today at a time, one in 3 days",
         {EventOn("Dentist", today, 9 * 60 + 5), EventOn("Meeting", today + 3)},
         Digits::Western,
         "Today's events: 09:05 Dentist\nNext event: Meeting in 3 days"},
        {"the same in Arabic-Indic digits",
         {EventOn("Dentist", today, 9 * 60 + 5), EventOn("Meeting", today + 3)},
         Digits::ArabicIndic,
         "Today's events: ٠٩:٠٥ Dentist\nNext event: Meeting in ٣ days"},
        {"the all-day first, then by time; the nearest of those to come",
         {EventOn("Late", today, 21 * 60), EventOn("Far", today + 40), EventOn("Birthday", today),
          EventOn("Early", today, 7 * 60 + 30), EventOn("Tea", today + 1, 17 * 60), EventOn("Call", today + 1)},
         Digits::Western,
         "Today's events: Birthday, 07:30 Early, 21:00 Late\nNext event: Call, 17:00 Tea tomorrow"},
        {"nothing today, past events left out",
         {EventOn("Gone", today - 1), EventOn("Soon", today + 2)},
         Digits::Western,
         "Next event: Soon in 2 days"},
        {"a Hijri yearly event a Hijri year on",
         {hijriYearly},
         Digits::Western,
         "Next event: ذكرى in " + days(nextHijri) + " days"},
        {"today's yearly event comes next a year on",
         {todayYearly},
         Digits::Western,
         "Today's events: Yearly\nNext event: Yearly in " + days(kCalendars.hijri.serial(1449, 7, 3)) + " days"},
        {"broken events skipped",
         {broken, brokenNext, EventOn("Meeting", today + 3)},
         Digits::Western,
         "Next event: Meeting in 3 days"},
        {"only a broken event", {broken}, Digits::Western, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zelvo::app::EventsToolTip(c.events, kCalendars, today, c.digits).toStdString(), c.tip);
    }
}

class TrayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        today = Gregorian(2026, 12, 12); // 3 Rajab 1448
        window = new ArabicCalendar(
            kCalendars, [this] { return today; }, [] { return std::chrono::milliseconds(12 * 3600 * 1000); });
        zelvo::app::AddCopyTodayCommand(*window);
        tray = std::make_unique<zelvo::app::Tray>(*window);
    }
    void TearDown() override
    {
        tray.reset();
        if (window)
            window->Unload();
        Pump();
    }
    QImage IconImage() const { return tray->Icon()->icon().pixmap(32, 32).toImage(); }
    QStringList MenuNames() const
    {
        // The tray's own items and the named commands of the window; the
        // window's other commands (steps, printing) are there unnamed.
        QStringList names;
        for (QAction* a : tray->Menu()->actions())
            if (a->isSeparator() || !a->objectName().isEmpty())
                names << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        return names;
    }
    QAction* MenuAction(const QString& name) const
    {
        for (QAction* a : tray->Menu()->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }

    DaySerial today;
    MessageCatcher messages;
    QPointer<ArabicCalendar> window;
    std::unique_ptr<zelvo::app::Tray> tray;
};

TEST_F(TrayTest, TooltipAndIconSayTodayAndFollowItsTurn)
{
    EXPECT_EQ(tray->Icon()->toolTip(), QStringLiteral("السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026"));
    EXPECT_EQ(IconImage(), zelvo::app::DrawDayPage(3, 32).toImage());

    std::vector<DaySerial> asked;
    tray->SetNextObservance([&asked](DaySerial day) -> std::optional<zelvo::model::ComingObservance> {
        asked.push_back(day);
        return zelvo::model::ComingObservance{"Ramadan", 12, ""};
    });
    EXPECT_EQ(tray->Icon()->toolTip(),
              QStringLiteral("السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026\nRamadan begins in 12 days"));

    // Midnight, as the window's watch reports it.
    today = today + 1;
    window->Watch()->Recheck();
    EXPECT_EQ(tray->Icon()->toolTip().section('\n', 0, 0),
              QStringLiteral("الأحد ٤ رجب ١٤٤٨ - Sunday 13 December 2026"));
    EXPECT_EQ(asked.back(), today);
    EXPECT_EQ(IconImage(), zelvo::app::DrawDayPage(4, 32).toImage());

    tray->SetDigits(Digits::ArabicIndic);
    EXPECT_EQ(IconImage(), zelvo::app::DrawDayPage(4, 32, Digits::ArabicIndic).toImage());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(TrayTest, TooltipNamesTheEventsAsTheStoreAndTodayChange)
{
    QTemporaryDir folder;
    zelvo::app::EventStore events(folder.filePath("events.ics"), nullptr);
    ASSERT_TRUE(events.load(kCalendars).isEmpty());
    tray->SetEvents(&events);
    const QString dates = QStringLiteral("السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026");
    EXPECT_EQ(tray->Icon()->toolTip(), dates);

    // Saved after the tray was made, as when the file is read after the window shows.
    ASSERT_TRUE(
        events
            .update([this](zelvo::ics::EventsBook& book) { book.events = {EventOn("Meeting", today + 1)}; }, kCalendars)
            .isEmpty());
    EXPECT_EQ(tray->Icon()->toolTip(), dates + QStringLiteral("\nNext event: Meeting tomorrow"));

    // Midnight: the meeting is today's, and nothing comes after it.
    today = today + 1;
    window->Watch()->Recheck();
    EXPECT_EQ(tray->Icon()->toolTip(),
              QStringLiteral("الأحد ٤ رجب ١٤٤٨ - Sunday 13 December 2026\nToday's events: Meeting"));

    // Removed in the events window: the line goes with it.
    ASSERT_TRUE(events.update([](zelvo::ics::EventsBook& book) { book.events.clear(); }, kCalendars).isEmpty());
    EXPECT_EQ(tray->Icon()->toolTip(), QStringLiteral("الأحد ٤ رجب ١٤٤٨ - Sunday 13 December 2026"));

    // Taken away: the tooltip no longer asks the store.
    ASSERT_TRUE(
        events.update([this](zelvo::ics::EventsBook& book) { book.events = {EventOn("Meeting", today)}; }, kCalendars)
            .isEmpty());
    tray->SetEvents(nullptr);
    EXPECT_EQ(tray->Icon()->toolTip(), QStringLiteral("الأحد ٤ رجب ١٤٤٨ - Sunday 13 December 2026"));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(TrayTest, OnAnObservanceDayTheTooltipSaysSoFirstInTheDigitsChosen)
{
    // The tray asks the observances the window marks, as the program does.
    window->SetObservances(zelvo::model::DefaultObservances());
    tray->SetNextObservance(zelvo::app::ObservancesMarkedIn(*window));
    const struct {
        DaySerial day;
        Digits digits;
        const char* tip;
    } cases[] = {
        // 1 Shawwal 1447: Eid al-Fitr is today, and the next one comes after it.
        {Gregorian(2026, 3, 20), Digits::Western,
         "Today: Eid al-Fitr\nالجمعة ١ شوال ١٤٤٧ - Friday 20 March 2026\nDay of Arafah begins in 67 days"},
        {Gregorian(2026, 3, 20), Digits::ArabicIndic,
         "Today: Eid al-Fitr\nالجمعة ١ شوال ١٤٤٧ - Friday ٢٠ March ٢٠٢٦\nDay of Arafah begins in ٦٧ days"},
        // 1 Ramadan 1447 by its full name on the day.
        {Gregorian(2026, 2, 18), Digits::Western,
         "Today: First day of Ramadan\nالأربعاء ١ رمضان ١٤٤٧ - Wednesday 18 February 2026\nLaylat al-Qadr begins in 26 "
         "days"},
        // The day before: nothing today, the Eid tomorrow.
        {Gregorian(2026, 3, 19), Digits::ArabicIndic,
         "الخميس ٣٠ رمضان ١٤٤٧ - Thursday ١٩ March ٢٠٢٦\nEid al-Fitr begins tomorrow"},
        // An ordinary day in Western digits, as before.
        {Gregorian(2026, 12, 12), Digits::Western,
         "السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026\nRamadan begins in 58 days"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        today = c.day;
        window->Watch()->Recheck();
        tray->SetDigits(c.digits);
        tray->Refresh();
        EXPECT_EQ(tray->Icon()->toolTip(), QString::fromUtf8(c.tip));
    }
}

TEST_F(TrayTest, TheMenuHasOneGoToToday)
{
    QStringList todays;
    for (QAction* a : tray->Menu()->actions())
        if (a->text().endsWith(QStringLiteral("Today")))
            todays << a->objectName();
    EXPECT_EQ(todays, QStringList{"actGotoToday"});
    // The window's own Today stays in the window's menu, for its Home key.
    bool inWindow = false;
    for (QAction* a : window->ContextMenu()->actions())
        inWindow = inWindow || a->objectName() == QLatin1String(ArabicCalendar::kTodayCommand);
    EXPECT_TRUE(inWindow);
}

TEST_F(TrayTest, TheMenuHoldsTheWindowsCommandsBetweenItsOwn)
{
    EXPECT_EQ(MenuNames(), (QStringList{"actOpen", "actGotoToday", "-", "actCopyToday", "-", "actExit"}));
    // A command the window gets later is in the tray's menu too.
    QAction* later = window->AddCommand("Later", QKeySequence(), [] {});
    later->setObjectName("actLater");
    EXPECT_EQ(MenuNames(), (QStringList{"actOpen", "actGotoToday", "-", "actCopyToday", "actLater", "-", "actExit"}));
    window->ContextMenu()->removeAction(later);
    EXPECT_FALSE(MenuNames().contains("actLater"));
}

TEST_F(TrayTest, EachCommandDoesWhatItSays)
{
    ASSERT_FALSE(window->isVisible());
    // A click on the icon shows the window, drawn; another hides it.
    emit tray->Icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->lblYear->Caption(), QStringLiteral("1448"));
    emit tray->Icon()->activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window->isVisible());
    // Other clicks (a right click opens the menu) leave it alone.
    emit tray->Icon()->activated(QSystemTrayIcon::Context);
    EXPECT_FALSE(window->isVisible());

    MenuAction("actOpen")->trigger();
    EXPECT_TRUE(window->isVisible());
    // The close box puts the window away and the program keeps running.
    window->close();
    Pump();
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isVisible());

    // Go to Today opens the window on today, wherever it was.
    window->cmdMonth_Click(1);
    ASSERT_NE(window->Model().selected(), today);
    MenuAction("actGotoToday")->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Model().selected(), today);

    QGuiApplication::clipboard()->clear();
    MenuAction("actCopyToday")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("السبت ٣ رجب ١٤٤٨ - Saturday 12 December 2026"));

    MenuAction("actExit")->trigger();
    Pump();
    EXPECT_FALSE(window) << "Exit left the window";
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST(DesktopPresence, WithoutATrayTheUserIsToldAndAutostartFollowsTheSetting)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "the offscreen platform has no tray";
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
    MessageCatcher messages;
    QPointer<ArabicCalendar> window = new ArabicCalendar(kCalendars);
    {
        zelvo::app::DesktopPresence presence(*window, /*inTray=*/true);
        zelvo::model::Settings settings;
        settings.startWithDesktop = true;
        presence.Apply(settings);
        Pump();
        EXPECT_FALSE(presence.InTray());
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.messages[0].contains("no system tray")) << messages.messages[0].toStdString();
        EXPECT_TRUE(zelvo::app::StartsWithDesktop());

        // Another setting changed: the tray is not asked for again.
        settings.shift = 1;
        presence.Apply(settings);
        settings.startWithDesktop = false;
        presence.Apply(settings);
        Pump();
        EXPECT_EQ(messages.messages.size(), 1);
        EXPECT_FALSE(zelvo::app::StartsWithDesktop());
        // Switched on in the settings: asked for, and told again.
        settings.tray = true;
        presence.Apply(settings);
        Pump();
        EXPECT_EQ(messages.messages.size(), 2);
    }
    window->Unload();
    Pump();
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}

// Settings... on the window's menu, the tray page's switch, OK: the entry is
// written (and, switched off again, removed) before the dialog is gone.
TEST(SettingsCommand, OkAppliesStartingWithTheDesktopAtOnce)
{
    QTemporaryDir home;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toLocal8Bit());
    MessageCatcher messages;
    const zelvo::app::SettingsStore store(home.filePath("settings.ini"));
    QPointer<ArabicCalendar> window = new ArabicCalendar(kCalendars);
    zelvo::app::DesktopPresence presence(*window, false);
    zelvo::app::AddSettingsCommand(*window, store, [&presence](const zelvo::model::Settings& s) { presence.Apply(s); });
    presence.Apply(store.load().settings);
    window->Show();
    Pump();
    ASSERT_FALSE(zelvo::app::StartsWithDesktop());

    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        bool clicked = false;
        QTimer::singleShot(0, [&clicked] {
            auto* start = Control<QCheckBox>("chkStartWithDesktop");
            auto* ok = Control<zelvo::ui::CommandButton>("cmdOK");
            if (!start || !ok)
                return;
            start->click();
            ok->click();
            clicked = true;
        });
        QAction* settings = nullptr;
        for (QAction* a : window->ContextMenu()->actions())
            if (a->text().contains("Settings"))
                settings = a;
        ASSERT_NE(settings, nullptr);
        settings->trigger();
        ASSERT_TRUE(clicked) << "the settings window did not open";
        EXPECT_EQ(zelvo::app::StartsWithDesktop(), on);
        EXPECT_EQ(store.load().settings.startWithDesktop, on);
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    window->Unload();
    Pump();
    if (saved.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
