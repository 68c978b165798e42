#include "monthview/ClockNotices.h"

namespace zelvo::monthview {

// No notices here: DayWatch still looks again whenever the program comes back
// to the front, and its timer runs on the clock.
void WatchClockChanges(QObject*, std::function<void()>) {}

void HearClockChangesWhileHidden(QWidget&) {}

} // namespace zelvo::monthview
