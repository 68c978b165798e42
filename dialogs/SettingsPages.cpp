// The settings window's further pages, in the order they show.
#include "dialogs/SettingsDisplayPage.h"
#include "dialogs/SettingsLocationPage.h"
#include "dialogs/SettingsObservancesPage.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/SettingsTrayPage.h"

namespace zelvo::dialogs {

std::vector<SettingsPage*> MakeSettingsPages(QWidget* parent)
{
    return {new SettingsDisplayPage(parent), new SettingsObservancesPage(parent), new SettingsTrayPage(parent),
            new SettingsLocationPage(parent)};
}

} // namespace zelvo::dialogs
