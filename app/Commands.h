// The program's own commands on the window's menu, and the calendars a run
// uses: the saved settings, with what the command line says for this run only.
#pragma once

#include "app/Options.h"
#include "app/SettingsStore.h"
#include "model/Settings.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelvo::monthview {
class ArabicCalendar;
}

namespace zelvo::app {

// The settings this run starts with: the saved ones, the method and shift of
// the command line over them, and a list of month starts over the saved
// corrections (a month in both takes the list's start).
zelvo::model::Settings SettingsForRun(const zelvo::model::Settings& saved, const Options& options,
                                      const std::vector<zelvo::MonthStart>& monthsFromFile);

// Reads the list of --months and checks it over the saved settings; the
// starts, or a sentence with the line number.
std::optional<std::vector<zelvo::MonthStart>> ReadMonthsFile(const QString& path, const zelvo::model::Settings& saved,
                                                             const Options& options, QString* why);

// Makes the window's today follow the turn of the day of these settings: at
// midnight, or at the place's sunset too where the Hijri date turns then. At
// start and after the settings change (the program's clock; tests give their own).
void FollowDayTurn(monthview::ArabicCalendar& window, const zelvo::DayTurn& turn);

// Adds Settings... (Ctrl+Comma) to the window's menu: the settings window
// opens on the saved settings; OK saves them and the window refills with them
// at once, keeping the selected day; then `applied` takes them too (the tray,
// starting with the desktop).
void AddSettingsCommand(monthview::ArabicCalendar& window, const SettingsStore& store,
                        std::function<void(const zelvo::model::Settings&)> applied = {});

class EventStore;

// Adds Events... (Ctrl+E) and Add an event on this day... to the window's
// menu. The events window opens on the store's events; each change it makes
// goes through the store at once, so that another program's change to the
// file meanwhile is kept, and a change that cannot be saved is told with the
// window still open on what was typed. The window's marks follow the store.
void AddEventsCommands(monthview::ArabicCalendar& window, EventStore& store);

// Adds Copy today's date (Ctrl+Shift+C): both dates in full, Hijri in Arabic
// and Gregorian in English, as the tray's tooltip says them.
void AddCopyTodayCommand(monthview::ArabicCalendar& window);

} // namespace zelvo::app