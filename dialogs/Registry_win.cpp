// The Windows registry through advapi32, in its ANSI forms.
#include "dialogs/Registry.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace zelvo::dialogs::registry {

// These asserts keep the header's own constants equal to the Windows ones, so codes and flags pass
// between callers and advapi32 without translation; any mismatch stops the build.
static_assert(KeyRead == KEY_READ);
static_assert(TypeString == REG_SZ);
static_assert(TypeDword == REG_DWORD);
static_assert(Success == ERROR_SUCCESS);
static_assert(ErrorFileNotFound == ERROR_FILE_NOT_FOUND);
static_assert(ErrorAccessDenied == ERROR_ACCESS_DENIED);
static_assert(ErrorMoreData == ERROR_MORE_DATA);
// OpenKey stores an HKEY into a KeyHandle with reinterpret_cast, and keyHandle casts it back, so
// KeyHandle must be at least as wide as the handle.
static_assert(sizeof(KeyHandle) >= sizeof(HKEY));

namespace {

// The predefined root keys are negative 32-bit numbers widened with their
// sign: HKEY_LOCAL_MACHINE is 0xFFFFFFFF80000002 on 64-bit Windows.
HKEY rootHandle(RootKey root) { return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(root))); }

HKEY keyHandle(KeyHandle key) { return reinterpret_cast<HKEY>(key); }

class WindowsRegistry final : public Registry {
public:
    // key is written only on ERROR_SUCCESS and is otherwise left as the caller had it, so check
    // the returned code before using or closing it.
    long OpenKey(RootKey root, const std::string& keyName, std::uint32_t options, std::uint32_t access,
                 KeyHandle& key) override
    {
        HKEY opened = nullptr;
        const LONG result = RegOpenKeyExA(rootHandle(root), keyName.c_str(), options, access, &opened);
        if (result == ERROR_SUCCESS)
            key = reinterpret_cast<KeyHandle>(opened);
        return result;
    }

    // size is in and out: it goes in as the buffer's byte count, and it is updated together with
    // type only on ERROR_SUCCESS. On ERROR_MORE_DATA neither is written back.
    long QueryValue(KeyHandle key, const std::string& valueName, std::uint32_t& type, unsigned char* data,
                    std::uint32_t& size) override
    {
        DWORD valueType = 0;
        DWORD dataSize = size;
        const LONG result = RegQueryValueExA(keyHandle(key), valueName.c_str(), nullptr, &valueType, data, &dataSize);
        if (result == ERROR_SUCCESS) {
            type = valueType;
            size = dataSize;
        }
        return result;
    }

    void CloseKey(KeyHandle key) override { RegCloseKey(keyHandle(key)); }
};

} // namespace

// One function-local static, built on the first call and shared by every caller for the rest of
// the program.
Registry& SystemRegistry()
{
    static WindowsRegistry registry;
    return registry;
}

} // namespace zelvo::dialogs::registry
