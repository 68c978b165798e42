#include "dialogs/frmGetDate.h"

#include "app/Module1.h"
#include "calendar/Calendar.h"
#include "ui/Fonts.h"
#include "ui/Runtime.h"

#include <QKeyEvent>

namespace {

constexpr QSize kClientTwips(3255, 1455);

QString FieldName(std::int16_t Index)
{
    switch (Index) {
    case 0: return QStringLiteral("day");
    case 1: return QStringLiteral("month");
    default: return QStringLiteral("year");
    }
}

} // namespace

frmGetDate::frmGetDate(const ui::OptionButton* mainGregorian)
    // No caption and no control box: the window shows no title bar, only a border.
    : ui::Form(QStringLiteral("frmGetDate"), kClientTwips, kClientTwips, Qt::Dialog | Qt::CustomizeWindowHint),
      mainGregorian_(mainGregorian)
{
    Q_ASSERT(mainGregorian);
    setCaption(QString());
    createControls();
    connectHandlers();
}

void frmGetDate::createControls()
{
    const QFont optionFont = ui::MakeFont(QStringLiteral("Arabic Transparent"), 9.75);
    const QFont slashFont = ui::MakeFont(QStringLiteral("Arial"), 12);

    optCalendarType[0] = new ui::OptionButton(this, QStringLiteral("optCalendarType"), 0, {60, 60, 1575, 435},
                                              QStringLiteral("التقويم الميلادي Gregorian Cal."));
    optCalendarType[1] = new ui::OptionButton(this, QStringLiteral("optCalendarType"), 1, {1680, 60, 1515, 435},
                                              QStringLiteral("التقويم الهجري Hijra Calendar"));
    for (ui::OptionButton* option : optCalendarType)
        option->setFont(optionFont);
    // The Hijri option reads right to left, its button at the right of the caption.
    optCalendarType[1]->setLayoutDirection(Qt::RightToLeft);
    optCalendarType[1]->setValue(true);

    lblDateLabel[0] = new ui::Label(this, QStringLiteral("lblDateLabel"), 0, {60, 600, 615, 315});
    lblDateLabel[0]->setFont(ui::MakeFont(QStringLiteral("MS Sans Serif"), 12));
    lblDateLabel[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDateLabel[0]->setCaption(QStringLiteral("Date"));
    lblDateLabel[1] = new ui::Label(this, QStringLiteral("lblDateLabel"), 1, {1320, 600, 135, 315});
    lblDateLabel[2] = new ui::Label(this, QStringLiteral("lblDateLabel"), 2, {1980, 600, 135, 315});
    for (std::int16_t i = 1; i <= 2; ++i) {
        lblDateLabel[i]->setFont(slashFont);
        lblDateLabel[i]->setCaption(QStringLiteral("/"));
    }

    txtDate[0] = new ui::TextBox(this, QStringLiteral("txtDate"), 0, {780, 600, 495, 315}, 2);
    txtDate[1] = new ui::TextBox(this, QStringLiteral("txtDate"), 1, {1440, 600, 495, 315}, 2);
    txtDate[2] = new ui::TextBox(this, QStringLiteral("txtDate"), 2, {2100, 600, 1095, 315}, 4);

    // Neither button answers Enter or Esc: they stay plain buttons.
    cmdCancel =
        new ui::CommandButton(this, QStringLiteral("cmdCancel"), -1, {60, 1020, 1575, 375}, QStringLiteral("Cancel"));
    cmdOK = new ui::CommandButton(this, QStringLiteral("cmdOK"), -1, {1680, 1020, 1515, 375}, QStringLiteral("OK"));

    QWidget* const order[] = {txtDate[0],         txtDate[1], txtDate[2], optCalendarType[0],
                              optCalendarType[1], cmdOK,      cmdCancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    txtDate[0]->setFocus();
}

void frmGetDate::connectHandlers()
{
    for (ui::TextBox* box : txtDate)
        connect(box, &ui::TextBox::GotFocus, this,
                [this](std::int16_t Index) { ui::RunHandler([this, Index] { txtDate_GotFocus(Index); }); });
    connect(cmdOK, &ui::CommandButton::Click, this, [this] { ui::RunHandler([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &ui::CommandButton::Click, this, [this] { ui::RunHandler([this] { cmdCancel_Click(); }); });
}

bool frmGetDate::primaryIsGregorian() const { return mainGregorian_ && mainGregorian_->Value(); }

void frmGetDate::Form_Load()
{
    txtDate[0]->setTextValue(QString::fromStdString(zelvo::FormatInteger(Module1::CurrentDay, "00")));
    txtDate[1]->setTextValue(QString::fromStdString(zelvo::FormatInteger(Module1::CurrentMonth, "00")));
    txtDate[2]->setTextValue(QString::fromStdString(zelvo::FormatInteger(Module1::CurrentYear, "0000")));
    // The dialog opens in the primary calendar.
    if (primaryIsGregorian())
        optCalendarType[0]->setValue(true);
    else
        optCalendarType[1]->setValue(true);
}

void frmGetDate::txtDate_GotFocus(std::int16_t Index)
{
    // Select the whole text so that typing replaces it.
    txtDate[Index]->setSelStart(0);
    txtDate[Index]->setSelLength(static_cast<int>(txtDate[Index]->Text().size()));
}

void frmGetDate::cmdOK_Click()
{
    using zelvo::CalendarKind;
    const CalendarKind before = zelvo::CurrentCalendar();

    zelvo::SetCalendar(optCalendarType[0]->Value() ? CalendarKind::Gregorian : CalendarKind::Hijri);

    // Empty or non-numeric text counts as 0; fractions round half to even.
    std::array<std::int16_t, 3> typed{};
    for (std::int16_t Index : {2, 1, 0}) {
        const QString text = txtDate[Index]->Text();
        const double value = zelvo::NumberFromText(text.toStdString());
        try {
            typed[Index] = zelvo::ToInt16(value);
        } catch (const zelvo::CalendarError&) {
            zelvo::SetCalendar(before);
            refuse(QStringLiteral("The %1 \"%2\" is too %3 a number for a date.")
                       .arg(FieldName(Index), text, value < 0 ? QStringLiteral("small") : QStringLiteral("large")),
                   Index);
            return;
        }
    }
    const std::int16_t year = typed[2];
    const std::int16_t month = typed[1];
    const std::int16_t day = typed[0];

    // Every value is worked out before any is written, so a refused date
    // leaves the shared date as it was.
    std::int16_t newDay = 0;
    std::int16_t newMonth = 0;
    std::int16_t newYear = 0;
    try {
        const zelvo::DaySerial S = zelvo::MakeDaySerial(year, month, day);
        zelvo::SetCalendar(primaryIsGregorian() ? CalendarKind::Gregorian : CalendarKind::Hijri);
        newDay = zelvo::ToInt16(zelvo::DayOf(S));
        newMonth = zelvo::ToInt16(zelvo::MonthOf(S));
        newYear = zelvo::ToInt16(zelvo::YearOf(S));
    } catch (const zelvo::CalendarError& error) {
        zelvo::SetCalendar(before);
        refuse(ui::ErrorText(error), 0);
        return;
    }

    Module1::CurrentDay = newDay;
    Module1::CurrentMonth = newMonth;
    Module1::CurrentYear = newYear;
    confirmed_ = true;
    // The primary calendar stays in force for the month fill that follows.
    Unload();
}

void frmGetDate::refuse(const QString& message, std::int16_t Index)
{
    ui::MsgBox(message);
    txtDate[Index]->setFocus(Qt::OtherFocusReason);
    txtDate_GotFocus(Index);
}

void frmGetDate::cmdCancel_Click() { Unload(); }

void frmGetDate::QueryClose() { cmdCancel_Click(); }

void frmGetDate::keyPressEvent(QKeyEvent* event)
{
    // Esc closes the dialog as Cancel does, though cmdCancel is not its Cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        ui::RunHandler([this] { cmdCancel_Click(); });
        return;
    }
    ui::Form::keyPressEvent(event);
}
