// Finding and starting the operating system's system information tool.
#pragma once

#include "dialogs/Registry.h"

#include <string>

namespace zelvo::dialogs {

// Where the tool is recorded, both under HKEY_LOCAL_MACHINE: first the tool's
// full path, then the folder that holds MSINFO32.EXE.
inline constexpr const char* SysInfoKey = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
inline constexpr const char* SysInfoValue = "PATH";
inline constexpr const char* SysInfoLocationKey = "SOFTWARE\\Microsoft\\Shared Tools Location";
inline constexpr const char* SysInfoLocationValue = "MSINFO";

// Starts the system information tool without waiting for it; on any failure
// tells the user "System Information Is Unavailable At This Time".
void StartSysInfo();

// Reads the value SubKeyRef of the key KeyName under KeyRoot from the active
// registry into KeyVal and returns true. A string comes as its text, without
// a terminating zero byte; a DWORD as "&h" and hexadecimal digits; a value of
// another type counts as found and leaves KeyVal as it was. A key that does
// not open or a value that is missing or larger than 1024 bytes gives false
// with KeyVal empty. A value of no bytes at all throws std::invalid_argument.
// The key is closed on every path.
bool GetKeyValue(const registry::RootKey& KeyRoot, const std::string& KeyName, const std::string& SubKeyRef,
                 std::string& KeyVal);

} // namespace zelvo::dialogs
