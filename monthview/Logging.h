// The month window's logging category: zelvo.monthview, debug messages off by
// default (QT_LOGGING_RULES="zelvo.monthview=true" shows them).
#pragma once

#include <QLoggingCategory>

namespace zelvo::monthview {

// What the window skipped without troubling the user, such as a month picture
// that could not be read.
Q_DECLARE_LOGGING_CATEGORY(lcMonthView)

} // namespace zelvo::monthview
