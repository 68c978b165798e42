#include "app/EventStore.h"

#include "ui/SaveFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringDecoder>

#include <string>

namespace zelvo::app {
namespace {

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    [[maybe_unused]] const QString text = decoder(bytes);
    return !decoder.hasError();
}

// The first few of what the reader left out, one sentence each.
QString LeftOut(const std::vector<ics::Skipped>& skipped)
{
    constexpr std::size_t kShown = 3;
    QStringList lines;
    for (std::size_t i = 0; i < skipped.size() && i < kShown; ++i)
        lines << Utf8(skipped[i].what);
    if (skipped.size() > kShown)
        lines << QStringLiteral("(and %1 more)").arg(skipped.size() - kShown);
    return lines.join(QLatin1Char(' '));
}

} // namespace

EventStore::EventStore(QObject* parent) : EventStore(DefaultPath(), parent) {}

EventStore::EventStore(const QString& path, QObject* parent) : QObject(parent), path_(path)
{
    settle_.setSingleShot(true);
    settle_.setInterval(100);
    connect(&settle_, &QTimer::timeout, this, &EventStore::diskChanged);
    const auto notice = [this] { settle_.start(); };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, notice);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, notice);
}

QString EventStore::DefaultPath()
{
    const QString chosen = qEnvironmentVariable("ZELVO_EVENTS_FILE");
    if (!chosen.isEmpty())
        return chosen;
    // The generic folder with our names, as the settings file does, so the
    // path does not hang on the application's name having been set yet.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Zelvo/Zelvo Calendar/events.ics"));
}

EventStore::Reading EventStore::readFile()
{
    Reading r;
    QFile file(path_);
    if (!file.exists()) {
        r.taken = true;
        return r;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        r.read = QStringLiteral("Could not read the events file \"%1\": %2.").arg(path_, ui::ReasonOf(file));
        return r;
    }
    r.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        r.read = QStringLiteral("Could not read the events file \"%1\": %2.").arg(path_, ui::ReasonOf(file));
        return r;
    }
    if (r.bytes.isEmpty()) {
        r.taken = true;
        return r;
    }
    QString why;
    if (!IsUtf8(r.bytes)) {
        why = QStringLiteral("it is not UTF-8 text");
    } else {
        try {
            ics::ReadResult read = ics::ReadEvents(r.bytes.toStdString(), calendars_);
            if (read.skipped.empty()) {
                r.book = std::move(read.book);
                r.taken = true;
                return r;
            }
            why = QStringLiteral("some of it cannot be kept: ") + LeftOut(read.skipped);
        } catch (const ics::IcsError& error) {
            why = Utf8(error.what());
        }
    }
    r.kept = keepBeside(r.bytes, why, r.replaceable);
    return r;
}

QString EventStore::keepBeside(const QByteArray& bytes, const QString& why, bool& copied)
{
    copied = true;
    for (int n = 1;; ++n) {
        const QString copy =
            path_ + QStringLiteral(".unreadable") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        QFile there(copy);
        if (there.exists()) {
            // The same file kept before has been reported then.
            if (there.open(QIODevice::ReadOnly) && there.readAll() == bytes)
                return {};
            continue;
        }
        const QString failed = ui::SaveWhole(copy, bytes);
        if (!failed.isEmpty()) {
            copied = false;
            return QStringLiteral("The events file \"%1\" could not be read (%2), and no copy of it could be kept "
                                  "(%3); Zelvo Calendar starts without its events and leaves the file as it is "
                                  "until an event is saved.")
                .arg(path_, why, failed);
        }
        return QStringLiteral("The events file \"%1\" could not be read: %2. A copy of it is kept as \"%3\"; Zelvo "
                              "Calendar starts without its events.")
            .arg(path_, why, copy);
    }
}

QString EventStore::load(const model::Calendars& calendars)
{
    calendars_ = calendars;
    Reading r = readFile();
    watch();
    if (!r.read.isEmpty()) {
        book_ = {};
        onDisk_.clear();
        return r.read;
    }
    book_ = std::move(r.book);
    onDisk_ = r.bytes;
    return r.kept;
}

QString EventStore::update(const std::function<void(ics::EventsBook&)>& change, const model::Calendars& calendars)
{
    calendars_ = calendars;
    Reading r = readFile();
    if (!r.read.isEmpty())
        return r.read;
    if (!r.replaceable)
        return r.kept;
    const bool theirs = r.taken && r.bytes != onDisk_;
    if (theirs) {
        book_ = std::move(r.book);
        onDisk_ = r.bytes;
    }
    if (!r.kept.isEmpty())
        emit problem(r.kept);

    ics::EventsBook next = book_;
    change(next);
    std::string text;
    try {
        text = ics::WriteEvents(next, calendars_, QDateTime::currentSecsSinceEpoch());
    } catch (const CalendarError& refused) {
        if (theirs)
            emit changed();
        return Utf8(refused.what());
    }
    const QByteArray bytes = QByteArray::fromStdString(text);
    const QString folder = QFileInfo(path_).absolutePath();
    QString failed;
    if (!QDir().mkpath(folder))
        failed = QStringLiteral("its folder \"%1\" cannot be made").arg(QDir::toNativeSeparators(folder));
    else
        failed = ui::SaveWhole(path_, bytes);
    if (!failed.isEmpty()) {
        if (theirs)
            emit changed();
        return QStringLiteral("Could not save the events file \"%1\": %2.").arg(path_, failed);
    }
    book_ = std::move(next);
    onDisk_ = bytes;
    watch();
    emit changed();
    return {};
}

// The file and its folder: a save by rename puts a new file in the folder,
// which the file's own watch, on the old one, never sees.
void EventStore::watch()
{
    const QFileInfo info(path_);
    const QString folder = info.absolutePath();
    if (QFileInfo(folder).isDir() && !watcher_.directories().contains(folder))
        watcher_.addPath(folder);
    if (info.exists() && !watcher_.files().contains(info.absoluteFilePath()))
        watcher_.addPath(info.absoluteFilePath());
}

void EventStore::diskChanged()
{
    watch();
    Reading r = readFile();
    if (!r.read.isEmpty() || r.bytes == onDisk_)
        return; // our own save, or nothing of the file changed
    if (!r.kept.isEmpty())
        emit problem(r.kept);
    if (!r.taken)
        return; // the book keeps what it had; the copy beside keeps theirs
    book_ = std::move(r.book);
    onDisk_ = r.bytes;
    emit changed();
}

} // namespace zelvo::app
