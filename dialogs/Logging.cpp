/*
 * Defines the declared category; messages below info level are off by default.
 */
#include "dialogs/Logging.h"

namespace zelvo::dialogs {

Q_LOGGING_CATEGORY(lcPlatform, "zelvo.platform", QtInfoMsg)

} // namespace zelvo::dialogs
