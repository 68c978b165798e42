// The check every table generator offers: the committed file against what the
// generator makes now, to the byte, naming the first line that differs.
#pragma once

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace tools {

// 0 when the file at `path` holds `made`; else 1, after printing the first
// line that differs as the file has it and as `source` (the generator's input)
// gives it.
inline int CheckGenerated(const std::string& path, const std::string& made, const char* matches, const char* source)
{
    std::ifstream in(path);
    std::stringstream file;
    file << in.rdbuf();
    if (file.str() == made) {
        std::puts(matches);
        return 0;
    }
    std::istringstream a(file.str()), b(made);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ga = static_cast<bool>(std::getline(a, la));
        const bool gb = static_cast<bool>(std::getline(b, lb));
        if (!ga && !gb)
            break;
        if (la != lb || ga != gb) {
            std::printf("line %d differs:\n  table: %s\n  %s: %s\n", line, la.c_str(), source, lb.c_str());
            break;
        }
    }
    return 1;
}

} // namespace tools
