// The settings window's further pages, in the order they show.
#include "dialogs/SettingsObservancesPage.h"
#include "dialogs/SettingsPage.h"

std::vector<SettingsPage*> MakeSettingsPages(QWidget* parent) { return {new SettingsObservancesPage(parent)}; }
