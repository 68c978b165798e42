#include "calendar/Methods.h"

namespace zelvo {

std::optional<HijriVariant> MethodFromKeyword(std::string_view text)
{
    const auto same = [text](std::string_view keyword) {
        if (keyword.empty() || text.size() != keyword.size())
            return false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != keyword[i])
                return false;
        }
        return true;
    };
    for (const HijriMethod& m : kHijriMethods) {
        if (same(m.keyword))
            return m.variant;
        for (std::string_view alias : m.aliases)
            if (same(alias))
                return m.variant;
    }
    return std::nullopt;
}

} // namespace zelvo
