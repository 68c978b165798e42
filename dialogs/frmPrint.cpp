#include "dialogs/frmPrint.h"

#include "ui/Fonts.h"
#include "ui/Look.h"
#include "ui/Runtime.h"

frmPrint::frmPrint(const QString& caption, const QString& month, const QString& year)
    : ui::Form(QStringLiteral("frmPrint"), QSize(4320, 1980), QSize(4440, 2385),
               Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setCaption(caption);
    const QString captions[3] = {
        QStringLiteral("The shown month, %1").arg(month),
        QStringLiteral("The year %1, twelve months on one page").arg(year),
        QStringLiteral("The year %1, one month a page").arg(year),
    };
    const QFont font = ui::MakeFont(ui::look::ArabicFace(), 9.75);
    for (int i = 0; i < 3; ++i) {
        optRange[i] =
            new ui::OptionButton(this, QStringLiteral("optRange"), i, {120, 120 + 420 * i, 4080, 375}, captions[i]);
        optRange[i]->setFont(font);
    }
    optRange[0]->setValue(true);

    cmdOK = new ui::CommandButton(this, QStringLiteral("cmdOK"), -1, {1680, 1500, 1215, 375}, QStringLiteral("OK"));
    cmdOK->setDefaultButton(true);
    cmdCancel =
        new ui::CommandButton(this, QStringLiteral("cmdCancel"), -1, {2985, 1500, 1215, 375}, QStringLiteral("Cancel"));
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
    for (int i = 0; i < 3; ++i) {
        if (optRange[i]->Value())
            result_ = static_cast<Range>(i);
    }
    if (result_)
        emit Chosen(*result_);
    Unload();
}

void frmPrint::cmdCancel_Click() { Unload(); }
