// How Linux's display is chosen, apart so that it can be tested on its own.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace zelvo::app {

// What Qt will try, decided as Qt 6 on Linux decides it: the platform plugins
// in the order tried, and the X display the xcb plugin opens.
struct DisplayPlan {
    QStringList platforms;
    QString x11Display;
};
DisplayPlan PlanDisplay(const QStringList& qtArguments, const QProcessEnvironment& environment);

} // namespace zelvo::app
