// Renders the README's pictures of the windows on a fixed day, so that they
// can be made again on any machine: zelvo_screenshots OUTPUT_FOLDER
#include "calendar/Calendar.h"
#include "dialogs/frmAbout.h"
#include "dialogs/frmGetDate.h"
#include "dialogs/frmSettings.h"
#include "monthview/ArabicCalendar.h"
#include "ui/Fonts.h"
#include "ui/Runtime.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTabWidget>

#include <cstdio>

using zelvo::dialogs::frmAbout;
using zelvo::dialogs::frmGetDate;
using zelvo::dialogs::frmSettings;
using zelvo::monthview::ArabicCalendar;

namespace {

// The main window with another window drawn over its middle, as a person sees
// a modal box. A box larger than the main window (the settings window) gets
// a grey margin round the main window, so that the box shows whole.
QImage over(QWidget* main, QWidget* box)
{
    const QImage back = main->grab().toImage();
    const QImage top = box->grab().toImage();
    const QSize size = back.size().expandedTo(top.size() + QSize(24, 24));
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&image);
    painter.drawImage((size.width() - back.width()) / 2, (size.height() - back.height()) / 2, back);
    const QPoint at((size.width() - top.width()) / 2, (size.height() - top.height()) / 2);
    painter.fillRect(QRect(at + QPoint(3, 3), top.size()), QColor(0, 0, 0, 90)); // a little shadow
    painter.drawImage(at, top);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(at, top.size()).adjusted(-1, -1, 0, 0));
    return image;
}

bool save(const QImage& image, const QString& folder, const char* name)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(name));
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "Usage: zelvo_screenshots OUTPUT_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    zelvo::ui::InstallFontSubstitutes();
    zelvo::ui::SetMessageHook([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });

    // 14 Ramadan 1446 (14 March 2025): both holiday stretches of Ramadan show.
    const zelvo::model::Calendars calendars;
    const zelvo::DaySerial today = calendars.hijri.serial(1446, 9, 14);

    auto* window = new ArabicCalendar(calendars, [today] { return today; });
    window->Show();
    QApplication::processEvents();
    bool ok = save(window->grab().toImage(), folder, "ramadan-1446-hijri.png");

    window->optCalendarType[0]->setValue(true); // Gregorian primary: March 2025
    QApplication::processEvents();
    ok = save(window->grab().toImage(), folder, "march-2025-gregorian.png") && ok;
    window->optCalendarType[1]->setValue(true);
    QApplication::processEvents();

    auto* about = new frmAbout;
    about->Show();
    QApplication::processEvents();
    ok = save(over(window, about), folder, "about.png") && ok;
    about->Unload();

    auto* dialog =
        new frmGetDate(calendars.gregorian, calendars.hijri, window->Model().primary(), window->Model().date());
    dialog->Show();
    QApplication::processEvents();
    ok = save(over(window, dialog), folder, "go-to-date.png") && ok;
    dialog->Unload();

    // The same in Arabic-Indic digits, with the grid holding the keyboard
    // focus: its dotted mark inside the selected day's frame.
    window->SetDisplay(zelvo::Digits::ArabicIndic, zelvo::Weekday::Saturday, zelvo::Language::English);
    window->activateWindow();
    window->grdDays->setFocus();
    QApplication::processEvents();
    ok = save(window->grab().toImage(), folder, "ramadan-1446-arabic-digits.png") && ok;
    auto* arabicDialog = new frmGetDate(calendars.gregorian, calendars.hijri, window->Model().primary(),
                                        window->Model().date(), zelvo::Digits::ArabicIndic);
    arabicDialog->Show();
    QApplication::processEvents();
    ok = save(over(window, arabicDialog), folder, "go-to-date-arabic-digits.png") && ok;
    arabicDialog->Unload();
    window->SetDisplay(zelvo::Digits::Western, zelvo::Weekday::Saturday, zelvo::Language::English);
    window->cmdMonth[0]->setFocus();

    // The settings window with the README's worked example: 1 Shawwal 1446
    // announced a day later than the table.
    zelvo::model::Settings settings;
    settings.corrections = {{1446, 10, calendars.hijri.serial(1446, 10, 1) + 1}};
    auto* settingsWindow = new frmSettings(settings, calendars.hijri.fields(today));
    settingsWindow->Show();
    QApplication::processEvents();
    ok = save(over(window, settingsWindow), folder, "settings.png") && ok;
    settingsWindow->tabSettings->setCurrentWidget(
        settingsWindow->tabSettings->findChild<QWidget*>(QStringLiteral("pgObservances")));
    QApplication::processEvents();
    ok = save(over(window, settingsWindow), folder, "settings-observances.png") && ok;
    settingsWindow->Unload();

    // What that correction changes: Ramadan 1446 gains its 30th day, on the
    // day the table called 1 Shawwal.
    window->SetCalendars(settings.calendars());
    window->GoToDay(calendars.hijri.serial(1446, 10, 1));
    QApplication::processEvents();
    ok = save(window->grab().toImage(), folder, "ramadan-1446-corrected.png") && ok;
    window->Unload();
    return ok ? 0 : 1;
}
