#include "monthview/ArabicCalendar.h"

#include "ui/Artwork.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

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
    auto opened = MonthModel::open(calendars, CalendarKind::Hijri, today);
    if (!opened)
        opened = MonthModel::open(calendars, CalendarKind::Hijri, calendars.hijri.firstDay());
    return *opened;
}

struct WeekdayName {
    const char* arabic;
    const char* english;
};
// Saturday first: the week of the grid starts on Saturday.
constexpr WeekdayName kWeekdays[7] = {
    {"السبت", "Sat"},    {"الاحد", "Sun"},  {"الاثنين", "Mon"}, {"الثلاثاء", "Tue"},
    {"الاربعاء", "Wed"}, {"الخميس", "Thu"}, {"الجمعه", "Fri"},
};

} // namespace

ArabicCalendar::ArabicCalendar(const zelvo::model::Calendars& calendars, Clock today,
                               DayWatch::UntilNextDay untilNextDay)
    : ui::Form(QStringLiteral("ArabicCalendar"), QSize(8385, 6075), QSize(8505, 6480),
               Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      today_(std::move(today)), model_(initialModel(calendars, today_()))
{
    setCaption(QString());
    setWindowIcon(ui::ProgramIcon());
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::ColorFromBgr(kBackground));
    setPalette(p);
    setAutoFillBackground(true);
    // The window keeps its design size; it cannot be maximised.
    setMaximumSize(size());
    createControls();
    connectHandlers();
    dayWatch_ = new DayWatch(today_, std::move(untilNextDay), this);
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
    const auto button = [this](const char* name, int index, Place place, const char* caption) {
        return new ui::CommandButton(this, QString::fromLatin1(name), index, place, QString::fromUtf8(caption));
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

    // Keyboard focus order; the first of them has the focus at start.
    const QWidget* order[] = {cmdMonth[0],  cmdYear[0],         cmdMonth[1],        cmdYear[1], cmdCancel,
                              cmdGotoToday, optCalendarType[0], optCalendarType[1], cmdGotoDate};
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
    for (std::int16_t w = 0; w < 7; ++w) {
        const WeekdayName& name = kWeekdays[w];
        lblDayLabel[MapCell(w)]->setCaption(QString::fromUtf8(name.arabic) + QChar(13) +
                                            QString::fromLatin1(name.english));
    }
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
    ArrangeDayHeaders();
    SelectedCell = MapCell(static_cast<std::int16_t>(model_.selectedCell()));
    lblBorder[SelectedCell]->setBorderStyle(1);
    FillMonth();
    LoadMonthPicture();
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

void ArabicCalendar::FillMonth()
{
    // Day numbers are at most 31: their text is made once.
    static const std::array<QString, 32> numbers = [] {
        std::array<QString, 32> all;
        for (int d = 1; d < 32; ++d)
            all[d] = QString::number(d);
        return all;
    }();
    for (std::int16_t L = 0; L < zelvo::model::kCells; ++L) {
        const zelvo::model::Cell& cell = model_.cells()[L];
        const std::int16_t p = MapCell(L);
        lblDay[p]->setCaption(cell.inMonth ? numbers[cell.primaryDay] : QString());
        lblDay1[p]->setCaption(cell.inMonth ? numbers[cell.secondaryDay] : QString());
        paintCell(L);
        // Naming a widget tells the accessibility layer, so only when it changes.
        const QString name = qs(cell.spokenName);
        if (lblBorder[p]->accessibleName() != name)
            lblBorder[p]->setAccessibleName(name);
    }
    frame(MapCell(static_cast<std::int16_t>(model_.selectedCell())));
    markToday();

    const zelvo::model::Headings& h = model_.headings();
    lblYear->setCaption(qs(h.year));
    lblMonth->setCaption(qs(h.month));
    lblMonth1->setCaption(qs(h.secondaryMonths));
    lblYear1->setCaption(qs(h.secondaryYears));
    // Whether the Hijri month began as computed or as the user's correction says.
    const QString note = qs(h.hijriMonthNote);
    (gregorianLayout() ? lblMonth1 : lblMonth)->setToolTip(note);
    (gregorianLayout() ? lblMonth : lblMonth1)->setToolTip(QString());
}

void ArabicCalendar::frame(std::int16_t Index)
{
    if (Index == SelectedCell)
        return;
    lblBorder[SelectedCell]->setBorderStyle(0);
    SelectedCell = Index;
    lblBorder[Index]->setBorderStyle(1);
}

void ArabicCalendar::markToday()
{
    const std::optional<int> L = model_.cellOf(dayWatch_->Today());
    const std::int16_t p = L ? MapCell(static_cast<std::int16_t>(*L)) : std::int16_t{-1};
    if (p == todayMark_)
        return;
    if (todayMark_ >= 0)
        lblDay[todayMark_]->setBorderStyle(0);
    if (p >= 0)
        lblDay[p]->setBorderStyle(1); // a thin box in the number's own colour
    todayMark_ = p;
}

void ArabicCalendar::SelectCell(std::int16_t Index)
{
    // A blank cell cannot be selected; the framed one already is.
    const std::int16_t L = MapCell(Index);
    if (!model_.cells()[L].inMonth || Index == SelectedCell)
        return;
    model_ = model_.selectCell(L);
    frame(Index);
}

// A click anywhere in a cell: its background, its large or its small number.
void ArabicCalendar::lblBorder_Click(std::int16_t Index) { SelectCell(Index); }
void ArabicCalendar::lblDay_Click(std::int16_t Index) { SelectCell(Index); }
void ArabicCalendar::lblDay1_Click(std::int16_t Index) { SelectCell(Index); }
