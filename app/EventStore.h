// The user's events and observance reminders, kept in events.ics and shared
// with whatever else edits that file. Every change reads the file again first,
// so that another program's edit made meanwhile is kept, and is saved whole or
// not at all. A file that cannot be read is never overwritten before a copy of
// it is kept beside it.
#pragma once

#include "ics/EventsFile.h"
#include "model/MonthModel.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QFileSystemWatcher;

#include <functional>
#include <optional>

namespace zelvo::app {

class EventStore : public QObject {
    Q_OBJECT
public:
    // At DefaultPath().
    explicit EventStore(QObject* parent = nullptr);
    EventStore(const QString& path, QObject* parent);

    // events.ics in the user's data folder: ~/.local/share/Zelvo/Zelvo
    // Calendar/ on Linux, %LOCALAPPDATA%\Zelvo\Zelvo Calendar on Windows.
    // ZELVO_EVENTS_FILE in the environment names another file (tests).
    static QString DefaultPath();

    const QString& path() const { return path_; }
    // The book as last read or saved.
    const ics::EventsBook& book() const { return book_; }

    // Reads the file: no file is an empty book. Empty, or the sentence to show
    // the user: a file that cannot be read, or holds what the program cannot
    // keep, is copied beside it (events.ics.unreadable, -2, ...) and said
    // once; the book starts with what could be read, nothing of a file that
    // is not iCalendar. The file itself stays until the next save. changed()
    // follows a book read.
    QString load(const model::Calendars& calendars);

    // Reads the file again if another program changed it, applies `change` to
    // what is there now, and saves the whole file. Empty, or a sentence; on
    // failure the book and the file stay as they were.
    QString update(const std::function<void(ics::EventsBook&)>& change, const model::Calendars& calendars);

    // Writes the book into another file, whole or not at all: as it is kept,
    // or with `expanded` each day from..to as an event of its own, for
    // programs that know no Hijri repeats. `stamp`: the DTSTAMP, seconds since
    // 1970. Empty, or a sentence.
    struct Days {
        DaySerial from, to;
    };
    QString exportTo(const QString& path, std::optional<Days> expanded, const model::Calendars& calendars,
                     std::int64_t stamp) const;

    // The calendars in force, for reading and writing.
    void setCalendars(const model::Calendars& calendars) { calendars_ = calendars; }

signals:
    // The book changed: by update(), or another program changed the file.
    void changed();
    // A file another program left that cannot be read was kept beside; the
    // sentence says where. Said once for each such file.
    void problem(const QString& sentence);

private:
    // What the file holds now: `read` empty when it could be opened (or is
    // absent), and `kept` the sentence of a copy beside when it could not be
    // taken whole.
    struct Reading {
        QString read;
        QString kept;
        bool taken = false;      // `book` holds the file's events
        bool replaceable = true; // a save over the file loses nothing of it
        ics::EventsBook book;
        QByteArray bytes;
    };
    Reading readFile();
    // Copies bytes that cannot be taken whole beside the file, unless a copy of
    // the same bytes is there already (said when it was made): the new copy's
    // path, or neither when one was there, or why none could be made.
    struct Copy {
        QString path;
        QString failed;
    };
    Copy keepBeside(const QByteArray& bytes);
    void watch();
    void diskChanged();

    QString path_;
    ics::EventsBook book_;
    model::Calendars calendars_;
    QByteArray onDisk_;                     // the bytes last read or saved: a notice of these is our own save
    QFileSystemWatcher* watcher_ = nullptr; // made on the first watch: it needs the event loop's thread
    QTimer settle_;                         // a writer that does not rename may take several writes
};

} // namespace zelvo::app
