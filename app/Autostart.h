// Starting with the desktop: an entry that starts `Calendar --tray` when the
// user logs in. On Linux an XDG autostart file, $XDG_CONFIG_HOME/autostart/
// zelvo-calendar.desktop; on Windows a value under the current user's Run key.
#pragma once

#include <QString>

namespace zelvo::app {

// The file, or the registry value, that holds the entry.
QString AutostartLocation();
bool StartsWithDesktop();

// Writes the entry for `program` (the running program when empty) or removes
// it; false with the reason when it could not. Writing an entry that is there
// already, or removing one that is not, changes nothing.
bool SetStartWithDesktop(bool on, QString* why = nullptr, const QString& program = {});

// One argument of a desktop entry's Exec line as the file holds it: quoted
// when it holds a blank or a character the line reserves, % doubled.
QString DesktopExecArgument(const QString& argument);

} // namespace zelvo::app