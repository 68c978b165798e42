// Whether the window can be shown at all, checked before QApplication, which
// aborts with a core dump when its platform plugin cannot reach the display.
// One file for each platform: Display_linux.cpp (X11 through libxcb, or
// Wayland left to Qt), Display_win.cpp (nothing to check).
#pragma once

#include <QString>
#include <QStringList>

namespace zelvo::app {

// On Linux, checks the X display when xcb is the only platform Qt will try;
// any other platform is left to Qt. problem() is one line for the user, or
// empty. The check's connection stays open while this lives: an X server whose
// last client leaves resets and refuses new clients meanwhile, Qt's among them.
class DisplayCheck {
public:
    explicit DisplayCheck(const QStringList& qtArguments);
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;
    const QString& problem() const { return problem_; }

private:
    QString problem_;
    void* connection_ = nullptr;
};

} // namespace zelvo::app