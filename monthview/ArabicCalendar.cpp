#include "monthview/ArabicCalendar.h"

#include "model/TodayText.h"
#include "monthview/Logging.h"
#include "ui/Artwork.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QTimer>

#include <bitset>
#include <cmath>

namespace zelvo::monthview {

using ui::Place;
using namespace ui::look;
using zelvo::CalendarKind;
using zelvo::model::MonthModel;

namespace {

QString qs(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The month of today, or of the first day the calendar can show should the
// clock be far off.
MonthModel initialModel(const zelvo::model::Calendars& calendars, zelvo::DaySerial today)
{
    const zelvo::model::Presentation presentation{zelvo::Weekday::Saturday, ArabicCalendar::SystemLanguage()};
    auto opened = MonthModel::open(calendars, CalendarKind::Hijri, today, presentation);
    if (!opened)
        opened = MonthModel::open(calendars, CalendarKind::Hijri, calendars.hijri.firstDay(), presentation);
    return *opened;
}

// What a control does, as a screen reader says it; the captions stay as designed.
struct SpokenName {
    const char* control;
    const char* english;
    const char* arabic;
};
constexpr SpokenName kSpokenNames[] = {
    {"cmdMonth(0)", "Previous month", "الشهر السابق"},
    {"cmdMonth(1)", "Next month", "الشهر التالي"},
    {"cmdYear(0)", "Previous year", "السنة السابقة"},
    {"cmdYear(1)", "Next year", "السنة التالية"},
    {"cmdCancel", "Exit", "خروج"},
    {"cmdGotoToday", "Go to today", "الذهاب إلى اليوم"},
    {"cmdGotoDate", "Go to a date", "الذهاب إلى تاريخ"},
    {"optCalendarType(0)", "Gregorian calendar", "التقويم الميلادي"},
    {"optCalendarType(1)", "Hijri calendar", "التقويم الهجري"},
    {"imgMonthPicture", "Picture of the month", "صورة الشهر"},
    {"imgZelvoLogo", "Zelvo banner; double-click for About", "شعار زلفو؛ انقر مرتين لنافذة حول البرنامج"},
};

// The grid's description, for the keys a screen reader user needs first.
constexpr SpokenName kGridHelp = {"grdDays",
                                  "Arrow keys move the day, Page Up and Page Down the month, Home goes to today",
                                  "مفاتيح الأسهم تنقل اليوم، و Page Up و Page Down الشهر، و Home إلى اليوم"};

const char* inLanguage(const SpokenName& name, zelvo::Language language)
{
    return language == zelvo::Language::Arabic ? name.arabic : name.english;
}

// The Hijri month's note as the tooltip shows it: rich text, a paragraph for
// each line in the direction its opening mark gives (Arabic lines right to
// left and aligned right, the others left to right), none wrapped. Plain text
// would lay out every line in the direction of the note's first letter.
QString noteToolTip(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    QString html;
    for (const QString& line : plain.split(QLatin1Char('\n'))) {
        const bool rtl = line.startsWith(QChar(0x200F));
        html += rtl ? QStringLiteral("<p dir=\"rtl\" align=\"right\" style=\"margin:0; white-space:pre\">")
                    : QStringLiteral("<p dir=\"ltr\" align=\"left\" style=\"margin:0; white-space:pre\">");
        html += line.isEmpty() ? QStringLiteral("&nbsp;") : line.toHtmlEscaped();
        html += QStringLiteral("</p>");
    }
    return html;
}

// Sets a spoken name only when it changes: each change is an event for assistive technology.
void setSpokenName(QWidget* control, const QString& name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

} // namespace

zelvo::Language ArabicCalendar::SystemLanguage()
{
    return QLocale::system().language() == QLocale::Arabic ? zelvo::Language::Arabic : zelvo::Language::English;
}

ArabicCalendar::ArabicCalendar(const zelvo::model::Calendars& calendars, Clock today,
                               DayWatch::UntilNextDay untilNextDay)
    : ArabicCalendar(calendars, TodayClock([today = std::move(today)] {
                         return zelvo::TodayInForce{today(), false};
                     }),
                     std::move(untilNextDay))
{
}

ArabicCalendar::ArabicCalendar(const zelvo::model::Calendars& calendars, TodayClock today,
                               DayWatch::UntilNextDay untilNextDay)
    : ui::Form(QStringLiteral("ArabicCalendar"), QSize(8385, 6075), QSize(8505, 6480),
               Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      today_(std::move(today)), model_(initialModel(calendars, today_().day))
{
    setCaption(QString());
    setWindowIcon(ui::ProgramIcon());
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::ColorFromBgr(kBackground));
    setPalette(p);
    setAutoFillBackground(true);
    // The window keeps its design size: no maximize button, and a fixed size,
    // from which window managers also take that it cannot be maximised.
    setFixedSize(size());
    createControls();
    connectHandlers();
    dayWatch_ = new DayWatch(today_, std::move(untilNextDay), this);
    seenFromSunset_ = dayWatch_->FromSunset();
    connect(dayWatch_, &DayWatch::dayChanged, this, [this](zelvo::DaySerial oldToday, zelvo::DaySerial newToday) {
        ui::RunHandler([&] { dayTurned(oldToday, newToday); });
    });
    menu_ = new QMenu(this);
    menu_->setObjectName(QStringLiteral("mnuContext"));
    // Shift+F10 opens the menu too, as the Menu key does, wherever the focus is.
    auto* menuKey = new QAction(this);
    menuKey->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    menuKey->setShortcutContext(Qt::WindowShortcut);
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] {
        QWidget* focus = focusWidget() ? focusWidget() : this;
        ShowContextMenu(focus->mapToGlobal(focus->rect().center()));
    });
    addKeyCommands();
    // The window has no caption; assistive technology still names it.
    setAccessibleName(ui::App::Title());
    nameControls();
    // The crescent waits until the month on screen settles: stepping through
    // months works out nothing, and a tooltip asked for sooner works it out then.
    crescentTimer_ = new QTimer(this);
    crescentTimer_->setSingleShot(true);
    crescentTimer_->setInterval(300);
    connect(crescentTimer_, &QTimer::timeout, this, [this] { ui::RunHandler([this] { showCrescent(); }); });
    lblMonth->installEventFilter(this);
    lblMonth1->installEventFilter(this);
}

bool ArabicCalendar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && crescentTimer_ && watched == hijriNoteLabel() &&
        (crescentTimer_->isActive() || crescentWaiting_)) {
        crescentTimer_->stop();
        ui::RunHandler([this] { showCrescent(); });
    }
    return ui::Form::eventFilter(watched, event);
}

// Every command the mouse reaches, on the keyboard too, in the one menu.
void ArabicCalendar::addKeyCommands()
{
    AddCommand(QStringLiteral("الشهر السابق  Previous month"), QKeySequence(Qt::Key_PageUp),
               [this] { cmdMonth_Click(0); });
    AddCommand(QStringLiteral("الشهر التالي  Next month"), QKeySequence(Qt::Key_PageDown),
               [this] { cmdMonth_Click(1); });
    AddCommand(QStringLiteral("السنة السابقة  Previous year"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
               [this] { cmdYear_Click(0); });
    AddCommand(QStringLiteral("السنة التالية  Next year"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
               [this] { cmdYear_Click(1); });
    AddCommand(QStringLiteral("اليوم  Today"), QKeySequence(Qt::Key_Home), [this] {
        cmdGotoToday_Click();
    })->setObjectName(QLatin1String(kTodayCommand));
    AddCommand(Bilingual(QStringLiteral("الذهاب إلى تاريخ..."), QStringLiteral("Go to Date...")),
               QKeySequence(Qt::CTRL | Qt::Key_G), [this] { cmdGotoDate_Click(); });
    AddCommand(Bilingual(QStringLiteral("حول البرنامج..."), QStringLiteral("About...")), QKeySequence(),
               [this] { imgZelvoLogo_DblClick(); });
}

void ArabicCalendar::nameControls()
{
    const zelvo::Language language = model_.presentation().language;
    for (const SpokenName& name : kSpokenNames)
        if (auto* control = findChild<QWidget*>(QString::fromLatin1(name.control), Qt::FindDirectChildrenOnly))
            setSpokenName(control, QString::fromUtf8(inLanguage(name, language)));
    grdDays->setAccessibleDescription(QString::fromUtf8(inLanguage(kGridHelp, language)));
}

QAction* ArabicCalendar::AddCommand(const QString& text, const QKeySequence& shortcut, std::function<void()> handler)
{
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action); // the shortcut works while the menu is closed
    menu_->addAction(action);
    ui::OnEvent(action, &QAction::triggered, this, std::move(handler));
    return action;
}

void ArabicCalendar::ShowContextMenu(const QPoint& globalPos)
{
    if (!menu_->isEmpty())
        menu_->popup(globalPos);
}

void ArabicCalendar::contextMenuEvent(QContextMenuEvent* event)
{
    ShowContextMenu(event->globalPos());
    event->accept();
}

void ArabicCalendar::createControls()
{
    using Back = ui::Label::Back;
    // The command buttons take the forms' default face, MS Sans Serif 8.25 pt,
    // which is also the small day numbers' face and size: one font for both.
    const QFont buttonFont = ui::MakeFont(QStringLiteral("MS Sans Serif"), 8.25);
    const auto button = [this, &buttonFont](const char* name, int index, Place place, const char* caption) {
        auto* command =
            new ui::CommandButton(this, QString::fromLatin1(name), index, place, QString::fromUtf8(caption));
        command->setFont(buttonFont);
        return command;
    };

    // Decoration first, so that every other control lies in front of it.
    for (int i = 0; i < 2; ++i) {
        const int y = i == 0 ? 480 : 4860;
        linLine[i] = new ui::Line(this, QStringLiteral("linLine"), i, 0, y, 8400, y, kRuleColour, 6);
    }
    for (int i = 0; i < 28; ++i)
        shpFolder[i] = new ui::Shape(this, QStringLiteral("shpFolder"), i, Place{-60 + 300 * i, 120, 375, 195},
                                     0x000000, 0x000000);
    for (int j = 0; j < 56; ++j) {
        const int x = 60 + 300 * (j / 2) + 120 * (j % 2);
        linFolder[j] = new ui::Line(this, QStringLiteral("linFolder"), j, x, 0, x, 180, 0xFFFFFF, 2);
    }

    cmdYear[0] = button("cmdYear", 0, {60, 3060, 315, 315}, "<");
    cmdYear[1] = button("cmdYear", 1, {2940, 3060, 315, 315}, ">");
    cmdMonth[0] = button("cmdMonth", 0, {60, 3360, 315, 315}, "<");
    cmdMonth[1] = button("cmdMonth", 1, {2940, 3360, 315, 315}, ">");
    cmdCancel = button("cmdCancel", -1, {60, 4440, 1035, 315}, "Exit");
    cmdGotoToday = button("cmdGotoToday", -1, {1080, 4440, 1155, 315}, "Go to Today");
    cmdGotoDate = button("cmdGotoDate", -1, {2220, 4440, 1035, 315}, "Go to Date");

    const QFont optionFont = ui::MakeFont(ArabicFace(), 9.75);
    optCalendarType[0] =
        new ui::OptionButton(this, QStringLiteral("optCalendarType"), 0, {120, 600, 1575, 435}, GregorianCaption());
    optCalendarType[1] =
        new ui::OptionButton(this, QStringLiteral("optCalendarType"), 1, {1740, 600, 1515, 435}, HijriCaption());
    for (auto* option : optCalendarType)
        option->setFont(optionFont);
    // The Hijri option reads right to left, its mark at the right of the text.
    optCalendarType[1]->setLayoutDirection(Qt::RightToLeft);
    optCalendarType[1]->setValue(true);

    const auto heading = [this](const char* name, Place place, int colour, double points, bool bold) {
        auto* label = new ui::Label(this, QString::fromLatin1(name), -1, place, Back::Transparent);
        label->setFont(ui::MakeFont(ArabicFace(), points, bold));
        label->setForeColor(colour);
        return label;
    };
    lblYear = heading("lblYear", {420, 3060, 2475, 255}, kDayColour, 12, true);
    lblMonth = heading("lblMonth", {420, 3360, 2475, 315}, kDayColour, 14.25, true);
    lblMonth1 = heading("lblMonth1", {60, 3720, 3135, 315}, kDay1Colour, 9.75, false);
    lblYear1 = heading("lblYear1", {60, 4020, 3135, 315}, kDay1Colour, 9.75, false);

    const QFont headerFont = ui::MakeFont(ArabicFace(), 11.25);
    for (int p = 0; p < 7; ++p) {
        lblDayLabel[p] =
            new ui::Label(this, QStringLiteral("lblDayLabel"), p, {7680 - 720 * p, 600, 675, 555}, Back::Opaque);
        lblDayLabel[p]->setBackColor(kCellColour);
        lblDayLabel[p]->setFont(headerFont);
    }

    // Cell backgrounds first: the two day numbers lie in front of them.
    const QFont dayFont = ui::MakeFont(ArialFace(), 11.25, true);
    const QFont day1Font = ui::MakeFont(ArialFace(), 8.25);
    for (int p = 0; p < 42; ++p) {
        const int r = p / 7;
        const int c = p % 7;
        lblBorder[p] = new ui::Label(this, QStringLiteral("lblBorder"), p, {7680 - 720 * c, 1200 + 600 * r, 675, 555},
                                     Back::Opaque);
        lblBorder[p]->setBackColor(kCellColour);
    }
    for (int p = 0; p < 42; ++p) {
        const int r = p / 7;
        const int c = p % 7;
        lblDay[p] = new ui::Label(this, QStringLiteral("lblDay"), p, {7920 - 720 * c, 1440 + 600 * r, 375, 255});
        lblDay[p]->setFont(dayFont);
        lblDay[p]->setForeColor(kDayColour);
        lblDay1[p] = new ui::Label(this, QStringLiteral("lblDay1"), p, {7740 - 720 * c, 1260 + 600 * r, 255, 195});
        lblDay1[p]->setFont(day1Font);
        lblDay1[p]->setForeColor(kDay1Colour);
    }

    imgMonthPicture = new ui::Image(this, QStringLiteral("imgMonthPicture"), -1, {60, 1080, 3195, 1875});
    imgMonthPicture->setBorderStyle(1);
    imgZelvoLogo = new ui::Image(this, QStringLiteral("imgZelvoLogo"), -1, {0, 4980, 8415, 1095});
    imgZelvoLogo->setPicture(ui::BannerPicture());

    // Over all 42 cells, in front of them: made last.
    grdDays = new DayGrid(this, QStringLiteral("grdDays"), {3360, 1200, 4995, 3555});

    // Keyboard focus order; the first of them has the focus at start. The
    // grid comes after the calendar it shows is chosen.
    const QWidget* order[] = {cmdMonth[0],  cmdYear[0],         cmdMonth[1],        cmdYear[1], cmdCancel,
                              cmdGotoToday, optCalendarType[0], optCalendarType[1], grdDays,    cmdGotoDate};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
    cmdMonth[0]->setFocus();
}

void ArabicCalendar::connectHandlers()
{
    using ui::OnEvent;
    for (int i = 0; i < 42; ++i) {
        OnEvent(lblBorder[i], &ui::Label::Click, this, [this](std::int16_t k) { lblBorder_Click(k); });
        OnEvent(lblDay[i], &ui::Label::Click, this, [this](std::int16_t k) { lblDay_Click(k); });
        OnEvent(lblDay1[i], &ui::Label::Click, this, [this](std::int16_t k) { lblDay1_Click(k); });
    }
    for (int i = 0; i < 2; ++i) {
        OnEvent(cmdMonth[i], &ui::CommandButton::Click, this, [this](std::int16_t k) { cmdMonth_Click(k); });
        OnEvent(cmdYear[i], &ui::CommandButton::Click, this, [this](std::int16_t k) { cmdYear_Click(k); });
        OnEvent(optCalendarType[i], &ui::OptionButton::Click, this,
                [this](std::int16_t k) { optCalendarType_Click(k); });
    }
    OnEvent(cmdCancel, &ui::CommandButton::Click, this, [this] { cmdCancel_Click(); });
    OnEvent(cmdGotoToday, &ui::CommandButton::Click, this, [this] { cmdGotoToday_Click(); });
    OnEvent(cmdGotoDate, &ui::CommandButton::Click, this, [this] { cmdGotoDate_Click(); });
    OnEvent(imgZelvoLogo, &ui::Image::DblClick, this, [this] { imgZelvoLogo_DblClick(); });
    OnEvent(grdDays, &DayGrid::KeyDown, this, [this](int key) { grdDays_KeyDown(key); });
    OnEvent(grdDays, &DayGrid::CellPressed, this, [this](std::int16_t L) { SelectCell(MapCell(L)); });
}

// ---- Grid ----

std::int16_t ArabicCalendar::MapCell(std::int16_t L) const
{
    if (gregorianLayout())
        return static_cast<std::int16_t>((L / 7) * 7 + 6 - (L % 7)); // mirrored within its row
    return L;
}

void ArabicCalendar::ArrangeDayHeaders()
{
    const int first = static_cast<int>(model_.presentation().firstDay); // 1 = Sunday ... 7 = Saturday
    std::array<QString, 7> spoken;
    for (std::int16_t w = 0; w < 7; ++w) {
        const auto weekday = static_cast<zelvo::Weekday>((first - 1 + w) % 7 + 1);
        // The captions run Saturday first: index = Weekday mod 7.
        const WeekdayCaption& name = kWeekdayCaptions[static_cast<int>(weekday) % 7];
        ui::Label* header = lblDayLabel[MapCell(w)];
        header->setCaption(QString::fromUtf8(name.arabic) + QChar(13) + QString::fromLatin1(name.english));
        spoken[w] = qs(std::string(zelvo::WeekdayName(weekday, model_.presentation().language)));
        setSpokenName(header, spoken[w]);
    }
    grdDays->setColumnHeaders(spoken);
    const bool gregorian = gregorianLayout();
    for (int p = 0; p < 42; ++p) {
        const int c = p % 7;
        if (gregorian) {
            lblDay1[p]->setLeft(8040 - 720 * c);
            lblDay[p]->setLeft(7740 - 720 * c);
        } else {
            lblDay1[p]->setLeft(7740 - 720 * c);
            lblDay[p]->setLeft(7920 - 720 * c);
        }
    }
}

// ---- Start-up, size lock, exit ----

void ArabicCalendar::Form_Load()
{
    optCalendarType[gregorianLayout() ? 0 : 1]->setValue(true);
    settleOptionFocus();
    ArrangeDayHeaders();
    SelectedCell = MapCell(static_cast<std::int16_t>(model_.selectedCell()));
    lblBorder[SelectedCell]->setBorderStyle(1);
    FillMonth();
    LoadMonthPicture();
}

void ArabicCalendar::settleOptionFocus()
{
    // The options are one group: Tab enters it at the chosen calendar, and
    // the arrows move the choice (Qt's option buttons do that). A click still
    // focuses the other one, as it chooses it.
    for (ui::OptionButton* option : optCalendarType) {
        const Qt::FocusPolicy policy = option->Value() ? Qt::StrongFocus : Qt::ClickFocus;
        if (option->focusPolicy() != policy)
            option->setFocusPolicy(policy);
    }
}

void ArabicCalendar::Form_Resize()
{
    if (WindowState() == 0) {
        setWidth(8505);
        setHeight(6480);
    }
}

void ArabicCalendar::cmdCancel_Click() { Unload(); }

void ArabicCalendar::QueryClose()
{
    if (closeBox_)
        closeBox_();
    else
        Unload();
}

// ---- Rendering the model ----

void ArabicCalendar::paintCell(std::int16_t L)
{
    const zelvo::model::Cell& cell = model_.cells()[L];
    const std::int16_t p = MapCell(L);
    const bool holiday = cell.holiday;
    lblDay[p]->setForeColor(holiday ? kHolidayText : kDayColour);
    lblDay1[p]->setForeColor(holiday ? kHolidayText : kDay1Colour);
    lblBorder[p]->setBackColor(holiday ? kHolidayCell : kCellColour);
}

QString ArabicCalendar::shownNumber(const std::string& text) const { return qs(zelvo::WithDigits(text, digits_)); }

QString ArabicCalendar::noteText(const std::string& text) const
{
    return qs(zelvo::model::NoteWithDigits(text, digits_));
}

void ArabicCalendar::FillMonth()
{
    // Day numbers are at most 31: their text is made once, in both digits.
    static const std::array<std::array<QString, 32>, 2> allNumbers = [] {
        std::array<std::array<QString, 32>, 2> all;
        for (int d = 1; d < 32; ++d) {
            all[0][d] = QString::number(d);
            all[1][d] = qs(zelvo::WithDigits(std::to_string(d), zelvo::Digits::ArabicIndic));
        }
        return all;
    }();
    const std::array<QString, 32>& numbers = allNumbers[digits_ == zelvo::Digits::ArabicIndic ? 1 : 0];
    findEvents();
    for (std::int16_t L = 0; L < zelvo::model::kCells; ++L) {
        const zelvo::model::Cell& cell = model_.cells()[L];
        const std::int16_t p = MapCell(L);
        lblDay[p]->setCaption(cell.inMonth ? numbers[cell.primaryDay] : QString());
        lblDay1[p]->setCaption(cell.secondaryShown ? numbers[cell.secondaryDay] : QString());
        paintCell(L);
        // Naming a widget tells the accessibility layer, so only when it changes.
        QString name = qs(cell.spokenName);
        // The events' titles are said after the day's name.
        if (const QStringList titles = cell.inMonth ? EventTitles(cell.serial) : QStringList(); !titles.isEmpty()) {
            const bool arabic = model_.presentation().language == zelvo::Language::Arabic;
            name += (arabic ? QStringLiteral("، مناسبات: ") : QStringLiteral(", events: ")) +
                    titles.join(arabic ? QStringLiteral("، ") : QStringLiteral(", "));
        }
        if (lblBorder[p]->accessibleName() != name)
            lblBorder[p]->setAccessibleName(name);
        markDay(p, cell);
    }
    frame(MapCell(static_cast<std::int16_t>(model_.selectedCell())));
    markToday();

    const zelvo::model::Headings& h = model_.headings();
    lblYear->setCaption(shownNumber(h.year));
    lblMonth->setCaption(qs(h.month));
    lblMonth1->setCaption(qs(h.secondaryMonths));
    // Arabic-Indic years joined by " / " read right to left; under Gregorian
    // month names, which read left to right, marks keep them in the same order.
    QString years = shownNumber(h.secondaryYears);
    if (digits_ == zelvo::Digits::ArabicIndic && model_.secondaryCalendar().kind() == CalendarKind::Gregorian)
        years.replace(QStringLiteral(" / "), QStringLiteral("\u200E / \u200E"));
    lblYear1->setCaption(years);
    setSpokenName(lblYear, qs(h.spokenYear));
    setSpokenName(lblMonth, qs(h.spokenMonth));
    setSpokenName(lblMonth1, qs(h.spokenSecondaryMonths));
    setSpokenName(lblYear1, qs(h.spokenSecondaryYears));
    setSpokenName(grdDays, qs(h.spokenMonth + " " + h.spokenYear));
    // Whether the Hijri month began as computed or as the user's correction says.
    (gregorianLayout() ? lblMonth1 : lblMonth)->setToolTip(noteToolTip(noteText(h.hijriMonthNote)));
    (gregorianLayout() ? lblMonth : lblMonth1)->setToolTip(QString());
    // The crescent of each Hijri month that begins on a day of this month.
    crescentMonths_.clear();
    if (place_) {
        for (int L = model_.firstCell(); L < model_.firstCell() + model_.monthLength(); ++L)
            if (const zelvo::Fields& h = model_.cells()[L].hijri; h.day == 1)
                crescentMonths_.emplace_back(h.year, h.month);
        if (painted_)
            crescentTimer_->start();
        else
            crescentWaiting_ = true;
    }
    syncGrid();
}

void ArabicCalendar::SetPlace(zelvo::sky::Place place)
{
    place_ = place;
    FillMonth();
}

// A hidden window (in the tray) works nothing out: showing it again does, a
// moment later. At start-up the crescent waits for the first frame, however
// long that takes, so that it never delays it.
void ArabicCalendar::showEvent(QShowEvent* event)
{
    ui::Form::showEvent(event);
    if (crescentWaiting_ && painted_)
        crescentTimer_->start();
}

void ArabicCalendar::paintEvent(QPaintEvent* event)
{
    ui::Form::paintEvent(event);
    if (painted_)
        return;
    painted_ = true;
    // The controls paint after the window, in the same frame: the timer starts
    // when they are done.
    QTimer::singleShot(0, this, [this] {
        if (crescentWaiting_)
            crescentTimer_->start();
    });
}

void ArabicCalendar::showCrescent()
{
    if (!place_ || crescentMonths_.empty())
        return;
    crescentWaiting_ = !isVisible();
    if (crescentWaiting_)
        return;
    const zelvo::Language language = model_.presentation().language;
    const bool arabic = language == zelvo::Language::Arabic;
    // Local time is the system's, as the clock and today's mark follow it.
    const zelvo::model::UtcOffset offset = [](zelvo::sky::UtcSeconds at) {
        return static_cast<std::int32_t>(
            QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::floor(at))).offsetFromUtc());
    };
    std::string text;
    for (const auto& [year, month] : crescentMonths_) {
        if (!text.empty())
            text += "\n\n";
        if (!zelvo::model::HasCrescentReport(year)) {
            text += zelvo::model::NoteLineMark(language);
            text += arabic ? "يُحسب الهلال للسنوات 1300 إلى 1600 هـ فقط."
                           : "The crescent is worked out for AH 1300 to 1600 only.";
            continue;
        }
        try {
            const CrescentKey key{year, month, place_->latitude, place_->longitude};
            auto kept = crescentReports_.find(key);
            if (kept == crescentReports_.end()) {
                // A few months a session: a bound keeps a long session's memory flat.
                if (crescentReports_.size() >= 64)
                    crescentReports_.clear();
                kept = crescentReports_.emplace(key, zelvo::model::MakeCrescentReport(year, month, *place_)).first;
            }
            text += zelvo::model::CrescentNote(kept->second, language, offset);
        } catch (const zelvo::CalendarError& outside) {
            text += std::string(zelvo::model::kLeftToRightMark) + outside.what(); // the calendar's English sentence
        }
    }
    ui::Label* label = hijriNoteLabel();
    const zelvo::model::Headings& h = model_.headings();
    label->setToolTip(noteToolTip(noteText(h.hijriMonthNote) + QStringLiteral("\n\n") + noteText(text)));
    const std::string& spoken = gregorianLayout() ? h.spokenSecondaryMonths : h.spokenMonth;
    setSpokenName(label, qs(spoken + "\n" +
                            zelvo::WithDigits(text, arabic ? zelvo::Digits::ArabicIndic : zelvo::Digits::Western)));
}

void ArabicCalendar::syncGrid()
{
    std::array<DayGrid::Cell, DayGrid::kCells> cells;
    for (std::int16_t L = 0; L < zelvo::model::kCells; ++L) {
        const ui::Label* border = lblBorder[MapCell(L)];
        DayGrid::Cell& cell = cells[L];
        cell.inMonth = model_.cells()[L].inMonth;
        cell.name = border->accessibleName();
        cell.rect = border->geometry().translated(-grdDays->pos());
        cell.mark = ui::ColorFromBgr(lblDay[MapCell(L)]->ForeColor());
        // In the bottom corner away from the big number, which sits to the
        // left in the Hijri layout and to the right in the Gregorian one.
        if (cell.inMonth && eventTitles_.contains(model_.cells()[L].serial.days()))
            cell.events = gregorianLayout() ? DayGrid::Cell::EventsBottomRight : DayGrid::Cell::EventsBottomLeft;
    }
    grdDays->setCells(std::move(cells), model_.selectedCell());
}

namespace {

// The months of a calendar that the days from..to touch, 1 to 12; nothing
// when a day lies outside the calendar's years.
std::optional<std::bitset<13>> monthsTouched(const zelvo::Calendar& calendar, zelvo::DaySerial from,
                                             zelvo::DaySerial to)
{
    std::bitset<13> months;
    try {
        for (zelvo::DaySerial day = from; day <= to;) {
            const zelvo::Fields f = calendar.fields(day);
            months.set(static_cast<std::size_t>(f.month));
            day += calendar.monthLength(f.year, f.month) - f.day + 1;
        }
    } catch (const zelvo::CalendarError&) {
        return std::nullopt;
    }
    return months;
}

// Whether a yearly event's month is none of those shown, so that it cannot
// fall on a day of them: most of a long list of birthdays and anniversaries
// is passed over without working out its days.
bool outsideMonths(const zelvo::model::Event& event, const std::optional<std::bitset<13>>& hijri,
                   const std::optional<std::bitset<13>>& gregorian)
{
    using zelvo::model::Repeat;
    const bool byHijri = event.repeat.every == Repeat::HijriYearly;
    if (!byHijri && event.repeat.every != Repeat::GregorianYearly)
        return false;
    const zelvo::CalendarKind kind = byHijri ? zelvo::CalendarKind::Hijri : zelvo::CalendarKind::Gregorian;
    const std::optional<std::bitset<13>>& shown = byHijri ? hijri : gregorian;
    if (event.calendar != kind || !shown || event.start.month < 1 || event.start.month > 12)
        return false;
    return !shown->test(static_cast<std::size_t>(event.start.month));
}

} // namespace

void ArabicCalendar::findEvents()
{
    eventTitles_.clear();
    const auto& cells = model_.cells();
    const int first = model_.firstCell();
    const int last = first + model_.monthLength() - 1;
    if (events_.empty() || model_.monthLength() < 1)
        return;
    const zelvo::DaySerial from = cells[first].serial;
    const zelvo::DaySerial to = cells[last].serial;
    const zelvo::model::Calendars& calendars = model_.calendars();
    const std::optional<std::bitset<13>> hijriMonths = monthsTouched(calendars.hijri, from, to);
    const std::optional<std::bitset<13>> gregorianMonths = monthsTouched(calendars.gregorian, from, to);
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const zelvo::model::Event& event = events_[i];
        if (outsideMonths(event, hijriMonths, gregorianMonths))
            continue;
        std::vector<zelvo::DaySerial> days;
        try {
            days = zelvo::model::Occurrences(event, model_.calendars(), from, to);
        } catch (const zelvo::CalendarError& error) {
            // An event the file holds but cannot be kept falls on no day here;
            // the events window shows it with no next day.
            qCDebug(lcMonthView) << "event" << event.uid.c_str() << "not shown:" << error.what();
            continue;
        }
        for (const zelvo::DaySerial day : days)
            eventTitles_[day.days()].append(eventLabels_[i]);
    }
    // A day's events by their time, the all-day ones first.
    for (auto& [day, titles] : eventTitles_)
        if (titles.size() > 1)
            titles.sort();
}

QStringList ArabicCalendar::EventTitles(zelvo::DaySerial day) const
{
    const auto found = eventTitles_.find(day.days());
    return found == eventTitles_.end() ? QStringList() : found->second;
}

void ArabicCalendar::markDay(std::int16_t p, const zelvo::model::Cell& cell)
{
    // The dot sits in the top corner away from the small number.
    const int place = cell.observances.empty() ? ui::Label::NoMark
                      : gregorianLayout()      ? ui::Label::MarkTopLeft
                                               : ui::Label::MarkTopRight;
    lblBorder[p]->setMark(place);
    QString tip;
    for (const zelvo::model::Observance* o : cell.observances) {
        if (!tip.isEmpty())
            tip += QLatin1Char('\n');
        tip += qs(std::string(o->arabic)) + QStringLiteral(" — ") + qs(std::string(o->english));
    }
    // The events' titles follow.
    if (const QStringList titles = cell.inMonth ? EventTitles(cell.serial) : QStringList(); !titles.isEmpty()) {
        if (!tip.isEmpty())
            tip += QLatin1Char('\n');
        tip += titles.join(QLatin1Char('\n'));
    }
    // The tooltip shows over the numbers too, which lie in front of the cell.
    for (ui::Label* label : {lblBorder[p], lblDay[p], lblDay1[p]})
        if (label->toolTip() != tip)
            label->setToolTip(tip);
}

void ArabicCalendar::frame(std::int16_t Index)
{
    if (Index == SelectedCell)
        return;
    lblBorder[SelectedCell]->setBorderStyle(0);
    SelectedCell = Index;
    lblBorder[Index]->setBorderStyle(1);
}

void ArabicCalendar::SetTodayClock(TodayClock today, DayWatch::UntilNextDay untilNextDay)
{
    today_ = std::move(today);
    dayWatch_->SetClock(today_, std::move(untilNextDay));
}

zelvo::DaySerial ArabicCalendar::markedDay(zelvo::TodayInForce today) const
{
    // The big numbers are the primary calendar's: a Gregorian month keeps
    // today's Gregorian day after sunset, a Hijri month shows the Hijri date.
    return gregorianLayout() && today.fromSunset ? today.day - 1 : today.day;
}

void ArabicCalendar::markToday()
{
    const zelvo::TodayInForce today{dayWatch_->Today(), dayWatch_->FromSunset()};
    const std::optional<int> L = model_.cellOf(markedDay(today));
    const std::int16_t p = L ? MapCell(static_cast<std::int16_t>(*L)) : std::int16_t{-1};
    const bool fromSunset = p >= 0 && today.fromSunset;
    if (p != todayMark_) {
        if (todayMark_ >= 0)
            lblDay[todayMark_]->setBorderStyle(0);
        if (p >= 0)
            lblDay[p]->setBorderStyle(1); // a thin box in the number's own colour
        todayMark_ = p;
    }
    if (!fromSunset)
        return;
    // Called after the cell's own tooltip and name are written: the mark's
    // note goes after them, and goes with them at the next fill.
    const zelvo::Language language = model_.presentation().language;
    const bool arabic = language == zelvo::Language::Arabic;
    QString spoken;
    QString tip;
    if (gregorianLayout()) {
        // The cell is today's Gregorian day; its Hijri date is the next one's.
        const std::string note = zelvo::model::SunsetHijriNote(model_.calendars(), today, language);
        spoken = (arabic ? QStringLiteral("، ") : QStringLiteral(", ")) + qs(note);
        tip = shownNumber(note);
    } else {
        spoken = arabic ? QStringLiteral("، اليوم من الغروب") : QStringLiteral(", today from sunset");
        tip = QStringLiteral("اليوم من الغروب — Today from sunset");
    }
    lblBorder[p]->setAccessibleName(lblBorder[p]->accessibleName() + spoken);
    for (ui::Label* label : {lblBorder[p], lblDay[p], lblDay1[p]})
        label->setToolTip(label->toolTip().isEmpty() ? tip : tip + QLatin1Char('\n') + label->toolTip());
}

void ArabicCalendar::SelectCell(std::int16_t Index)
{
    // A blank cell cannot be selected; the framed one already is.
    const std::int16_t L = MapCell(Index);
    if (!model_.cells()[L].inMonth || Index == SelectedCell)
        return;
    model_ = model_.selectCell(L);
    frame(Index);
    grdDays->setSelected(L);
}

// A click anywhere in a cell: its background, its large or its small number.
// The keys then go on from the day clicked.
void ArabicCalendar::lblBorder_Click(std::int16_t Index)
{
    SelectCell(Index);
    grdDays->setFocus(Qt::MouseFocusReason);
}
void ArabicCalendar::lblDay_Click(std::int16_t Index) { lblBorder_Click(Index); }
void ArabicCalendar::lblDay1_Click(std::int16_t Index) { lblBorder_Click(Index); }

void ArabicCalendar::moveSelection(int delta)
{
    const int L = model_.selectedCell() + delta;
    if (L >= model_.firstCell() && L < model_.firstCell() + model_.monthLength()) {
        SelectCell(MapCell(static_cast<std::int16_t>(L)));
        return;
    }
    // Into the month before or after, as its button would go there.
    show(model_.stepDays(delta), true);
}

void ArabicCalendar::grdDays_KeyDown(int KeyCode)
{
    // The Hijri layout runs right to left: the next day is to the left.
    const int right = gregorianLayout() ? 1 : -1;
    switch (KeyCode) {
    case Qt::Key_Left: moveSelection(-right); break;
    case Qt::Key_Right: moveSelection(right); break;
    case Qt::Key_Up: moveSelection(-7); break;
    case Qt::Key_Down: moveSelection(7); break;
    default: break;
    }
}

void ArabicCalendar::SetDisplay(zelvo::Digits digits, zelvo::Weekday firstDay, zelvo::Language language)
{
    digits_ = digits;
    // The observances marked stay as they are.
    zelvo::model::Presentation presentation = model_.presentation();
    presentation.firstDay = firstDay;
    presentation.language = language;
    model_ = model_.withPresentation(presentation);
    ArrangeDayHeaders();
    nameControls();
    FillMonth();
}

} // namespace zelvo::monthview
