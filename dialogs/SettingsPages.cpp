// The settings window's further pages, in the order they show.
#include "dialogs/SettingsPage.h"

SettingsPage* MakeSettingsTrayPage(QWidget* parent);

std::vector<SettingsPage*> MakeSettingsPages(QWidget* parent) { return {MakeSettingsTrayPage(parent)}; }
