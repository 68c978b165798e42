// A registry made in the test, behaving as Windows does for a user without
// administrator rights: keys under HKEY_LOCAL_MACHINE open for reading only.
#pragma once

#include "dialogs/Registry.h"

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sysinfotest {

// One stored value: a type tag and the raw bytes that QueryValue copies out unchanged.
struct FakeValue {
    std::uint32_t type = zelvo::dialogs::registry::TypeString;
    std::vector<unsigned char> data;
};

// Stores the text's bytes, plus one terminating zero when withZero is set. For example, "ab" gives
// {'a','b',0}, which is 3 bytes, and with withZero false it gives 2 bytes. This lets a case store
// a string without its terminator.
inline FakeValue StringValue(const std::string& text, bool withZero = true)
{
    FakeValue v{zelvo::dialogs::registry::TypeString, {text.begin(), text.end()}};
    if (withZero)
        v.data.push_back(0);
    return v;
}

// Lays the number out least significant byte first. For example, 0xA05 becomes {0x05, 0x0A, 0x00,
// 0x00}.
inline FakeValue DwordValue(std::uint32_t n)
{
    return {zelvo::dialogs::registry::TypeDword,
            {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8), static_cast<unsigned char>(n >> 16),
             static_cast<unsigned char>(n >> 24)}};
}

// OpenKey records each handle it gives out in open_. QueryValue resolves a handle through open_ to
// its entry in keys, and CloseKey forgets it. openKeys and badCloses show a test whether keys were
// left open or closed twice.
class FakeRegistry final : public zelvo::dialogs::registry::Registry {
public:
    // Values by key path (under HKEY_LOCAL_MACHINE) and value name.
    std::map<std::string, std::map<std::string, FakeValue>> keys;
    // Keys that exist but refuse to open at all.
    std::set<std::string> locked;

    // Rises on each successful open and falls on each close of a handle that is open. A value of 0
    // after a call means every key opened was closed.
    int openKeys = 0;
    // The access mask of every OpenKey call, in call order, including calls that fail.
    std::vector<std::uint32_t> accessAsked;

    long OpenKey(zelvo::dialogs::registry::RootKey root, const std::string& keyName, std::uint32_t,
                 std::uint32_t access, zelvo::dialogs::registry::KeyHandle& key) override
    {
        // Recorded before any check, so a test sees the mask asked for even when the open is
        // refused.
        accessAsked.push_back(access);
        // A path exists once it is a key of keys, even with no values in it. Any other root finds
        // nothing.
        if (root != zelvo::dialogs::registry::LocalMachine || !keys.count(keyName))
            return zelvo::dialogs::registry::ErrorFileNotFound;
        // Any access bit outside KeyRead is refused. So a lookup asking for more than reading
        // fails here, even on a key that is not locked.
        if (locked.count(keyName) || (access & ~zelvo::dialogs::registry::KeyRead) != 0)
            return zelvo::dialogs::registry::ErrorAccessDenied;
        // Handles count up from nextHandle_, so no two opens share a handle.
        key = nextHandle_++;
        open_[key] = keyName;
        ++openKeys;
        return zelvo::dialogs::registry::Success;
    }

    long QueryValue(zelvo::dialogs::registry::KeyHandle key, const std::string& valueName, std::uint32_t& type,
                    unsigned char* data, std::uint32_t& size) override
    {
        // Only handles from a successful open that have not yet been closed resolve.
        const auto k = open_.find(key);
        if (k == open_.end())
            return 6; // ERROR_INVALID_HANDLE
        const auto& values = keys[k->second];
        const auto v = values.find(valueName);
        if (v == values.end())
            return zelvo::dialogs::registry::ErrorFileNotFound;
        // When the value is bigger than the buffer, nothing is copied, and size reports the bytes
        // needed. For example, 1025 bytes against size 1024 gives ErrorMoreData with size 1025.
        const auto needed = static_cast<std::uint32_t>(v->second.data.size());
        if (needed > size) {
            size = needed;
            return zelvo::dialogs::registry::ErrorMoreData;
        }
        // A value of zero bytes copies nothing, yet still succeeds with size 0.
        if (needed)
            std::memcpy(data, v->second.data.data(), needed);
        type = v->second.type;
        size = needed;
        return zelvo::dialogs::registry::Success;
    }

    void CloseKey(zelvo::dialogs::registry::KeyHandle key) override
    {
        // Closing a handle that is unknown or already closed leaves openKeys alone and is counted
        // here instead.
        if (open_.erase(key))
            --openKeys;
        else
            ++badCloses;
    }

    int badCloses = 0;

private:
    zelvo::dialogs::registry::KeyHandle nextHandle_ = 0x100;
    // The key path of each handle currently open.
    std::map<zelvo::dialogs::registry::KeyHandle, std::string> open_;
};

// Makes the fake the active registry for a test's lifetime.
class UsingRegistry {
public:
    // The registry r must outlive this object. The destructor hands nullptr to UseRegistry.
    explicit UsingRegistry(zelvo::dialogs::registry::Registry& r) { zelvo::dialogs::registry::UseRegistry(&r); }
    ~UsingRegistry() { zelvo::dialogs::registry::UseRegistry(nullptr); }
    UsingRegistry(const UsingRegistry&) = delete;
    UsingRegistry& operator=(const UsingRegistry&) = delete;
};

} // namespace sysinfotest
