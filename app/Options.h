// Command-line options: the Hijri arithmetic and its day adjustment, the
// screenshot and PDF modes for headless machines, and Qt's own options passed
// through.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/Sky.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvo::app {

struct Options {
    // Given on the command line: they override the saved settings for this run.
    std::optional<zelvo::HijriMethod> method;
    std::optional<int> hijriAdjust;
    QString monthsFile;          // a list of month starts for this run, over the saved corrections
    QString screenshot;          // write the window to this file after the first paint, then exit
    QByteArray screenshotFormat; // the image format its suffix names, e.g. "jpeg"
    // Without a window: print a date in both calendars, or export the holidays.
    std::optional<QString> convert;        // --convert=2025-03-01 or 1446-09-01h
    bool json = false;                     // --convert's answer as JSON
    std::optional<QString> ics;            // --ics=FILE
    std::optional<zelvo::Fields> crescent; // --crescent=YYYY-MM: a Hijri month (the day is 1)
    std::optional<int> fromYear;           // --from / --to: the Hijri years of --ics
    std::optional<int> toYear;
    // Headless printing: write the month, or the year, to this PDF and exit
    // without a window. The month and year are in the primary calendar,
    // Hijri unless gregorian; neither given: the month of today.
    QString pdf;
    std::optional<zelvo::Fields> month; // --month=YYYY-MM (the day is 1)
    std::optional<std::int32_t> year;   // --year=YYYY
    bool gregorian = false;
    bool monthAPage = false; // the year a month a page rather than on one page
    bool tray = false;       // live in the system tray, whatever the settings say
    // The user's place for this run, and the Hijri date turning at its sunset.
    std::optional<zelvo::sky::Place> location; // --location=LAT,LON
    bool sunset = false;                       // --sunset
    bool today = false;                        // --today: print today in both calendars, no window
    // The user's events without a window. --events and --expanded take an
    // optional range "FROM,TO" (dates as --convert reads them): empty when none
    // is given. The dates are read with the run's calendars, at the run.
    std::optional<QString> events;       // --events[=FROM,TO]: list the events' days
    std::optional<QString> importEvents; // --import-events=FILE
    std::optional<QString> exportEvents; // --export-events=FILE
    std::optional<QString> expanded;     // --expanded[=FROM,TO]: each day of the export an event of its own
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
// The --hijri value that names a method: "umalqura", "civil", ...
QString HijriMethodKeyword(zelvo::HijriMethod method);
// "umalqura, umalqura-computed, civil or tabular"
QString HijriMethodKeywords();
// Values as the command line reads them, and the settings file too: a method
// in any case, a shift from -2 to 2. Nothing for a value that is neither.
std::optional<zelvo::HijriMethod> ParseHijriMethod(const QString& text);
std::optional<int> ParseHijriAdjust(const QString& text);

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

} // namespace zelvo::app