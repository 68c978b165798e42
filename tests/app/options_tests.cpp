// The command line: Hijri arithmetic, adjustment, screenshot mode, Qt's own
// options, and the platform Qt will try.
#include "app/Display.h"
#include "app/Options.h"

#include <gtest/gtest.h>

namespace {

struct OptionCase {
    QStringList args;
    zelvo::HijriVariant variant;
    int adjust;
    QStringList qt; // what QApplication is handed
    bool error;
};

TEST(Options, ParsesEveryFormAndRefusesTheRest)
{
    using V = zelvo::HijriVariant;
    const OptionCase cases[] = {
        {{}, V::UmmAlQura, 0, {}, false},
        {{"--hijri=civil"}, V::Civil, 0, {}, false},
        {{"--hijri", "tabular"}, V::Tabular, 0, {}, false},
        {{"--hijri=umalqura", "--hijri-adjust=-2"}, V::UmmAlQura, -2, {}, false},
        {{"--hijri-adjust", "2"}, V::UmmAlQura, 2, {}, false},
        // Values in any case.
        {{"--hijri=CIVIL"}, V::Civil, 0, {}, false},
        {{"--hijri", "TaBuLaR"}, V::Tabular, 0, {}, false},
        {{"--hijri=civil", "--hijri=UmmAlQura"}, V::UmmAlQura, 0, {}, false},
        {{"--hijri=civil", "--hijri=UMALQURA"}, V::UmmAlQura, 0, {}, false},
        {{"--hijri=umalqura-computed"}, V::UmmAlQuraComputed, 0, {}, false},
        {{"--hijri=UmAlQura-COMPUTED"}, V::UmmAlQuraComputed, 0, {}, false},
        {{"--months=list.txt"}, V::UmmAlQura, 0, {}, false},
        {{"--months"}, V::UmmAlQura, 0, {}, true},
        // Qt's options: one dash or two, value attached or apart, always handed on apart.
        {{"-style", "fusion"}, V::UmmAlQura, 0, {"-style", "fusion"}, false},
        {{"-style=fusion", "--hijri=civil"}, V::Civil, 0, {"-style", "fusion"}, false},
        {{"--platform=offscreen"}, V::UmmAlQura, 0, {"-platform", "offscreen"}, false},
        {{"--platform", "offscreen"}, V::UmmAlQura, 0, {"-platform", "offscreen"}, false},
        {{"-reverse", "--hijri-adjust", "-1", "--widgetcount"}, V::UmmAlQura, -1, {"-reverse", "-widgetcount"}, false},
        {{"-qwindowgeometry", "100x100", "-session", "x", "-stylesheet=a=b.qss"},
         V::UmmAlQura,
         0,
         {"-qwindowgeometry", "100x100", "-session", "x", "-stylesheet", "a=b.qss"},
         false},
        {{"-display", ":1", "-geometry", "-0-0", "-name", "n", "-title", "t"},
         V::UmmAlQura,
         0,
         {"-display", ":1", "-geometry", "-0-0", "-name", "n", "-title", "t"},
         false},
        // A Qt option's value is not read as one of ours.
        {{"-title", "--hijri=civil"}, V::UmmAlQura, 0, {"-title", "--hijri=civil"}, false},
        {{"--hijri-adjust=3"}, V::UmmAlQura, 0, {}, true},
        {{"--hijri-adjust=x"}, V::UmmAlQura, 0, {}, true},
        {{"--hijri=lunar"}, V::UmmAlQura, 0, {}, true},
        {{"--hijri"}, V::UmmAlQura, 0, {}, true},
        {{"--colour=red"}, V::UmmAlQura, 0, {}, true},
        {{"-styles", "fusion"}, V::UmmAlQura, 0, {}, true},
        {{"calendar.png"}, V::UmmAlQura, 0, {}, true},
        {{"--screenshot"}, V::UmmAlQura, 0, {}, true},
        {{"--version=2"}, V::UmmAlQura, 0, {}, true},
        {{"-reverse=1"}, V::UmmAlQura, 0, {}, true},
        {{"-style"}, V::UmmAlQura, 0, {}, true},
    };
    for (const OptionCase& c : cases) {
        const app::Options o = app::ParseOptions(c.args);
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(!o.error.isEmpty(), c.error) << o.error.toStdString();
        if (!c.error) {
            EXPECT_EQ(o.variant.value_or(zelvo::HijriVariant::UmmAlQura), c.variant);
            EXPECT_EQ(o.hijriAdjust.value_or(0), c.adjust);
            EXPECT_EQ(o.qtArguments, c.qt);
        }
    }
    const app::Options shot = app::ParseOptions({"--screenshot=out.png", "--version", "--help"});
    EXPECT_EQ(shot.screenshot, QStringLiteral("out.png"));
    EXPECT_TRUE(shot.version && shot.help);
    EXPECT_TRUE(app::UsageText().contains(QStringLiteral("--hijri-adjust")));

    // --tray is a switch: on where given, among the others, and takes no value.
    const app::Options tray = app::ParseOptions({"-style", "fusion", "--tray", "--hijri=civil"});
    EXPECT_TRUE(tray.error.isEmpty()) << tray.error.toStdString();
    EXPECT_TRUE(tray.tray);
    EXPECT_EQ(tray.variant, zelvo::HijriVariant::Civil);
    EXPECT_FALSE(app::ParseOptions({"--hijri=civil"}).tray);
    EXPECT_FALSE(app::ParseOptions({"--tray=yes"}).error.isEmpty());
    EXPECT_TRUE(app::UsageText().contains(QStringLiteral("--tray")));
}

TEST(Options, ScreenshotFormatIsTheSuffixAndAnUnknownOneIsRefused)
{
    const struct {
        QString file;
        QByteArray format; // empty: refused
    } cases[] = {
        {"shot.png", "png"},
        {"Shot.PNG", "png"},
        {"shot.JPG", "jpg"},
        {"shot.jpeg", "jpeg"},
        {"dir.v2/shot.Bmp", "bmp"},
        {"shot.xyz", ""},
        {"shot", ""},
        {"dir.png/shot", ""},
        {"shot.png.", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const app::Options o = app::ParseOptions({QStringLiteral("--screenshot=") + c.file});
        if (c.format.isEmpty()) {
            ASSERT_FALSE(o.error.isEmpty());
            if (!c.file.isEmpty()) {
                EXPECT_TRUE(o.error.contains(c.file)) << o.error.toStdString();
            }
        } else {
            EXPECT_TRUE(o.error.isEmpty()) << o.error.toStdString();
            EXPECT_EQ(o.screenshotFormat, c.format);
        }
    }
}

TEST(Display, PlatformIsChosenAsQtChoosesIt)
{
    const struct {
        QStringList env;
        QStringList qtArgs;
        QStringList platforms;
        QString x11Display;
    } cases[] = {
        {{}, {}, {"xcb"}, ""},
        {{"DISPLAY=:0"}, {}, {"xcb"}, ":0"},
        {{"DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"}, {}, {"offscreen"}, ":0"},
        {{"QT_QPA_PLATFORM=xcb"}, {"-platform", "offscreen"}, {"offscreen"}, ""},
        {{"QT_QPA_PLATFORM=offscreen"}, {"-platform", "XCB:nograb"}, {"xcb"}, ""},
        {{"QT_QPA_PLATFORM=wayland;xcb"}, {}, {"wayland", "xcb"}, ""},
        {{"XDG_SESSION_TYPE=wayland"}, {}, {"wayland", "xcb"}, ""},
        {{"XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=ubuntu:GNOME"}, {}, {"xcb"}, ""},
        {{"XDG_SESSION_TYPE=wayland", "QT_QPA_PLATFORM=xcb"}, {}, {"xcb"}, ""},
        {{"XDG_SESSION_TYPE=x11", "WAYLAND_DISPLAY=wayland-0"}, {}, {"xcb"}, ""},
        {{"DISPLAY=:0"}, {"-style", "fusion", "-display", ":5"}, {"xcb"}, ":5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.env + c.qtArgs).join(' ').toStdString());
        QProcessEnvironment env;
        for (const QString& entry : c.env)
            env.insert(entry.section('=', 0, 0), entry.section('=', 1));
        const app::DisplayPlan plan = app::PlanDisplay(c.qtArgs, env);
        EXPECT_EQ(plan.platforms, c.platforms);
        EXPECT_EQ(plan.x11Display, c.x11Display);
    }
}

} // namespace
