#include "app/SettingsStore.h"

#include "app/Options.h"
#include "cli/SavedSettings.h"
#include "dialogs/ZoneList.h"
#include "model/SettingsKeys.h"
#include "ui/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <utility>
#include <variant>

namespace zelvo::app {
namespace {

namespace keys = zelvo::model::keys;

constexpr int kFormat = keys::kCurrentFormat;

QString latin1(std::string_view text) { return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())); }

QString groupOf(const keys::Key& key) { return latin1(key.group); }

// A key's path in QSettings: "group/name", or the name alone outside any group.
QString pathOf(const keys::Key& key)
{
    if (key.group == keys::kGeneral)
        return latin1(key.name);
    return groupOf(key) + QLatin1Char('/') + latin1(key.name);
}

// How a reset names the key to the user.
QString resetName(const keys::Key& key) { return latin1(key.resetAs); }

// Reads a value that must be one of a table's spellings; false when present and not.
template <class T, std::size_t N>
bool readSpelled(const QSettings& store, const QString& key, const keys::Spelling<T> (&spellings)[N], T& into)
{
    if (!store.contains(key))
        return true;
    const QString value = store.value(key).toString();
    for (const auto& [text, item] : spellings)
        if (value == QLatin1StringView(text.data(), static_cast<qsizetype>(text.size()))) {
            into = item;
            return true;
        }
    return false;
}

// The spelling of a value, the table's first for one it lacks.
template <class T, std::size_t N> QString spellingOf(const keys::Spelling<T> (&spellings)[N], T item)
{
    std::string_view text = spellings[0].text;
    for (const auto& [t, i] : spellings)
        if (i == item) {
            text = t;
            break;
        }
    return latin1(text);
}

// A true/false value; false when present and not one.
bool readSwitch(const QSettings& store, const QString& key, bool& into)
{
    return readSpelled(store, key, keys::kSwitchNames, into);
}

// A number within [-limit, limit]; false when present and not one.
bool readDegrees(const QSettings& store, const QString& key, double limit, double& into)
{
    if (!store.contains(key))
        return true;
    bool ok = false;
    const double value = store.value(key).toString().toDouble(&ok);
    if (!ok || !(std::abs(value) <= limit))
        return false;
    into = value;
    return true;
}

std::unique_ptr<QSettings> open(const QString& path)
{
    if (path.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelvo"),
                                           QStringLiteral("Zelvo Calendar"));
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// The INI file the settings are at `path` (the platform's place when empty),
// found without QSettings, whose constructor opens the file and would wait
// on a FIFO for ever; empty where they are not a file (the registry).
QString iniFileOf(const QString& path)
{
    if (!path.isEmpty())
        return QFileInfo(path).absoluteFilePath();
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
    return {};
#else
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Zelvo/Zelvo Calendar.conf"));
#endif
}

// The settings file as it was read once: what is parsed, and what is kept
// beside when it cannot be, are these bytes, not whatever another start has
// written there since.
struct FileRead {
    QString file; // empty where the settings are not a file
    cli::SettingsBytes::State state = cli::SettingsBytes::State::Missing;
    QByteArray bytes;
};

FileRead readFile(const QString& path)
{
    FileRead read;
    read.file = iniFileOf(path);
    if (read.file.isEmpty())
        return read;
    cli::SettingsBytes got = cli::ReadSettingsBytes(QFile::encodeName(read.file).toStdString());
    read.state = got.state;
    read.bytes = QByteArray::fromStdString(got.bytes);
    return read;
}

// QSettings reads any bytes as some INI file, mostly as nothing: bytes that
// are not text are named unreadable rather than taken for an empty file.
bool isText(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

// QSettings parses only files: it is given a private copy of the bytes read.
// Where no copy can be written (a full temporary folder), the file itself,
// known by now to be a small regular file, is parsed instead.
std::unique_ptr<QSettings> parse(const FileRead& read, QTemporaryFile& holder)
{
    holder.setFileTemplate(QDir(QDir::tempPath()).filePath(QStringLiteral("zelvo-settings-XXXXXX")));
    if (holder.open() && holder.write(read.bytes) == read.bytes.size() && holder.flush()) {
        holder.close();
        return std::make_unique<QSettings>(holder.fileName(), QSettings::IniFormat);
    }
    return std::make_unique<QSettings>(read.file, QSettings::IniFormat);
}

// A name beside `file` for a copy of kind `kind`, by the time, that is not taken.
QString asideName(const QString& file, const QString& kind)
{
    const QFileInfo info(file);
    const QString name = info.dir().filePath(info.fileName() + QLatin1Char('.') + kind + QLatin1Char('-') +
                                             QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QString aside = name;
    for (int n = 2; QFileInfo(aside).exists() || QFileInfo(aside).isSymLink(); ++n)
        aside = name + QLatin1Char('-') + QString::number(n);
    return aside;
}

// A copy of the bytes read from `file` beside it, named by `kind` and the
// time; an earlier copy with the same bytes is used instead, so repeated
// starts leave one copy.
QString keepCopy(const QString& file, const QByteArray& bytes, const QString& kind)
{
    const QFileInfo info(file);
    const QString prefix = info.fileName() + QLatin1Char('.') + kind + QLatin1Char('-');
    for (const QFileInfo& earlier : info.dir().entryInfoList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name)) {
        if (earlier.size() != bytes.size())
            continue;
        QFile f(earlier.absoluteFilePath());
        if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
            return earlier.absoluteFilePath();
    }
    const QString copy = asideName(file, kind);
    return ui::SaveWhole(copy, bytes).isEmpty() ? copy : QString();
}

// What is not a regular file, or too large to read, is not read at all: it
// is moved aside whole (a link as the link), never opened.
QString moveAside(const QString& file, const QString& kind)
{
    const QString aside = asideName(file, kind);
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(file.toStdU16String()), std::filesystem::path(aside.toStdU16String()),
                            error);
    return error ? QString() : aside;
}

int formatOf(const QSettings& store) { return store.value(pathOf(keys::kFormat), kFormat).toInt(); }

void writeValues(QSettings& store, const zelvo::model::Settings& s)
{
    store.setValue(pathOf(keys::kFormat), kFormat);
    store.setValue(pathOf(keys::kMethod), HijriMethodKeyword(s.method));
    store.setValue(pathOf(keys::kShift), s.shift);
    QStringList corrections;
    for (const zelvo::MonthStart& c : s.corrections)
        corrections << QString::fromStdString(zelvo::FormatMonthStart(c));
    store.setValue(pathOf(keys::kCorrections), corrections);
    store.setValue(pathOf(keys::kDigits), spellingOf(keys::kDigitNames, s.digits));
    store.setValue(pathOf(keys::kFirstDay), spellingOf(keys::kFirstDayNames, s.firstDay));
    store.setValue(pathOf(keys::kTray), spellingOf(keys::kSwitchNames, s.tray));
    store.setValue(pathOf(keys::kStartWithDesktop), spellingOf(keys::kSwitchNames, s.startWithDesktop));
    if (s.placeChosen) {
        store.setValue(pathOf(keys::kLatitude), QString::number(s.place.latitude, 'f', 6));
        store.setValue(pathOf(keys::kLongitude), QString::number(s.place.longitude, 'f', 6));
    } else {
        store.remove(pathOf(keys::kLatitude));
        store.remove(pathOf(keys::kLongitude));
    }
    store.setValue(pathOf(keys::kTurnAtSunset), spellingOf(keys::kSwitchNames, s.turnAtSunset));
    // The group is written afresh, so that no switch the settings no longer hold stays behind.
    const QString observances = groupOf(keys::kObservances);
    store.remove(observances);
    for (const auto& [id, on] : s.observances)
        store.setValue(observances + QLatin1Char('/') + QString::fromStdString(id), spellingOf(keys::kSwitchNames, on));
}

// A value as the INI file holds it: a list of strings, one for a single value
// (a list of one reads back as a string) and none for an empty list.
QStringList textOf(const QVariant& value)
{
    if (!value.isValid())
        return {};
    if (value.typeId() == QMetaType::QStringList || value.typeId() == QMetaType::QVariantList)
        return value.toStringList();
    return {value.toString()};
}

// Writes the settings over the INI file whole or not at all; empty when
// written, else why not. QSettings::sync() does not see its last block fail to
// reach a full disk and renames the short file over the good one, so QSettings
// writes a copy beside the file, the copy is read back, and only when it holds
// every key and value are its bytes saved over the file (ui::SaveWhole). On
// failure the file is as it was. The keys of `others` this version does not
// know, a newer one's among them, are kept; a repair passes none, and the
// file is written from the values alone.
QString saveIniFile(const QString& file, const zelvo::model::Settings& s, const QSettings* others)
{
    const QFileInfo info(file);
    if (!QDir().mkpath(info.path()))
        return QStringLiteral("its folder cannot be made; nothing was written there");
    const QString fate = info.exists() ? QStringLiteral("the file that was there is kept as it was")
                                       : QStringLiteral("nothing was written there");
    QByteArray bytes;
    {
        QTemporaryFile copy(info.dir().filePath(info.fileName() + QStringLiteral(".saving-XXXXXX")));
        if (!copy.open())
            return QStringLiteral("%1; %2").arg(ui::ReasonOf(copy), fate);
        copy.close();
        std::map<QString, QStringList> expected;
        bool whole = true;
        {
            QSettings ini(copy.fileName(), QSettings::IniFormat);
            if (others && others->status() == QSettings::NoError)
                for (const QString& key : others->allKeys())
                    ini.setValue(key, others->value(key));
            writeValues(ini, s);
            ini.sync();
            whole = ini.status() == QSettings::NoError;
            for (const QString& key : ini.allKeys())
                expected[key] = textOf(ini.value(key));
        }
        // QSettings keeps what it wrote in memory under the file's name and
        // would answer from there: the copy is read back under a name of its own.
        whole = whole && copy.rename(copy.fileName() + QStringLiteral(".check"));
        if (whole) {
            const QSettings back(copy.fileName(), QSettings::IniFormat);
            whole = back.status() == QSettings::NoError && back.allKeys().size() == qsizetype(expected.size());
            for (const auto& [key, text] : expected)
                whole = whole && textOf(back.value(key)) == text;
        }
        if (!whole) {
            // QSettings does not say why; a disk with less room than a few
            // settings files is taken for full.
            const QStorageInfo disk(info.path());
            return QStringLiteral("%1; %2").arg(
                disk.bytesAvailable() < 16384
                    ? QStringLiteral("the disk is full")
                    : QStringLiteral("the copy written beside it did not read back whole (the disk may be full, or "
                                     "the file larger than the system allows)"),
                fate);
        }
        QFile written(copy.fileName());
        if (!written.open(QIODevice::ReadOnly))
            return QStringLiteral("%1; %2").arg(ui::ReasonOf(written), fate);
        bytes = written.readAll();
    } // the copy is removed here
    return ui::SaveWhole(file, bytes);
}

} // namespace

QString LoadedSettings::message() const
{
    QStringList text;
    if (newerFormat > 0)
        text << QStringLiteral("The settings were written by a newer version of Zelvo Calendar (format %1; this "
                               "version knows format %2). They are left as they are; OK in the settings window "
                               "would rewrite them for this version.")
                    .arg(newerFormat)
                    .arg(kFormat);
    if (!reset.isEmpty())
        text << QStringLiteral("Some settings could not be read and are back to their defaults: %1.")
                    .arg(reset.join(QStringLiteral(", ")));
    if (reset.isEmpty() && newerFormat == 0)
        return {};
    if (!keptCopy.isEmpty())
        text << QStringLiteral("The settings file as it was is kept as %1.").arg(keptCopy);
    if (!notSaved.isEmpty())
        text << notSaved;
    return text.join(QLatin1Char(' '));
}

SettingsStore::SettingsStore(QString path) : path_(std::move(path)) {}

QString SettingsStore::location() const
{
    const QString file = iniFileOf(path_);
    return file.isEmpty() ? open(path_)->fileName() : file;
}

namespace {

// The values a store holds, into `loaded`.
void readValues(QSettings& store, LoadedSettings& loaded)
{
    zelvo::model::Settings& s = loaded.settings;
    if (const int format = formatOf(store); format > kFormat)
        loaded.newerFormat = format;
    // Read as the command line reads them: --hijri=CIVIL means what method=CIVIL does.
    if (const QString key = pathOf(keys::kMethod); store.contains(key)) {
        if (const auto method = ParseHijriMethod(store.value(key).toString()))
            s.method = *method;
        else
            loaded.reset << resetName(keys::kMethod);
    }
    if (const QString key = pathOf(keys::kShift); store.contains(key)) {
        if (const auto shift = ParseHijriAdjust(store.value(key).toString()))
            s.shift = *shift;
        else
            loaded.reset << resetName(keys::kShift);
    }
    if (const QString key = pathOf(keys::kCorrections); store.contains(key)) {
        const QStringList lines = store.value(key).toStringList();
        const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8();
        const auto parsed =
            zelvo::ParseMonthStarts(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
        bool good = std::holds_alternative<std::vector<zelvo::MonthStart>>(parsed);
        if (good) {
            s.corrections = std::get<std::vector<zelvo::MonthStart>>(parsed);
            try {
                s.calendars();
            } catch (const zelvo::CalendarError&) {
                good = false;
            }
        }
        if (!good) {
            s.corrections.clear();
            loaded.reset << resetName(keys::kCorrections);
        }
    }
    if (!readSpelled(store, pathOf(keys::kDigits), keys::kDigitNames, s.digits))
        loaded.reset << resetName(keys::kDigits);
    if (!readSpelled(store, pathOf(keys::kFirstDay), keys::kFirstDayNames, s.firstDay))
        loaded.reset << resetName(keys::kFirstDay);
    if (!readSwitch(store, pathOf(keys::kTray), s.tray))
        loaded.reset << resetName(keys::kTray);
    if (!readSwitch(store, pathOf(keys::kStartWithDesktop), s.startWithDesktop))
        loaded.reset << resetName(keys::kStartWithDesktop);
    // The place: both parts or neither; until the user chooses, the
    // system time zone's city.
    zelvo::sky::Place place = s.place;
    const QString latitude = pathOf(keys::kLatitude);
    const QString longitude = pathOf(keys::kLongitude);
    const bool bothOrNeither = store.contains(latitude) == store.contains(longitude);
    if (bothOrNeither && readDegrees(store, latitude, keys::kLatitude.limit, place.latitude) &&
        readDegrees(store, longitude, keys::kLongitude.limit, place.longitude)) {
        s.place = place;
        s.placeChosen = store.contains(latitude);
    } else
        loaded.reset << resetName(keys::kLatitude);
    if (!readSwitch(store, pathOf(keys::kTurnAtSunset), s.turnAtSunset))
        loaded.reset << resetName(keys::kTurnAtSunset);
    store.beginGroup(groupOf(keys::kObservances));
    for (const QString& id : store.childKeys()) {
        bool on = false;
        if (readSwitch(store, id, on))
            s.observances[id.toStdString()] = on;
        else
            loaded.reset << QStringLiteral("%1 %2").arg(resetName(keys::kObservances), id);
    }
    store.endGroup();
}

// The settings at `path` (the platform's place when empty), with what was
// read of the file into `read`.
LoadedSettings loadFrom(const QString& path, FileRead& read)
{
    LoadedSettings loaded;
    loaded.settings.place = dialogs::DefaultPlace();
    read = readFile(path);
    using State = cli::SettingsBytes::State;
    if (read.file.isEmpty() || read.state == State::Missing) {
        // The registry, or no file of the user's: what QSettings finds.
        const std::unique_ptr<QSettings> store = open(path);
        if (store->status() != QSettings::NoError)
            loaded.reset << QStringLiteral("all settings (they cannot be read)");
        else
            readValues(*store, loaded);
    } else if (read.state == State::NotAFile) {
        loaded.reset << QStringLiteral("all settings (the file is not a regular file)");
    } else if (read.state == State::TooLarge) {
        loaded.reset
            << QStringLiteral("all settings (the file is larger than %1 MiB)").arg(cli::kMaxSettingsBytes >> 20);
    } else if (read.state == State::Failed) {
        loaded.reset << QStringLiteral("all settings (the file cannot be read)");
    } else if (!isText(read.bytes)) {
        loaded.reset << QStringLiteral("all settings (the file is not text)");
    } else {
        QTemporaryFile holder;
        const std::unique_ptr<QSettings> parsed = parse(read, holder);
        if (parsed->status() != QSettings::NoError)
            loaded.reset << QStringLiteral("all settings (the file cannot be read)");
        else
            readValues(*parsed, loaded);
    }
    return loaded;
}

QString saveTo(const QString& path, const zelvo::model::Settings& s, QString* note, bool keepOthers)
{
    const FileRead read = readFile(path);
    if (read.file.isEmpty()) {
        const std::unique_ptr<QSettings> store = open(path);
        writeValues(*store, s);
        store->sync();
        if (store->status() != QSettings::NoError)
            return QStringLiteral("The settings could not be written to %1.").arg(store->fileName());
        return {};
    }
    QTemporaryFile holder;
    std::unique_ptr<QSettings> old;
    if (read.state == cli::SettingsBytes::State::Read && isText(read.bytes))
        old = parse(read, holder);
    if (old && formatOf(*old) > kFormat) {
        const QString copy = keepCopy(read.file, read.bytes, QStringLiteral("newer"));
        if (copy.isEmpty()) {
            return QStringLiteral("The settings were not saved: %1 was written by a newer version of Zelvo "
                                  "Calendar and could not be kept beside as a copy.")
                .arg(read.file);
        }
        if (note)
            *note = QStringLiteral("The settings file of a newer version of Zelvo Calendar was rewritten for this "
                                   "version; the newer file is kept as %1.")
                        .arg(copy);
    }
    const QString reason = saveIniFile(read.file, s, keepOthers ? old.get() : nullptr);
    if (!reason.isEmpty())
        return QStringLiteral("The settings could not be written to %1: %2.").arg(read.file, reason);
    return {};
}

} // namespace

LoadedSettings SettingsStore::load() const
{
    FileRead read;
    return loadFrom(path_, read);
}

LoadedSettings SettingsStore::loadAndRepair() const
{
    FileRead read;
    LoadedSettings loaded = loadFrom(path_, read);
    // A newer version's file may hold what this one cannot read: it is not ours to rewrite.
    if (loaded.reset.isEmpty() || loaded.newerFormat > 0)
        return loaded;
    using State = cli::SettingsBytes::State;
    // What is kept is what this start read, not what another start may have
    // repaired in between: the bytes read, or the file moved aside only when
    // a second look still finds what the first did.
    if (read.state == State::Read)
        loaded.keptCopy = keepCopy(read.file, read.bytes, QStringLiteral("unreadable"));
    else if ((read.state == State::NotAFile || read.state == State::TooLarge) &&
             cli::ReadSettingsBytes(QFile::encodeName(read.file).toStdString()).state == read.state)
        loaded.keptCopy = moveAside(read.file, QStringLiteral("unreadable"));
    // Written from the values alone: nothing of what could not be read is carried over.
    if (const QString why = saveTo(path_, loaded.settings, nullptr, false); !why.isEmpty())
        loaded.notSaved = why;
    return loaded;
}

bool SettingsStore::save(const zelvo::model::Settings& s, QString* why, QString* note) const
{
    const QString reason = saveTo(path_, s, note, true);
    if (!reason.isEmpty() && why)
        *why = reason;
    return reason.isEmpty();
}

} // namespace zelvo::app