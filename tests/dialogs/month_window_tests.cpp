// The month window of the settings' Add... and Edit...: its OK refuses a
// correction that contradicts the others shown, naming both months, and keeps
// what was typed; under the date box it shows, as the user types, the day it
// reads (with its weekday) or that it reads none.
#include "dialogs/SettingsCalendarPage.h"
#include "dialogs/frmSettings.h"

#include "dialogs/DateBox.h"
#include "ui/Controls.h"

#include "support/GuiTest.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>

using zelvo::dialogs::DateBox;
using zelvo::dialogs::frmSettings;

namespace {

using zelvo::DaySerial;
using zelvo::model::Settings;

DaySerial Greg(int y, int m, int d) { return zelvo::Calendar::gregorian().serial(y, m, d); }

class MonthWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (dialog)
            dialog->Unload();
        testsupport::Pump();
    }

    void Open(const std::vector<zelvo::MonthStart>& corrections)
    {
        Settings s;
        s.corrections = corrections;
        dialog = new frmSettings(s, {1447, 9, 14}); // 1 Ramadan 1447 is 18 February 2026 by Umm al-Qura
        dialog->Show();
    }

    QStringList Rows() const
    {
        QStringList rows;
        for (int i = 0; i < dialog->pgCalendar->lstCorrections->topLevelItemCount(); ++i)
            rows << dialog->pgCalendar->lstCorrections->topLevelItem(i)->text(0) + " | " +
                        dialog->pgCalendar->lstCorrections->topLevelItem(i)->text(1);
        return rows;
    }

    // Clicks `button` of the settings window and, in the month window it
    // opens (modal), runs `step`.
    void InTheMonthWindow(QWidget* button, std::function<void(zelvo::ui::Form*, DateBox*)> step)
    {
        bool ran = false;
        QTimer::singleShot(0, [step, &ran] {
            ran = true;
            auto* editor = qobject_cast<zelvo::ui::Form*>(testsupport::FindControl(QStringLiteral("frmCorrection")));
            ASSERT_TRUE(editor);
            auto* start = editor->findChild<DateBox*>(QStringLiteral("dtpStart"));
            ASSERT_TRUE(start);
            step(editor, start);
            if (editor->isVisible()) // a failed step leaves nothing waiting
                QTest::keyClick(start, Qt::Key_Escape);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(ran);
    }

    static void Retype(DateBox* box, const char* text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(text));
    }

    QPointer<frmSettings> dialog;
    testsupport::MessageCatcher messages;
};

TEST_F(MonthWindow, OkRefusesACorrectionThatContradictsTheOthersAndKeepsWhatWasTyped)
{
    // Ramadan confirmed on 19 February: a Shawwal on 19 March would give it
    // 28 days. Whether the Shawwal is new or an edit of one shown, the month
    // window says so and stays open; a date that fits goes through.
    const zelvo::MonthStart ramadan{1447, 9, Greg(2026, 2, 19)};
    const struct {
        const char* name;
        std::vector<zelvo::MonthStart> shown;
        bool edit; // Edit... on the Shawwal shown, else Add... and choose Shawwal
    } cases[] = {
        {"added", {ramadan}, false},
        {"edited", {ramadan, {1447, 10, Greg(2026, 3, 20)}}, true},
    };
    const char* conflict = "1 Ramadan 1447 (19 February 2026) and 1 Shawwal 1447 (19 March 2026) cannot both be right";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.shown);
        const QStringList before = Rows();
        if (c.edit)
            dialog->pgCalendar->lstCorrections->setCurrentItem(dialog->pgCalendar->lstCorrections->topLevelItem(1));
        InTheMonthWindow(c.edit ? dialog->pgCalendar->cmdEdit : dialog->pgCalendar->cmdAdd, [&](zelvo::ui::Form* editor,
                                                                                                DateBox* start) {
            auto* month = editor->findChild<QComboBox*>(QStringLiteral("cboMonth"));
            auto* note = editor->findChild<zelvo::ui::Label*>(QStringLiteral("lblStartNote"));
            ASSERT_TRUE(month && note);
            month->setCurrentIndex(9);
            Retype(start, "19 March 2026");
            EXPECT_TRUE(note->Caption().contains(conflict)) << "said as it is typed: " << note->Caption().toStdString();
            QTest::mouseClick(editor->findChild<QWidget*>(QStringLiteral("cmdOK")), Qt::LeftButton);
            ASSERT_EQ(messages.messages.size(), 1) << "refused by the month window's own OK";
            EXPECT_TRUE(messages.messages[0].contains(conflict)) << messages.messages[0].toStdString();
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(start->text(), QStringLiteral("19 March 2026"));
            EXPECT_EQ(month->currentIndex(), 9);
            EXPECT_EQ(Rows(), before) << "nothing taken while the window is open";
            Retype(start, "21 March 2026"); // a Ramadan of 30 days
            EXPECT_FALSE(note->Caption().contains("cannot both be right")) << note->Caption().toStdString();
            QTest::keyClick(start, Qt::Key_Return);
        });
        EXPECT_EQ(Rows(),
                  (QStringList{"Ramadan 1447 · رمضان | 19 February 2026", "Shawwal 1447 · شوال | 21 March 2026"}));
        EXPECT_EQ(messages.messages.size(), 1);
        // The settings window's OK finds nothing left to refuse.
        QTest::mouseClick(dialog->cmdOK, Qt::LeftButton);
        EXPECT_EQ(messages.messages.size(), 1) << messages.messages.join('\n').toStdString();
        testsupport::Pump();
        EXPECT_FALSE(dialog) << "closed by OK";
        messages.messages.clear();
    }
}

TEST_F(MonthWindow, UnderTheBoxIsTheDayAsReadWithItsWeekday)
{
    static constexpr const char* kStart = "The method's start: Wednesday 18 February 2026.";
    static constexpr const char* kType = "Type the day the month began, such as 19 February 2026.";
    const struct {
        const char* typed;
        const char* english; // in the line under the box
        const char* arabic;
        const char* note; // in the line below it
    } cases[] = {
        // Day first: 2/3 is the 2nd of March, and the line says so.
        {"2/3/2026", "Read as Monday 2 March 2026", "الاثنين ٢ مارس ٢٠٢٦", "12 days from the 18 February 2026"},
        {"2026-02-03", "Read as Tuesday 3 February 2026", "الثلاثاء ٣ فبراير ٢٠٢٦",
         "15 days from the 18 February 2026"},
        {"20 feb 2026", "Read as Friday 20 February 2026", "الجمعة ٢٠ فبراير ٢٠٢٦", kStart},
        {"٢٠ فبراير ٢٠٢٦", "Read as Friday 20 February 2026", "الجمعة ٢٠ فبراير ٢٠٢٦", kStart},
        {"24 Febr", "Not a date: \u201C24 Febr\u201D", "ليس تاريخًا", kType},
        {"30/2/2026", "Not a date: \u201C30/2/2026\u201D", "ليس تاريخًا", kType},
        {"", "No date", "لا تاريخ", kType},
    };
    Open({});
    InTheMonthWindow(dialog->pgCalendar->cmdAdd, [&](zelvo::ui::Form* editor, DateBox* start) {
        auto* read = editor->findChild<zelvo::ui::Label*>(QStringLiteral("lblRead"));
        auto* note = editor->findChild<zelvo::ui::Label*>(QStringLiteral("lblStartNote"));
        ASSERT_TRUE(read && note);
        EXPECT_GE(read->y(), start->geometry().bottom()) << "under the box";
        EXPECT_TRUE(read->isVisible());
        // As it opens, on the method's start of the shown month.
        EXPECT_TRUE(read->Caption().contains("Read as Wednesday 18 February 2026")) << read->Caption().toStdString();
        EXPECT_TRUE(note->Caption().contains("Wednesday 18 February 2026")) << note->Caption().toStdString();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            start->setFocus();
            start->selectAll();
            // QTest types ASCII only: other characters are sent as a keyboard sends them.
            for (const QChar ch : QString::fromUtf8(c.typed)) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(start, &press);
            }
            if (*c.typed == '\0')
                QTest::keyClick(start, Qt::Key_Delete);
            EXPECT_EQ(start->text(), QString::fromUtf8(c.typed));
            EXPECT_TRUE(read->Caption().contains(QString::fromUtf8(c.english))) << read->Caption().toStdString();
            EXPECT_TRUE(read->Caption().contains(QString::fromUtf8(c.arabic))) << read->Caption().toStdString();
            // Arabic first, isolated, so that it stays a whole on the left of the English.
            EXPECT_TRUE(read->Caption().startsWith(QChar(0x2067))) << read->Caption().toStdString();
            EXPECT_TRUE(note->Caption().contains(QString::fromUtf8(c.note))) << note->Caption().toStdString();
        }
    });
}

} // namespace
