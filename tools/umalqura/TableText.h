// Reads the data back out of a generated table (.inc): named integer constants
// and one array of integers. The checks compare these numbers, not the text, so
// comments (the ICU version a table was made with, say) never make one fail.
#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <regex>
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
        text_ = std::regex_replace(whole.str(), std::regex("//[^\n]*"), "");
    }

    // The value of `inline constexpr <type> name = value;`.
    std::int64_t constant(const std::string& name) const
    {
        std::smatch m;
        if (!std::regex_search(text_, m, std::regex("\\b" + name + R"(\s*=\s*(-?[0-9]+)\s*;)")))
            throw std::runtime_error("no constant " + name);
        return std::stoll(m[1]);
    }

    // The elements of `name[N] = { ... };`; the declared size must match them.
    std::vector<std::int64_t> array(const std::string& name) const
    {
        std::smatch m;
        if (!std::regex_search(text_, m, std::regex("\\b" + name + R"(\s*\[\s*([0-9]+)\s*\]\s*=\s*\{([^}]*)\})")))
            throw std::runtime_error("no array " + name);
        std::vector<std::int64_t> values;
        const std::string body = m[2];
        const std::regex element(R"(\s*(-?(0[xX][0-9a-fA-F]+|[0-9]+))\s*(,|$))");
        auto at = body.cbegin();
        std::smatch e;
        while (at != body.cend() &&
               std::regex_search(at, body.cend(), e, element, std::regex_constants::match_continuous)) {
            values.push_back(std::stoll(e[1], nullptr, 0));
            at = e[0].second;
        }
        if (at != body.cend() && !std::regex_match(std::string(at, body.cend()), std::regex(R"(\s*)")))
            throw std::runtime_error("unreadable element in " + name + ": " +
                                     std::string(at, body.cend()).substr(0, 20));
        if (values.size() != std::stoull(m[1]))
            throw std::runtime_error(name + " declares " + std::string(m[1]) + " elements and holds " +
                                     std::to_string(values.size()));
        return values;
    }

private:
    std::string text_;
};

} // namespace umalqura
