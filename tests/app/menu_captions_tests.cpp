// The window's menu in both languages: each command's Arabic half, laid out
// by Qt's text engine as the menu lays out its line, keeps its "..." at the
// end of its own reading, which in Arabic is its left side.
#include "app/Commands.h"
#include "app/PrintCommands.h"
#include "app/SettingsStore.h"
#include "monthview/ArabicCalendar.h"
#include "support/GuiTest.h"

#include <QAction>
#include <QGlyphRun>
#include <QMenu>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextLayout>

using zelvo::monthview::ArabicCalendar;

using namespace testsupport;

namespace {

bool IsArabicLetter(QChar c) { return c.unicode() >= 0x0621 && c.unicode() <= 0x064A; }

struct Placed {
    double dots = 0;       // the left edge of the Arabic half's "..."
    double arabicLeft = 0; // the leftmost Arabic letter
    double englishLeft = 0;
};

// Where the glyphs of a menu caption land on a left-to-right line, as QMenu
// draws it. The Arabic half ends with "..." before the two blanks and the English.
Placed Place(const QString& caption, const QString& english, const QFont& font)
{
    QTextLayout layout(caption, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(10000);
    layout.endLayout();
    // The left edge of the glyphs drawn for the character at i.
    const auto leftOf = [&layout](int i) {
        double left = 1e9;
        for (const QGlyphRun& run : layout.glyphRuns(i, 1))
            for (const QPointF& p : run.positions())
                left = std::min(left, p.x());
        return left;
    };
    const int englishStart = static_cast<int>(caption.size() - english.size());
    const int gap = static_cast<int>(caption.lastIndexOf(QStringLiteral("..."), englishStart - 3));
    Placed placed;
    placed.dots = leftOf(gap);
    for (int i = gap; i < gap + 3; ++i)
        placed.dots = std::min(placed.dots, leftOf(i));
    placed.arabicLeft = 1e9;
    for (int i = 0; i < gap; ++i)
        if (IsArabicLetter(caption[i]))
            placed.arabicLeft = std::min(placed.arabicLeft, leftOf(i));
    placed.englishLeft = leftOf(englishStart);
    return placed;
}

TEST(MenuCaptions, TheArabicEllipsisEndsTheArabicReading)
{
    QTemporaryDir dir;
    const zelvo::app::SettingsStore store(dir.filePath("Zelvo Calendar.conf"));
    QPointer<ArabicCalendar> window = new ArabicCalendar();
    zelvo::app::AddPrintCommands(*window);
    zelvo::app::AddSettingsCommand(*window, store);

    // The commands that open a dialog; the Arabic half of each ends in "...".
    const QStringList wanted = {"Go to Date...", "About...", "Print...", "Save as PDF...", "&Settings..."};
    QStringList seen;
    for (QAction* action : window->ContextMenu()->actions()) {
        const QString text = action->text();
        const auto english = std::find_if(wanted.begin(), wanted.end(), [&text](const QString& e) {
            return text.endsWith(QStringLiteral("  ") + e);
        });
        if (english == wanted.end())
            continue;
        seen << *english;
        SCOPED_TRACE(text.toStdString());
        const Placed placed = Place(text, *english, window->ContextMenu()->font());
        EXPECT_LT(placed.dots, placed.arabicLeft) << "the dots sit at the start of the Arabic, its right";
        // The halves stay apart: Arabic, then the English to its right.
        EXPECT_LT(placed.arabicLeft, placed.englishLeft);
        EXPECT_LT(placed.dots, placed.englishLeft);
    }
    EXPECT_EQ(seen.size(), wanted.size()) << seen.join(", ").toStdString();
    window->Unload();
    Pump();
}

} // namespace
