// Windows' display: Qt's windows plugin draws on the session's desktop and
// has no display server to reach, so there is nothing to check before it.
#include "app/Display.h"

namespace zelvo::app {

DisplayCheck::DisplayCheck(const QStringList&) {}

DisplayCheck::~DisplayCheck() = default;

} // namespace zelvo::app