// The settings window's location page: the saved place shows as its city
// when a city is there, a city picked fills in its coordinates, coordinates
// typed by hand (in either kind of digit) are no city's, a coordinate that
// cannot be taken is refused at OK with the text kept, the sunset switch; OK
// gives back the place and the switch with the other settings as they were,
// and a place only as the user's when the user chose one.
// The zone tables read from a folder, the program's own where it lacks one.
#include "dialogs/SettingsLocationPage.h"
#include "dialogs/frmSettings.h"
#include "support/GuiTest.h"

#include "dialogs/ZoneList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using zelvo::dialogs::CityOfZoneIn;
using zelvo::dialogs::frmSettings;
using zelvo::dialogs::ReadZoneCities;
using zelvo::dialogs::ReadZoneLinks;
using zelvo::dialogs::SettingsLocationPage;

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
    int Row(const QString& zone) const { return page->cboCity->findData(zone); }
    // Types a value into a box as a user would.
    void Type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        // Key by key with the text each key gives: QTest's own typing knows
        // Latin keys only, and an Arabic keyboard gives ٣ and ٫.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QApplication::sendEvent(box, &release);
        }
        QTest::keyClick(box, Qt::Key_Tab);
    }

    zelvo::model::Settings saved;
    QPointer<frmSettings> form;
    SettingsLocationPage* page = nullptr;
};

TEST_F(LocationPage, ACityPickedFillsItsPlaceAndOKGivesItBack)
{
    zelvo::model::Settings s;
    s.method = zelvo::HijriMethod::TabularFriday;
    s.place = {24 + 38 / 60.0, 46 + 43 / 60.0}; // Riyadh's, as the zone table has it
    Open(s);
    ASSERT_GE(Row("Asia/Riyadh"), 0);
    EXPECT_EQ(page->cboCity->currentIndex(), Row("Asia/Riyadh"));
    EXPECT_EQ(page->cboCity->currentText(), "Riyadh  الرياض");
    EXPECT_EQ(page->cboCity->itemData(Row("Asia/Riyadh"), Qt::ToolTipRole).toString(), "Asia/Riyadh");
    EXPECT_FALSE(page->chkTurnAtSunset->isChecked());

    // The list is by city name.
    EXPECT_LT(Row("Africa/Cairo"), Row("Asia/Riyadh"));
    EXPECT_LT(Row("Asia/Riyadh"), Row("Asia/Tokyo"));
    // zone.tab's cities are there too: Kuala Lumpur, which zone1970.tab folds into Singapore.
    ASSERT_GE(Row("Asia/Kuala_Lumpur"), 0);
    EXPECT_EQ(page->cboCity->itemText(Row("Asia/Kuala_Lumpur")), "Kuala Lumpur  كوالا لامبور");

    page->cboCity->setCurrentIndex(Row("America/Argentina/Buenos_Aires"));
    EXPECT_EQ(page->txtLatitude->text(), "-34.6");
    EXPECT_EQ(page->txtLongitude->text(), "-58.45");
    QTest::mouseClick(page->chkTurnAtSunset, Qt::LeftButton, {}, QPoint(8, page->chkTurnAtSunset->height() / 2));
    const zelvo::model::Settings chosen = Accept();
    EXPECT_NEAR(chosen.place.latitude, -34.6, 1e-9);
    EXPECT_NEAR(chosen.place.longitude, -58.45, 1e-9);
    EXPECT_TRUE(chosen.turnAtSunset);
    EXPECT_TRUE(chosen.placeChosen);
    zelvo::model::Settings rest = chosen;
    rest.place = saved.place;
    rest.placeChosen = saved.placeChosen;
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
    // Untouched, the place keeps every digit it had, and a place the user
    // never chose stays the time zone's default.
    EXPECT_EQ(Accept(), s);
    s.placeChosen = true;
    Open(s);
    EXPECT_EQ(Accept(), s);
    s.placeChosen = false;

    Open(s);
    EXPECT_EQ(page->txtLatitude->text(), "21.4225");
    Type(page->txtLatitude, "30.0444");
    Type(page->txtLongitude, "31.2358");
    EXPECT_EQ(page->cboCity->currentIndex(), -1);
    // Typed onto a city's place, the city shows; in Arabic-Indic digits too.
    Type(page->txtLatitude, "30.05");
    Type(page->txtLongitude, "٣١٫٢٥");
    EXPECT_EQ(page->cboCity->currentIndex(), Row("Africa/Cairo"));
    // South and west, typed with their signs, a comma for the decimal mark.
    Type(page->txtLatitude, "-33,8688");
    Type(page->txtLongitude, "-٧٠٫٦٦٩٣");
    const zelvo::model::Settings chosen = Accept();
    EXPECT_TRUE(chosen.placeChosen);
    EXPECT_EQ(chosen.place.latitude, -33.8688);
    EXPECT_EQ(chosen.place.longitude, -70.6693);
}

// A coordinate that cannot be taken: a message that says why, the box keeps
// what was typed and has the focus, the window stays open; typed again, OK
// takes it.
TEST_F(LocationPage, ACoordinateOffTheGlobeOrNotANumberIsRefusedAndKeptAsTyped)
{
    const struct {
        const char* latitude;
        const char* longitude;
        const char* says;
        bool latitudeAtFault;
    } cases[] = {
        {"95", "39.8262", "The latitude goes from -90 to 90 degrees: 95 is off the globe.", true},
        {"21.4225", "-181", "The longitude goes from -180 to 180 degrees: -181 is off the globe.", false},
        {"٩٥", "39.8262", "The latitude goes from -90 to 90 degrees: ٩٥ is off the globe.", true},
        {"21°25'", "39.8262", "The latitude \"21°25'\" is not a number of degrees", true},
        {"", "39.8262", "Type the latitude in degrees", true},
        {"21.4225", "east", "The longitude \"east\" is not a number of degrees", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        Open(zelvo::model::Settings{});
        Type(page->txtLatitude, QString::fromUtf8(c.latitude));
        Type(page->txtLongitude, QString::fromUtf8(c.longitude));
        form->tabSettings->setCurrentIndex(0); // OK from another page: the location page comes back
        testsupport::MessageCatcher catcher;
        QSignalSpy accepted(form.data(), &frmSettings::Accepted);
        form->cmdOK_Click();
        Pump();
        ASSERT_TRUE(form) << "the window stays open";
        EXPECT_EQ(accepted.count(), 0);
        ASSERT_EQ(catcher.messages.size(), 1);
        EXPECT_TRUE(catcher.messages[0].contains(QString::fromUtf8(c.says))) << catcher.messages[0].toStdString();
        EXPECT_EQ(form->tabSettings->currentWidget(), page);
        EXPECT_EQ(page->txtLatitude->text(), QString::fromUtf8(c.latitude));
        EXPECT_EQ(page->txtLongitude->text(), QString::fromUtf8(c.longitude));
        QWidget* atFault = c.latitudeAtFault ? page->txtLatitude : page->txtLongitude;
        EXPECT_EQ(QApplication::focusWidget(), atFault);
    }
    // Put right, OK takes it.
    Type(page->txtLongitude, "39.8262");
    Type(page->txtLatitude, "-21.5");
    EXPECT_EQ(Accept().place, (zelvo::sky::Place{-21.5, 39.8262}));
}

// The tables of a folder, and the program's own where it has none: a system
// zone that is an old name (Asia/Calcutta) or zone.tab's alone
// (Asia/Kuala_Lumpur) has its city, never Makkah's.
TEST(ZoneList, TheFoldersTablesAndLinksOrTheProgramsOwn)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const char* name, const QByteArray& text) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write("zone1970.tab", "SG,MY\t+0117+10351\tAsia/Singapore\nIN\t+2232+08822\tAsia/Kolkata\n");
    write("zone.tab", "MY\t+0310+10142\tAsia/Kuala_Lumpur\nSG\t+0117+10351\tAsia/Singapore\n");
    write("tzdata.zi", "# version 2099z\nL Asia/Kolkata Asia/Calcutta\n");
    const auto cities = ReadZoneCities(folder.path());
    const auto links = ReadZoneLinks(folder.path());
    ASSERT_EQ(cities.size(), 3u);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(zelvo::model::CityOfZone(cities, "Asia/Kuala_Lumpur", links)->name, "Kuala Lumpur");
    EXPECT_EQ(zelvo::model::CityOfZone(cities, "Asia/Calcutta", links)->name, "Kolkata");
    EXPECT_EQ(zelvo::model::CityOfZone(cities, "Asia/Calcutta", links)->arabicName, "كالكتا");
    EXPECT_FALSE(zelvo::model::CityOfZone(cities, "US/Eastern", links)); // not in this folder's tables
    // The start's lookup, which reads the folder's text without the list, agrees.
    for (const char* zone : {"Asia/Kuala_Lumpur", "Asia/Calcutta", "Asia/Singapore"}) {
        SCOPED_TRACE(zone);
        const auto city = CityOfZoneIn(folder.path(), zone);
        ASSERT_TRUE(city);
        EXPECT_EQ(city->place, zelvo::model::CityOfZone(cities, zone, links)->place);
    }
    EXPECT_FALSE(CityOfZoneIn(folder.path(), "US/Eastern"));
    EXPECT_FALSE(CityOfZoneIn(folder.path(), "UTC"));

    // A folder without tables: the program's copies, with their links.
    QTemporaryDir empty;
    const auto own = ReadZoneCities(empty.path());
    const auto ownLinks = ReadZoneLinks(empty.path());
    EXPECT_EQ(own.size(), zelvo::model::BuiltInCities().size());
    EXPECT_EQ(zelvo::model::CityOfZone(own, "US/Eastern", ownLinks)->name, "New York");
    EXPECT_EQ(zelvo::model::CityOfZone(own, "Asia/Kuwait", ownLinks)->name, "Kuwait");
    EXPECT_EQ(CityOfZoneIn(empty.path(), "US/Eastern")->name, "New York");
    EXPECT_EQ(CityOfZoneIn(empty.path(), "Asia/Istanbul")->name, "Istanbul");
    EXPECT_EQ(CityOfZoneIn(empty.path(), "Asia/Kuala_Lumpur")->arabicName, "كوالا لامبور");
}

} // namespace
