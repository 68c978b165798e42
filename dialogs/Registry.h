// The little of the Windows registry that the About box reads, behind three
// operations shaped like the registry's own, so that the lookup code is the
// same everywhere and tests can hand it values they make.
//
// Plain C++ on purpose (no Qt, no <windows.h>): the Windows backend and the
// lookup are cross-compiled on other systems. The names avoid the Windows
// macros (HKEY_LOCAL_MACHINE, KEY_READ, REG_SZ, ...), which <windows.h>
// defines in the backend that includes both.
#pragma once

#include <cstdint>
#include <string>

namespace zelvo::dialogs::registry {

// A root key as its 32-bit number (HKEY_LOCAL_MACHINE is 0x80000002).
using RootKey = std::uint32_t;
// An open key; 0 means none. Pointer-wide, as handles are on 64-bit Windows.
using KeyHandle = std::uintptr_t;

inline constexpr RootKey LocalMachine = 0x80000002u;

// Access rights: read only (query values, enumerate subkeys, notify, read
// control). Write rights on HKEY_LOCAL_MACHINE are refused to users without
// administrator rights, so asking for them would lose the lookup.
inline constexpr std::uint32_t KeyRead = 0x20019u;

// Value types.
inline constexpr std::uint32_t TypeString = 1; // REG_SZ
inline constexpr std::uint32_t TypeDword = 4;  // REG_DWORD, little-endian

// Result codes, as the registry's own: 0 is success.
inline constexpr long Success = 0;
inline constexpr long ErrorFileNotFound = 2;
inline constexpr long ErrorAccessDenied = 5;
inline constexpr long ErrorMoreData = 234;

class Registry {
public:
    virtual ~Registry() = default;

    // Opens keyName under root with the given options and access rights.
    // On success key receives the open key.
    virtual long OpenKey(RootKey root, const std::string& keyName, std::uint32_t options, std::uint32_t access,
                         KeyHandle& key) = 0;

    // Reads the value valueName of an open key into data. On entry size is
    // the room in data, in bytes; on success type and size receive the value's
    // type and the size of its data. A value that does not fit fails with
    // ErrorMoreData and leaves data undefined. Strings come as bytes of the
    // system's ANSI code page (UTF-8 outside Windows), with or without a
    // terminating zero byte, as they were stored.
    virtual long QueryValue(KeyHandle key, const std::string& valueName, std::uint32_t& type, unsigned char* data,
                            std::uint32_t& size) = 0;

    virtual void CloseKey(KeyHandle key) = 0;
};

// This system's registry: advapi32 on Windows, a stand-in elsewhere.
Registry& SystemRegistry();

// The registry the lookups use: the one given to UseRegistry, else the
// system's. Tests give their own and then nullptr to go back.
Registry& ActiveRegistry();
void UseRegistry(Registry* registry);

} // namespace zelvo::dialogs::registry