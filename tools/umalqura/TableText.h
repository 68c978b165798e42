// Reads the data back out of a generated table (.inc): named integer constants
// and one array of integers. The checks compare these numbers, not the text, so
// comments (the ICU version a table was made with, say) never make one fail.
// Read by hand rather than with std::regex, which recurses per character and
// overflows the stack on a long array under AddressSanitizer.
#pragma once

#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace umalqura {

class TableText {
public:
    explicit TableText(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + path);
        std::ostringstream whole;
        whole << in.rdbuf();
        // Comments are not data: drop everything from // to the end of a line.
        const std::string text = whole.str();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text.compare(i, 2, "//") == 0) {
                i = text.find('\n', i);
                if (i == std::string::npos)
                    break;
            }
            text_ += text[i];
        }
    }

    // The value of `inline constexpr <type> name = value;`.
    std::int64_t constant(const std::string& name) const
    {
        std::size_t at = after(name);
        skipBlanks(at);
        if (at >= text_.size() || text_[at] != '=')
            throw std::runtime_error("no constant " + name);
        ++at;
        const std::int64_t value = number(at, name);
        skipBlanks(at);
        if (at >= text_.size() || text_[at] != ';')
            throw std::runtime_error("no constant " + name);
        return value;
    }

    // The elements of `name[N] = { ... };`; the declared size must match them.
    std::vector<std::int64_t> array(const std::string& name) const
    {
        std::size_t at = after(name);
        skipBlanks(at);
        if (at >= text_.size() || text_[at] != '[')
            throw std::runtime_error("no array " + name);
        ++at;
        const std::int64_t declared = number(at, name);
        skipBlanks(at);
        if (text_.compare(at, 1, "]") != 0)
            throw std::runtime_error("no array " + name);
        ++at;
        skipBlanks(at);
        if (text_.compare(at, 1, "=") != 0)
            throw std::runtime_error("no array " + name);
        ++at;
        skipBlanks(at);
        if (text_.compare(at, 1, "{") != 0)
            throw std::runtime_error("no array " + name);
        ++at;
        std::vector<std::int64_t> values;
        for (;;) {
            skipBlanks(at);
            if (at < text_.size() && text_[at] == '}')
                break;
            values.push_back(number(at, name));
            skipBlanks(at);
            if (at < text_.size() && text_[at] == ',')
                ++at;
            else if (at >= text_.size() || text_[at] != '}')
                throw std::runtime_error("unreadable element in " + name + ": " + text_.substr(at, 20));
        }
        if (static_cast<std::int64_t>(values.size()) != declared)
            throw std::runtime_error(name + " declares " + std::to_string(declared) + " elements and holds " +
                                     std::to_string(values.size()));
        return values;
    }

private:
    // Just past the name standing as a word of its own.
    std::size_t after(const std::string& name) const
    {
        const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
        for (std::size_t at = text_.find(name); at != std::string::npos; at = text_.find(name, at + 1)) {
            const bool startsWord = at == 0 || !word(text_[at - 1]);
            const bool endsWord = at + name.size() >= text_.size() || !word(text_[at + name.size()]);
            if (startsWord && endsWord)
                return at + name.size();
        }
        throw std::runtime_error("no " + name);
    }

    void skipBlanks(std::size_t& at) const
    {
        while (at < text_.size() && std::isspace(static_cast<unsigned char>(text_[at])))
            ++at;
    }

    // A decimal or 0x hexadecimal integer, with an optional minus.
    std::int64_t number(std::size_t& at, const std::string& name) const
    {
        skipBlanks(at);
        std::size_t used = 0;
        std::int64_t value = 0;
        try {
            value = std::stoll(text_.substr(at, 24), &used, 0);
        } catch (const std::exception&) {
            throw std::runtime_error("unreadable number in " + name + ": " + text_.substr(at, 20));
        }
        at += used;
        return value;
    }

    std::string text_;
};

} // namespace umalqura
