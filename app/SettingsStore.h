// Settings that last: kept with QSettings in the platform's own place (an INI
// file in the user's configuration folder on Linux, the current user's
// registry on Windows). A value that cannot be read is replaced by its
// default, and the file it came from is kept beside as a copy.
#pragma once

#include "model/Settings.h"

#include <QString>
#include <QStringList>

namespace app {

struct LoadedSettings {
    zelvo::model::Settings settings;
    QStringList reset; // the settings that were reset to their defaults, by name
    QString keptCopy;  // where the unreadable file was copied, if it was
    // One sentence for the user when anything was reset, else empty.
    QString message() const;
};

class SettingsStore {
public:
    // An INI file at `path`, or the platform's own place when it is empty.
    explicit SettingsStore(QString path = {});

    LoadedSettings load() const;
    // Writes every setting; false with the reason when they could not be written.
    bool save(const zelvo::model::Settings& settings, QString* why = nullptr) const;
    QString location() const;

private:
    QString path_;
};

} // namespace app
