// The command line: Hijri arithmetic, adjustment, screenshot mode.
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

struct OptionCase {
    QStringList args;
    zelvo::HijriVariant variant;
    int adjust;
    bool error;
};

TEST(Options, ParsesEveryFormAndRefusesTheRest)
{
    using V = zelvo::HijriVariant;
    const OptionCase cases[] = {
        {{}, V::UmmAlQura, 0, false},
        {{"--hijri=civil"}, V::Civil, 0, false},
        {{"--hijri", "tabular"}, V::Tabular, 0, false},
        {{"--hijri=umalqura", "--hijri-adjust=-2"}, V::UmmAlQura, -2, false},
        {{"--hijri-adjust", "2"}, V::UmmAlQura, 2, false},
        {{"--hijri-adjust=3"}, V::UmmAlQura, 0, true},
        {{"--hijri-adjust=x"}, V::UmmAlQura, 0, true},
        {{"--hijri=lunar"}, V::UmmAlQura, 0, true},
        {{"--colour=red"}, V::UmmAlQura, 0, true},
        {{"--screenshot"}, V::UmmAlQura, 0, true},
    };
    for (const OptionCase& c : cases) {
        const app::Options o = app::ParseOptions(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(!o.error.isEmpty(), c.error) << o.error.toStdString();
        if (!c.error) {
            EXPECT_EQ(o.variant, c.variant);
            EXPECT_EQ(o.hijriAdjust, c.adjust);
        }
    }
    const app::Options shot = app::ParseOptions({"--screenshot=out.png", "--version", "--help"});
    EXPECT_EQ(shot.screenshot, QStringLiteral("out.png"));
    EXPECT_TRUE(shot.version && shot.help);
    EXPECT_TRUE(app::UsageText().contains(QStringLiteral("--hijri-adjust")));
}

} // namespace
