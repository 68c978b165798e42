// The settings window shows every caption whole, at the scale the test runs
// at (QT_SCALE_FACTOR: CMake runs it at 1, 1.5 and 2): every tab, label,
// button, check box and list entry fits its control, measured with the
// control's own font. Ctrl+Tab and Ctrl+Shift+Tab change the page wherever
// the focus is. With ZELVO_SHOTS set, each page is saved there as a picture.
#include "dialogs/frmSettings.h"

#include "support/GuiTest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

using zelvo::model::Settings;

class SettingsFit : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (dialog)
            dialog->Unload();
        testsupport::Pump();
    }
    void Open()
    {
        Settings s;
        s.digits = Settings::Digits::ArabicIndic; // the longer caption of the digits list
        dialog = new frmSettings(s, {1447, 9, 14});
        dialog->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    }
    QPointer<frmSettings> dialog;
};

// Where a caption does not fit, what and by how much.
QStringList Cut(QWidget* page)
{
    QStringList cut;
    const auto check = [&](QWidget* w, const QString& text, int room) {
        QString shown = text;
        shown.remove(QLatin1Char('&'));
        const int needs = w->fontMetrics().horizontalAdvance(shown);
        if (needs > room)
            cut << QStringLiteral("%1 \"%2\": %3 px in %4").arg(w->objectName(), shown).arg(needs).arg(room);
    };
    for (QLabel* l : page->findChildren<QLabel*>()) {
        if (!l->isVisibleTo(page) || l->wordWrap() || l->text().isEmpty())
            continue;
        check(l, l->text(), l->contentsRect().width());
        if (l->fontMetrics().height() > l->contentsRect().height())
            cut << l->objectName() + QStringLiteral(": too low for its line");
    }
    for (QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(page) || b->text().isEmpty())
            continue;
        // The room the style leaves for the text: the whole width less what
        // the style draws around it (the box of a check box, a button's bevel).
        QStyleOptionButton o;
        o.initFrom(b);
        const QSize bare =
            b->style()->sizeFromContents(qobject_cast<QPushButton*>(b) ? QStyle::CT_PushButton : QStyle::CT_CheckBox,
                                         &o, QSize(0, b->fontMetrics().height()), b);
        check(b, b->text(), b->width() - bare.width());
    }
    for (QComboBox* c : page->findChildren<QComboBox*>()) {
        if (!c->isVisibleTo(page))
            continue;
        // The edit field's room, as the style gives it.
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i)
            check(c, c->itemText(i), field.width());
    }
    return cut;
}

TEST_F(SettingsFit, EveryCaptionShowsWhole)
{
    Open();
    QTabBar* tabs = dialog->tabSettings->tabBar();
    // Every tab whole, none behind scroll arrows.
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        EXPECT_TRUE(dialog->tabSettings->rect().contains(tabs->tabRect(i).translated(tabs->pos())));
        EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
    }
    const QList<QAbstractButton*> arrows = tabs->findChildren<QAbstractButton*>();
    EXPECT_TRUE(std::none_of(arrows.begin(), arrows.end(), [](QAbstractButton* b) { return b->isVisible(); }))
        << "scroll arrows show";
    const QString shots = qEnvironmentVariable("ZELVO_SHOTS");
    for (int i = 0; i < dialog->tabSettings->count(); ++i) {
        dialog->tabSettings->setCurrentIndex(i);
        testsupport::Pump();
        QWidget* page = dialog->tabSettings->widget(i);
        SCOPED_TRACE(page->objectName().toStdString());
        EXPECT_EQ(Cut(page).join("\n").toStdString(), "");
        // Every control inside its page, the page inside the window.
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w->isVisibleTo(page)) {
                EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
            }
        }
        if (!shots.isEmpty())
            dialog->grab().save(
                QDir(shots).filePath(QStringLiteral("settings-%1-%2.png")
                                         .arg(qEnvironmentVariable("QT_SCALE_FACTOR", "1"), page->objectName())));
    }
    EXPECT_EQ(Cut(dialog).join("\n").toStdString(), ""); // OK and Cancel
}

TEST_F(SettingsFit, CtrlTabTurnsThePageWhereverTheFocusIs)
{
    Open();
    QTabWidget* tabs = dialog->tabSettings;
    const int n = tabs->count();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int by;
    } keys[] = {{Qt::Key_Tab, Qt::ControlModifier, 1},
                {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier, -1},
                {Qt::Key_PageDown, Qt::ControlModifier, 1},
                {Qt::Key_PageUp, Qt::ControlModifier, -1}};
    for (QWidget* focus : std::initializer_list<QWidget*>{dialog->cboMethod, dialog->spnShift, dialog->lstCorrections,
                                                          dialog->cmdAdd, dialog->cmdOK}) {
        for (const auto& k : keys) {
            SCOPED_TRACE(focus->objectName().toStdString() + " " + std::to_string(k.key));
            tabs->setCurrentIndex(0);
            focus->setFocus();
            QTest::keyClick(focus, k.key, k.modifiers);
            EXPECT_EQ(tabs->currentIndex(), (k.by + n) % n);
            // The method list kept its method, the shift its value.
            EXPECT_EQ(dialog->Edited().method, Settings{}.method);
            EXPECT_EQ(dialog->Edited().shift, 0);
        }
    }
    // From a control of another page too.
    tabs->setCurrentIndex(1);
    QWidget* digits = dialog->findChild<QWidget*>(QStringLiteral("cboDigits"));
    ASSERT_TRUE(digits);
    digits->setFocus();
    QTest::keyClick(digits, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(dialog->Edited().digits, Settings::Digits::ArabicIndic);
}

} // namespace
