/*
 * Builds the settings window's calendar page, which edits the Hijri method, the day shift and a
 * list of month corrections, each a Hijri month with the Gregorian day it began. load fills the
 * controls from Settings and store writes them back. corrections_ is the page's working copy;
 * showCorrections replaces it and rebuilds the tree, keeping it sorted by year then month so that
 * tree row i is corrections_[i], which Edit, Remove and SetCorrection rely on. Add and Edit open
 * the modal frmCorrection, which checks a proposed start by building a calendar from it and the
 * other corrections. Import parses a list, merges it with withStarts and checks size and
 * consistency before taking any of it.
 */
#include "dialogs/SettingsCalendarPage.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"
#include "calendar/NumberText.h"
#include "dialogs/DateBox.h"
#include "ui/Fonts.h"
#include "ui/Form.h"
#include "ui/Look.h"
#include "ui/Runtime.h"
#include "ui/SaveFile.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <variant>

namespace zelvo::dialogs {

using zelvo::MonthStart;
using zelvo::model::Settings;

namespace {

// The correction window's size in twips, given to ui::Form twice.
constexpr QSize kCorrectionTwips(5400, 3180);

// Takes the length explicitly, so the string_view need not end in a null.
QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

// One Gregorian calendar shared by toDate and fromDate to convert between day serials and QDates.
const zelvo::Calendar kGregorian = zelvo::Calendar::gregorian();

// A method's rules, each with its years, and where they are published.
// As rich text, which Qt wraps to the screen; a plain tooltip runs off it.
QString methodTip(const zelvo::MethodInfo& method)
{
    // Each rule becomes one paragraph; a rule with firstYear 1 and lastYear 1400 gives "<p>AH
    // 1-1400: …</p>". Texts are HTML-escaped so that a '<' in them shows as a character rather
    // than starting markup, and the italic citation closes the tip.
    QString tip;
    for (const zelvo::MethodRule& rule : method.rules)
        tip += QStringLiteral("<p>AH %1-%2: %3</p>")
                   .arg(rule.firstYear)
                   .arg(rule.lastYear)
                   .arg(qs(rule.text).toHtmlEscaped());
    return tip + QStringLiteral("<p><i>%1</i></p>").arg(qs(method.citation).toHtmlEscaped());
}

QDate toDate(zelvo::DaySerial serial)
{
    // Goes through the calendar's year, month and day fields; fromDate is the inverse through
    // serial().
    const zelvo::Fields f = kGregorian.fields(serial);
    return QDate(f.year, f.month, f.day);
}

// Callers test the QDate with isValid first; edited and showNote both do.
zelvo::DaySerial fromDate(const QDate& date) { return kGregorian.serial(date.year(), date.month(), date.day()); }

// "Ramadan 1447 · رمضان": the digits stay with the Latin text, so that
// neither reading direction moves them.
QString monthText(const MonthStart& s)
{
    return QStringLiteral("%1 %2 · %3")
        .arg(qs(zelvo::EnglishMonthName(zelvo::CalendarKind::Hijri, s.month)))
        .arg(s.year)
        .arg(qs(zelvo::MonthName(zelvo::CalendarKind::Hijri, s.month)));
}

// The list's second column is rendered in the C locale, so the month name is English whatever the
// system locale is, for example "19 February 2026".
QString startText(const MonthStart& s) { return QLocale::c().toString(toDate(s.first), QStringLiteral("d MMMM yyyy")); }

void setUp(QWidget* control, const char* name, ui::Place place)
{
    ui::SetUpControl(control, QString::fromLatin1(name), -1, place);
}

// The corrections shown with `added` in place of the same months'.
std::vector<MonthStart> withStarts(std::vector<MonthStart> shown, const std::vector<MonthStart>& added)
{
    // For each added start, every shown correction of the same year and month is dropped, and then
    // all the added starts are appended, so the result is unsorted. For example, shown {1447/9 on
    // X, 1447/10 on Y} with added {1447/9 on Z} gives {1447/10 on Y, 1447/9 on Z}.
    for (const MonthStart& s : added)
        std::erase_if(shown, [&](const MonthStart& c) { return c.year == s.year && c.month == s.month; });
    shown.insert(shown.end(), added.begin(), added.end());
    return shown;
}

// Whether corrections fit the settings: they are read back as one list of at
// most zelvo::kMaxListBytes, and more would be reset at the next start.
bool fitTheSettings(const std::vector<MonthStart>& starts)
{
    // Each start counts as its formatted text plus one byte for the separator that joins the
    // entries into one list.
    std::size_t bytes = 0;
    for (const MonthStart& s : starts)
        bytes += zelvo::FormatMonthStart(s).size() + 1;
    // A list of exactly kMaxListBytes still fits; one byte more does not.
    return bytes <= zelvo::kMaxListBytes;
}

QString tooMany(std::size_t months)
{
    // months is the count the merged list would have had, not the current one.
    return QStringLiteral("The corrections would be more than the settings can keep (%1 months, 1 MiB as a list); "
                          "remove some first.")
        .arg(months);
}

// "الثلاثاء ٣ فبراير ٢٠٢٦  Tuesday 3 February 2026": a day named in both
// languages, so that 2/3/2026 shows which of its readings was taken.
QString dayText(const QDate& date)
{
    // The weekday comes from the day serial, so it follows the calendar's own reckoning.
    const zelvo::Weekday weekday = zelvo::weekdayOf(fromDate(date));
    // The date is built with Western digits from std::to_string, and WithDigits then turns it into
    // Arabic-Indic digits.
    const std::string arabic =
        zelvo::WithDigits(std::to_string(date.day()) + " " +
                              std::string(zelvo::ArabicMonthName(zelvo::CalendarKind::Gregorian, date.month())) + " " +
                              std::to_string(date.year()),
                          zelvo::Digits::ArabicIndic);
    // The English half uses the C locale, so its month is always the English name, matching the
    // Arabic half's explicit month name.
    return ui::look::Bilingual(
        QStringLiteral("قُرئ: %1 %2").arg(qs(zelvo::ArabicWeekdayName(weekday)), qs(arabic)),
        QStringLiteral("Read as %1 %2")
            .arg(qs(zelvo::EnglishWeekdayName(weekday)), QLocale::c().toString(date, QStringLiteral("d MMMM yyyy"))));
}

// The small window that asks which Hijri month began on which day. `plain`
// is the calendar of the method and shift in force, without corrections: the
// date starts at its start of the chosen month. `others` are the corrections
// the new one joins. Under the box, the day as read from what is typed; below
// that, at once, a date too far from the month's start or one that
// contradicts the others, which OK refuses too.
class frmCorrection : public ui::Form {
public:
    // plain is copied and others is moved into the window, so the window does not depend on the
    // caller's objects after construction.
    frmCorrection(const MonthStart& start, const zelvo::Calendar& plain, std::vector<MonthStart> others)
        : ui::Form(QStringLiteral("frmCorrection"), kCorrectionTwips, kCorrectionTwips,
                   Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
          plain_(plain), others_(std::move(others))
    {
        setCaption(QStringLiteral("بداية الشهر  Month start"));
        const QFont font = ui::MakeFont(ui::look::ArabicFace(), 9.75);
        setFont(font);
        auto* lblMonth = new ui::Label(this, QStringLiteral("lblMonth"), -1, {120, 150, 2040, 315});
        lblMonth->setCaption(QStringLiteral("الشهر الهجري  Hijri month"));
        cboMonth = new QComboBox(this);
        setUp(cboMonth, "cboMonth", {2220, 120, 1860, 375});
        // Row m-1 holds month m; edited(), computedStart() and the setCurrentIndex below all rely
        // on that mapping.
        for (int m = 1; m <= 12; ++m)
            cboMonth->addItem(QStringLiteral("%1  %2").arg(qs(zelvo::MonthName(zelvo::CalendarKind::Hijri, m)),
                                                           qs(zelvo::EnglishMonthName(zelvo::CalendarKind::Hijri, m))));
        spnYear = new QSpinBox(this);
        setUp(spnYear, "spnYear", {4140, 120, 1140, 375});
        // A year the calendar cannot reach is caught in computedStart rather than refused here.
        spnYear->setRange(1, 9999);
        auto* lblStart = new ui::Label(this, QStringLiteral("lblStart"), -1, {120, 630, 2040, 315});
        lblStart->setCaption(QStringLiteral("بدأ في  Began on"));
        dtpStart = new DateBox(this);
        setUp(dtpStart, "dtpStart", {2220, 600, 3060, 375});
        lblStart->setBuddy(dtpStart);
        lblRead = new ui::Label(this, QStringLiteral("lblRead"), -1, {2220, 1020, 3060, 540});
        lblRead->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lblRead->setWordWrap(true);
        lblStartNote = new ui::Label(this, QStringLiteral("lblStartNote"), -1, {120, 1620, 5160, 960});
        lblStartNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lblStartNote->setWordWrap(true);
        cmdOK = new ui::CommandButton(this, QStringLiteral("cmdOK"), -1, {2580, 2610, 1320, 435},
                                      QStringLiteral("موافق  OK"));
        cmdCancel = new ui::CommandButton(this, QStringLiteral("cmdCancel"), -1, {3960, 2610, 1320, 435},
                                          QStringLiteral("إلغاء  Cancel"));
        cmdOK->setDefaultButton(true);
        cmdCancel->setCancel(true);
        // OK runs problem() again, so a date the note refuses can never be taken. chosen is set
        // only here, so any other way of closing leaves it empty.
        ui::OnEvent(cmdOK, &ui::CommandButton::Click, this, [this] {
            if (const QString problem = this->problem(); !problem.isEmpty()) {
                ui::MsgBox(problem);
                return;
            }
            chosen = edited();
            Unload();
        });
        ui::OnEvent(cmdCancel, &ui::CommandButton::Click, this, [this] { Unload(); });

        // These are set before the connects below. Filling them therefore does not call
        // startAtComputed, and the box keeps start.first, which may be a corrected day rather than
        // the computed one.
        cboMonth->setCurrentIndex(start.month - 1);
        spnYear->setValue(start.year);
        dtpStart->setDate(toDate(start.first));
        // No signal is connected yet, so the first note is shown by hand.
        showNote();
        // Another month: the box starts again at that month's computed start.
        connect(cboMonth, &QComboBox::currentIndexChanged, this, [this] { startAtComputed(); });
        connect(spnYear, &QSpinBox::valueChanged, this, [this] { startAtComputed(); });
        connect(dtpStart, &DateBox::dateEdited, this, [this] { showNote(); });
        setTabOrder(cboMonth, spnYear);
        setTabOrder(spnYear, dtpStart);
        setTabOrder(dtpStart, cmdOK);
        setTabOrder(cmdOK, cmdCancel);
        cboMonth->setFocus();
    }

    QComboBox* cboMonth = nullptr;
    QSpinBox* spnYear = nullptr;
    DateBox* dtpStart = nullptr;
    ui::Label* lblRead = nullptr;
    ui::Label* lblStartNote = nullptr;
    ui::CommandButton* cmdOK = nullptr;
    ui::CommandButton* cmdCancel = nullptr;
    // Empty unless OK passed the check; askCorrection reads it when the window unloads.
    std::optional<MonthStart> chosen;

private:
    MonthStart edited() const
    {
        // An unreadable date becomes a default DaySerial. problem() returns early for that case
        // before it uses edited(), so the default is never checked or taken.
        return {spnYear->value(), cboMonth->currentIndex() + 1,
                dtpStart->date().isValid() ? fromDate(dtpStart->date()) : zelvo::DaySerial{}};
    }
    std::optional<zelvo::DaySerial> computedStart() const
    {
        try {
            // Day 1 of the chosen month under plain_, with no corrections.
            return plain_.serial(spnYear->value(), cboMonth->currentIndex() + 1, 1);
        } catch (const zelvo::CalendarError&) {
            return std::nullopt; // a month past the calendar's last day
        }
    }
    void startAtComputed()
    {
        // For a month past the calendar's range, the typed date stays as it was and only the note
        // is refreshed.
        if (const auto start = computedStart())
            dtpStart->setDate(toDate(*start));
        showNote();
    }
    // Why the month cannot begin on the date typed, in the calendar's own
    // words; empty when it can. The check an import of a list makes, over the
    // other corrections.
    QString problem() const
    {
        if (!dtpStart->date().isValid())
            return QStringLiteral("Type the day the month began, such as 19 February 2026.");
        try {
            // Building the full calendar is the check itself: the method and shift, plus the
            // others with this edit replacing any correction of the same month. Its error text is
            // what the user sees, and the built calendar is discarded.
            zelvo::Calendar::hijri(plain_.method(), plain_.shift(), withStarts(others_, {edited()}));
        } catch (const zelvo::CalendarError& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }
    void showNote()
    {
        const QString typed = dtpStart->text().trimmed();
        if (dtpStart->date().isValid())
            lblRead->setCaption(dayText(dtpStart->date()));
        else if (typed.isEmpty())
            lblRead->setCaption(ui::look::Bilingual(QStringLiteral("لا تاريخ"), QStringLiteral("No date")));
        else
            lblRead->setCaption(ui::look::Bilingual(QStringLiteral("ليس تاريخًا"),
                                                    QStringLiteral("Not a date: \u201C%1\u201D").arg(typed)));
        // A problem takes the note. With none, the note shows the method's own start so the user
        // can compare, e.g. "The method's start: Thursday 19 February 2026."
        QString note = problem();
        const auto computed = computedStart();
        // With no problem and no computed start (a month past the range), the note stays empty.
        if (note.isEmpty() && computed) {
            const QDate day = toDate(*computed);
            note = QStringLiteral("The method's start: %1 %2.")
                       .arg(qs(zelvo::EnglishWeekdayName(zelvo::weekdayOf(*computed))),
                            QLocale::c().toString(day, QStringLiteral("d MMMM yyyy")));
        }
        lblStartNote->setCaption(note);
    }

    // The calendar of the method and shift in force, with no corrections; every computed start
    // comes from it.
    zelvo::Calendar plain_;
    std::vector<MonthStart> others_;
};

} // namespace

SettingsCalendarPage::SettingsCalendarPage(QWidget* parent, const zelvo::Fields& suggested)
    : SettingsPage(parent), suggested_(suggested)
{
    setObjectName(QStringLiteral("pgCalendar"));
    const auto label = [this](const char* name, const QString& caption) {
        auto* l = new ui::Label(this, QString::fromLatin1(name), -1, {});
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setCaption(ui::look::LeftToRight(caption));
        return l;
    };
    const auto button = [this](const char* name, const QString& caption) {
        return new ui::CommandButton(this, QString::fromLatin1(name), -1, {}, caption);
    };

    lblMethod = label("lblMethod", QStringLiteral("طريقة الحساب  Method"));
    cboMethod = new QComboBox(this);
    setUp(cboMethod, "cboMethod", {});
    // Items are added in kHijriMethods order, so a row is an index into that array; load and
    // method() rely on this.
    for (const zelvo::MethodInfo& method : zelvo::kHijriMethods) {
        cboMethod->addItem(ui::look::LeftToRight(qs(method.caption)));
        cboMethod->setItemData(cboMethod->count() - 1, methodTip(method), Qt::ToolTipRole);
    }
    cboMethod->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblMethod->setBuddy(cboMethod);

    lblShift = label("lblShift", QStringLiteral("تعديل الأيام  Day shift"));
    spnShift = new QSpinBox(this);
    setUp(spnShift, "spnShift", {});
    // Symmetric bounds from Calendar::kMaxShift.
    spnShift->setRange(-zelvo::Calendar::kMaxShift, zelvo::Calendar::kMaxShift);
    spnShift->setSuffix(QStringLiteral(" d"));
    lblShift->setBuddy(spnShift);
    lblShiftNote = label("lblShiftNote", QStringLiteral("+1: 14 → 15 Ramadan"));

    lblCorrections = label("lblCorrections", QStringLiteral("تصحيح بدايات الأشهر  Month corrections (as announced)"));
    lstCorrections = new QTreeWidget(this);
    setUp(lstCorrections, "lstCorrections", {});
    // Column 0 holds monthText, column 1 holds startText.
    lstCorrections->setColumnCount(2);
    lstCorrections->setHeaderLabels({ui::look::LeftToRight(QStringLiteral("الشهر  Month")),
                                     ui::look::LeftToRight(QStringLiteral("بدأ في  Began on"))});
    lstCorrections->setRootIsDecorated(false);
    lstCorrections->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lstCorrections->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    lblCorrections->setBuddy(lstCorrections);

    cmdAdd = button("cmdAdd", QStringLiteral("إضافة  &Add..."));
    cmdEdit = button("cmdEdit", QStringLiteral("تعديل  &Edit..."));
    cmdRemove = button("cmdRemove", QStringLiteral("حذف  &Remove"));
    cmdImport = button("cmdImport", QStringLiteral("استيراد  &Import..."));
    cmdExport = button("cmdExport", QStringLiteral("تصدير  E&xport..."));

    // Laid out from the controls' own sizes, so that every caption shows whole
    // in either language and at any scale.
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblMethod, 0, 0);
    grid->addWidget(cboMethod, 0, 1, 1, 3);
    grid->addWidget(lblShift, 1, 0);
    grid->addWidget(spnShift, 1, 1);
    grid->addWidget(lblShiftNote, 1, 2, 1, 2);
    grid->addWidget(lblCorrections, 2, 0, 1, 4);
    grid->addWidget(lstCorrections, 3, 0, 1, 3);
    auto* buttons = new QVBoxLayout;
    for (QWidget* b : {cmdAdd, cmdEdit, cmdRemove})
        buttons->addWidget(b);
    // The stretch pushes Import and Export to the bottom of the column, away from the editing
    // buttons.
    buttons->addStretch(1);
    for (QWidget* b : {cmdImport, cmdExport})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 3);
    // Column 2 takes the spare width, so the list and the method box grow with the page while the
    // labels and buttons keep their sizes.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);

    using ui::OnEvent;
    OnEvent(cmdAdd, &ui::CommandButton::Click, this, [this] { cmdAdd_Click(); });
    OnEvent(cmdEdit, &ui::CommandButton::Click, this, [this] { cmdEdit_Click(); });
    OnEvent(cmdRemove, &ui::CommandButton::Click, this, [this] { cmdRemove_Click(); });
    OnEvent(cmdImport, &ui::CommandButton::Click, this, [this] { cmdImport_Click(); });
    OnEvent(cmdExport, &ui::CommandButton::Click, this, [this] { cmdExport_Click(); });
    // Double-clicking a row edits it, just as the Edit button does.
    connect(lstCorrections, &QTreeWidget::itemDoubleClicked, this,
            [this] { ui::RunHandler([this] { cmdEdit_Click(); }); });

    // Each control in the array tabs to the next one, in the order given.
    QWidget* const order[] = {cboMethod, spnShift, lstCorrections, cmdAdd, cmdEdit, cmdRemove, cmdImport, cmdExport};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QString SettingsCalendarPage::title() const { return QStringLiteral("التقويم  Calendar"); }

void SettingsCalendarPage::load(const Settings& settings)
{
    // The row is the saved method's position in kHijriMethods, matching the order in which the
    // items were added.
    cboMethod->setCurrentIndex(
        static_cast<int>(std::find_if(std::begin(zelvo::kHijriMethods), std::end(zelvo::kHijriMethods),
                                      [&](const zelvo::MethodInfo& m) { return m.method == settings.method; }) -
                         std::begin(zelvo::kHijriMethods)));
    spnShift->setValue(settings.shift);
    // showCorrections copies and sorts the list, so the saved order does not matter.
    showCorrections(settings.corrections);
}

void SettingsCalendarPage::store(Settings& settings) const
{
    settings.method = method();
    settings.shift = spnShift->value();
    // The working copy is always sorted, since showCorrections sorts it.
    settings.corrections = corrections_;
}

zelvo::HijriMethod SettingsCalendarPage::method() const
{
    // The clamp maps "no current row" (-1) to the first method.
    return zelvo::kHijriMethods[std::clamp(cboMethod->currentIndex(), 0,
                                           static_cast<int>(std::size(zelvo::kHijriMethods)) - 1)]
        .method;
}

zelvo::Calendar SettingsCalendarPage::plainCalendar() const
{
    // Uses the page's current method and shift, which may not be stored yet, and no corrections.
    return zelvo::Calendar::hijri(method(), spnShift->value());
}

void SettingsCalendarPage::showCorrections(const std::vector<MonthStart>& starts)
{
    corrections_ = starts;
    // Sorted by year, then by month.
    std::sort(corrections_.begin(), corrections_.end(), [](const MonthStart& a, const MonthStart& b) {
        return a.year != b.year ? a.year < b.year : a.month < b.month;
    });
    lstCorrections->clear();
    for (const MonthStart& s : corrections_)
        new QTreeWidgetItem(lstCorrections, {monthText(s), startText(s)});
    // With no corrections there is no row to edit, remove or export.
    cmdEdit->setEnabled(!corrections_.empty());
    cmdRemove->setEnabled(!corrections_.empty());
    cmdExport->setEnabled(!corrections_.empty());
    if (!corrections_.empty())
        lstCorrections->setCurrentItem(lstCorrections->topLevelItem(0));
}

void SettingsCalendarPage::SetCorrection(const MonthStart& start)
{
    // A correction already held for the same month is dropped before the new one is appended, and
    // showCorrections then sorts it into place.
    std::vector<MonthStart> next = corrections_;
    std::erase_if(next, [&](const MonthStart& s) { return s.year == start.year && s.month == start.month; });
    next.push_back(start);
    showCorrections(next);
    // After the sort, the row equal to start is selected; this uses MonthStart's ==.
    for (int i = 0; i < lstCorrections->topLevelItemCount(); ++i)
        if (corrections_[static_cast<std::size_t>(i)] == start)
            lstCorrections->setCurrentItem(lstCorrections->topLevelItem(i));
}

MonthStart SettingsCalendarPage::suggestion() const
{
    // The shown Hijri month, starting where the chosen method starts it.
    const zelvo::Calendar plain = plainCalendar();
    // Day 1 of the shown Hijri month, under the method and shift chosen on the page now.
    return {suggested_.year, suggested_.month, plain.serial(suggested_.year, suggested_.month, 1)};
}

std::optional<MonthStart> SettingsCalendarPage::askCorrection(const MonthStart& start, std::vector<MonthStart> others)
{
    auto* editor = new frmCorrection(start, plainCalendar(), std::move(others));
    std::optional<MonthStart> chosen;
    // The lambda holds a reference to the local chosen, so ShowModal must return only after
    // Unloaded has fired.
    connect(editor, &ui::Form::Unloaded, this, [editor, &chosen] { chosen = editor->chosen; });
    editor->ShowModal();
    return chosen;
}

void SettingsCalendarPage::cmdAdd_Click()
{
    // All corrections go in as others; if the suggested month is already corrected, problem()
    // replaces it through withStarts.
    if (const auto start = askCorrection(suggestion(), corrections_)) {
        // The size check runs after the window closes, on the list as it would become; replacing a
        // month already listed keeps the count the same.
        if (const auto next = withStarts(corrections_, {*start}); !fitTheSettings(next))
            ui::MsgBox(tooMany(next.size()));
        else
            SetCorrection(*start);
    }
}

void SettingsCalendarPage::cmdEdit_Click()
{
    // Because the list is sorted, a row index is also an index into corrections_.
    const int row = lstCorrections->indexOfTopLevelItem(lstCorrections->currentItem());
    if (row < 0)
        return;
    const MonthStart old = corrections_[static_cast<std::size_t>(row)];
    // old is left out, so the edit is checked only against the remaining corrections.
    std::vector<MonthStart> others = corrections_;
    std::erase(others, old);
    if (const auto start = askCorrection(old, std::move(others))) {
        // old is removed first, so changing the month in the window does not keep both the old and
        // the new month; SetCorrection then replaces any other correction of the new month.
        std::erase(corrections_, old);
        SetCorrection(*start);
    }
}

void SettingsCalendarPage::cmdRemove_Click()
{
    const int row = lstCorrections->indexOfTopLevelItem(lstCorrections->currentItem());
    if (row < 0)
        return;
    std::vector<MonthStart> next = corrections_;
    // row indexes corrections_ directly, since the tree and the list share the same order.
    next.erase(next.begin() + row);
    showCorrections(next);
}

bool SettingsCalendarPage::ImportFrom(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ui::MsgBox(QStringLiteral("Could not read %1: %2").arg(path, file.errorString()));
        return false;
    }
    // Read one byte past the limit to tell a large file from one at the limit.
    const QByteArray bytes = file.read(static_cast<qint64>(zelvo::kMaxListBytes) + 1);
    // Receives the source line of each parsed entry, so a conflict can be traced back to the file.
    std::vector<int> lines;
    const auto parsed =
        zelvo::ParseMonthStarts(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), &lines);
    // A line of 0 or below leaves out the "Line n:" prefix.
    const auto refuse = [&path](int line, const QString& reason) {
        const QString where = line > 0 ? QStringLiteral("Line %1: ").arg(line) : QString();
        ui::MsgBox(QStringLiteral("Nothing was imported from %1.\n%2%3").arg(path, where, reason));
        return false;
    };
    if (const auto* problem = std::get_if<zelvo::ListProblem>(&parsed))
        return refuse(problem->line, qs(problem->reason));
    const auto& imported = std::get<std::vector<MonthStart>>(parsed);
    // The list's months replace the same months shown; the whole must hold together.
    const std::vector<MonthStart> next = withStarts(corrections_, imported);
    if (!fitTheSettings(next))
        return refuse(0, tooMany(next.size()));
    try {
        // Building the calendar is the consistency check; corrections_ changes only after it
        // passes.
        zelvo::Calendar::hijri(method(), spnShift->value(), next);
    } catch (const zelvo::CorrectionConflict& conflict) {
        // Of the two lines LineOf gives for the clashing months, the larger one is shown.
        const int line = std::max(zelvo::LineOf(imported, lines, conflict.first()),
                                  zelvo::LineOf(imported, lines, conflict.second()));
        return refuse(line, QString::fromUtf8(conflict.what()));
    } catch (const zelvo::CalendarError& error) {
        return refuse(0, QString::fromUtf8(error.what()));
    }
    // Reached only when parsing, the size check and the calendar check have all passed.
    showCorrections(next);
    return true;
}

bool SettingsCalendarPage::ExportTo(const QString& path)
{
    const std::string text = zelvo::FormatMonthStarts(corrections_);
    // fromRawData does not copy, and text stays alive until this function returns, which covers
    // the SaveWhole call.
    const QString why = ui::SaveWhole(path, QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
    if (!why.isEmpty()) {
        ui::MsgBox(QStringLiteral("Could not save %1: %2.").arg(path, why));
        return false;
    }
    return true;
}

void SettingsCalendarPage::cmdImport_Click()
{
    // An empty path means the dialog was cancelled.
    const QString path = QFileDialog::getOpenFileName(window(), QStringLiteral("استيراد  Import month starts"),
                                                      QString(), QStringLiteral("Month starts (*.txt);;All files (*)"));
    if (!path.isEmpty())
        ImportFrom(path);
}

void SettingsCalendarPage::cmdExport_Click()
{
    const QString path =
        QFileDialog::getSaveFileName(window(), QStringLiteral("تصدير  Export month starts"),
                                     QStringLiteral("month-starts.txt"), QStringLiteral("Month starts (*.txt)"));
    if (!path.isEmpty())
        ExportTo(path);
}

} // namespace zelvo::dialogs
