#include "app/EventStore.h"

#include "ui/SaveFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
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
    // What cannot be taken is copied beside the file before any save replaces it.
    QString why;
    bool some = false; // the readable events are taken, the rest only kept in the copy
    if (!IsUtf8(r.bytes)) {
        why = QStringLiteral("it is not UTF-8 text");
    } else {
        try {
            ics::ReadResult read = ics::ReadEvents(r.bytes.toStdString(), calendars_);
            r.book = std::move(read.book);
            r.taken = true;
            if (read.skipped.empty())
                return r;
            why = LeftOut(read.skipped);
            some = true;
        } catch (const ics::IcsError& error) {
            why = Utf8(error.what());
        }
    }
    const Copy copy = keepBeside(r.bytes);
    r.replaceable = copy.failed.isEmpty();
    if (!r.replaceable) {
        r.kept = QStringLiteral("The events file \"%1\" cannot be read whole (%2), and no copy of it could be kept "
                                "(%3). It is left as it is, and events cannot be saved until it is moved away.")
                     .arg(path_, why, copy.failed);
    } else if (!copy.path.isEmpty() && some) {
        r.kept = QStringLiteral("Some of the events file \"%1\" cannot be kept: %2 A copy of the whole file is kept "
                                "as \"%3\".")
                     .arg(path_, why, copy.path);
    } else if (!copy.path.isEmpty()) {
        r.kept = QStringLiteral("The events file \"%1\" could not be read: %2. A copy of it is kept as \"%3\"; "
                                "Zelvo Calendar starts without its events.")
                     .arg(path_, why, copy.path);
    }
    return r;
}

EventStore::Copy EventStore::keepBeside(const QByteArray& bytes)
{
    for (int n = 1;; ++n) {
        const QString path =
            path_ + QStringLiteral(".unreadable") + (n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        QFile there(path);
        if (there.exists()) {
            // The same bytes kept before were said then.
            if (there.open(QIODevice::ReadOnly) && there.readAll() == bytes)
                return {};
            continue;
        }
        const QString failed = ui::SaveWhole(path, bytes);
        if (!failed.isEmpty())
            return {{}, failed};
        return {path, {}};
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
    emit changed();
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

QString EventStore::exportTo(const QString& path, std::optional<Days> expanded, const model::Calendars& calendars,
                             std::int64_t stamp) const
{
    std::string text;
    try {
        text = expanded ? ics::WriteExpanded(book_, calendars, expanded->from, expanded->to, stamp)
                        : ics::WriteEvents(book_, calendars, stamp);
    } catch (const CalendarError& refused) {
        return QStringLiteral("Could not export the events: %1").arg(Utf8(refused.what()));
    }
    const QString failed = ui::SaveWhole(path, QByteArray::fromStdString(text));
    return failed.isEmpty() ? QString() : QStringLiteral("Could not write %1: %2.").arg(path, failed);
}

// The file and its folder: a save by rename puts a new file in the folder,
// which the file's own watch, on the old one, never sees.
void EventStore::watch()
{
    if (!QCoreApplication::instance())
        return; // a run without an event loop, as the command line's: nothing to hear the notices
    if (!watcher_) {
        watcher_ = new QFileSystemWatcher(this);
        const auto notice = [this] { settle_.start(); };
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, notice);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, notice);
    }
    const QFileInfo info(path_);
    const QString folder = info.absolutePath();
    if (QFileInfo(folder).isDir() && !watcher_->directories().contains(folder))
        watcher_->addPath(folder);
    if (info.exists() && !watcher_->files().contains(info.absoluteFilePath()))
        watcher_->addPath(info.absoluteFilePath());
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
