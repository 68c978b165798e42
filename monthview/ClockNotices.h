// What the system says when today may have moved other than by the clock
// running: the clock set by hand or by the network, a new time zone, a resume
// from sleep. One file for each platform: ClockNotices_linux.cpp (a timerfd
// cancelled on a clock set, the zone's folder watched), ClockNotices_win.cpp
// (WM_TIMECHANGE and the resume notices), ClockNotices_other.cpp (nothing
// but the application coming back to the front, which DayWatch watches itself).
#pragma once

#include <functional>

class QObject;
class QWidget;

namespace zelvo::monthview {

// Calls `changed` on the GUI thread after each such notice, for as long as
// `owner` lives.
void WatchClockChanges(QObject* owner, std::function<void()> changed);

// A window that must hear the notices even while hidden (the tray's) asks for
// what the platform needs for it: on Windows, a native window to be told.
void HearClockChangesWhileHidden(QWidget& window);

} // namespace zelvo::monthview
