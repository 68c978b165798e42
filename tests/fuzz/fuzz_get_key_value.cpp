// GetKeyValue over a registry that answers with the fuzzer's bytes: any open
// and query results, any value type, any claimed size (also more than the
// buffer, or none) and any data. The lookup must give a string's text without
// its terminating zero, a DWORD as "&h" and its bytes' hexadecimal digits
// from the last byte to the first, leave the text alone for other types,
// give false with empty text on a failure, throw only std::invalid_argument
// for a value of no bytes, and close every key it opened, once.
//
// Input: flags (1 byte), type (4), claimed size (4), then the value's bytes.
// Flags: bit 0 the key does not open; bit 1 the value is missing; bit 2 the
// registry reports the value's true size (and "more data" when it does not
// fit) instead of the claimed one; bit 3 the text holds something beforehand.
#include "dialogs/SysInfo.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>
#include <stdexcept>
#include <string>

using zelvo::dialogs::GetKeyValue;
using zelvo::dialogs::SysInfoKey;
using zelvo::dialogs::SysInfoValue;

namespace {

constexpr zelvo::dialogs::registry::KeyHandle kHandle = 0x5A17;

class FuzzedRegistry final : public zelvo::dialogs::registry::Registry {
public:
    bool opens = true;
    bool found = true;
    bool honest = true;
    std::uint32_t type = 0;
    std::uint32_t claimedSize = 0;
    std::string value;

    int opened = 0;
    int closed = 0;
    std::string openedName, queriedName;

    long OpenKey(zelvo::dialogs::registry::RootKey root, const std::string& keyName, std::uint32_t, std::uint32_t,
                 zelvo::dialogs::registry::KeyHandle& key) override
    {
        FUZZ_CHECK(root == zelvo::dialogs::registry::LocalMachine, "root %u", root);
        openedName = keyName;
        if (!opens)
            return zelvo::dialogs::registry::ErrorAccessDenied;
        ++opened;
        key = kHandle;
        return zelvo::dialogs::registry::Success;
    }

    long QueryValue(zelvo::dialogs::registry::KeyHandle key, const std::string& valueName, std::uint32_t& outType,
                    unsigned char* data, std::uint32_t& size) override
    {
        FUZZ_CHECK(key == kHandle && closed == 0, "query on key %ju after %d closes", static_cast<std::uintmax_t>(key),
                   closed);
        queriedName = valueName;
        if (!found)
            return zelvo::dialogs::registry::ErrorFileNotFound;
        const std::uint32_t room = size;
        if (honest) {
            if (value.size() > room) {
                size = static_cast<std::uint32_t>(value.size());
                return zelvo::dialogs::registry::ErrorMoreData;
            }
            std::copy(value.begin(), value.end(), data);
            size = static_cast<std::uint32_t>(value.size());
        } else {
            // Writes what fits, and claims what it likes.
            std::copy_n(value.begin(), std::min<std::size_t>(value.size(), room), data);
            size = claimedSize;
        }
        outType = type;
        return zelvo::dialogs::registry::Success;
    }

    void CloseKey(zelvo::dialogs::registry::KeyHandle key) override
    {
        FUZZ_CHECK(key == kHandle, "closed key %ju", static_cast<std::uintmax_t>(key));
        ++closed;
    }
};

// "&h", the text as it was, then each byte's digits from the last byte to the first.
std::string Hex(const std::string& before, const std::string& bytes)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out = "&h" + before;
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        const auto b = static_cast<unsigned char>(*it);
        if (b >= 16)
            out += digits[b / 16];
        out += digits[b % 16];
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputReader in(data, size);
    FuzzedRegistry reg;
    const auto flags = in.Take<std::uint8_t>();
    reg.opens = (flags & 1) == 0;
    reg.found = (flags & 2) == 0;
    reg.honest = (flags & 4) != 0;
    reg.type = in.Take<std::uint32_t>();
    reg.claimedSize = in.Take<std::uint32_t>();
    reg.value.assign(reinterpret_cast<const char*>(in.Rest()), in.RestSize());
    const std::string before = (flags & 8) ? "C:\\Program Files\\old" : "";

    zelvo::dialogs::registry::UseRegistry(&reg);
    std::string text = before;
    bool result = false;
    bool threw = false;
    try {
        result = GetKeyValue(zelvo::dialogs::registry::LocalMachine, SysInfoKey, SysInfoValue, text);
    } catch (const std::invalid_argument&) {
        threw = true;
    }
    zelvo::dialogs::registry::UseRegistry(nullptr);

    FUZZ_CHECK(reg.openedName == SysInfoKey, "opened \"%s\"", reg.openedName.c_str());
    FUZZ_CHECK(reg.closed == reg.opened, "%d opened, %d closed", reg.opened, reg.closed);

    // What a well-behaved lookup reads: the bytes the registry gave and their size.
    constexpr std::uint32_t room = 1024;
    const bool fits = reg.honest ? reg.value.size() <= room : reg.claimedSize <= room;
    const std::uint32_t got = reg.honest ? static_cast<std::uint32_t>(reg.value.size()) : reg.claimedSize;
    if (!reg.opens || !reg.found || !fits) {
        FUZZ_CHECK(!threw && !result && text.empty(), "a failed lookup gave %d \"%s\"", result, text.c_str());
        return 0;
    }
    FUZZ_CHECK(reg.queriedName == SysInfoValue, "queried \"%s\"", reg.queriedName.c_str());
    if (got == 0) {
        FUZZ_CHECK(threw, "a value of no bytes did not throw");
        return 0;
    }
    FUZZ_CHECK(!threw && result, "a value of %u bytes was not read", got);
    // The buffer holds the registry's bytes, then the zeros it started with.
    std::string bytes = reg.value.substr(0, std::min<std::size_t>(reg.value.size(), got));
    bytes.resize(got, '\0');
    if (bytes.back() == '\0')
        bytes.pop_back();
    if (reg.type == zelvo::dialogs::registry::TypeString)
        FUZZ_CHECK(text == bytes, "string read as \"%s\"", text.c_str());
    else if (reg.type == zelvo::dialogs::registry::TypeDword)
        FUZZ_CHECK(text == Hex(before, bytes), "DWORD read as \"%s\", not \"%s\"", text.c_str(),
                   Hex(before, bytes).c_str());
    else
        FUZZ_CHECK(text == before, "type %u changed the text to \"%s\"", reg.type, text.c_str());
    return 0;
}
