/*
 * Builds the settings dialog: a tab widget with the calendar page first and then the pages
 * MakeSettingsPages supplies, and OK and Cancel beneath. The constructor copies the incoming
 * settings into original_ and lets each page load from them. Edited() starts again from that copy
 * and lets every page store its part in turn. OK asks each page whether it refuses its values,
 * then checks the whole set by building its calendars, and only then records the result, emits
 * Accepted and unloads; Cancel unloads with no result.
 */
#include "dialogs/frmSettings.h"

#include "dialogs/SettingsCalendarPage.h"
#include "dialogs/SettingsPage.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QShortcut>
#include <QTabWidget>

#include <utility>

namespace zelvo::dialogs {

using zelvo::model::Settings;

namespace {

// The one size passed to ui::Form for both of its size arguments.
constexpr QSize kClientTwips(6600, 5460);

} // namespace

frmSettings::frmSettings(const Settings& settings, const zelvo::Fields& suggested)
    : ui::Form(QStringLiteral("frmSettings"), kClientTwips, kClientTwips,
               Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      original_(settings)
{
    setCaption(QStringLiteral("الإعدادات  Settings"));
    // The pages must exist before they can load, so the controls are made first; each page then
    // loads its own part of the settings.
    createControls(suggested);
    for (SettingsPage* page : pages_)
        page->load(settings);
}

void frmSettings::createControls(const zelvo::Fields& suggested)
{
    setFont(ui::MakeFont(ui::look::ArabicFace(), 9.75));
    tabSettings = new QTabWidget(this);
    ui::SetUpControl(tabSettings, QStringLiteral("tabSettings"), -1, {60, 60, 6480, 4710});
    // Every page's tab whole: no scroll arrows, no shortened captions.
    tabSettings->setUsesScrollButtons(false);
    tabSettings->setElideMode(Qt::ElideNone);
    // Made first, so the calendar page is the first tab and pages_ holds it at index 0.
    pgCalendar = new SettingsCalendarPage(tabSettings, suggested);
    pages_ = {pgCalendar};
    for (SettingsPage* page : MakeSettingsPages(tabSettings))
        pages_.push_back(page);
    for (SettingsPage* page : pages_)
        tabSettings->addTab(page, page->title());

    cmdOK = new ui::CommandButton(this, QStringLiteral("cmdOK"), -1, {}, QStringLiteral("موافق  &OK"));
    cmdCancel = new ui::CommandButton(this, QStringLiteral("cmdCancel"), -1, {}, QStringLiteral("إلغاء  Cancel"));
    cmdOK->setDefaultButton(true);
    cmdCancel->setCancel(true);

    auto* form = new QVBoxLayout(this);
    form->addWidget(tabSettings, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdOK);
    bottom->addWidget(cmdCancel);
    form->addLayout(bottom);
    // A page without a layout of its own (its controls placed by hand) asks
    // for the room its controls take.
    for (SettingsPage* p : pages_)
        if (!p->layout())
            p->setMinimumSize(p->childrenRect().bottomRight().x() + 8, p->childrenRect().bottomRight().y() + 8);
    // The dialog cannot shrink below what its layout needs, and it opens at the layout's preferred
    // size unless that is smaller than the minimum.
    setMinimumSize(form->totalMinimumSize());
    resize(form->totalSizeHint().expandedTo(minimumSize()));

    ui::OnEvent(cmdOK, &ui::CommandButton::Click, this, [this] { cmdOK_Click(); });
    ui::OnEvent(cmdCancel, &ui::CommandButton::Click, this, [this] { cmdCancel_Click(); });

    // The next and the previous page wherever the focus is, before a list or
    // a box can take the keys for its own (Ctrl+Page Down would change the
    // method).
    const auto turn = [this](int by) {
        const int n = tabSettings->count();
        // Adding n keeps the index non-negative before the modulo: with 3 tabs, going back from 0
        // gives (0 - 1 + 3) % 3 = 2, the last tab.
        tabSettings->setCurrentIndex((tabSettings->currentIndex() + by + n) % n);
    };
    // Ctrl+Shift+Tab is listed both as Backtab and as Tab, since Qt may report Shift+Tab as
    // Key_Backtab.
    for (const auto& [keys, by] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                   std::pair{QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [turn, by] { turn(by); });
    }

    // Made after every page's controls, OK and Cancel follow the shown page's
    // last control in the focus chain, whichever page shows.
    setTabOrder(cmdOK, cmdCancel);
    // The dialog opens with the focus on the calendar page's method list.
    pgCalendar->cboMethod->setFocus();
}

Settings frmSettings::Edited() const
{
    // Each page writes its own part, in pages_ order, over the copy of the settings the window was
    // given.
    Settings s = original_;
    for (SettingsPage* page : pages_)
        page->store(s);
    return s;
}

bool frmSettings::ImportFrom(const QString& path) { return pgCalendar->ImportFrom(path); }

bool frmSettings::ExportTo(const QString& path) { return pgCalendar->ExportTo(path); }

void frmSettings::cmdOK_Click()
{
    for (SettingsPage* page : pages_) {
        QString why;
        // The first page that refuses wins: its tab is shown, the reason is given, that control
        // gets the focus, and nothing is stored.
        if (QWidget* box = page->refused(why)) {
            tabSettings->setCurrentWidget(page);
            ui::MsgBox(why);
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const Settings edited = Edited();
    try {
        // The calendars are built only as a check; contradictory corrections throw CalendarError,
        // and the window stays open with the message.
        edited.calendars();
    } catch (const zelvo::CalendarError& error) {
        ui::MsgBox(QString::fromUtf8(error.what()));
        return;
    }
    // result_ is set before Accepted is emitted and before the form unloads, so Result() already
    // holds the settings when either runs.
    result_ = edited;
    emit Accepted(edited);
    Unload();
}

// Cancel unloads without touching result_, so Result() stays empty; closing the window takes this
// same path through QueryClose.
void frmSettings::cmdCancel_Click() { Unload(); }

} // namespace zelvo::dialogs
