#include "calendar/Methods.h"

namespace zelvo {

std::optional<HijriMethod> MethodFromKeyword(std::string_view text)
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
    for (const MethodInfo& m : kHijriMethods) {
        if (same(m.keyword))
            return m.method;
        for (std::string_view alias : m.aliases)
            if (same(alias))
                return m.method;
    }
    return std::nullopt;
}

} // namespace zelvo
