/*
 * Answers a --convert run straight from the saved settings file, or hands it back to the full
 * program. It first scans every argument, taking each of the four known options at most once, and
 * gives nullopt on the first one that does not fit. It then reads and checks the saved settings,
 * lays any --hijri or --hijri-adjust over them, and builds the calendars. Only then does it
 * convert the one date, or standard input for "-".
 */
#include "cli/QuickStart.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"

#include "cli/Conversion.h"
#include "cli/OptionNames.h"
#include "cli/Platform.h"
#include "cli/SavedSettings.h"

#include <string_view>

namespace zelvo::cli {
namespace {

// -2 to 2 written plainly; any other text is the full program's to judge.
std::optional<int> Shift(std::string_view text)
{
    // An empty text stops at the size check below, so text.front() on the last line is only read
    // on a non-empty text. For example "+2" gives 2, "-1" gives -1, "-0" gives 0, and "12" gives
    // nullopt.
    std::string_view digit = text;
    if (!digit.empty() && (digit.front() == '+' || digit.front() == '-'))
        digit.remove_prefix(1);
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '2')
        return std::nullopt;
    return text.front() == '-' ? -(digit[0] - '0') : digit[0] - '0';
}

// Passes only bytes from 0x20 to 0x7F; an empty text passes.
bool Plain(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

} // namespace

std::optional<int> AnswerAlone(int argc, char** argv)
{
    std::optional<std::string_view> date;
    std::optional<zelvo::HijriMethod> method;
    std::optional<int> shift;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::size_t eq = argument.find('=');
        // Without '=', substr(0, npos) makes the whole argument the name.
        const std::string_view name = argument.substr(0, eq);
        std::optional<std::string_view> value;
        if (eq != std::string_view::npos) {
            value = argument.substr(eq + 1);
        } else if (name != option::kJson && i + 1 < argc) {
            // A value apart from its option, unless it looks like an option itself.
            const std::string_view next = argv[i + 1];
            // A lone "-" has size 1, so it is still taken as a value: the standard-input date.
            if (next.size() > 1 && next.front() == '-')
                return std::nullopt;
            value = next;
            ++i;
        }
        // "--json=x", or a second --json, falls to the last branch and is refused.
        if (name == option::kJson && !value && !json) {
            json = true;
        } else if (name == option::kConvert && value && !date && Plain(*value)) {
            date = value;
        } else if (name == option::kHijri && value && !method) {
            if (!(method = zelvo::MethodFromKeyword(*value)))
                return std::nullopt;
        } else if (name == option::kHijriAdjust && value && !shift) {
            if (!(shift = Shift(*value)))
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (!date)
        return std::nullopt;

    const std::optional<std::string> saved = SavedSettingsText();
    if (!saved)
        return std::nullopt;
    std::optional<zelvo::model::Settings> settings = ReadSettingsText(*saved);
    if (!settings)
        return std::nullopt;
    if (method)
        settings->method = *method;
    if (shift)
        settings->shift = *shift;
    zelvo::model::Calendars calendars;
    try {
        calendars = settings->calendars();
    } catch (const zelvo::CalendarError&) {
        return std::nullopt;
    }

    // "-" converts the dates read from standard input.
    if (*date == "-")
        return FinishOutput(ConvertStandardInput(calendars, json));
    const Answer answer = ConvertOne(*date, calendars, json);
    // A date that does not convert writes the answer's text through Complain and exits with 1.
    if (!answer.converted) {
        Complain(answer.text);
        return FinishOutput(1);
    }
    WriteOut(answer.text);
    return FinishOutput(0);
}

} // namespace zelvo::cli
