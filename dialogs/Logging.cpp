#include "dialogs/Logging.h"

Q_LOGGING_CATEGORY(lcPlatform, "zelvo.platform", QtInfoMsg)
