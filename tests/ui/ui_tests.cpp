// The forms layer: units, colours, the controls' properties and events,
// forms, pictures and the error boundary.
#include "support/GuiTest.h"

#include "ui/Controls.h"
#include "ui/Fonts.h"
#include "ui/Form.h"
#include "ui/Runtime.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QKeySequence>
#include <QPainter>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

using namespace testsupport;

namespace {

class TestForm : public zelvo::ui::Form {
public:
    TestForm() : zelvo::ui::Form(QStringLiteral("TestForm"), QSize(3000, 1500), QSize(3120, 1905), Qt::Window) {}
    int loads = 0;

protected:
    void Form_Load() override { ++loads; }
};

class Controls : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = new TestForm;
        form->Show();
        Pump();
    }
    void TearDown() override
    {
        if (form)
            form->Unload();
        Pump();
    }
    QPointer<TestForm> form;
    MessageCatcher messages;
};

TEST(Units, TwipsAndColours)
{
    ASSERT_EQ(zelvo::ui::LogicalDpi(), 96.0);
    EXPECT_EQ(zelvo::ui::TwipsToPixels(15), 1);
    EXPECT_EQ(zelvo::ui::TwipsToPixels(8385), 559);
    EXPECT_EQ(zelvo::ui::TwipsToPixels(-60), -4);
    EXPECT_EQ(zelvo::ui::PixelsToTwips(405), 6075);
    EXPECT_EQ(zelvo::ui::ColorFromBgr(0x808000), QColor(0, 128, 128));
    EXPECT_EQ(zelvo::ui::ColorFromBgr(0xC0FFFF), QColor(255, 255, 192));
    for (int bgr : {0x000000, 0x00C000, 0xC000C0, 0x123456, 0xFFFFFF})
        EXPECT_EQ(zelvo::ui::BgrFromColor(zelvo::ui::ColorFromBgr(bgr)), bgr);
}

TEST_F(Controls, LabelPropertiesReadBackAsSetAndShowOnScreen)
{
    auto* label =
        new zelvo::ui::Label(form, QStringLiteral("lblTest"), 3, {150, 300, 1500, 600}, zelvo::ui::Label::Back::Opaque);
    EXPECT_EQ(label->objectName(), QStringLiteral("lblTest(3)"));
    EXPECT_EQ(label->geometry(), QRect(10, 20, 100, 40));

    const QString twoLines = QStringLiteral("السبت") + QChar(13) + QStringLiteral("Sat");
    label->setProperty("Caption", twoLines);
    EXPECT_EQ(label->property("Caption").toString(), twoLines);
    EXPECT_EQ(label->text(), QStringLiteral("السبت\nSat")); // shown on two lines

    label->setProperty("ForeColor", 0x808000);
    label->setProperty("BackColor", 0x00C000);
    EXPECT_EQ(label->property("ForeColor").toInt(), 0x808000);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 128, 128));
    EXPECT_EQ(label->property("BackColor").toInt(), 0x00C000);
    label->setCaption(QString());
    label->show();
    const QImage plain = label->grab().toImage();
    EXPECT_EQ(plain.pixelColor(0, 0), QColor(0, 0xC0, 0)); // opaque: its own colour to the edge

    label->setProperty("BorderStyle", 1);
    const QImage framed = label->grab().toImage();
    EXPECT_NE(framed.pixelColor(0, 20), QColor(0, 0xC0, 0)); // the thin frame
    EXPECT_EQ(framed.pixelColor(50, 20), QColor(0, 0xC0, 0));
    label->setProperty("BorderStyle", 0);
    EXPECT_EQ(label->grab().toImage().pixelColor(0, 20), QColor(0, 0xC0, 0));

    label->setProperty("Left", 3000);
    EXPECT_EQ(label->x(), 200);
    EXPECT_EQ(label->property("Left").toInt(), 3000);
}

TEST_F(Controls, LabelClickNeedsPressAndReleaseOnIt)
{
    auto* label = new zelvo::ui::Label(form, QStringLiteral("lblTest"), 7, {0, 0, 600, 300});
    label->show();
    QSignalSpy clicks(label, &zelvo::ui::Label::Click);
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<std::int16_t>(), 7);
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(200, 200)); // released elsewhere
    QTest::mouseClick(label, Qt::RightButton);
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(Controls, OptionClickOnlyWhenItTurnsSelected)
{
    auto* a = new zelvo::ui::OptionButton(form, QStringLiteral("optTest"), 0, {0, 0, 1500, 435}, QStringLiteral("A"));
    auto* b =
        new zelvo::ui::OptionButton(form, QStringLiteral("optTest"), 1, {1500, 0, 1500, 435}, QStringLiteral("B"));
    a->show();
    b->show();
    QSignalSpy clicksA(a, &zelvo::ui::OptionButton::Click);
    QSignalSpy clicksB(b, &zelvo::ui::OptionButton::Click);
    b->setValue(true);
    EXPECT_TRUE(b->Value());
    EXPECT_FALSE(a->Value());
    EXPECT_EQ(clicksB.size(), 1);
    QTest::mouseClick(b, Qt::LeftButton); // already selected
    b->setValue(true);
    b->setProperty("Value", false); // an option is cleared only by another one
    EXPECT_TRUE(b->Value());
    EXPECT_EQ(clicksB.size(), 1);
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_TRUE(a->Value());
    EXPECT_FALSE(b->Value());
    ASSERT_EQ(clicksA.size(), 1);
    EXPECT_EQ(clicksA[0][0].value<std::int16_t>(), 0);
    EXPECT_EQ(clicksB.size(), 1);
    EXPECT_EQ(a->Caption(), QStringLiteral("A"));
}

// How dark a pixel is: 0 for white, 255 for black.
int Ink(QRgb pixel) { return 255 - qGray(pixel); }

// A caption line drawn alone with nothing to clip it, cropped to its ink;
// `below` is how many rows of ink lie under its baseline.
struct LineInk {
    QImage image;
    int below = 0;
};

LineInk RenderAlone(const QString& line, const QFont& font, Qt::LayoutDirection direction)
{
    const QFontMetrics metrics(font);
    const int pad = metrics.height();
    QImage image(metrics.horizontalAdvance(line) + 2 * pad, 3 * pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int baseline = pad + metrics.ascent();
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.setLayoutDirection(direction);
        painter.drawText(QPointF(pad, baseline), line);
    }
    QRect inked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Ink(image.pixel(x, y)) > 40)
                inked |= QRect(x, y, 1, 1);
    return {image.copy(inked), inked.bottom() - baseline};
}

// Whether every strongly inked pixel of the line is dark somewhere in the
// shot, at one offset: a line cut at its descenders matches nowhere.
bool ShowsWhole(const QImage& shot, const QImage& line)
{
    for (int dy = 0; dy + line.height() <= shot.height(); ++dy) {
        for (int dx = 0; dx + line.width() <= shot.width(); ++dx) {
            bool all = true;
            for (int y = 0; all && y < line.height(); ++y)
                for (int x = 0; all && x < line.width(); ++x)
                    all = Ink(line.pixel(x, y)) < 160 || Ink(shot.pixel(dx + x, dy + y)) >= 96;
            if (all)
                return true;
        }
    }
    return false;
}

// Rows of the shot, left to right from x0 to x1, that carry ink: how many runs
// of them there are, blank rows between.
int InkedRuns(const QImage& shot, int x0, int x1)
{
    int runs = 0;
    bool inRun = false;
    for (int y = 0; y < shot.height(); ++y) {
        bool inked = false;
        for (int x = x0; !inked && x < x1; ++x)
            inked = Ink(shot.pixel(x, y)) >= 40;
        runs += inked && !inRun;
        inRun = inked;
    }
    return runs;
}

// The calendar options' bilingual captions take two lines of a 29-pixel box,
// closer together than the font's line spacing; each line must still show
// whole, with the dots under ي and the tails of g and j, and keep clear of
// the other line, at 96 dpi and as 120 dpi sizes them (a box of 36 pixels,
// the type a quarter larger).
TEST_F(Controls, OptionCaptionLinesShowWholeAndApart)
{
    struct Case {
        int index;
        int width;
        Qt::LayoutDirection direction;
        const char* caption;
    };
    const Case cases[] = {
        {0, 1575, Qt::LeftToRight, "التقويم الميلادي Gregorian Cal."},
        {1, 1515, Qt::RightToLeft, "التقويم الهجري Hijra Calendar"},
    };
    for (const double scale : {1.0, 1.25}) {
        SCOPED_TRACE(scale);
        for (const Case& c : cases) {
            auto* option = new zelvo::ui::OptionButton(form, QStringLiteral("optCalendarType"), c.index,
                                                       {0, 600 * c.index, c.width, 435}, QString::fromUtf8(c.caption));
            option->setFont(zelvo::ui::MakeFont(QStringLiteral("Arabic Transparent"), 9.75 * scale));
            option->resize(int(std::lround(option->width() * scale)), int(std::lround(29 * scale)));
            option->setLayoutDirection(c.direction);
            option->show();
        }
        for (const Case& c : cases) {
            auto* option =
                form->findChild<zelvo::ui::OptionButton*>(QStringLiteral("optCalendarType(%1)").arg(c.index));
            ASSERT_NE(option, nullptr);
            SCOPED_TRACE(option->objectName().toStdString());
            ASSERT_EQ(option->height(), int(std::lround(29 * scale)));
            // Over the form, so that the pixels around the text are the form's.
            const QImage shot = form->grab(option->geometry()).toImage();
            const QStringList lines = option->text().split('\n');
            ASSERT_EQ(lines.size(), 2);
            EXPECT_EQ(lines.join(' '), option->Caption());
            for (const QString& line : lines) {
                const LineInk alone = RenderAlone(line, option->font(), c.direction);
                ASSERT_GE(alone.below, 2) << "no ink below the baseline of " << line.toStdString();
                EXPECT_TRUE(ShowsWhole(shot, alone.image)) << "cut: " << line.toStdString();
            }
            // The text beside the round mark: two runs of inked rows, a blank row between.
            const int mark = option->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) + 4;
            const int x0 = c.direction == Qt::LeftToRight ? mark : 0;
            const int x1 = c.direction == Qt::LeftToRight ? shot.width() : shot.width() - mark;
            EXPECT_EQ(InkedRuns(shot, x0, x1), 2) << "the two lines touch";
        }
        for (auto* option : form->findChildren<zelvo::ui::OptionButton*>())
            delete option;
    }
}

TEST_F(Controls, TextBoxSelectionAndMaximumLength)
{
    auto* box = new zelvo::ui::TextBox(form, QStringLiteral("txtTest"), 2, {0, 0, 1095, 315}, 4);
    auto* other = new zelvo::ui::TextBox(form, QStringLiteral("txtOther"), -1, {0, 400, 1095, 315}, 4);
    box->show();
    other->show();
    QSignalSpy focus(box, &zelvo::ui::TextBox::GotFocus);
    box->setProperty("Text", QStringLiteral("123456"));
    EXPECT_EQ(box->property("Text").toString(), QStringLiteral("1234"));
    box->setProperty("SelStart", 1);
    box->setProperty("SelLength", 2);
    EXPECT_EQ(box->selectedText(), QStringLiteral("23"));
    EXPECT_EQ(box->property("SelStart").toInt(), 1);
    EXPECT_EQ(box->property("SelLength").toInt(), 2);
    box->setProperty("SelLength", 99); // no further than the text
    EXPECT_EQ(box->selectedText(), QStringLiteral("234"));

    form->activateWindow();
    other->setFocus();
    box->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focus.size(), 1);
    EXPECT_EQ(focus[0][0].value<std::int16_t>(), 2);
}

TEST_F(Controls, EnterAndEscClickTheDefaultAndCancelButtons)
{
    auto* ok = new zelvo::ui::CommandButton(form, QStringLiteral("cmdOK"), -1, {0, 0, 900, 300}, QStringLiteral("OK"));
    auto* cancel = new zelvo::ui::CommandButton(form, QStringLiteral("cmdCancel"), -1, {900, 0, 900, 300},
                                                QStringLiteral("Cancel"));
    auto* plain = new zelvo::ui::CommandButton(form, QStringLiteral("cmdPlain"), -1, {1800, 0, 900, 300},
                                               QStringLiteral("Plain"));
    for (auto* b : {ok, cancel, plain})
        b->show();
    QSignalSpy okClicks(ok, &zelvo::ui::CommandButton::Click);
    QSignalSpy cancelClicks(cancel, &zelvo::ui::CommandButton::Click);
    QSignalSpy plainClicks(plain, &zelvo::ui::CommandButton::Click);

    QTest::keyClick(form, Qt::Key_Return); // no Default button yet
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_EQ(okClicks.size() + cancelClicks.size() + plainClicks.size(), 0);

    ok->setProperty("Default", true);
    cancel->setProperty("Cancel", true);
    QTest::keyClick(form, Qt::Key_Return);
    QTest::keyClick(form, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(form, Qt::Key_Escape);
    EXPECT_EQ(okClicks.size(), 2);
    EXPECT_EQ(cancelClicks.size(), 1);
    EXPECT_EQ(plainClicks.size(), 0);
}

// Keys as the window system delivers them, so the focus decides who takes them.
TEST_F(Controls, EnterClicksTheFocusedButtonElseTheDefault)
{
    auto* ok = new zelvo::ui::CommandButton(form, QStringLiteral("cmdOK"), -1, {0, 0, 900, 300}, QStringLiteral("OK"));
    auto* plain =
        new zelvo::ui::CommandButton(form, QStringLiteral("cmdPlain"), -1, {900, 0, 900, 300}, QStringLiteral("Plain"));
    auto* box = new zelvo::ui::TextBox(form, QStringLiteral("txtTest"), -1, {0, 400, 1095, 315}, 4);
    ok->setDefaultButton(true);
    for (QWidget* w : {static_cast<QWidget*>(ok), static_cast<QWidget*>(plain), static_cast<QWidget*>(box)})
        w->show();
    std::map<std::string, int> clicks;
    for (zelvo::ui::CommandButton* b : {ok, plain})
        QObject::connect(b, &zelvo::ui::CommandButton::Click,
                         [&clicks, b] { ++clicks[b->objectName().toStdString()]; });
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    struct Case {
        const char* focus;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* clicked;
    };
    const Case cases[] = {
        {"cmdPlain", Qt::Key_Return, Qt::NoModifier, "cmdPlain"},
        {"cmdPlain", Qt::Key_Enter, Qt::KeypadModifier, "cmdPlain"},
        {"cmdPlain", Qt::Key_Space, Qt::NoModifier, "cmdPlain"},
        {"cmdOK", Qt::Key_Return, Qt::NoModifier, "cmdOK"}, // once, not again as the Default
        {"txtTest", Qt::Key_Return, Qt::NoModifier, "cmdOK"},
        {"txtTest", Qt::Key_Enter, Qt::KeypadModifier, "cmdOK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + QKeySequence(c.key).toString().toStdString());
        auto* target = form->findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(target, nullptr);
        target->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), target);
        clicks.clear();
        QTest::keyClick(form->windowHandle(), c.key, c.modifiers);
        Pump();
        EXPECT_EQ(clicks, (std::map<std::string, int>{{c.clicked, 1}}));
    }
}

TEST(Forms, LoadOnceShowModalReturnsAfterUnload)
{
    auto* form = new TestForm;
    QPointer<TestForm> watch(form);
    QSignalSpy unloaded(form, &zelvo::ui::Form::Unloaded);
    QTimer::singleShot(0, form, [form] {
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->windowModality(), Qt::ApplicationModal);
        form->Unload();
    });
    form->ShowModal();
    EXPECT_EQ(unloaded.size(), 1);
    EXPECT_EQ(form->loads, 1);
    EXPECT_EQ(form->property("Width").toInt(), 3120);
    EXPECT_EQ(form->property("Height").toInt(), 1905);
    Pump();
    EXPECT_TRUE(watch.isNull()); // discarded once closed
}

TEST(Runtime, PicturesLoadOrRaiseARuntimeError)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.filePath(QStringLiteral("good.bmp"));
    QImage image(4, 3, QImage::Format_RGB888);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(good, "BMP"));
    const QString junk = dir.filePath(QStringLiteral("junk.bmp"));
    {
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BM not really");
    }
    EXPECT_EQ(zelvo::ui::LoadPicture(good).size(), QSize(4, 3));
    EXPECT_THROW(zelvo::ui::LoadPicture(junk), zelvo::ui::RuntimeError);
    EXPECT_THROW(zelvo::ui::LoadPicture(dir.filePath(QStringLiteral("missing.bmp"))), zelvo::ui::RuntimeError);
    EXPECT_THROW(zelvo::ui::LoadPicture(dir.path()), zelvo::ui::RuntimeError);

    EXPECT_EQ(zelvo::ui::Dir(good), QStringLiteral("good.bmp"));
    EXPECT_EQ(zelvo::ui::Dir(dir.path()), QString()); // a folder is not a normal file
    EXPECT_EQ(zelvo::ui::Dir(dir.filePath(QStringLiteral("missing.bmp"))), QString());
}

// Plain 24-bit BMP files are read without QImageReader: each case must give
// the pixels QImageReader gives, with the rows in order and the padding at the
// end of each row skipped.
TEST(Runtime, PlainBmpPicturesReadAsQtReadsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto bmp = [](int width, int height, std::uint32_t compression) {
        const int rows = height < 0 ? -height : height;
        const int stride = (width * 3 + 3) / 4 * 4;
        QByteArray file(54 + stride * rows, '\0');
        auto put = [&file](int at, std::uint32_t v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                file[at + i] = static_cast<char>(v >> (8 * i));
        };
        file[0] = 'B';
        file[1] = 'M';
        put(2, static_cast<std::uint32_t>(file.size()), 4);
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, static_cast<std::uint32_t>(width), 4);
        put(22, static_cast<std::uint32_t>(height), 4);
        put(26, 1, 2);
        put(28, 24, 2);
        put(30, compression, 4);
        put(38, 3780, 4);
        put(42, 3780, 4);
        // Each pixel its own colour (blue, green, red in the file); the padding
        // bytes are set too, so that reading them shows.
        for (int i = 54; i < file.size(); ++i)
            file[i] = static_cast<char>(i * 7 + 1);
        return file;
    };
    const struct {
        const char* name;
        int width, height;
        std::uint32_t compression;
    } cases[] = {
        {"bottom-up, padded rows", 5, 3, 0},
        {"top-down", 5, -3, 0},
        {"rows without padding", 4, 2, 0},
        {"compressed: left to Qt", 5, 3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".bmp"));
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bmp(c.width, c.height, c.compression));
        }
        QImageReader reader(path);
        const QImage expected = reader.read();
        if (expected.isNull()) {
            EXPECT_THROW(zelvo::ui::LoadPicture(path), zelvo::ui::RuntimeError);
            continue;
        }
        const QImage got = zelvo::ui::LoadPicture(path).toImage().convertToFormat(expected.format());
        EXPECT_EQ(got.size(), expected.size());
        EXPECT_EQ(got, expected);
    }
    // A header that promises more rows than the file holds is not read past its end.
    const QString cut = dir.filePath(QStringLiteral("cut.bmp"));
    {
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmp(5, 3, 0).left(54 + 16));
    }
    try {
        EXPECT_LE(zelvo::ui::LoadPicture(cut).height(), 3);
    } catch (const zelvo::ui::RuntimeError&) {
    }
}

TEST(Runtime, ErrorsInHandlersBecomeMessagesAndStartingNothingFails)
{
    MessageCatcher messages;
    zelvo::ui::RunHandler([] { throw zelvo::ui::RuntimeError(QStringLiteral("The picture could not be read.")); });
    zelvo::ui::RunHandler([] { throw 42; });
    zelvo::ui::RunHandler([] {});
    ASSERT_EQ(messages.messages.size(), 2);
    EXPECT_EQ(messages.messages[0], QStringLiteral("The picture could not be read."));
    EXPECT_FALSE(messages.messages[1].isEmpty());

    EXPECT_THROW(zelvo::ui::Shell(QStringLiteral("/nonexistent/program")), zelvo::ui::RuntimeError);
    EXPECT_THROW(zelvo::ui::Shell(QString()), zelvo::ui::RuntimeError);
    EXPECT_EQ(zelvo::ui::App::Title(), QStringLiteral("Zelvo Calendar"));
    EXPECT_FALSE(zelvo::ui::App::Path().endsWith('/'));
}

} // namespace
