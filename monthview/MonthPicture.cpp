// The picture of the shown month, read from imageN.bmp beside the program.
#include "monthview/ArabicCalendar.h"

#include "calendar/NumberText.h"
#include "monthview/Logging.h"
#include "ui/Logging.h"
#include "ui/Runtime.h"

#include <QDir>

namespace zelvo::monthview {

void ArabicCalendar::LoadMonthPicture()
{
    // The pictures are optional: a missing or broken file keeps the picture
    // on show and never troubles the user; why is logged for whoever asks.
    try {
        const QString path = ui::App::Path() + QDir::separator() + QStringLiteral("image") +
                             QString::fromStdString(zelvo::FormatInteger(model_.date().month, "#")) +
                             QStringLiteral(".bmp");
        imgMonthPicture->setPicture(ui::LoadPicture(path));
    } catch (...) {
        qCDebug(lcMonthView) << "month picture kept:" << ui::CurrentErrorText();
    }
}

} // namespace zelvo::monthview
