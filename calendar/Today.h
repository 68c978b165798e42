// Today's local date from the system clock. Code that shows "today" takes it
// as a parameter (a clock function), so that tests choose the day.
#pragma once

#include "calendar/DaySerial.h"

namespace zelvo {

DaySerial LocalToday();

} // namespace zelvo
