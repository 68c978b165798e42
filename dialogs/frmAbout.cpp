#include "dialogs/frmAbout.h"

#include "dialogs/SysInfo.h"
#include "ui/Artwork.h"
#include "ui/Fonts.h"
#include "ui/Runtime.h"

#include <QApplication>
#include <QShowEvent>
#include <QWindow>

namespace zelvo::dialogs {

namespace {

// The box's client area and its outer size with a fixed dialog's frame
// (3 pixel borders and a 22 pixel title bar at 96 dpi).
constexpr QSize kClientTwips(5685, 3360);
constexpr QSize kOuterTwips(5685 + 90, 3360 + 420);

// The credit block's texts: organisation, unit, smaller unit, short code,
// author and number.
const QString kCredit1 = QStringLiteral("Zelvo Software - زلفو للبرمجيات");
const QString kCredit2 = QStringLiteral("Desktop Applications Unit");
const QString kCredit3 = QStringLiteral("فريق التقويم - Calendar Team");
const QString kCredit4 = QStringLiteral("ZC-HG");
const QString kCredit5 = QStringLiteral("Samir Haddad - ");
constexpr const char* kCreditYear = "1447";

} // namespace

frmAbout::frmAbout(zelvo::Digits digits)
    : ui::Form(QStringLiteral("frmAbout"), kClientTwips, kOuterTwips,
               Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint),
      digits_(digits)
{
    setFixedSize(ui::TwipsToPixels(kClientTwips.width()), ui::TwipsToPixels(kClientTwips.height()));
    setCaption(QStringLiteral("About MyApp"));
    createControls();
    connectHandlers();
}

void frmAbout::createControls()
{
    // Created in tab order, so that the focus chain starts at cmdOK.
    cmdOK = new ui::CommandButton(this, QStringLiteral("cmdOK"), -1, {120, 2940, 1260, 345}, QStringLiteral("OK"));
    cmdOK->setDefaultButton(true);
    cmdOK->setCancel(true);

    picIcon = new ui::PictureBox(this, QStringLiteral("picIcon"), -1, {60, 60, 540, 540});
    picIcon->setPicture(ui::IconPicture());

    cmdSysInfo = new ui::CommandButton(this, QStringLiteral("cmdSysInfo"), -1, {4320, 2940, 1245, 345},
                                       QStringLiteral("&System Info..."));

    setTabOrder(cmdOK, picIcon);
    setTabOrder(picIcon, cmdSysInfo);
    cmdOK->setFocus();

    lblTitle = new ui::Label(this, QStringLiteral("lblTitle"), -1, {720, 60, 3525, 285});
    lblTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTitle->setForeColor(0x000000);
    lblTitle->setCaption(QStringLiteral("Application Title"));

    lblVersion = new ui::Label(this, QStringLiteral("lblVersion"), -1, {720, 420, 3525, 225});
    lblVersion->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblVersion->setCaption(QStringLiteral("Version"));

    lblDoneBy = new ui::Label(this, QStringLiteral("lblDoneBy"), -1, {900, 780, 3495, 1875});
    lblDoneBy->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Arabic letters come from the first face in the list that has them. Where
    // Arial itself is missing, name faces whose Arabic lines are as tall as the
    // Latin ones, or the eight lines would not fit the label.
    QFont credits = ui::MakeFont(QStringLiteral("Arial"), 9.75, true);
    credits.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    lblDoneBy->setFont(credits);
    lblDoneBy->setCaption(QStringLiteral("Credits"));

    Image1 = new ui::Image(this, QStringLiteral("Image1"), -1, {4620, 0, 1095, 1095});
    Image1->setPicture(ui::EmblemPicture());

    // The separator: a grey stroke over a white one reads as an etched groove.
    // The white stroke, two pixels wide, is centred on its row and so reaches
    // up into the grey one's; made first, it is drawn first, and the grey
    // stroke stays whole above the white row beneath it.
    Line1[0] = new ui::Line(this, QStringLiteral("Line1"), 0, 120, 2820, 5595, 2820, 0xFFFFFF, 2);
    Line1[1] = new ui::Line(this, QStringLiteral("Line1"), 1, 120, 2805, 5595, 2805, 0x808080, 1);
}

void frmAbout::connectHandlers()
{
    ui::OnEvent(cmdOK, &ui::CommandButton::Click, this, [this] { cmdOK_Click(); });
    ui::OnEvent(cmdSysInfo, &ui::CommandButton::Click, this, [this] { cmdSysInfo_Click(); });
}

void frmAbout::Form_Load()
{
    const QString CR(QChar(13));
    setCaption(QStringLiteral("About ") + ui::App::Title());
    lblVersion->setCaption(QStringLiteral("Version ") + ui::App::Version());
    lblTitle->setCaption(ui::App::Title());
    const QString year = QString::fromStdString(zelvo::WithDigits(kCreditYear, digits_));
    lblDoneBy->setCaption(kCredit1 + CR + CR + kCredit2 + CR + CR + kCredit3 + CR + kCredit4 + CR + CR + kCredit5 +
                          year);
}

void frmAbout::cmdOK_Click() { Unload(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::showEvent(QShowEvent* event)
{
    // A window owned by another has no task bar button of its own: let the
    // window the user was working in own the box. It still opens centred on
    // the screen.
    QWindow* handle = windowHandle();
    QWidget* owner = QApplication::activeWindow();
    if (handle && !handle->transientParent() && owner && owner != this && owner->windowHandle())
        handle->setTransientParent(owner->windowHandle());
    ui::Form::showEvent(event);
}

} // namespace zelvo::dialogs
