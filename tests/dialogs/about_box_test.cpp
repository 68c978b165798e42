// The About box as a user meets it: what it shows after loading, where its
// controls sit, its keys, and that it holds the rest of the program while open.
#include "dialogs/frmAbout.h"
#include "sysinfo_fake_registry.h"

#include "support/GuiTest.h"
#include "ui/Artwork.h"
#include "ui/Runtime.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPointer>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using zelvo::dialogs::frmAbout;

using testsupport::MessageCatcher;
using testsupport::Pump;

namespace {

// Shows a new box modally, as the main window does, and runs whileOpen once it
// is active. The box is closed afterwards if the checks left it open.
void ShowAbout(const std::function<void(frmAbout&)>& whileOpen)
{
    auto* box = new frmAbout;
    QPointer<frmAbout> guard(box);
    QTimer::singleShot(0, box, [guard, &whileOpen] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(guard.data()));
        if (guard)
            whileOpen(*guard);
        if (guard)
            guard->Unload();
    });
    box->ShowModal();
    Pump();
    EXPECT_TRUE(guard.isNull()) << "the closed box was kept";
}

void ExpectLoaded(const frmAbout& box)
{
    EXPECT_EQ(box.Caption(), "About Zelvo Calendar");
    EXPECT_EQ(box.lblTitle->Caption(), "Zelvo Calendar");
    EXPECT_EQ(box.lblVersion->Caption(), "Version " ZELVO_VERSION);
    EXPECT_TRUE(QRegularExpression(R"(^Version \d+\.\d+\.\d+$)").match(box.lblVersion->Caption()).hasMatch());

    const QString credits = box.lblDoneBy->Caption();
    EXPECT_FALSE(credits.contains(QChar(10))) << "line feed in the credits";
    const QStringList lines = credits.split(QChar(13));
    ASSERT_EQ(lines.size(), 8) << credits.toStdString();
    for (int i = 0; i < 8; ++i) {
        const bool blank = i == 1 || i == 3 || i == 6;
        EXPECT_EQ(lines[i].isEmpty(), blank) << "line " << i + 1;
        EXPECT_EQ(lines[i], lines[i].trimmed()) << "line " << i + 1;
    }
}

TEST(AboutBox, LoadFillsCaptionTitleVersionAndCreditsAtEveryShowing)
{
    QPointer<frmAbout> first;
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        ShowAbout([&](frmAbout& box) {
            ExpectLoaded(box);
            if (showing == 1)
                first = &box;
            else
                EXPECT_NE(&box, first.data()) << "the second showing reused the first box";
        });
    }
}

TEST(AboutBox, ControlsSitAtTheirPlaces)
{
    frmAbout box;
    box.Load();
    using zelvo::ui::TwipsToPixels;
    struct Expected {
        const char* name;
        zelvo::ui::Place place;
    };
    const Expected places[] = {
        {"lblTitle", {720, 60, 3525, 285}},    {"lblVersion", {720, 420, 3525, 225}},
        {"lblDoneBy", {900, 780, 3495, 1875}}, {"Image1", {4620, 0, 1095, 1095}},
        {"cmdOK", {120, 2940, 1260, 345}},     {"cmdSysInfo", {4320, 2940, 1245, 345}},
    };
    for (const Expected& e : places) {
        auto* w = box.findChild<QWidget*>(e.name);
        ASSERT_NE(w, nullptr) << e.name;
        EXPECT_EQ(w->geometry(), QRect(TwipsToPixels(e.place.left), TwipsToPixels(e.place.top),
                                       TwipsToPixels(e.place.width), TwipsToPixels(e.place.height)))
            << e.name;
    }

    // The icon box takes the size of the program icon.
    const QPixmap icon = zelvo::ui::IconPicture();
    EXPECT_EQ(box.picIcon->geometry(),
              QRect(QPoint(TwipsToPixels(60), TwipsToPixels(60)), icon.deviceIndependentSize().toSize()));
    EXPECT_FALSE(box.picIcon->Picture().isNull());
    EXPECT_FALSE(box.Image1->Picture().isNull());

    // The separator: grey stroke above, white one below, both across the box.
    struct Stroke {
        const char* name;
        int y;
        int color;
        int width;
    };
    for (const Stroke& s : {Stroke{"Line1(1)", 2805, 0x808080, 1}, Stroke{"Line1(0)", 2820, 0xFFFFFF, 2}}) {
        auto* line = box.findChild<zelvo::ui::Line*>(s.name);
        ASSERT_NE(line, nullptr) << s.name;
        EXPECT_EQ(line->BorderColor(), s.color) << s.name;
        EXPECT_EQ(line->BorderWidth(), s.width) << s.name;
        EXPECT_TRUE(line->geometry().contains(QPoint(TwipsToPixels(120), TwipsToPixels(s.y)))) << s.name;
        EXPECT_TRUE(line->geometry().contains(QPoint(TwipsToPixels(5595), TwipsToPixels(s.y)))) << s.name;
    }
    EXPECT_EQ(box.Line1[1], box.findChild<zelvo::ui::Line*>("Line1(1)"));
    EXPECT_EQ(box.Line1[0], box.findChild<zelvo::ui::Line*>("Line1(0)"));

    EXPECT_EQ(box.cmdOK->Caption(), "OK");
    EXPECT_TRUE(box.cmdOK->Default());
    EXPECT_TRUE(box.cmdOK->Cancel());
    EXPECT_EQ(box.cmdSysInfo->Caption(), "&System Info...");
    EXPECT_FALSE(box.cmdSysInfo->Default());
    EXPECT_FALSE(box.cmdSysInfo->Cancel());

    // A fixed dialog of the designed client size, without minimise or maximise.
    const QSize client(TwipsToPixels(5685), TwipsToPixels(3360));
    EXPECT_EQ(box.size(), client);
    EXPECT_EQ(box.minimumSize(), client);
    EXPECT_EQ(box.maximumSize(), client);
    EXPECT_EQ(box.windowType(), Qt::Dialog);
    EXPECT_FALSE(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(box.windowFlags() & Qt::WindowCloseButtonHint);
}

// The separator as drawn: a grey line with a white one right beneath it,
// all the way across, against the box's face.
TEST(AboutBox, SeparatorShowsGreyOverWhite)
{
    frmAbout box;
    box.Load();
    const QImage shot = box.grab().toImage();
    using zelvo::ui::TwipsToPixels;
    const int grey = TwipsToPixels(2805);
    const QColor face = shot.pixelColor(TwipsToPixels(120), grey - 2);
    ASSERT_NE(face, QColor(Qt::white)) << "a white stroke would not show";
    int wrong = 0;
    for (int x = TwipsToPixels(120); x < TwipsToPixels(5595); ++x) {
        const QColor upper = shot.pixelColor(x, grey);
        const QColor lower = shot.pixelColor(x, grey + 1);
        if (upper != QColor(0x80, 0x80, 0x80) || lower != QColor(Qt::white)) {
            if (++wrong == 1)
                ADD_FAILURE() << "at x " << x << ": " << upper.name().toStdString() << " over "
                              << lower.name().toStdString();
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(AboutBox, CreditsFitTheirLabelInBoldArabicCapableType)
{
    frmAbout box;
    box.Load();
    const QFont font = box.lblDoneBy->font();
    EXPECT_TRUE(font.bold());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 9.75);

    // Some face the label asks for writes Arabic, and every letter of the
    // credits has a glyph in one of them.
    QStringList faces;
    for (const QString& family : font.families())
        faces << family << QFont::substitutes(family);
    bool arabic = false;
    for (const QString& face : faces)
        arabic = arabic || QFontDatabase::writingSystems(face).contains(QFontDatabase::Arabic);
    EXPECT_TRUE(arabic) << faces.join(", ").toStdString();
    for (const QChar ch : box.lblDoneBy->Caption()) {
        if (ch.isSpace())
            continue;
        bool drawn = false;
        for (const QString& face : faces) {
            if (!QFontDatabase::hasFamily(face))
                continue;
            QFont f(face);
            f.setBold(true);
            drawn = drawn || QRawFont::fromFont(f).supportsCharacter(ch);
        }
        EXPECT_TRUE(drawn) << "no glyph for U+" << std::hex << int(ch.unicode());
    }

    // Every line shows whole: nothing is cut at the label's edges.
    const QRect room = box.lblDoneBy->contentsRect();
    const QRect used = QFontMetrics(font).boundingRect(room, int(box.lblDoneBy->alignment()), box.lblDoneBy->text());
    EXPECT_LE(used.width(), room.width());
    EXPECT_LE(used.height(), room.height());
}

TEST(AboutBox, KeysFocusAndTabOrder)
{
    ShowAbout([](frmAbout& box) {
        EXPECT_EQ(QApplication::focusWidget(), box.cmdOK);
        for (QWidget* next : {static_cast<QWidget*>(box.picIcon), static_cast<QWidget*>(box.cmdSysInfo),
                              static_cast<QWidget*>(box.cmdOK)}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
    });

    // Enter presses OK while it or a control that is no button has the focus;
    // Esc presses OK wherever the focus is; so does the title bar's close box.
    struct Close {
        const char* how;
        std::function<void(frmAbout&)> act;
    };
    const Close closes[] = {
        {"Enter", [](frmAbout&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"KeypadEnter", [](frmAbout&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter); }},
        {"EnterOnIcon",
         [](frmAbout& box) {
             box.picIcon->setFocus();
             QTest::keyClick(box.picIcon, Qt::Key_Return);
         }},
        {"Esc", [](frmAbout&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"EscOnIcon",
         [](frmAbout& box) {
             box.picIcon->setFocus();
             QTest::keyClick(box.picIcon, Qt::Key_Escape);
         }},
        {"CloseBox", [](frmAbout& box) { box.close(); }},
    };
    for (const Close& c : closes) {
        bool closed = false;
        ShowAbout([&](frmAbout& box) {
            QObject::connect(&box, &zelvo::ui::Form::Unloaded, [&closed] { closed = true; });
            c.act(box);
        });
        EXPECT_TRUE(closed) << c.how;
    }
}

TEST(AboutBox, SystemInfoButtonKeepsTheBoxOpen)
{
    sysinfotest::FakeRegistry empty;
    sysinfotest::UsingRegistry use(empty);
    MessageCatcher catcher;
    // Outlives the box: ShowAbout unloads it, which still reaches this flag.
    bool closed = false;
    ShowAbout([&](frmAbout& box) {
        QObject::connect(&box, &zelvo::ui::Form::Unloaded, [&closed] { closed = true; });
        // Alt+S presses the button as a click would, after the button shows it down.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !catcher.messages.isEmpty(); }, 2000));
        EXPECT_EQ(catcher.messages, QStringList{"System Information Is Unavailable At This Time"});
        QTest::mouseClick(box.cmdSysInfo, Qt::LeftButton);
        EXPECT_EQ(catcher.messages.size(), 2);
        EXPECT_FALSE(closed);
        EXPECT_TRUE(box.isVisible());
    });
}

TEST(AboutBox, MainWindowTakesNoInputWhileOpen)
{
    zelvo::ui::Form main(QStringLiteral("ArabicCalendar"), QSize(3000, 2000), QSize(3090, 2420), Qt::Window);
    auto* button = new zelvo::ui::CommandButton(&main, QStringLiteral("cmdMain"), -1, {120, 120, 1200, 345}, "Main");
    int clicks = 0;
    QObject::connect(button, &zelvo::ui::CommandButton::Click, [&clicks] { ++clicks; });
    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // Clicks as the window system delivers them, to the main window's surface.
    auto clickMain = [&] {
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, button->geometry().center());
        QTest::keyClick(main.windowHandle(), Qt::Key_Space);
    };

    ShowAbout([&](frmAbout& box) {
        EXPECT_EQ(QApplication::activeModalWidget(), &box);
        button->setFocus();
        clickMain();
        EXPECT_EQ(clicks, 0) << "the main window took input";
        // Owned by the main window, so it has no task bar button of its own.
        ASSERT_NE(box.windowHandle(), nullptr);
        EXPECT_EQ(box.windowHandle()->transientParent(), main.windowHandle());
        QTest::mouseClick(box.windowHandle(), Qt::LeftButton, {}, box.cmdOK->geometry().center());
    });

    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    button->setFocus();
    clickMain();
    EXPECT_EQ(clicks, 2) << "the main window took no input after the box closed";
    main.hide();
}

} // namespace
