#include "cli/Conversion.h"

#include "calendar/Methods.h"
#include "calendar/Names.h"
#include "cli/Platform.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace zelvo::cli {
namespace {

// The length of the well-formed UTF-8 sequence at the start, or 0.
std::size_t Utf8Length(std::string_view s)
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

// A quote, a backslash or a control character (up to U+009F) as JSON writes it.
void AppendEscaped(std::string& out, unsigned code)
{
    switch (code) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\b': out += "\\b"; break;
    case '\f': out += "\\f"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
        out += escaped;
    }
    }
}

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
                AppendEscaped(out_, c);
            } else {
                ++i;
                continue;
            }
            run = ++i;
        }
        flush(text.size());
        out_ += '"';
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
    json.member("method", MethodKeyword(hijri.method()));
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

// Where standard output failed: the errno of its first failed write, 0 while all went well.
int outputError = 0;

bool OutputFailed()
{
    if (outputError == 0 && std::ferror(stdout))
        outputError = EIO; // a write past us (printf) that failed
    return outputError != 0;
}

bool FlushOut()
{
    if (OutputFailed())
        return false;
    errno = 0;
    if (std::fflush(stdout) != 0)
        outputError = errno != 0 ? errno : EIO;
    return !OutputFailed();
}

// The refusal of a batch line too long to be a date: by its number, since
// most of it was never held.
std::string TooLong(long long number)
{
    return "line " + std::to_string(number) + " is longer than " + std::to_string(kLongestLine) + " bytes: not a date";
}

} // namespace

std::string Visible(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F || c == '\\') {
            AppendEscaped(out, c);
            ++i;
        } else if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if (const std::size_t length = Utf8Length(text.substr(i)); length == 0) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
            ++i;
        } else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            AppendEscaped(out, static_cast<unsigned char>(text[i + 1])); // U+0080 to U+009F, CSI among them
            i += 2;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::string_view MethodKeyword(zelvo::HijriMethod method) { return zelvo::MethodOf(method).keyword; }

Answer ConvertOne(std::string_view input, const zelvo::model::Calendars& calendars, bool json)
{
    const auto converted = zelvo::model::ConvertDate(input, calendars);
    if (!converted)
        return {false, Visible(converted.error())};
    Answer answer{true, {}};
    if (json) {
        WriteJson(answer.text, true, input, *converted, calendars.hijri);
        answer.text += '\n';
    } else {
        answer.text = zelvo::model::EnglishLine(*converted) + '\n' + zelvo::model::ArabicLine(*converted) + '\n';
    }
    return answer;
}

namespace {

void Refuse(std::string_view input, const std::string& why, bool json, std::string& out)
{
    if (json) {
        Json object(out, false);
        object.open();
        object.member("error", why);
        object.member("input", input);
        object.close();
    } else {
        out += "Calendar: ";
        out += why;
    }
}

} // namespace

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
    // JSON escapes the sentence itself; text shows it made safe for a terminal.
    Refuse(input, json ? converted.error() : Visible(converted.error()), json, out);
    return false;
}

int ConvertStandardInput(const zelvo::model::Calendars& calendars, bool json)
{
    // Read a block at a time, each byte looked at once: a line is held only
    // up to the longest a date may be (and its "\r"), the rest of a longer
    // one is passed over on its way to the newline. Memory stays the block's
    // and the time the input's length, whatever comes in (/dev/zero too).
    std::vector<char> block(1 << 16);
    std::string line;
    bool tooLong = false; // the line so far is past kLongestLine: refused, its rest skipped
    long long number = 0;
    std::string out;
    bool allConverted = true;
    const auto answer = [&] {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (tooLong || line.size() > kLongestLine) {
            Refuse(std::string_view(line).substr(0, kShownOfTooLong), TooLong(number), json, out);
            allConverted = false;
        } else {
            allConverted = ConvertLine(line, calendars, json, out) && allConverted;
        }
        out += '\n';
        line.clear();
        tooLong = false;
    };
    for (;;) {
        // Whatever is answered goes out before the wait for more: a reader
        // that gets a whole pipe's worth at a time still writes rarely. A
        // failed write ends the run: the answers after it would be lost too.
        if (!out.empty() && !WriteOut(out))
            return 1;
        out.clear();
        if (!FlushOut())
            return 1;
        const long got = ReadInput(block.data(), block.size());
        if (got < 0) {
            Complain(std::string("the dates could not be read from standard input: ") + std::strerror(errno));
            return 1;
        }
        if (got == 0)
            break;
        const char* start = block.data();
        const char* const end = start + got;
        while (start < end) {
            const auto* newline =
                static_cast<const char*>(std::memchr(start, '\n', static_cast<std::size_t>(end - start)));
            const char* stop = newline ? newline : end;
            if (!tooLong) {
                const std::size_t room = kLongestLine + 1 - line.size(); // a "\r" may still follow
                const auto length = static_cast<std::size_t>(stop - start);
                line.append(start, std::min(length, room));
                tooLong = length > room;
            }
            if (!newline)
                break;
            answer();
            start = newline + 1;
        }
    }
    if (!line.empty() || tooLong) // the last line without its newline
        answer();
    return WriteOut(out) && FlushOut() ? (allConverted ? 0 : 1) : 1;
}

bool WriteOut(std::string_view text)
{
    if (OutputFailed())
        return false;
    errno = 0;
    if (!WriteText(stdout, text))
        outputError = errno != 0 ? errno : EIO;
    return !OutputFailed();
}

bool Complain(std::string_view sentence)
{
    const std::string line = "Calendar: " + std::string(sentence) + "\n";
    return WriteText(stderr, line) && std::fflush(stderr) == 0;
}

int FinishOutput(int status)
{
    static bool told = false; // said once, however many callers finish
    if (!FlushOut()) {
        if (!std::exchange(told, true))
            Complain(std::string("the answer could not be written to standard output: ") + std::strerror(outputError));
        return status != 0 ? status : 1;
    }
    // A message that could not be told makes a run that went well fail too.
    if (std::ferror(stderr))
        return status != 0 ? status : 1;
    return status;
}

} // namespace zelvo::cli