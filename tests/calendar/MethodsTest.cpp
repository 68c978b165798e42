// The table of Hijri methods: every name a user or a file may give finds one
// method, and what the table says of each method holds together.
#include "calendar/Methods.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>

namespace {

using namespace zelvo;

std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

TEST(HijriMethods, EveryKeywordAndAliasNamesItsOwnMethodOnly)
{
    std::map<std::string, HijriMethod> seen;
    for (const MethodInfo& m : kHijriMethods) {
        std::vector<std::string_view> names{m.keyword};
        for (std::string_view alias : m.aliases)
            if (!alias.empty())
                names.push_back(alias);
        for (std::string_view name : names) {
            SCOPED_TRACE(std::string(name));
            const auto [at, fresh] = seen.emplace(std::string(name), m.method);
            EXPECT_TRUE(fresh) << "also names method " << static_cast<int>(at->second);
            EXPECT_EQ(MethodFromKeyword(name), m.method);
            EXPECT_EQ(MethodFromKeyword(upper(name)), m.method);
        }
        EXPECT_EQ(&MethodOf(m.method), &m);
    }
}

TEST(HijriMethods, CldrCalendarNamesAndRefusals)
{
    const struct {
        std::string_view text;
        std::optional<HijriMethod> method;
    } cases[] = {
        {"islamic-umalqura", HijriMethod::UmmAlQura},
        {"Islamic-Civil", HijriMethod::TabularFriday},
        {"ISLAMIC-TBLA", HijriMethod::TabularThursday},
        {"ummalqura", HijriMethod::UmmAlQura},
        {"khgt", HijriMethod::Khgt},
        {"", std::nullopt},
        {"islamic", std::nullopt},
        {"umalqura ", std::nullopt},
        {"mabims2", std::nullopt},
        {"islamic-rgsa", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MethodFromKeyword(c.text), c.method) << c.text;
}

TEST(HijriMethods, NamesTellTheMethodsApart)
{
    std::set<std::string_view> english, arabic, captions, notes;
    for (const MethodInfo& m : kHijriMethods) {
        EXPECT_TRUE(english.insert(m.name).second) << m.name;
        EXPECT_TRUE(arabic.insert(m.arabicName).second) << m.arabicName;
        EXPECT_TRUE(captions.insert(m.caption).second) << m.caption;
        EXPECT_TRUE(notes.insert(m.note).second) << m.note;
        // The settings' list reads Arabic, two spaces, then English.
        const auto gap = m.caption.find("  ");
        ASSERT_NE(gap, std::string_view::npos) << m.caption;
        EXPECT_GE(static_cast<unsigned char>(m.caption.front()), 0xD8) << m.caption;
        EXPECT_LT(static_cast<unsigned char>(m.caption[gap + 2]), 0x80) << m.caption;
        EXPECT_FALSE(m.citation.empty()) << m.keyword;
    }
}

// A crescent method's rules must cover the years its table is worked out for,
// one after the other, or a year would be left without a stated rule.
TEST(HijriMethods, CrescentRulesCoverTheirYearsWithoutGaps)
{
    for (const MethodInfo& m : kHijriMethods) {
        SCOPED_TRACE(std::string(m.keyword));
        ASSERT_FALSE(m.rules.empty());
        for (std::size_t i = 1; i < m.rules.size(); ++i)
            EXPECT_EQ(m.rules[i].firstYear, m.rules[i - 1].lastYear + 1);
        if (m.arithmetic == Arithmetic::Crescent) {
            EXPECT_EQ(m.rules.front().firstYear, crescent::kFirstYear);
            EXPECT_EQ(m.rules.back().lastYear, crescent::kLastYear);
        }
    }
}

TEST(HijriMethods, OnlyTheTableMethodsMakeACalendar)
{
    for (const MethodInfo& m : kHijriMethods)
        EXPECT_NO_THROW(Calendar::hijri(m.method));
    EXPECT_THROW(Calendar::hijri(static_cast<HijriMethod>(std::size(kHijriMethods))), CalendarError);
    EXPECT_THROW(Calendar::hijri(static_cast<HijriMethod>(-1)), CalendarError);
}

} // namespace
