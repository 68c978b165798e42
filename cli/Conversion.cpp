#include "cli/Conversion.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"
#include "cli/Platform.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace cli {
namespace {

// Writes JSON as Qt's QJsonDocument lays it out, indented or compact, so
// that the answer reads the same whichever part of the program gives it.
// Members are written in the order given: callers give them sorted by name,
// the order Qt keeps them in.
class Json {
public:
    Json(std::string& out, bool indented) : out_(out), indented_(indented) {}

    void open()
    {
        out_ += '{';
        ++depth_;
        first_ = true;
    }
    void close()
    {
        --depth_;
        if (indented_)
            newline();
        out_ += '}';
        first_ = false;
    }
    void key(std::string_view name)
    {
        if (!first_)
            out_ += ',';
        if (indented_)
            newline();
        string(name);
        out_ += indented_ ? ": " : ":";
        first_ = false;
    }
    void member(std::string_view name, std::string_view text)
    {
        key(name);
        string(text);
    }
    void member(std::string_view name, int number)
    {
        key(name);
        out_ += std::to_string(number);
    }

private:
    void newline()
    {
        out_ += '\n';
        out_.append(static_cast<std::size_t>(4 * depth_), ' ');
    }
    // Quotes, backslashes and control characters escaped, the rest as UTF-8;
    // bytes that are not UTF-8 become U+FFFD, as Qt reads them.
    void string(std::string_view text)
    {
        out_ += '"';
        std::size_t run = 0; // the start of the bytes that go out as they are
        const auto flush = [&](std::size_t to) { out_.append(text.substr(run, to - run)); };
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 0x80) {
                const std::size_t length = Utf8Length(text.substr(i));
                if (length > 0) {
                    i += length;
                    continue;
                }
                flush(i);
                out_ += "\xEF\xBF\xBD";
            } else if (c < 0x20 || c == '"' || c == '\\') {
                flush(i);
                Escape(c);
            } else {
                ++i;
                continue;
            }
            run = ++i;
        }
        flush(text.size());
        out_ += '"';
    }
    void Escape(unsigned char c)
    {
        switch (c) {
        case '"': out_ += "\\\""; break;
        case '\\': out_ += "\\\\"; break;
        case '\b': out_ += "\\b"; break;
        case '\f': out_ += "\\f"; break;
        case '\n': out_ += "\\n"; break;
        case '\r': out_ += "\\r"; break;
        case '\t': out_ += "\\t"; break;
        default: {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out_ += escaped;
        }
        }
    }
    // The length of the well-formed UTF-8 sequence at the start, or 0.
    static std::size_t Utf8Length(std::string_view s)
    {
        const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
        const unsigned char c = at(0);
        std::size_t n = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2, min = 0x80, code = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3, min = 0x800, code = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4, min = 0x10000, code = c & 0x07u;
        } else {
            return 0;
        }
        if (s.size() < n)
            return 0;
        for (std::size_t k = 1; k < n; ++k) {
            if ((at(k) & 0xC0u) != 0x80)
                return 0;
            code = code << 6 | (at(k) & 0x3Fu);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return 0;
        return n;
    }

    std::string& out_;
    bool indented_;
    int depth_ = 0;
    bool first_ = true;
};

void DateMembers(Json& json, zelvo::CalendarKind kind, const zelvo::Fields& date)
{
    json.member("arabic", zelvo::model::ArabicDate(kind, date));
    json.member("day", date.day);
    json.member("english", zelvo::model::EnglishDate(kind, date));
}

void MonthMembers(Json& json, zelvo::CalendarKind kind, const zelvo::Fields& date)
{
    json.member("month", date.month);
    json.member("monthArabic", zelvo::ArabicMonthName(kind, date.month));
    json.member("monthEnglish", zelvo::EnglishMonthName(kind, date.month));
    json.member("year", date.year);
}

void WriteJson(std::string& out, bool indented, std::string_view input, const zelvo::model::Conversion& c,
               const zelvo::Calendar& hijri)
{
    Json json(out, indented);
    json.open();
    json.member("arabic", zelvo::model::ArabicLine(c));
    json.member("english", zelvo::model::EnglishLine(c));

    json.key("gregorian");
    json.open();
    DateMembers(json, zelvo::CalendarKind::Gregorian, c.gregorian);
    char iso[16];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", c.gregorian.year, c.gregorian.month, c.gregorian.day);
    json.member("iso", iso);
    MonthMembers(json, zelvo::CalendarKind::Gregorian, c.gregorian);
    json.close();

    json.key("hijri");
    json.open();
    json.member("adjust", hijri.shift());
    DateMembers(json, zelvo::CalendarKind::Hijri, c.hijri);
    json.member("method", MethodKeyword(hijri.variant()));
    MonthMembers(json, zelvo::CalendarKind::Hijri, c.hijri);
    json.close();

    json.member("input", input);
    json.member("inputCalendar", c.input == zelvo::CalendarKind::Hijri ? "hijri" : "gregorian");

    json.key("weekday");
    json.open();
    json.member("arabic", zelvo::ArabicWeekdayName(c.weekday));
    json.member("english", zelvo::EnglishWeekdayName(c.weekday));
    // ISO 8601: 1 Monday ... 7 Sunday.
    json.member("iso", (static_cast<int>(c.weekday) + 5) % 7 + 1);
    json.close();
    json.close();
}

} // namespace

std::string_view MethodKeyword(zelvo::HijriVariant method) { return zelvo::MethodOf(method).keyword; }

Answer ConvertOne(std::string_view input, const zelvo::model::Calendars& calendars, bool json)
{
    const auto converted = zelvo::model::ConvertDate(input, calendars);
    if (!converted)
        return {false, converted.error()};
    Answer answer{true, {}};
    if (json) {
        WriteJson(answer.text, true, input, *converted, calendars.hijri);
        answer.text += '\n';
    } else {
        answer.text = zelvo::model::EnglishLine(*converted) + '\n' + zelvo::model::ArabicLine(*converted) + '\n';
    }
    return answer;
}

bool ConvertLine(std::string_view input, const zelvo::model::Calendars& calendars, bool json, std::string& out)
{
    if (input.empty())
        return true;
    const auto converted = zelvo::model::ConvertDate(input, calendars);
    if (converted) {
        if (json) {
            WriteJson(out, false, input, *converted, calendars.hijri);
        } else {
            out += zelvo::model::EnglishLine(*converted);
            out += '\t';
            out += zelvo::model::ArabicLine(*converted);
        }
        return true;
    }
    if (json) {
        Json object(out, false);
        object.open();
        object.member("error", converted.error());
        object.member("input", input);
        object.close();
    } else {
        out += "Calendar: ";
        out += converted.error();
    }
    return false;
}

int ConvertStandardInput(const zelvo::model::Calendars& calendars, bool json)
{
    std::vector<char> buffer(1 << 16);
    std::size_t held = 0; // bytes of an unfinished line at the buffer's start
    std::string out;
    bool allConverted = true;
    const auto answer = [&](std::string_view line) {
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        allConverted = ConvertLine(line, calendars, json, out) && allConverted;
        out += '\n';
    };
    const auto flush = [&] {
        if (out.empty())
            return;
        std::fwrite(out.data(), 1, out.size(), stdout);
        std::fflush(stdout);
        out.clear();
    };
    for (;;) {
        if (held == buffer.size())
            buffer.resize(buffer.size() * 2); // a line longer than the buffer
        // Whatever is answered goes out before the wait for more: a reader
        // that gets a whole pipe's worth at a time still writes rarely.
        flush();
        const long got = ReadInput(buffer.data() + held, buffer.size() - held);
        if (got < 0) {
            flush();
            std::fprintf(stderr, "Calendar: the dates could not be read from standard input: %s\n",
                         std::strerror(errno));
            return 1;
        }
        if (got == 0)
            break;
        const char* start = buffer.data();
        const char* end = buffer.data() + held + got;
        for (const char* newline; (newline = static_cast<const char*>(std::memchr(start, '\n', end - start)));
             start = newline + 1)
            answer(std::string_view(start, static_cast<std::size_t>(newline - start)));
        held = static_cast<std::size_t>(end - start);
        std::memmove(buffer.data(), start, held);
    }
    if (held > 0) // the last line without its newline
        answer(std::string_view(buffer.data(), held));
    flush();
    return allConverted ? 0 : 1;
}

} // namespace cli
