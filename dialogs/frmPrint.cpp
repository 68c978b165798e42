/*
 * Builds the print-range dialog: three options captioned in Arabic and English, then OK and
 * Cancel. OK takes the set option as the Range of the same index, raises Chosen and unloads.
 * Cancel only unloads, so Result stays empty.
 */
#include "dialogs/frmPrint.h"

#include "calendar/Names.h"

#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

namespace zelvo::dialogs {

namespace {

// Converts by explicit length, so the view need not end in a null.
QString qs(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

} // namespace

// Captions in both languages, Arabic first, as the menu has them.
frmPrint::frmPrint(const QString& caption, zelvo::CalendarKind primary, std::int32_t year, std::int32_t month,
                   zelvo::Digits digits)
    : ui::Form(QStringLiteral("frmPrint"), QSize(8040, 1980), QSize(8160, 2385),
               Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setCaption(caption);
    // Padded before the digits are swapped: year 987 shows as "0987".
    const QString shownYear = qs(zelvo::WithDigits(zelvo::FormatInteger(year, "0000"), digits));
    const QString arabicMonth = qs(zelvo::ArabicMonthName(primary, month)) + QLatin1Char(' ') + shownYear;
    const QString englishMonth = qs(zelvo::EnglishMonthName(primary, month)) + QLatin1Char(' ') + shownYear;
    const QString captions[3] = {
        QStringLiteral("الشهر المعروض، %1  The shown month, %2").arg(arabicMonth, englishMonth),
        QStringLiteral("السنة %1، اثنا عشر شهرًا في صفحة واحدة  The year %1, twelve months on one page").arg(shownYear),
        QStringLiteral("السنة %1، شهر في كل صفحة  The year %1, one month a page").arg(shownYear),
    };
    const QFont font = ui::MakeFont(ui::look::ArabicFace(), 9.75);
    for (int i = 0; i < 3; ++i) {
        // Options stack 420 twips apart, at 120, 540 and 960.
        optRange[i] =
            new ui::OptionButton(this, QStringLiteral("optRange"), i, {120, 120 + 420 * i, 7800, 375}, captions[i]);
        optRange[i]->setFont(font);
    }
    optRange[0]->setValue(true);

    cmdOK =
        new ui::CommandButton(this, QStringLiteral("cmdOK"), -1, {4920, 1500, 1455, 375}, QStringLiteral("موافق  OK"));
    cmdOK->setDefaultButton(true);
    cmdCancel = new ui::CommandButton(this, QStringLiteral("cmdCancel"), -1, {6465, 1500, 1455, 375},
                                      QStringLiteral("إلغاء  Cancel"));
    cmdCancel->setCancel(true);
    ui::OnEvent(cmdOK, &ui::CommandButton::Click, this, [this] { cmdOK_Click(); });
    ui::OnEvent(cmdCancel, &ui::CommandButton::Click, this, [this] { cmdCancel_Click(); });

    QWidget* const order[] = {optRange[0], optRange[1], optRange[2], cmdOK, cmdCancel};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    optRange[0]->setFocus();
}

void frmPrint::cmdOK_Click()
{
    // The index casts straight to Range because its values are 0 to 2. If more than one option
    // reads set, the last one wins.
    for (int i = 0; i < 3; ++i) {
        if (optRange[i]->Value())
            result_ = static_cast<Range>(i);
    }
    // Chosen is raised only when some option was set. Otherwise the dialog unloads with no result,
    // as on Cancel.
    if (result_)
        emit Chosen(*result_);
    Unload();
}

void frmPrint::cmdCancel_Click() { Unload(); }

} // namespace zelvo::dialogs
