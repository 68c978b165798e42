// The dialogs' logging category: zelvo.platform, for the operating system's
// services they reach (the system information tool), debug messages off by
// default (QT_LOGGING_RULES="zelvo.platform=true" shows them).
#pragma once

#include <QLoggingCategory>

namespace zelvo::dialogs {

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)

} // namespace zelvo::dialogs
