#include "dialogs/frmGetDate.h"

#include "calendar/NumberText.h"
#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

namespace zelvo::dialogs {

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

frmGetDate::frmGetDate(const zelvo::Calendar& gregorian, const zelvo::Calendar& hijri, zelvo::CalendarKind primary,
                       const zelvo::Fields& shown, zelvo::Digits digits, zelvo::Language language)
    // No caption and no control box: the window shows no title bar, only a border.
    : ui::Form(QStringLiteral("frmGetDate"), kClientTwips, kClientTwips, Qt::Dialog | Qt::CustomizeWindowHint),
      gregorian_(gregorian), hijri_(hijri), primary_(primary), shown_(shown), digits_(digits)
{
    setCaption(QString());
    createControls();
    connectHandlers();
    // The boxes have no captions of their own: say what each one takes.
    const bool arabic = language == zelvo::Language::Arabic;
    setAccessibleName(arabic ? QStringLiteral("الذهاب إلى تاريخ") : QStringLiteral("Go to a date"));
    txtDate[0]->setAccessibleName(arabic ? QStringLiteral("اليوم") : QStringLiteral("Day"));
    txtDate[1]->setAccessibleName(arabic ? QStringLiteral("الشهر") : QStringLiteral("Month"));
    txtDate[2]->setAccessibleName(arabic ? QStringLiteral("السنة") : QStringLiteral("Year"));
}

void frmGetDate::createControls()
{
    const QFont optionFont = ui::MakeFont(ui::look::ArabicFace(), 9.75);
    const QFont slashFont = ui::MakeFont(ui::look::ArialFace(), 12);

    optCalendarType[0] = new ui::OptionButton(this, QStringLiteral("optCalendarType"), 0, {60, 60, 1575, 435},
                                              ui::look::GregorianCaption());
    optCalendarType[1] = new ui::OptionButton(this, QStringLiteral("optCalendarType"), 1, {1680, 60, 1515, 435},
                                              ui::look::HijriCaption());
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

    // Neither button answers Enter or Esc: they stay plain buttons. Enter in
    // a box is OK, and Esc anywhere is Cancel, through the dialog's own keys.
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
    for (ui::TextBox* box : txtDate) {
        ui::OnEvent(box, &ui::TextBox::GotFocus, this, [this](std::int16_t Index) { txtDate_GotFocus(Index); });
        ui::OnEvent(box, &QLineEdit::returnPressed, this, [this, box] { txtDate_Enter(box->Index()); });
    }
    ui::OnEvent(cmdOK, &ui::CommandButton::Click, this, [this] { cmdOK_Click(); });
    ui::OnEvent(cmdCancel, &ui::CommandButton::Click, this, [this] { cmdCancel_Click(); });
    // Esc anywhere closes the dialog as Cancel does, though cmdCancel is not
    // its Cancel button.
    setEscapeAction([this] { cmdCancel_Click(); });
}

void frmGetDate::Form_Load()
{
    const auto shown = [this](std::int32_t value, const char* pattern) {
        return QString::fromStdString(zelvo::WithDigits(zelvo::FormatInteger(value, pattern), digits_));
    };
    txtDate[0]->setTextValue(shown(shown_.day, "00"));
    txtDate[1]->setTextValue(shown(shown_.month, "00"));
    txtDate[2]->setTextValue(shown(shown_.year, "0000"));
    // The dialog opens in the primary calendar.
    optCalendarType[primary_ == zelvo::CalendarKind::Gregorian ? 0 : 1]->setValue(true);
}

void frmGetDate::txtDate_GotFocus(std::int16_t Index)
{
    // Select the whole text so that typing replaces it.
    txtDate[Index]->setSelStart(0);
    txtDate[Index]->setSelLength(static_cast<int>(txtDate[Index]->Text().size()));
}

void frmGetDate::txtDate_Enter(std::int16_t)
{
    // A user who typed a date expects Enter to go there; with a box still
    // empty the date is not complete yet, and Enter goes on to that box.
    for (std::int16_t Index = 0; Index < 3; ++Index)
        if (txtDate[Index]->Text().trimmed().isEmpty()) {
            txtDate[Index]->setFocus(Qt::OtherFocusReason);
            txtDate_GotFocus(Index);
            return;
        }
    cmdOK_Click();
}

void frmGetDate::cmdOK_Click()
{
    using zelvo::CalendarKind;
    const zelvo::Calendar& typedIn =
        calendar(optCalendarType[0]->Value() ? CalendarKind::Gregorian : CalendarKind::Hijri);

    // Fractions round half to even; a number out of its field's range rolls
    // over as the calendar normalises it (31/4 is 1 May).
    std::array<std::int16_t, 3> typed{};
    for (std::int16_t Index : {2, 1, 0}) {
        const QString text = txtDate[Index]->Text();
        const std::optional<double> value = zelvo::ParseNumber(text.toStdString());
        if (!value) {
            refuse(QStringLiteral("Type the %1 as a number.").arg(FieldName(Index)), Index);
            return;
        }
        try {
            typed[Index] = zelvo::ToInt16(*value);
        } catch (const zelvo::CalendarError&) {
            refuse(QStringLiteral("The %1 \"%2\" is too %3 a number for a date.")
                       .arg(FieldName(Index), text, *value < 0 ? QStringLiteral("small") : QStringLiteral("large")),
                   Index);
            return;
        }
    }

    // The day must exist in the calendar it was typed in, and the primary
    // calendar must be able to show its month.
    try {
        const zelvo::DaySerial day = typedIn.serial(typed[2], typed[1], typed[0]);
        calendar(primary_).checkShowable(day);
        result_ = day;
    } catch (const zelvo::CalendarError& error) {
        refuse(ui::ErrorText(error), 0);
        return;
    }
    emit Chosen(*result_);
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

} // namespace zelvo::dialogs
