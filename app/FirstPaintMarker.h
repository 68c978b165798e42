// Start-up timing (bench/startup): with ZELVO_FIRST_PAINT_MARKER set, the
// moment a window's first frame is done goes to stderr, in microseconds of
// the system clock; with ZELVO_EXIT_AFTER_PAINT set too, the program then ends.
// Header-only, so that the bare baseline program can share it.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace zelvo::app {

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
                std::fprintf(
                    stderr, "first-paint-us %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
                if (qEnvironmentVariableIsSet("ZELVO_EXIT_AFTER_PAINT"))
                    QCoreApplication::exit(0);
            });
        }
        return false;
    }
};

} // namespace zelvo::app