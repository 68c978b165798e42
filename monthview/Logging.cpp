#include "monthview/Logging.h"

Q_LOGGING_CATEGORY(lcMonthView, "zelvo.monthview", QtInfoMsg)
