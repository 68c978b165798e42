/*
 * Defines the logging category that Logging.h only declares; QtInfoMsg leaves info, warning and
 * critical messages enabled.
 */
#include "monthview/Logging.h"

namespace zelvo::monthview {

Q_LOGGING_CATEGORY(lcMonthView, "zelvo.monthview", QtInfoMsg)

} // namespace zelvo::monthview
