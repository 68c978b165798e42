/*
 * Lists events soonest first by their next day, and lets the user add, edit, remove, import and
 * export them. events_ is kept in the order of the list's rows, because showEvents rebuilds both
 * together, so a row index picks its event. Each change goes through keep: hooks_.keep may refuse
 * it with a sentence, and otherwise ApplyChange applies it and the list is redrawn with the
 * selection on a given uid. Adding and editing open frmEventEdit through ask; a refused change
 * reopens the editor on what was typed.
 */
#include "dialogs/frmEvents.h"

#include "calendar/Names.h"
#include "dialogs/frmEventEdit.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QBoxLayout>
#include <QFileDialog>
#include <QHeaderView>
#include <QShortcut>
#include <QTreeWidget>

#include <algorithm>

namespace zelvo::dialogs {

using zelvo::CalendarKind;
using zelvo::model::Event;
using zelvo::model::Repeat;

namespace {

// The client size in twips, passed to Form as both of its sizes.
constexpr QSize kClientTwips(12600, 4800);

QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// The day, the English month, the year, then the Arabic month name after a dot.
QString hijriText(const zelvo::model::Calendars& calendars, zelvo::DaySerial day)
{
    const zelvo::Fields h = calendars.hijri.fields(day);
    return QStringLiteral("%1 %2 %3 · %4")
        .arg(h.day)
        .arg(qs(zelvo::EnglishMonthName(CalendarKind::Hijri, h.month)))
        .arg(h.year)
        .arg(qs(zelvo::MonthName(CalendarKind::Hijri, h.month)));
}

// The weekday is cut to three letters, so a line reads like "Sat 5 July 2025".
QString gregorianText(const zelvo::model::Calendars& calendars, zelvo::DaySerial day)
{
    const zelvo::Fields g = calendars.gregorian.fields(day);
    return QStringLiteral("%1 %2 %3 %4")
        .arg(qs(zelvo::EnglishWeekdayName(zelvo::weekdayOf(day))).left(3))
        .arg(g.day)
        .arg(qs(zelvo::EnglishMonthName(CalendarKind::Gregorian, g.month)))
        .arg(g.year);
}

// An interval of 1 gives the singular, such as "Every week"; 3 gives "Every 3 weeks".
QString repeatText(const zelvo::model::RepeatRule& rule)
{
    const int n = rule.interval;
    const auto every = [n](const char* one, const char* many) {
        return n == 1 ? QString::fromUtf8(one) : QString::fromUtf8(many).arg(n);
    };
    switch (rule.every) {
    case Repeat::None: return QStringLiteral("Once");
    case Repeat::HijriYearly: return every("Every Hijri year", "Every %1 Hijri years");
    case Repeat::HijriMonthly: return every("Every Hijri month", "Every %1 Hijri months");
    case Repeat::GregorianYearly: return every("Every year", "Every %1 years");
    case Repeat::GregorianMonthly: return every("Every month", "Every %1 months");
    case Repeat::Weekly: return every("Every week", "Every %1 weeks");
    }
    return {};
}

} // namespace

// Removals run first, then puts. A put replaces the first event with its uid, or is appended when
// there is none, so an event both removed and put ends up present.
void ApplyChange(std::vector<Event>& events, const EventsChange& change)
{
    for (const std::string& uid : change.removed)
        std::erase_if(events, [&](const Event& e) { return e.uid == uid; });
    for (const Event& put : change.put) {
        const auto same = std::find_if(events.begin(), events.end(), [&](const Event& e) { return e.uid == put.uid; });
        if (same != events.end())
            *same = put;
        else
            events.push_back(put);
    }
}

std::optional<zelvo::DaySerial> NextOccurrence(const Event& event, const zelvo::model::Calendars& calendars,
                                               zelvo::DaySerial from)
{
    // The work of Occurrences grows with the days it gives: look a year on,
    // then further, rather than to the end of time at once.
    const zelvo::DaySerial last = std::min(calendars.gregorian.lastDay(), calendars.hijri.lastDay());
    // Past the last day both calendars cover, nothing can fall.
    if (from > last)
        return std::nullopt;
    try {
        // Windows of 400, 4000 and 40000 days from the start. With from = 1000 and last = 100000,
        // they end at 1400, 5000 and 41000, and then the search runs to last. A window reaching
        // last ends the search after that pass.
        for (const std::int32_t span : {400, 4000, 40000}) {
            // Written as last - from so the sum from + span is formed only when it stays below
            // last.
            const zelvo::DaySerial to = last - from > span ? from + span : last;
            if (const auto days = zelvo::model::Occurrences(event, calendars, from, to); !days.empty())
                return days.front();
            if (to == last)
                return std::nullopt;
        }
        const auto days = zelvo::model::Occurrences(event, calendars, from, last);
        return days.empty() ? std::nullopt : std::optional(days.front());
    } catch (const zelvo::CalendarError&) {
        return std::nullopt; // an event that cannot be taken falls on no day
    }
}

// Passing an empty uid to showEvents selects the first row.
frmEvents::frmEvents(std::vector<Event> events, const zelvo::model::Calendars& calendars, zelvo::DaySerial today,
                     EventsHooks hooks)
    : ui::Form(QStringLiteral("frmEvents"), kClientTwips, kClientTwips,
               Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      events_(std::move(events)), calendars_(calendars), today_(today), hooks_(std::move(hooks))
{
    setCaption(QStringLiteral("المناسبات  Events"));
    createControls();
    showEvents({});
}

void frmEvents::createControls()
{
    setFont(ui::MakeFont(ui::look::ArabicFace(), 9.75));
    lstEvents = new QTreeWidget(this);
    ui::SetUpControl(lstEvents, QStringLiteral("lstEvents"), -1, {});
    lstEvents->setAccessibleName(QStringLiteral("Events"));
    lstEvents->setColumnCount(4);
    lstEvents->setHeaderLabels({ui::look::LeftToRight(QStringLiteral("المناسبة  Event")),
                                ui::look::LeftToRight(QStringLiteral("القادم هجريًا  Next, Hijri")),
                                ui::look::LeftToRight(QStringLiteral("القادم ميلاديًا  Next, Gregorian")),
                                ui::look::LeftToRight(QStringLiteral("التكرار  Repeats"))});
    lstEvents->setRootIsDecorated(false);
    lstEvents->setAllColumnsShowFocus(true);
    lstEvents->header()->setSectionResizeMode(ColTitle, QHeaderView::Stretch);
    for (int c : {ColHijri, ColGregorian, ColRepeat})
        lstEvents->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    lstEvents->setMinimumWidth(ui::TwipsToPixels(10800));
    lstEvents->setMinimumHeight(ui::TwipsToPixels(3000));

    // Each button has its caption left to right and an English name for a screen reader.
    const auto button = [this](const char* name, const QString& caption, const char* spoken) {
        auto* b = new ui::CommandButton(this, QString::fromLatin1(name), -1, {}, ui::look::LeftToRight(caption));
        b->setAccessibleName(QString::fromLatin1(spoken));
        return b;
    };
    cmdAdd = button("cmdAdd", QStringLiteral("إضافة  &Add..."), "Add an event");
    cmdEdit = button("cmdEdit", QStringLiteral("تعديل  &Edit..."), "Edit the event");
    cmdRemove = button("cmdRemove", QStringLiteral("حذف  &Remove"), "Remove the event");
    cmdImport = button("cmdImport", QStringLiteral("استيراد  &Import..."), "Import events from a file");
    cmdExport = button("cmdExport", QStringLiteral("تصدير  E&xport..."), "Export the events to a file");
    cmdClose = button("cmdClose", QStringLiteral("إغلاق  Close"), "Close");
    // Esc closes; Enter is the list's own (it edits), so no button is the default.
    cmdClose->setCancel(true);

    // The list takes the extra width; the three buttons that change events sit at the top and the
    // file and close buttons at the bottom.
    auto* form = new QHBoxLayout(this);
    form->addWidget(lstEvents, 1);
    auto* buttons = new QVBoxLayout;
    for (QWidget* b : {cmdAdd, cmdEdit, cmdRemove})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QWidget* b : {cmdImport, cmdExport, cmdClose})
        buttons->addWidget(b);
    form->addLayout(buttons);
    setMinimumSize(form->totalMinimumSize());
    resize(form->totalSizeHint().expandedTo(minimumSize()));

    using ui::OnEvent;
    OnEvent(cmdAdd, &ui::CommandButton::Click, this, [this] { cmdAdd_Click(); });
    OnEvent(cmdEdit, &ui::CommandButton::Click, this, [this] { cmdEdit_Click(); });
    OnEvent(cmdRemove, &ui::CommandButton::Click, this, [this] { cmdRemove_Click(); });
    OnEvent(cmdImport, &ui::CommandButton::Click, this, [this] { cmdImport_Click(); });
    OnEvent(cmdExport, &ui::CommandButton::Click, this, [this] { cmdExport_Click(); });
    OnEvent(cmdClose, &ui::CommandButton::Click, this, [this] { cmdClose_Click(); });
    // Enter or a double click on an event edits it; Delete removes it.
    connect(lstEvents, &QTreeWidget::itemActivated, this, [this] { ui::RunHandler([this] { cmdEdit_Click(); }); });
    // WidgetShortcut makes Delete act only while the list has the focus.
    auto* del = new QShortcut(QKeySequence(Qt::Key_Delete), lstEvents, nullptr, nullptr, Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, [this] { ui::RunHandler([this] { cmdRemove_Click(); }); });

    QWidget* const order[] = {lstEvents, cmdAdd, cmdEdit, cmdRemove, cmdImport, cmdExport, cmdClose};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    lstEvents->setFocus();
}

// The selection follows its uid across the new events.
void frmEvents::SetEvents(std::vector<Event> events)
{
    const std::string selected = selectedUid();
    events_ = std::move(events);
    showEvents(selected);
}

// The next days are recomputed under the new calendars.
void frmEvents::SetCalendars(const zelvo::model::Calendars& calendars)
{
    calendars_ = calendars;
    showEvents(selectedUid());
}

std::string frmEvents::selectedUid() const
{
    // The row is an index into events_, which showEvents keeps in row order. No current row gives
    // an empty uid.
    const int row = lstEvents->indexOfTopLevelItem(lstEvents->currentItem());
    return row >= 0 && row < static_cast<int>(events_.size()) ? events_[static_cast<std::size_t>(row)].uid
                                                              : std::string();
}

void frmEvents::showEvents(const std::string& selectUid)
{
    // Soonest first; those that fall on no day more, after them.
    std::vector<std::pair<std::optional<zelvo::DaySerial>, Event>> rows;
    // The events are moved out of events_, sorted here and moved back in row order further down.
    for (Event& e : events_)
        rows.emplace_back(NextOccurrence(e, calendars_, today_), std::move(e));
    // Events with a next day come first, ordered by that day, then by title. The rest follow by
    // title, and the stable sort keeps equal ones in their former order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.first.has_value() != b.first.has_value())
            return a.first.has_value();
        if (a.first && *a.first != *b.first)
            return *a.first < *b.first;
        return a.second.title < b.second.title;
    });
    // Emptied of the moved-from events before they are put back in sorted order.
    events_.clear();
    lstEvents->clear();
    QTreeWidgetItem* selected = nullptr;
    for (auto& [next, e] : rows) {
        // A dash marks an event that falls on no further day.
        const QString none = QStringLiteral("—");
        auto* item =
            new QTreeWidgetItem(lstEvents, {QString::fromStdString(e.title), next ? hijriText(calendars_, *next) : none,
                                            next ? gregorianText(calendars_, *next) : none, repeatText(e.repeat)});
        // The note shows as the title's tooltip.
        if (!e.note.empty())
            item->setToolTip(ColTitle, QString::fromStdString(e.note));
        if (e.uid == selectUid)
            selected = item;
        events_.push_back(std::move(e));
    }
    // If the uid was not found, the first row is selected.
    if (!selected && lstEvents->topLevelItemCount() > 0)
        selected = lstEvents->topLevelItem(0);
    if (selected)
        lstEvents->setCurrentItem(selected);
    // Edit, Remove and Export need at least one event.
    const bool any = !events_.empty();
    cmdEdit->setEnabled(any);
    cmdRemove->setEnabled(any);
    cmdExport->setEnabled(any);
}

void frmEvents::SpeakIn(zelvo::Language language)
{
    // Kept so that every editor opened by ask speaks the same language.
    language_ = language;
    // The English names are given with the controls.
    static constexpr std::pair<const char*, const char*> kArabic[] = {
        {"lstEvents", "المناسبات"},
        {"cmdAdd", "إضافة مناسبة"},
        {"cmdEdit", "تعديل المناسبة"},
        {"cmdRemove", "حذف المناسبة"},
        {"cmdImport", "استيراد مناسبات من ملف"},
        {"cmdExport", "تصدير المناسبات إلى ملف"},
        {"cmdClose", "إغلاق"},
    };
    if (language == zelvo::Language::Arabic)
        SpeakArabic(*this, kArabic);
}

std::optional<Event> frmEvents::ask(const Event& event)
{
    // The editor is told the list's language before it is shown.
    auto* editor = new frmEventEdit(event, calendars_);
    editor->SpeakIn(language_);
    std::optional<Event> chosen;
    // chosen is set only by Accepted, which comes from OK, so Cancel or closing the window gives
    // nothing.
    connect(editor, &frmEventEdit::Accepted, this, [&chosen](const Event& e) { chosen = e; });
    editor->ShowModal();
    return chosen;
}

bool frmEvents::keep(const EventsChange& change, const std::string& selectUid)
{
    // A hook that is missing, or that returns an empty sentence, lets the change through.
    if (const QString why = hooks_.keep ? hooks_.keep(change) : QString(); !why.isEmpty()) {
        ui::MsgBox(why);
        return false;
    }
    ApplyChange(events_, change);
    showEvents(selectUid);
    return true;
}

void frmEvents::AddOn(std::optional<zelvo::DaySerial> day, CalendarKind calendar)
{
    // With no day given, the new event falls on today.
    Event event = frmEventEdit::NewEventOn(day.value_or(today_), calendar, calendars_);
    // Asked again with what was typed while the change is refused: nothing typed is lost.
    while (const auto added = ask(event)) {
        if (keep({{*added}, {}}, added->uid))
            return;
        event = *added;
    }
}

void frmEvents::cmdEdit_Click()
{
    const int row = lstEvents->indexOfTopLevelItem(lstEvents->currentItem());
    if (row < 0 || row >= static_cast<int>(events_.size()))
        return;
    Event event = events_[static_cast<std::size_t>(row)];
    while (const auto edited = ask(event)) {
        // An edit equal to the event as it was is not a change and is not sent to keep.
        if (*edited == event || keep({{*edited}, {}}, edited->uid))
            return;
        event = *edited;
    }
}

void frmEvents::cmdRemove_Click()
{
    const int row = lstEvents->indexOfTopLevelItem(lstEvents->currentItem());
    if (row < 0 || row >= static_cast<int>(events_.size()))
        return;
    // The row below takes the selection, or the one above at the end.
    const std::size_t next = static_cast<std::size_t>(row) + 1 < events_.size() ? static_cast<std::size_t>(row) + 1
                             : row > 0                                          ? static_cast<std::size_t>(row) - 1
                                                                                : static_cast<std::size_t>(row);
    keep({{}, {events_[static_cast<std::size_t>(row)].uid}}, events_[next].uid);
}

bool frmEvents::ImportFrom(const QString& path)
{
    // Without a read hook nothing can be imported.
    if (!hooks_.read)
        return false;
    const ImportedEvents imported = hooks_.read(path);
    if (!imported.error.isEmpty()) {
        ui::MsgBox(QStringLiteral("Nothing was imported from %1.\n%2").arg(path, imported.error));
        return false;
    }
    // The message lists any skipped events, one per line.
    if (imported.events.empty()) {
        ui::MsgBox(QStringLiteral("%1 holds no events Zelvo Calendar can take.%2")
                       .arg(path, imported.skipped.isEmpty()
                                      ? QString()
                                      : QLatin1Char('\n') + imported.skipped.join(QLatin1Char('\n'))));
        return false;
    }
    // All imported events go in as one change, which selects the first of them; a refusal imports
    // none.
    if (!keep({imported.events, {}}, imported.events.front().uid))
        return false;
    // Events that could not be taken are reported after the others were kept.
    if (!imported.skipped.isEmpty())
        ui::MsgBox(QStringLiteral("%1 of the events in %2 were imported; these were not:\n%3")
                       .arg(imported.events.size())
                       .arg(path, imported.skipped.join(QLatin1Char('\n'))));
    return true;
}

bool frmEvents::ExportTo(const QString& path, bool expanded)
{
    // Without a write hook nothing is written. Otherwise an empty sentence from the hook means it
    // succeeded.
    if (!hooks_.write)
        return false;
    if (const QString why = hooks_.write(path, expanded); !why.isEmpty()) {
        ui::MsgBox(why);
        return false;
    }
    return true;
}

void frmEvents::cmdImport_Click()
{
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("استيراد  Import events"), QString(),
                                                      QStringLiteral("iCalendar (*.ics);;All files (*)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        ImportFrom(path);
}

void frmEvents::cmdExport_Click()
{
    const QString keeping = QStringLiteral("Events with their repeats (*.ics)");
    const QString each = QStringLiteral("Each day on its own, for programs without Hijri repeats (*.ics)");
    // Starting chosen on keeping makes it the filter offered first.
    QString chosen = keeping;
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("تصدير  Export events"), QStringLiteral("events.ics"),
                                     keeping + QStringLiteral(";;") + each, &chosen);
    // Choosing the day-by-day filter asks the hook for the expanded form.
    if (!path.isEmpty())
        ExportTo(path, chosen == each);
}

} // namespace zelvo::dialogs
