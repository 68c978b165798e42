// Command-line options: the Hijri arithmetic and its day adjustment, the
// screenshot mode for headless machines, and Qt's own options passed through.
#pragma once

#include "calendar/Calendar.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace app {

struct Options {
    // Given on the command line: they override the saved settings for this run.
    std::optional<zelvo::HijriVariant> variant;
    std::optional<int> hijriAdjust;
    QString monthsFile;          // a list of month starts for this run, over the saved corrections
    QString screenshot;          // write the window to this file after the first paint, then exit
    QByteArray screenshotFormat; // the image format its suffix names, e.g. "jpeg"
    bool tray = false;           // live in the system tray, whatever the settings say
    bool help = false;
    bool version = false;
    // Qt's own options (-style fusion, -platform offscreen, ...), each value in an
    // argument of its own, the form QApplication reads.
    QStringList qtArguments;
    QString error; // set when the arguments cannot be understood
};

// Reads the arguments after the program name.
Options ParseOptions(const QStringList& arguments);
QString UsageText();

// argc and argv for QApplication: the program name, then Qt's own options.
// QApplication keeps pointers into them, so this must outlive it.
class QtArgv {
public:
    QtArgv(const char* program, const QStringList& qtArguments);
    QtArgv(const QtArgv&) = delete;
    QtArgv& operator=(const QtArgv&) = delete;
    int& argc() { return argc_; }
    char** argv() { return pointers_.data(); }

private:
    std::vector<QByteArray> strings_;
    std::vector<char*> pointers_;
    int argc_ = 0;
};

} // namespace app
