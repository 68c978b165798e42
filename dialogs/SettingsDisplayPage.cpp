/*
 * Builds the settings window's display page: two combo boxes, one choosing the digits numbers are
 * shown in and one choosing the weekday each week starts on, with rows that follow the kDigits and
 * kFirstDays tables. load maps each saved value to its row with rowOf, taking the first row for a
 * value the table lacks. store maps each current row back through the same table, clamped so that
 * no current row (-1) also gives the first entry. The tables' order is the only link between rows
 * and values, so reordering them changes what every row means.
 */
#include "dialogs/SettingsDisplayPage.h"

#include "ui/Look.h"

#include <QComboBox>
#include <QGridLayout>

#include <algorithm>
#include <iterator>

namespace zelvo::dialogs {

using zelvo::model::Settings;

namespace {

// One row of the digits box: the value stored and its caption in both languages.
struct DigitsChoice {
    Settings::Digits digits;
    const char* caption;
};
constexpr DigitsChoice kDigits[] = {
    {Settings::Digits::Western, "الأرقام الغربية  Western digits (0123)"},
    {Settings::Digits::ArabicIndic, "الأرقام العربية الهندية  Arabic-Indic digits (٠١٢٣)"},
};

struct FirstDayChoice {
    zelvo::Weekday day;
    const char* caption;
};
// Only these three days are offered; a saved first day outside them shows as Saturday, the first
// row.
constexpr FirstDayChoice kFirstDays[] = {
    {zelvo::Weekday::Saturday, "السبت  Saturday"},
    {zelvo::Weekday::Sunday, "الأحد  Sunday"},
    {zelvo::Weekday::Monday, "الاثنين  Monday"},
};

// The list's row for a value, or the first row for one it does not hold.
template <class Choice, std::size_t N, class T> int rowOf(const Choice (&choices)[N], T Choice::*field, T value)
{
    // field is a pointer to member, so the same template serves both tables.
    const auto found =
        std::find_if(std::begin(choices), std::end(choices), [&](const Choice& c) { return c.*field == value; });
    return found == std::end(choices) ? 0 : static_cast<int>(found - std::begin(choices));
}

} // namespace

SettingsDisplayPage::SettingsDisplayPage(QWidget* parent) : SettingsPage(parent)
{
    setObjectName(QStringLiteral("pgDisplay"));
    const auto label = [this](const char* name, const QString& caption) {
        auto* l = new ui::Label(this, QString::fromLatin1(name), -1, {});
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        l->setCaption(ui::look::LeftToRight(caption));
        return l;
    };
    // Each box sizes itself to its longest caption and becomes its label's buddy.
    const auto list = [this](const char* name, QLabel* label) {
        auto* box = new QComboBox(this);
        ui::SetUpControl(box, QString::fromLatin1(name), -1, {});
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        label->setBuddy(box);
        return box;
    };

    lblDigits = label("lblDigits", QStringLiteral("الأرقام  Digits"));
    cboDigits = list("cboDigits", lblDigits);
    for (const DigitsChoice& c : kDigits)
        cboDigits->addItem(ui::look::LeftToRight(QString::fromUtf8(c.caption)));

    lblFirstDay = label("lblFirstDay", QStringLiteral("أول الأسبوع  First day of the week"));
    cboFirstDay = list("cboFirstDay", lblFirstDay);
    for (const FirstDayChoice& c : kFirstDays)
        cboFirstDay->addItem(ui::look::LeftToRight(QString::fromUtf8(c.caption)));

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblDigits, 0, 0);
    grid->addWidget(cboDigits, 0, 1);
    grid->addWidget(lblFirstDay, 1, 0);
    grid->addWidget(cboFirstDay, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    setTabOrder(cboDigits, cboFirstDay);
}

QString SettingsDisplayPage::title() const { return QStringLiteral("العرض  Display"); }

void SettingsDisplayPage::load(const Settings& settings)
{
    cboDigits->setCurrentIndex(rowOf(kDigits, &DigitsChoice::digits, settings.digits));
    cboFirstDay->setCurrentIndex(rowOf(kFirstDays, &FirstDayChoice::day, settings.firstDay));
}

void SettingsDisplayPage::store(Settings& settings) const
{
    // The clamp keeps the index inside the table; -1 (no row) gives the first entry.
    settings.digits =
        kDigits[std::clamp(cboDigits->currentIndex(), 0, static_cast<int>(std::size(kDigits)) - 1)].digits;
    settings.firstDay =
        kFirstDays[std::clamp(cboFirstDay->currentIndex(), 0, static_cast<int>(std::size(kFirstDays)) - 1)].day;
}

} // namespace zelvo::dialogs
