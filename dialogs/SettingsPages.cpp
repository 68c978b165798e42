// The settings window's further pages, in the order they show.
#include "dialogs/SettingsPage.h"

std::vector<SettingsPage*> MakeSettingsPages(QWidget* /*parent*/) { return {}; }
