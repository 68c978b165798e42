// The settings window's location page: the saved place shows as its city
// when a city is there, a city picked fills in its coordinates, coordinates
// typed by hand are no city's, the sunset switch; OK gives back the place and
// the switch with the other settings as they were.
#include "dialogs/SettingsLocationPage.h"
#include "dialogs/frmSettings.h"
#include "support/GuiTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

using namespace testsupport;

namespace {

class LocationPage : public ::testing::Test {
protected:
    void Open(const zelvo::model::Settings& s)
    {
        if (form)
            form->Unload();
        saved = s;
        form = new frmSettings(saved, zelvo::Fields{1448, 7, 1});
        form->Show();
        Pump();
        page = form->findChild<SettingsLocationPage*>("pgLocation");
        ASSERT_NE(page, nullptr);
        const int index = form->tabSettings->indexOf(page);
        ASSERT_GE(index, 0);
        EXPECT_EQ(form->tabSettings->tabText(index), QStringLiteral("الموقع  Location"));
        form->tabSettings->setCurrentIndex(index);
        Pump();
    }
    void TearDown() override
    {
        if (form)
            form->Unload();
        Pump();
    }
    zelvo::model::Settings Accept()
    {
        QSignalSpy accepted(form.data(), &frmSettings::Accepted);
        form->cmdOK_Click();
        EXPECT_EQ(accepted.count(), 1);
        return accepted.isEmpty() ? zelvo::model::Settings{} : accepted.at(0).at(0).value<zelvo::model::Settings>();
    }
    int Row(const QString& zone) const { return page->cboCity->findText(zone, Qt::MatchEndsWith); }
    // Types a value into a spin box as a user would.
    void Type(QDoubleSpinBox* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    zelvo::model::Settings saved;
    QPointer<frmSettings> form;
    SettingsLocationPage* page = nullptr;
};

TEST_F(LocationPage, ACityPickedFillsItsPlaceAndOKGivesItBack)
{
    zelvo::model::Settings s;
    s.method = zelvo::HijriVariant::Civil;
    s.place = {24 + 38 / 60.0, 46 + 43 / 60.0}; // Riyadh's, as the zone table has it
    Open(s);
    ASSERT_GE(Row("(Asia/Riyadh)"), 0);
    EXPECT_EQ(page->cboCity->currentIndex(), Row("(Asia/Riyadh)"));
    EXPECT_EQ(page->cboCity->currentText(), "Riyadh  (Asia/Riyadh)");
    EXPECT_FALSE(page->chkTurnAtSunset->isChecked());

    // The list is by city name.
    EXPECT_LT(Row("(Africa/Cairo)"), Row("(Asia/Riyadh)"));
    EXPECT_LT(Row("(Asia/Riyadh)"), Row("(Asia/Tokyo)"));

    page->cboCity->setCurrentIndex(Row("(America/Argentina/Buenos_Aires)"));
    EXPECT_NEAR(page->spnLatitude->value(), -34.6, 1e-9);
    EXPECT_NEAR(page->spnLongitude->value(), -58.45, 1e-9);
    QTest::mouseClick(page->chkTurnAtSunset, Qt::LeftButton, {}, QPoint(8, page->chkTurnAtSunset->height() / 2));
    const zelvo::model::Settings chosen = Accept();
    EXPECT_NEAR(chosen.place.latitude, -34.6, 1e-9);
    EXPECT_NEAR(chosen.place.longitude, -58.45, 1e-9);
    EXPECT_TRUE(chosen.turnAtSunset);
    zelvo::model::Settings rest = chosen;
    rest.place = saved.place;
    rest.turnAtSunset = saved.turnAtSunset;
    EXPECT_EQ(rest, saved);
}

TEST_F(LocationPage, CoordinatesTypedByHandAreNoCitysAndKeepTheirDigits)
{
    zelvo::model::Settings s;
    s.place = {21.422487, 39.826206}; // more digits than the boxes show
    s.turnAtSunset = true;
    Open(s);
    EXPECT_EQ(page->cboCity->currentIndex(), -1); // Makkah is not a zone's city
    EXPECT_TRUE(page->chkTurnAtSunset->isChecked());
    // Untouched, the place keeps every digit it had.
    EXPECT_EQ(Accept().place, s.place);

    Open(s);
    Type(page->spnLatitude, "30.0444");
    Type(page->spnLongitude, "31.2358");
    EXPECT_EQ(page->cboCity->currentIndex(), -1);
    // Typed onto a city's place, the city shows.
    Type(page->spnLatitude, "30.05");
    Type(page->spnLongitude, "31.25");
    EXPECT_EQ(page->cboCity->currentIndex(), Row("(Africa/Cairo)"));
    // South and west, typed with their signs; the boxes stop at the globe's edge.
    Type(page->spnLatitude, "-95");
    Type(page->spnLongitude, "-181");
    EXPECT_GE(page->spnLatitude->value(), -90);
    EXPECT_GE(page->spnLongitude->value(), -180);
    Type(page->spnLatitude, "-33.8688");
    Type(page->spnLongitude, "-70.6693");
    const zelvo::model::Settings chosen = Accept();
    EXPECT_NEAR(chosen.place.latitude, -33.8688, 1e-9);
    EXPECT_NEAR(chosen.place.longitude, -70.6693, 1e-9);
}

} // namespace
