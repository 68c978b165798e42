#include "ui/Logging.h"

#include <exception>

namespace zelvo::ui {

// Debug messages off unless a rule turns them on; warnings would show.
Q_LOGGING_CATEGORY(lcUi, "zelvo.ui", QtInfoMsg)

QString CurrentErrorText()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("an exception that is not a std::exception");
    }
}

} // namespace zelvo::ui