// Prints each zone named on standard input (one a line) with its city's name
// in Arabic, as ICU's exemplar cities give it: "Asia/Riyadh\tالرياض". A zone
// ICU has no Arabic name for is left out. Run by make_zone_cities.sh, so that
// the program has the names without linking ICU.
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>

#include <iostream>
#include <memory>
#include <string>

int main()
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(icu::Locale("ar"), status));
    if (U_FAILURE(status)) {
        std::cerr << "arabic_city_names: ICU has no zone names for Arabic: " << u_errorName(status) << "\n";
        return 1;
    }
    for (std::string zone; std::getline(std::cin, zone);) {
        if (zone.empty())
            continue;
        // ICU keys its names by CLDR's canonical zone, which is sometimes
        // the older name (Asia/Calcutta for Asia/Kolkata).
        const icu::UnicodeString id = icu::UnicodeString::fromUTF8(zone);
        icu::UnicodeString canonical;
        UErrorCode found = U_ZERO_ERROR;
        icu::TimeZone::getCanonicalID(id, canonical, found);
        icu::UnicodeString name;
        names->getExemplarLocationName(U_SUCCESS(found) ? canonical : id, name);
        if (name.isEmpty())
            continue;
        std::string text;
        name.toUTF8String(text);
        std::cout << zone << '\t' << text << '\n';
    }
    return 0;
}
