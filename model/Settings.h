// What the user chooses in the settings window, as plain values: the Hijri
// method, the day shift and the month corrections; the digits and the first
// day of the week; the tray; the observances switched on or off; the user's
// place and whether the Hijri date turns at its sunset.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/DayTurn.h"
#include "calendar/MonthStarts.h"
#include "calendar/NumberText.h"
#include "calendar/Sky.h"
#include "model/Cities.h"
#include "model/MonthModel.h"
#include "model/Observances.h"

#include <map>
#include <string>
#include <vector>

namespace zelvo::model {

struct Settings {
    HijriMethod method = HijriMethod::UmmAlQura;
    int shift = 0;                       // -2..2
    std::vector<MonthStart> corrections; // as the user gave them

    using Digits = zelvo::Digits;
    Digits digits = Digits::Western;      // for every number the windows show
    Weekday firstDay = Weekday::Saturday; // Saturday, Sunday or Monday

    bool tray = false;             // live in the system tray
    bool startWithDesktop = false; // an autostart entry starts the program in the tray

    // Observances the user switched on or off, by id; the others keep their default.
    std::map<std::string, bool> observances;

    // Where the user is: the storage fills in the system time zone's city
    // until the user chooses, and saves a place only once one was chosen, so
    // that a move to another zone still moves the default.
    sky::Place place = kDefaultPlace;
    bool placeChosen = false;
    bool turnAtSunset = false; // the Hijri date turns at the place's sunset, not at midnight

    // When today turns for these settings.
    DayTurn dayTurn() const { return turnAtSunset ? DayTurn(place) : DayTurn(); }

    // The calendars these settings make; CalendarError when the corrections
    // contradict each other.
    Calendars calendars() const
    {
        Calendars c;
        c.hijri = Calendar::hijri(method, shift, corrections);
        return c;
    }
    // The observances switched on: the defaults, with the user's switches over them.
    ObservanceSet observancesOn() const
    {
        ObservanceSet on = DefaultObservances();
        for (const auto& [id, wanted] : observances) {
            if (wanted)
                on.insert(id);
            else
                on.erase(id);
        }
        return on;
    }
    friend bool operator==(const Settings&, const Settings&) = default;
};

} // namespace zelvo::model
