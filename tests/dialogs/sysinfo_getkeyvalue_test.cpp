// GetKeyValue over a registry made in the test: how each kind of value reads,
// what counts as not found, and that the key is closed on every path.
#include "dialogs/SysInfo.h"
#include "sysinfo_fake_registry.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using zelvo::dialogs::GetKeyValue;

using namespace sysinfotest;

namespace {

// The key path and value name that every parameterised case stores and reads.
const std::string kKey = "SOFTWARE\\Zelvo Test";
const std::string kValue = "Tool";

struct LookupCase {
    const char* name;
    // Without a value, the key is still created, so the case tests a missing value rather than a
    // missing key.
    std::optional<FakeValue> value; // nothing: the key exists, the value does not
    // Non-empty starting text shows whether the lookup overwrites it, appends to it, clears it or
    // keeps it.
    std::string keyValBefore;
    bool found;
    std::string keyValAfter;
};

std::string bytes(std::size_t n, char c) { return std::string(n, c); }

// The 1024-byte rows mark the edge of the lookup's buffer. 1024 bytes fit whether or not the last
// one is zero. 1024 bytes of text plus a zero make 1025, which the fake reports as more data, so
// the value is not found and KeyVal is emptied. DWORD example: 0xA05 is stored as 05 0A 00 00. The
// zero top byte is dropped, leaving 00 0A 05 read from the top. Each byte below 16 gives one
// digit, so the result is "&h0A5".
const LookupCase kLookups[] = {
    {"StringWithZero", StringValue("C:\\Tools\\msinfo32.exe", true), "", true, "C:\\Tools\\msinfo32.exe"},
    {"StringWithoutZero", StringValue("C:\\Tools\\msinfo32.exe", false), "", true, "C:\\Tools\\msinfo32.exe"},
    {"OnlyTheLastZeroIsDropped", StringValue(std::string("ab\0cd\0", 6), false), "", true, std::string("ab\0cd", 5)},
    {"JustAZero", StringValue("", true), "", true, ""},
    {"StringReplacesKeyVal", StringValue("new"), "old", true, "new"},
    {"Fills1024Bytes", StringValue(bytes(1024, 'x'), false), "", true, bytes(1024, 'x')},
    {"Fills1024BytesWithZero", StringValue(bytes(1023, 'x'), true), "", true, bytes(1023, 'x')},
    {"Over1024Bytes", StringValue(bytes(1024, 'x'), true), "stale", false, ""},
    // DWORDs: a zero top byte is dropped, the rest written from the top byte down.
    {"DwordA05", DwordValue(0xA05), "", true, "&h0A5"},
    {"DwordOne", DwordValue(1), "", true, "&h001"},
    {"DwordTopByteSet", DwordValue(0x01000A05), "", true, "&h10A5"},
    {"DwordAllBytesWide", DwordValue(0xFEDCBA98), "", true, "&hFEDCBA98"},
    {"DwordAppendsToKeyVal", DwordValue(1), "x", true, "&hx001"},
    // Another type counts as found and leaves KeyVal as it was.
    {"BinaryKeepsKeyVal", FakeValue{3, {1, 2, 3}}, "kept", true, "kept"},
    {"ExpandStringKeepsEmpty", FakeValue{2, {'%', 'X', '%', 0}}, "", true, ""},
    {"MissingValue", std::nullopt, "stale", false, ""},
};

// Failures name the case rather than dump its bytes.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class GetKeyValueTest : public ::testing::TestWithParam<LookupCase> {};

// Each case runs against a fresh registry holding only kKey. It checks the result, the text, that
// every opened key was closed, and that exactly one open asked for KeyRead alone.
TEST_P(GetKeyValueTest, ReadsTheValue)
{
    const LookupCase& c = GetParam();
    FakeRegistry reg;
    // operator[] creates the key with no values, so the key opens even in the MissingValue case.
    reg.keys[kKey];
    if (c.value)
        reg.keys[kKey][kValue] = *c.value;
    // Declared after reg, so the fake is uninstalled before it is destroyed.
    UsingRegistry use(reg);

    std::string keyVal = c.keyValBefore;
    EXPECT_EQ(GetKeyValue(zelvo::dialogs::registry::LocalMachine, kKey, kValue, keyVal), c.found);
    EXPECT_EQ(keyVal, c.keyValAfter);
    EXPECT_EQ(reg.openKeys, 0) << "the key was left open";
    EXPECT_EQ(reg.badCloses, 0);
    // A lookup that asked for more than KeyRead would be refused by the fake and read nothing.
    ASSERT_EQ(reg.accessAsked.size(), 1u);
    EXPECT_EQ(reg.accessAsked[0], zelvo::dialogs::registry::KeyRead);
}

INSTANTIATE_TEST_SUITE_P(Values, GetKeyValueTest, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetKeyValue, KeyThatDoesNotOpenIsNotFound)
{
    // The key is first absent and then present but locked. Neither case may close a key, and both
    // must clear the text.
    for (bool exists : {false, true}) {
        FakeRegistry reg;
        if (exists) {
            reg.keys[kKey][kValue] = StringValue("C:\\x.exe");
            reg.locked.insert(kKey);
        }
        UsingRegistry use(reg);
        std::string keyVal = "stale";
        EXPECT_FALSE(GetKeyValue(zelvo::dialogs::registry::LocalMachine, kKey, kValue, keyVal)) << "exists=" << exists;
        EXPECT_EQ(keyVal, "");
        EXPECT_EQ(reg.badCloses, 0) << "a key never opened was closed";
    }
}

TEST(GetKeyValue, OtherRootIsNotLocalMachine)
{
    FakeRegistry reg;
    reg.keys[kKey][kValue] = StringValue("C:\\x.exe");
    UsingRegistry use(reg);
    std::string keyVal;
    // A root other than LocalMachine, under which the fake has no keys.
    EXPECT_FALSE(GetKeyValue(0x80000001u, kKey, kValue, keyVal));
}

TEST(GetKeyValue, EmptyValueIsAnInvalidArgumentAndClosesTheKey)
{
    FakeRegistry reg;
    // A value of zero bytes. The lookup throws, but must still close the key it opened.
    reg.keys[kKey][kValue] = FakeValue{zelvo::dialogs::registry::TypeString, {}};
    UsingRegistry use(reg);
    std::string keyVal = "before";
    EXPECT_THROW(GetKeyValue(zelvo::dialogs::registry::LocalMachine, kKey, kValue, keyVal), std::invalid_argument);
    EXPECT_EQ(reg.openKeys, 0);
}

// A registry that reports more data than the buffer it was given must not
// make the lookup read past the buffer.
TEST(GetKeyValue, OverstatedSizeIsNotFound)
{
    // QueryValue writes no bytes, yet claims 5000, more than the lookup's 1024-byte buffer. The
    // lookup must report not found, clear the text and close the key exactly once.
    class Lying final : public zelvo::dialogs::registry::Registry {
    public:
        long OpenKey(zelvo::dialogs::registry::RootKey, const std::string&, std::uint32_t, std::uint32_t,
                     zelvo::dialogs::registry::KeyHandle& key) override
        {
            // Any handle will do, since QueryValue and CloseKey ignore it.
            key = 7;
            return zelvo::dialogs::registry::Success;
        }
        long QueryValue(zelvo::dialogs::registry::KeyHandle, const std::string&, std::uint32_t& type, unsigned char*,
                        std::uint32_t& size) override
        {
            type = zelvo::dialogs::registry::TypeString;
            size = 5000;
            return zelvo::dialogs::registry::Success;
        }
        void CloseKey(zelvo::dialogs::registry::KeyHandle) override { ++closed; }
        int closed = 0;
    } reg;
    UsingRegistry use(reg);
    std::string keyVal = "stale";
    EXPECT_FALSE(GetKeyValue(zelvo::dialogs::registry::LocalMachine, kKey, kValue, keyVal));
    EXPECT_EQ(keyVal, "");
    EXPECT_EQ(reg.closed, 1);
}

} // namespace
