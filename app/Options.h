// Command-line options: the Hijri arithmetic and its day adjustment, and the
// screenshot mode for headless machines.
#pragma once

#include "calendar/Calendar.h"

#include <QString>
#include <QStringList>

namespace app {

struct Options {
    zelvo::HijriVariant variant = zelvo::HijriVariant::UmmAlQura;
    int hijriAdjust = 0;
    QString screenshot; // write the window to this PNG after the first paint, then exit
    bool help = false;
    bool version = false;
    QString error; // set when the arguments cannot be understood
};

// Reads the arguments after the program name.
Options ParseOptions(const QStringList& arguments);
QString UsageText();

} // namespace app
