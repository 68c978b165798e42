// The registry lookup behind the About box's System Info button. Plain C++ so
// that it builds with the Windows backend on any compiler.
#include "dialogs/SysInfo.h"

#include <array>
#include <stdexcept>

namespace zelvo::dialogs {

namespace registry {

namespace {
Registry* chosen = nullptr;
}

Registry& ActiveRegistry() { return chosen ? *chosen : SystemRegistry(); }

void UseRegistry(Registry* registry) { chosen = registry; }

} // namespace registry

namespace {

// Closes the key however the lookup ends, also when an error passes through.
class OpenedKey {
public:
    explicit OpenedKey(registry::Registry& reg) : reg_(reg) {}
    ~OpenedKey()
    {
        if (handle != 0)
            reg_.CloseKey(handle);
    }
    OpenedKey(const OpenedKey&) = delete;
    OpenedKey& operator=(const OpenedKey&) = delete;

    registry::KeyHandle handle = 0;

private:
    registry::Registry& reg_;
};

// Hexadecimal digits of a byte in upper case without leading zeros: "0" for 0,
// one digit below 16, two above.
void appendHex(std::string& out, unsigned char code)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    if (code >= 16)
        out += digits[code >> 4];
    out += digits[code & 0xF];
}

} // namespace

bool GetKeyValue(const registry::RootKey& KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                 std::string& KeyVal)
{
    registry::Registry& reg = registry::ActiveRegistry();
    OpenedKey key(reg);

    auto fail = [&KeyVal] {
        KeyVal.clear();
        return false;
    };

    registry::KeyHandle opened = 0;
    if (reg.OpenKey(KeyRoot, KeyName, 0, registry::KeyRead, opened) != registry::Success)
        return fail();
    key.handle = opened;

    constexpr std::uint32_t kBufferBytes = 1024;
    std::array<unsigned char, kBufferBytes> buffer{};
    std::uint32_t size = kBufferBytes;
    std::uint32_t type = 0;
    if (reg.QueryValue(key.handle, SubKeyRef, type, buffer.data(), size) != registry::Success)
        return fail();
    // A registry that claims more data than the buffer holds cannot have
    // written it; count the value as too large rather than read past the end.
    if (size > kBufferBytes)
        return fail();

    // Trim the terminating zero byte when the value was stored with one. An
    // empty value has no last byte to look at: an invalid argument, as the
    // caller's error handler expects.
    if (size == 0)
        throw std::invalid_argument("Invalid procedure call or argument");
    const std::size_t length = buffer[size - 1] == 0 ? size - 1 : size;
    const std::string text(reinterpret_cast<const char*>(buffer.data()), length);

    if (type == registry::TypeString) {
        KeyVal = text;
    } else if (type == registry::TypeDword) {
        // Bytes from the most significant to the least, each as one or two
        // digits. The text only names a path, so it is kept as the hexadecimal
        // literal it is, "&h" and the digits, without turning it into a number.
        for (auto it = text.rbegin(); it != text.rend(); ++it)
            appendHex(KeyVal, static_cast<unsigned char>(*it));
        KeyVal = "&h" + KeyVal;
    }
    return true;
}

} // namespace zelvo::dialogs
