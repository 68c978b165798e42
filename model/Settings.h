// What the user chooses in the settings window, as plain values: the Hijri
// method, the day shift and the month corrections.
#pragma once

#include "calendar/Calendar.h"
#include "calendar/MonthStarts.h"
#include "model/MonthModel.h"

#include <vector>

namespace zelvo::model {

struct Settings {
    HijriVariant method = HijriVariant::UmmAlQura;
    int shift = 0;                       // -2..2
    std::vector<MonthStart> corrections; // as the user gave them

    // The calendars these settings make; CalendarError when the corrections
    // contradict each other.
    Calendars calendars() const
    {
        Calendars c;
        c.hijri = Calendar::hijri(method, shift, corrections);
        return c;
    }
    friend bool operator==(const Settings&, const Settings&) = default;
};

} // namespace zelvo::model
