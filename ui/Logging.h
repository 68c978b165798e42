// What went wrong quietly, for whoever asks: the forms runtime's logging
// category, and the text of the exception a catch-all handler caught. The
// categories of every layer log at debug level and are off by default; run
// with QT_LOGGING_RULES="zelvo.*=true" to see them.
#pragma once

#include <QLoggingCategory>
#include <QString>

namespace zelvo::ui {

// zelvo.ui: errors the forms runtime turned into a message or a fallback.
Q_DECLARE_LOGGING_CATEGORY(lcUi)

// The text of the exception being handled (its what(), or a note that it is
// not a std::exception); empty outside a catch block.
QString CurrentErrorText();

} // namespace zelvo::ui