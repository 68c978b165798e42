// The second start-up baseline: Qt's own month widget, QCalendarWidget, as one
// window of the main window's size, showing the civil Islamic calendar in
// Saudi Arabic (Arabic month and day names, Arabic-Indic digits, right to
// left) on a fixed day, 14 Ramadan 1446. It is what a Qt program gets for a
// Hijri month view without writing one.
//
// ZELVO_FIRST_PAINT_MARKER and ZELVO_EXIT_AFTER_PAINT work as in the program:
// the moment the first frame is done goes to stderr, then the program ends.
// --screenshot=FILE.png saves the window once shown and exits, as the
// program's option does, to see what is measured.
#include "app/FirstPaintMarker.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendar>
#include <QCalendarWidget>
#include <QDate>
#include <QLocale>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QString screenshot;
    for (const QString& arg : QApplication::arguments().mid(1)) {
        if (arg.startsWith(QLatin1String("--screenshot=")))
            screenshot = arg.mid(13);
    }

    // The main window's client area, 8385 x 6075 twips: 559 x 405 pixels at 96 dpi.
    const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchX() : 96;
    const auto px = [dpi](int twips) { return static_cast<int>(twips * dpi / 1440.0 + 0.5); };

    const QLocale arabic(QLocale::Arabic, QLocale::SaudiArabia);
    QLocale::setDefault(arabic);
    QCalendarWidget window;
    window.setLocale(arabic);
    window.setLayoutDirection(Qt::RightToLeft);
    window.setCalendar(QCalendar(QCalendar::System::IslamicCivil));
    window.setFirstDayOfWeek(Qt::Saturday);
    window.setSelectedDate(QDate(2025, 3, 14));
    window.resize(px(8385), px(6075));

    // The widget itself is covered by its opaque children (navigation bar and
    // month grid) and never gets a paint event; the grid paints in the first
    // frame, together with the rest of the window.
    if (qEnvironmentVariableIsSet("ZELVO_FIRST_PAINT_MARKER")) {
        if (auto* grid = window.findChild<QAbstractItemView*>())
            grid->viewport()->installEventFilter(new zelvo::app::FirstPaintMarker(&window));
    }
    window.show();

    if (!screenshot.isEmpty()) {
        QTimer::singleShot(0, [&window, screenshot] {
            window.repaint();
            const bool saved = window.grab().save(screenshot, "PNG");
            if (!saved)
                std::fprintf(stderr, "Could not write %s\n", qPrintable(screenshot));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }
    return QApplication::exec();
}
