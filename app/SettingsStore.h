// Settings that last: kept with QSettings in the platform's own place (an INI
// file in the user's configuration folder on Linux, the current user's
// registry on Windows). A value that cannot be read is replaced by its
// default; at start the file as it was is kept beside as a copy (where the
// settings are a file) and the repaired settings are saved, from the values
// alone, so that it is reported once. The file is read once, and only a
// regular file of at most cli::kMaxSettingsBytes; anything else in its place
// is moved aside unread. A newer version's file is never rewritten unasked.
#pragma once

#include "model/Settings.h"

#include <QString>
#include <QStringList>

namespace zelvo::app {

struct LoadedSettings {
    zelvo::model::Settings settings;
    QStringList reset;   // the settings that were reset to their defaults, by name
    QString keptCopy;    // where the unreadable file was copied, if it was
    int newerFormat = 0; // the format of a file written by a newer version, else 0
    QString notSaved;    // why the repaired settings could not be saved, if they could not
    // One sentence for the user when anything was reset, else empty.
    QString message() const;
};

class SettingsStore {
public:
    // An INI file at `path`, or the platform's own place when it is empty.
    explicit SettingsStore(QString path = {});

    // Reads the settings and changes nothing.
    LoadedSettings load() const;
    // Reads the settings at start: when some could not be read, keeps the file
    // as it was beside (one copy, however often it is started) and saves the
    // repaired settings. A newer version's file is left as it is.
    LoadedSettings loadAndRepair() const;
    // Writes every setting; false with the reason when they could not be
    // written. Over a newer version's file it first keeps that file beside,
    // and `note` says where.
    bool save(const zelvo::model::Settings& settings, QString* why = nullptr, QString* note = nullptr) const;
    QString location() const;

private:
    QString path_;
};

} // namespace zelvo::app