// Zelvo Calendar: parse the options, build the application, show the window.
#include "app/Artwork.h"
#include "app/Options.h"
#include "monthview/ArabicCalendar.h"
#include "ui/Fonts.h"
#include "ui/Runtime.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {
// Start-up timing (bench/startup): with ZELVO_FIRST_PAINT_MARKER set, the
// moment the window's first frame is done goes to stderr, in microseconds of
// the system clock; with ZELVO_EXIT_AFTER_PAINT set too, the program then ends.
class FirstPaintMarker : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // The controls paint after the window, in the same frame.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::fprintf(stderr, "first-paint-us %lld\n",
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
                if (qEnvironmentVariableIsSet("ZELVO_EXIT_AFTER_PAINT"))
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }
};
} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const app::Options options = app::ParseOptions(args);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "%s\n\n%s", qPrintable(options.error), qPrintable(app::UsageText()));
        return 2;
    }
    if (options.help) {
        std::printf("%s", qPrintable(app::UsageText()));
        return 0;
    }
    if (options.version) {
        std::printf("Zelvo Calendar %s\n", ZELVO_VERSION);
        return 0;
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(ui::App::Title());
    QApplication::setApplicationVersion(QStringLiteral(ZELVO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("zelvo-calendar"));
    QApplication::setWindowIcon(app::ProgramIcon());
    ui::InstallFontSubstitutes();
    zelvo::SetHijriVariant(options.variant, options.hijriAdjust);

    QPointer<ArabicCalendar> window = new ArabicCalendar;
    if (qEnvironmentVariableIsSet("ZELVO_FIRST_PAINT_MARKER"))
        window->installEventFilter(new FirstPaintMarker(window));
    window->Show();

    if (!options.screenshot.isEmpty()) {
        // Unattended: nobody can dismiss a message box, so messages go to stderr.
        ui::SetMessageHook([](const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
        QTimer::singleShot(0, [window, file = options.screenshot] {
            int code = 1;
            if (window) {
                window->repaint();
                if (window->grab().save(file, "PNG"))
                    code = 0;
                else
                    std::fprintf(stderr, "Could not write %s\n", qPrintable(file));
            }
            QCoreApplication::exit(code);
        });
    }
    return QApplication::exec();
}
