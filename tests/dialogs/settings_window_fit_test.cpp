// The settings window shows every caption whole, at the scale the test runs
// at (QT_SCALE_FACTOR: CMake runs it at 1, 1.5 and 2): every tab, label,
// button, check box and list entry fits its control, measured with the
// control's own font. Ctrl+Tab and Ctrl+Shift+Tab change the page wherever
// the focus is. With ZELVO_SHOTS set, each page is saved there as a picture.
// The Location page's city box shows every city whole in faces wider than
// the one the window was drawn with, as users with other fonts have them.
#include "dialogs/SettingsCalendarPage.h"
#include "dialogs/frmSettings.h"

#include "support/GuiTest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <iostream>

using zelvo::dialogs::frmSettings;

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
void CheckFits(QStringList& cut, QWidget* w, const QString& text, int room)
{
    QString shown = text;
    shown.remove(QLatin1Char('&'));
    const int needs = w->fontMetrics().horizontalAdvance(shown);
    if (needs > room)
        cut << QStringLiteral("%1 \"%2\": %3 px in %4").arg(w->objectName(), shown).arg(needs).arg(room);
}

// Every entry of a list box in the room the style gives its edit field.
void CheckEntriesFit(QStringList& cut, QComboBox* c)
{
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    for (int i = 0; i < c->count(); ++i)
        CheckFits(cut, c, c->itemText(i), field.width());
}

QStringList Cut(QWidget* page)
{
    QStringList cut;
    const auto check = [&](QWidget* w, const QString& text, int room) { CheckFits(cut, w, text, room); };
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
        CheckEntriesFit(cut, c);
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
    for (QWidget* focus : std::initializer_list<QWidget*>{dialog->pgCalendar->cboMethod, dialog->pgCalendar->spnShift,
                                                          dialog->pgCalendar->lstCorrections,
                                                          dialog->pgCalendar->cmdAdd, dialog->cmdOK}) {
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

// A face's file: where Debian puts it, or where fontconfig finds it. Empty
// when this machine lacks it.
QString FaceFile(const QString& pattern, const QString& debianPath)
{
    if (QFileInfo::exists(debianPath))
        return debianPath;
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("-f"), QStringLiteral("%{file}"), pattern});
    if (!match.waitForFinished(10000))
        return {};
    const QString file = QString::fromLocal8Bit(match.readAllStandardOutput()).trimmed();
    // fc-match always names some face; only the file asked for will do.
    return QFileInfo(file).fileName() == QFileInfo(debianPath).fileName() ? file : QString();
}

// Faces wider than Liberation Sans, which the window was drawn with. They
// are given to the whole window, as a user's fonts would be.
struct WideFace {
    const char* name;
    const char* pattern; // for fc-match
    const char* debianPath;
    bool bold;
    double points; // the window's own size is 9.75
};

class CityBoxInWideFace : public SettingsFit, public ::testing::WithParamInterface<WideFace> {
protected:
    void TearDown() override
    {
        SettingsFit::TearDown();
        if (fontId >= 0)
            QFontDatabase::removeApplicationFont(fontId);
    }
    int fontId = -1;
};

TEST_P(CityBoxInWideFace, EveryCityShowsWhole)
{
    const WideFace& face = GetParam();
    const QString file = FaceFile(QString::fromLatin1(face.pattern), QString::fromLatin1(face.debianPath));
    if (file.isEmpty())
        GTEST_SKIP() << face.name << " is not on this machine (fonts-dejavu-core has it)";
    fontId = QFontDatabase::addApplicationFont(file);
    ASSERT_GE(fontId, 0) << file.toStdString();
    const QString family = QFontDatabase::applicationFontFamilies(fontId).value(0);
    Open();
    QFont font = dialog->font();
    font.setFamilies({family, QStringLiteral("Noto Naskh Arabic UI")});
    font.setBold(face.bold);
    font.setPointSizeF(face.points);
    dialog->setFont(font);
    auto* page = dialog->findChild<QWidget*>(QStringLiteral("pgLocation"));
    ASSERT_TRUE(page);
    dialog->tabSettings->setCurrentWidget(page);
    testsupport::Pump();
    auto* box = page->findChild<QComboBox*>(QStringLiteral("cboCity"));
    ASSERT_TRUE(box);
    // The face asked for is the one measured, not a stand-in for it.
    ASSERT_EQ(QFontInfo(box->font()).family().toStdString(), family.toStdString());
    ASSERT_GT(box->count(), 300);
    int longest = 0;
    for (int i = 0; i < box->count(); ++i)
        longest = std::max(longest, box->fontMetrics().horizontalAdvance(box->itemText(i)));
    std::cout << face.name << ": longest city " << longest << " px, box " << box->width() << " px, page "
              << page->width() << " px\n";
    QStringList cut;
    CheckEntriesFit(cut, box);
    EXPECT_EQ(cut.join("\n").toStdString(), "");
    EXPECT_TRUE(page->rect().contains(box->geometry()));
    EXPECT_TRUE(dialog->rect().contains(QRect(page->mapTo(dialog.data(), QPoint()), page->size())));
}

INSTANTIATE_TEST_SUITE_P(Faces, CityBoxInWideFace,
                         ::testing::Values(WideFace{"DejaVu Sans", "DejaVu Sans",
                                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false, 9.75},
                                           WideFace{"DejaVu Sans Bold", "DejaVu Sans:bold",
                                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", true, 9.75},
                                           WideFace{"DejaVu Sans 12 pt", "DejaVu Sans",
                                                    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", false, 12}),
                         [](const auto& info) {
                             return std::string(info.param.bold ? "DejaVuSansBold" : "DejaVuSans") +
                                    std::to_string(static_cast<int>(info.param.points * 100));
                         });

} // namespace
