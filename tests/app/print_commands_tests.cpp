// Print... and Save as PDF... on the window's menu, driven as a user would:
// the command, the choice of month or year, the preview or the file dialog.
#include "app/PrintCommands.h"
#include "dialogs/frmPrint.h"
#include "monthview/Window.h"
#include "ui/Look.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>
#include <functional>

using zelvo::dialogs::frmPrint;

namespace {

using testsupport::Hijri;

// Runs `step` on the first shown window of type T, from inside the modal
// loop that shows it.
template <class T> void WhenShown(std::function<void(T*)> step)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, step] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<T*>(top); shown && shown->isVisible()) {
                timer->stop();
                timer->deleteLater();
                step(shown);
                return;
            }
        }
    });
    timer->start();
}

// Types a name into a file dialog's name box, as a user does. Not
// selectFile: it leaves the box alone while the box has the focus.
void TypeFileName(QFileDialog* files, const QString& path)
{
    auto* box = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(box) << "the file dialog has no name box";
    box->setText(path);
}

// The text of a PDF's pages, with the letters Arabic presentation forms
// stand for and without pdftotext's direction marks.
QStringList PdfPages(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral(ZELVO_PDFTOTEXT), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    text.remove(QRegularExpression(QStringLiteral("[\u202A-\u202E]")));
    QStringList pages = text.split(QLatin1Char('\f'));
    pages.removeLast();
    return pages;
}

// Where the character at `at` of a one-line text lands, the line's direction
// taken from the text itself as a window manager takes a title's.
qreal XOf(const QString& text, qsizetype at)
{
    QTextLayout layout(text, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    return line.cursorToX(at);
}

// Whether a line's first letter, isolates not skipped (as some window
// managers read a title), runs left to right.
bool FirstLetterIsLeftToRight(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Direction d = c.direction();
        if (d == QChar::DirL)
            return true;
        if (d == QChar::DirR || d == QChar::DirAL)
            return false;
    }
    return false;
}

class PrintCommands : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        Open(Hijri(1446, 9, 14));
        const zelvo::DaySerial qadr = Hijri(1446, 9, 27);
        zelvo::app::AddPrintCommands(*window, [qadr](zelvo::DaySerial day) {
            return day == qadr ? std::vector<QString>{QStringLiteral("Laylat al-Qadr")} : std::vector<QString>{};
        });
        // Should a step not find its dialog, nothing is left waiting on it.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a dialog was still open after 30 seconds";
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* form = qobject_cast<frmPrint*>(top); form && form->isVisible())
                    form->cmdCancel_Click();
                else if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                    dialog->reject();
            }
        });
        watchdog.start(30000);
    }

    QAction* Command(const QString& english)
    {
        for (QAction* action : window->ContextMenu()->actions())
            if (action->text().endsWith(english))
                return action;
        ADD_FAILURE() << "no command " << english.toStdString();
        return nullptr;
    }

    // Chooses a range in the dialog: by its option and OK, or Enter for the
    // shown month, which the dialog opens on.
    static void Choose(frmPrint* dialog, int range)
    {
        EXPECT_TRUE(dialog->optRange[0]->Value());
        if (range < 0) {
            QTest::keyClick(dialog, Qt::Key_Return);
            return;
        }
        dialog->optRange[range]->setValue(true);
        dialog->cmdOK_Click();
    }

    QTemporaryDir dir;
    QTimer watchdog;
};

TEST_F(PrintCommands, AreOnTheMenuWithTheirShortcuts)
{
    ASSERT_TRUE(Command("Print...") && Command("Save as PDF..."));
    EXPECT_EQ(Command("Print...")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(Command("Save as PDF...")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
}

TEST_F(PrintCommands, SaveAsPdfWritesTheChosenMonthOrYear)
{
    const struct {
        int range; // -1: Enter on the dialog as it opens
        QString offered;
        int pages;
        QString has;
    } cases[] = {
        {-1, "Ramadan 1446.pdf", 1, "Laylat al-Qadr"},
        {0, "Ramadan 1446.pdf", 1, "رمضان"},
        {1, "Hijri year 1446.pdf", 1, "ذو الحجة"},
        {2, "Hijri year 1446.pdf", 12, "محرم"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        const QString path = dir.filePath(QStringLiteral("out%1.pdf").arg(c.range + 1));
        QString offered;
        WhenShown<frmPrint>([&](frmPrint* dialog) {
            WhenShown<QFileDialog>([&](QFileDialog* files) {
                offered = files->selectedFiles().value(0);
                TypeFileName(files, path);
                static_cast<QDialog*>(files)->accept(); // as the Save button does
            });
            Choose(dialog, c.range);
        });
        Command("Save as PDF...")->trigger();
        EXPECT_TRUE(offered.endsWith("/" + c.offered)) << offered.toStdString();
        const QStringList pages = PdfPages(path);
        EXPECT_EQ(pages.size(), c.pages);
        EXPECT_TRUE(pages.value(0).contains(c.has)) << pages.value(0).toStdString();
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    EXPECT_EQ(Shown(), (zelvo::Fields{1446, 9, 14}));
}

// Paper follows the window: with Arabic-Indic digits and Monday first the
// dialog names the month in both languages and those digits, and the pages
// have the same digits and the same weekday order.
TEST_F(PrintCommands, PaperFollowsTheDigitsAndTheFirstDayOfTheWeek)
{
    window->SetDisplay(zelvo::Digits::ArabicIndic, zelvo::Weekday::Monday, zelvo::Language::English);
    const QString path = dir.filePath(QStringLiteral("display.pdf"));
    QString title;
    QStringList captions;
    WhenShown<frmPrint>([&](frmPrint* dialog) {
        title = dialog->windowTitle();
        for (const zelvo::ui::OptionButton* option : dialog->optRange)
            captions << option->Caption();
        captions << dialog->cmdOK->Caption() << dialog->cmdCancel->Caption();
        WhenShown<QFileDialog>([&](QFileDialog* files) {
            TypeFileName(files, path);
            static_cast<QDialog*>(files)->accept();
        });
        Choose(dialog, 0);
    });
    Command("Save as PDF...")->trigger();
    EXPECT_TRUE(title.contains(QStringLiteral("حفظ")) && title.contains(QStringLiteral("Save as PDF")))
        << title.toStdString();
    ASSERT_EQ(captions.size(), 5);
    EXPECT_TRUE(captions[0].contains(QStringLiteral("رمضان ١٤٤٦")) &&
                captions[0].contains(QStringLiteral("Ramadan ١٤٤٦")))
        << captions[0].toStdString();
    EXPECT_TRUE(captions[1].contains(QStringLiteral("السنة ١٤٤٦")) &&
                captions[1].contains(QStringLiteral("The year ١٤٤٦")))
        << captions[1].toStdString();
    for (const QString& caption : captions)
        EXPECT_FALSE(caption.contains(QRegularExpression(QStringLiteral("[0-9]")))) << caption.toStdString();
    EXPECT_TRUE(captions[3].contains(QStringLiteral("OK")) && captions[3].contains(QStringLiteral("موافق")));

    const QString page = PdfPages(path).value(0);
    // No Western digit anywhere; the days and the year in Arabic-Indic ones.
    EXPECT_FALSE(page.contains(QRegularExpression(QStringLiteral("[0-9]")))) << page.toStdString();
    const QStringList words = page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    EXPECT_TRUE(words.contains(QStringLiteral("١٤٤٦"))) << page.toStdString();
    EXPECT_TRUE(words.contains(QStringLiteral("٢٩"))) << page.toStdString();
    // The weekday headers from Monday, at the right of a Hijri month as the
    // window has them: pdftotext reads the row from the left, Sunday first.
    QList<qsizetype> at;
    for (const char* day : {"Sun", "Sat", "Fri", "Thu", "Wed", "Tue", "Mon"})
        at << words.indexOf(QString::fromLatin1(day));
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()) && at.front() >= 0) << page.toStdString();
}

TEST_F(PrintCommands, AFileThatCannotBeWrittenIsAMessageAndNothingChanges)
{
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    WhenShown<frmPrint>([&](frmPrint* dialog) {
        WhenShown<QFileDialog>([&](QFileDialog* files) {
            TypeFileName(files, dir.filePath("plain/out.pdf"));
            static_cast<QDialog*>(files)->accept(); // as the Save button does
        });
        Choose(dialog, 0);
    });
    Command("Save as PDF...")->trigger();
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith("Could not write " + dir.filePath("plain/out.pdf")))
        << messages.messages[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"plain"});
    EXPECT_EQ(Shown(), (zelvo::Fields{1446, 9, 14}));
}

TEST_F(PrintCommands, CancelledChoiceOpensNothingElse)
{
    for (const char* command : {"Save as PDF...", "Print..."}) {
        SCOPED_TRACE(command);
        bool asked = false;
        WhenShown<frmPrint>([&](frmPrint* dialog) {
            asked = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        Command(command)->trigger(); // returns only once every dialog it opened is closed
        EXPECT_TRUE(asked);
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QDialog*>(top) && top->isVisible()) << top->metaObject()->className();
    }
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(PrintCommands, PrintShowsTheChosenPagesInAPreview)
{
    const struct {
        int range;
        int pages;
    } cases[] = {{0, 1}, {1, 1}, {2, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        int pages = -1;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        WhenShown<frmPrint>([&](frmPrint* dialog) {
            WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
                auto* widget = preview->findChild<QPrintPreviewWidget*>();
                ASSERT_TRUE(widget);
                pages = widget->pageCount();
                orientation = widget->orientation();
                preview->reject();
            });
            Choose(dialog, c.range);
        });
        Command("Print...")->trigger();
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(orientation, QPageLayout::Landscape);
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

// Each window a command opens has the command's name as the menu has it,
// without its "...", and reads as the menu does: the Arabic whole (its
// "PDF" at the end of its reading, on its left), then the English.
TEST_F(PrintCommands, TitlesAreTheMenuCaptionsInTheirOrder)
{
    for (const QString& command : {QStringLiteral("Save as PDF..."), QStringLiteral("Print...")}) {
        SCOPED_TRACE(command.toStdString());
        QStringList titles;
        WhenShown<frmPrint>([&](frmPrint* dialog) {
            titles << dialog->windowTitle();
            if (command.startsWith("Save")) {
                WhenShown<QFileDialog>([&](QFileDialog* files) {
                    titles << files->windowTitle();
                    files->reject();
                });
            } else {
                WhenShown<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) { preview->reject(); });
            }
            Choose(dialog, 0);
        });
        QAction* action = Command(command);
        ASSERT_TRUE(action);
        action->trigger();
        const QString expected = zelvo::ui::look::LeftToRight(action->text().remove(QStringLiteral("...")));
        ASSERT_EQ(titles.size(), command.startsWith("Save") ? 2 : 1);
        for (const QString& title : titles) {
            EXPECT_EQ(title, expected);
            EXPECT_TRUE(FirstLetterIsLeftToRight(title)) << title.toStdString();
            const qsizetype english = title.indexOf(command.chopped(3));
            const qsizetype arabicStart = title.indexOf(QChar(0x2067)) + 1;
            ASSERT_GT(english, 0);
            ASSERT_GT(arabicStart, 0);
            // Positions inside the runs (a run's ends are two places at once):
            // the Arabic runs right to left, on the left of the English.
            const qreal arabic1 = XOf(title, arabicStart + 1);
            const qreal arabic2 = XOf(title, arabicStart + 2);
            EXPECT_GT(arabic1, arabic2) << title.toStdString();
            EXPECT_LT(arabic1, XOf(title, english + 1)) << title.toStdString();
            const qsizetype arabicPdf = title.indexOf(QStringLiteral("PDF"));
            if (command.startsWith("Save")) {
                ASSERT_LT(arabicPdf, english);
                EXPECT_LT(XOf(title, arabicPdf + 1), arabic2) << "PDF ends the Arabic, on its left";
            }
        }
    }
    // The measure tells the orders apart: without the isolate, a line that
    // starts in Arabic runs right to left and puts the English on the left.
    const QString bare = QStringLiteral("حفظ بصيغة PDF  Save as PDF");
    EXPECT_GT(XOf(bare, 1), XOf(bare, bare.indexOf(QStringLiteral("Save")) + 1));
    EXPECT_FALSE(
        FirstLetterIsLeftToRight(zelvo::ui::look::Bilingual(QStringLiteral("طباعة"), QStringLiteral("Print"))));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

// The preview's title names what it shows in both languages, in the digits
// of the window and of the pages.
TEST_F(PrintCommands, PreviewTitleIsBilingualInTheDigitsShown)
{
    const struct {
        zelvo::Digits digits;
        int range;
        const char* arabic;
        const char* english;
    } cases[] = {
        {zelvo::Digits::ArabicIndic, 0, "معاينة الطباعة، رمضان ١٤٤٦", "Print preview, Ramadan ١٤٤٦"},
        {zelvo::Digits::ArabicIndic, 1, "معاينة الطباعة، السنة الهجرية ١٤٤٦", "Print preview, Hijri year ١٤٤٦"},
        {zelvo::Digits::ArabicIndic, 2, "معاينة الطباعة، السنة الهجرية ١٤٤٦", "Print preview, Hijri year ١٤٤٦"},
        {zelvo::Digits::Western, 0, "معاينة الطباعة، رمضان 1446", "Print preview, Ramadan 1446"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        window->SetDisplay(c.digits, zelvo::Weekday::Saturday, zelvo::Language::English);
        QString title;
        WhenShown<frmPrint>([&](frmPrint* dialog) {
            WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) {
                title = preview->windowTitle();
                preview->reject();
            });
            Choose(dialog, c.range);
        });
        Command("Print...")->trigger();
        EXPECT_EQ(title, zelvo::ui::look::LeftToRight(
                             zelvo::ui::look::Bilingual(QString::fromUtf8(c.arabic), QString::fromUtf8(c.english))));
        if (c.digits == zelvo::Digits::ArabicIndic) {
            EXPECT_FALSE(title.contains(QRegularExpression(QStringLiteral("[0-9]")))) << title.toStdString();
        }
    }
}

} // namespace
