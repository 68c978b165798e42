// The events file shared with other programs: a file that cannot be taken
// whole is copied beside it once and said once; a change reads the file again
// so another writer's edit made meanwhile is kept; a save that cannot be made
// leaves the book and the file as they were; another program's rewrite is
// heard by the watcher, the store's own saves are not.
#include "app/EventStore.h"

#include "support/Faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using zelvo::app::EventStore;
using zelvo::ics::EventsBook;
using zelvo::model::Calendars;
using zelvo::model::Event;

const Calendars kCalendars{};

Event Named(const std::string& uid, const std::string& title, zelvo::Fields start = {2026, 3, 1})
{
    Event e;
    e.uid = uid;
    e.title = title;
    e.start = start;
    return e;
}

std::vector<std::string> Uids(const EventsBook& book)
{
    std::vector<std::string> uids;
    for (const Event& e : book.events)
        uids.push_back(e.uid);
    return uids;
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Another program's save, by rename as most do.
void SaveAsAnother(const QString& path, const EventsBook& book)
{
    ASSERT_EQ(zelvo::ics::SaveEvents(path.toStdString(), book, kCalendars, 1767225600), "");
}

// An event with a title other programs wrote: a Hebrew repeat the store cannot
// keep, beside one it can.
const QByteArray kPartlyForeign = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
                                  "BEGIN:VEVENT\r\nUID:kept\r\nSUMMARY:Kept\r\nDTSTART;VALUE=DATE:20250101\r\n"
                                  "END:VEVENT\r\n"
                                  "BEGIN:VEVENT\r\nUID:pesach\r\nSUMMARY:Pesach\r\nDTSTART;VALUE=DATE:20250413\r\n"
                                  "RRULE:RSCALE=HEBREW;FREQ=YEARLY;BYMONTH=7;BYMONTHDAY=15\r\nEND:VEVENT\r\n"
                                  "END:VCALENDAR\r\n";

class Store : public ::testing::Test {
protected:
    QString Path() const { return folder.filePath("events.ics"); }
    QStringList Copies() const
    {
        return QDir(folder.path()).entryList({QStringLiteral("events.ics.unreadable*")}, QDir::Files, QDir::Name);
    }
    QTemporaryDir folder;
};

TEST_F(Store, AFileThatCannotBeTakenWholeIsKeptBesideAndSaidOnce)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        std::vector<std::string> taken; // what the book starts with
        const char* said;               // words of the sentence
    };
    const std::vector<Case> cases = {
        {"not iCalendar", "This is a shopping list, not a calendar.\n", {}, "starts without its events"},
        {"cut off inside an event",
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20250101\r\n",
         {},
         "Line 2: the event has no END:VEVENT"},
        {"not UTF-8",
         "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:a\r\nSUMMARY:caf\xe9\r\n"
         "DTSTART;VALUE=DATE:20250101\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         {},
         "not UTF-8"},
        {"a repeat the program cannot keep", kPartlyForeign, {"kept"}, "Line 13: the event \"Pesach\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("events.ics");
        Write(path, c.bytes);

        EventStore store(path, nullptr);
        const QString said = store.load(kCalendars);
        const QString copy = path + ".unreadable";
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        EXPECT_TRUE(said.contains(copy)) << "the sentence names the copy: " << said.toStdString();
        EXPECT_EQ(Read(copy), c.bytes);
        EXPECT_EQ(Read(path), c.bytes) << "the file itself stays until a save";
        EXPECT_EQ(Uids(store.book()), c.taken);

        // Loaded again, by this store or by the next start: no second copy, nothing said.
        EXPECT_EQ(store.load(kCalendars), "");
        EventStore next(path, nullptr);
        EXPECT_EQ(next.load(kCalendars), "");
        EXPECT_EQ(QDir(dir.path()).entryList({"events.ics.unreadable*"}, QDir::Files),
                  QStringList{"events.ics.unreadable"});

        // A save replaces the file; the copy stays.
        EXPECT_EQ(next.update([](EventsBook& b) { b.events.push_back(Named("new", "New")); }, kCalendars), "");
        std::vector<std::string> after = c.taken;
        after.push_back("new");
        EXPECT_EQ(Uids(next.book()), after);
        EXPECT_EQ(Read(copy), c.bytes);
    }
}

TEST_F(Store, EachDifferentUnreadableFileGetsACopyOfItsOwn)
{
    const QByteArray first = "not a calendar, first\n";
    const QByteArray second = "not a calendar, second\n";
    Write(Path(), first);
    EventStore store(Path(), nullptr);
    EXPECT_TRUE(store.load(kCalendars).contains(Path() + ".unreadable\""));
    Write(Path(), second);
    EXPECT_TRUE(store.load(kCalendars).contains(Path() + ".unreadable-2\""));
    EXPECT_EQ(Copies(), (QStringList{"events.ics.unreadable", "events.ics.unreadable-2"}));
    EXPECT_EQ(Read(Path() + ".unreadable"), first) << "an earlier copy is never overwritten";
    EXPECT_EQ(Read(Path() + ".unreadable-2"), second);
}

TEST_F(Store, NoFileIsAnEmptyBookAndTheFirstSaveMakesTheFolder)
{
    const QString path = folder.filePath("Zelvo/Zelvo Calendar/events.ics");
    EventStore store(path, nullptr);
    EXPECT_EQ(store.load(kCalendars), "");
    EXPECT_TRUE(store.book().events.empty());
    EXPECT_EQ(store.update([](EventsBook& b) { b.events.push_back(Named("a", "عيد ميلاد")); }, kCalendars), "");
    EventStore again(path, nullptr);
    EXPECT_EQ(again.load(kCalendars), "");
    ASSERT_EQ(again.book().events.size(), 1u);
    EXPECT_EQ(again.book().events[0].title, "عيد ميلاد");
    EXPECT_EQ(again.book(), store.book());
}

// What another program did between this store's reading and its change is
// there after the change: an event added, one removed, one edited.
TEST_F(Store, AChangeKeepsWhatAnotherWriterDidMeanwhile)
{
    SaveAsAnother(Path(), {{Named("stays", "Stays"), Named("removed", "Removed"), Named("edited", "Before")}, {}});
    EventStore store(Path(), nullptr);
    ASSERT_EQ(store.load(kCalendars), "");
    ASSERT_EQ(Uids(store.book()), (std::vector<std::string>{"stays", "removed", "edited"}));

    SaveAsAnother(Path(), {{Named("stays", "Stays"), Named("edited", "After"), Named("theirs", "Theirs")}, {}});
    EXPECT_EQ(store.update([](EventsBook& b) { b.events.push_back(Named("mine", "Mine")); }, kCalendars), "");

    const std::vector<std::string> both = {"stays", "edited", "theirs", "mine"};
    EXPECT_EQ(Uids(store.book()), both);
    EXPECT_EQ(store.book().events[1].title, "After");
    EventStore reader(Path(), nullptr);
    ASSERT_EQ(reader.load(kCalendars), "");
    EXPECT_EQ(reader.book(), store.book());
}

// A save that cannot be made: the sentence, and neither the book nor the
// file changes, so the caller still holds what was typed.
TEST_F(Store, ASaveThatFailsLeavesTheBookAndTheFileAsTheyWere)
{
    struct Case {
        const char* what;
        // Makes the fault; the path of the events file, or empty to skip.
        std::function<QString(QTemporaryDir&, QString& skip)> arrange;
        std::function<void(EventsBook&)> change;
        const char* said;
    };
    const auto add = [](EventsBook& b) { b.events.push_back(Named("new", "New")); };
    testsupport::SmallDisk disk(64 * 1024);
    const std::vector<Case> cases = {
        {"a file where the folder should be",
         [](QTemporaryDir& dir, QString&) {
             Write(dir.filePath("Zelvo"), "a file, not a folder");
             return dir.filePath("Zelvo/events.ics");
         },
         add, "cannot be made"},
        {"an event the file cannot hold", [](QTemporaryDir& dir, QString&) { return dir.filePath("events.ics"); },
         [](EventsBook& b) {
             Event e = Named("bad", "Every zero weeks");
             e.repeat.every = zelvo::model::Repeat::Weekly;
             e.repeat.interval = 0;
             b.events.push_back(e);
         },
         "repeats every 0"},
        {"a full disk",
         [&disk](QTemporaryDir&, QString& skip) {
             if (!disk.mounted()) {
                 skip = disk.problem();
                 return QString();
             }
             return disk.filePath("events.ics");
         },
         [](EventsBook& b) { b.events.push_back(Named("big", std::string(200 * 1024, 'x'))); }, "disk is full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        QString skip;
        const QString path = c.arrange(dir, skip);
        if (!skip.isEmpty()) {
            std::printf("[ note ] %s skipped: %s\n", c.what, qPrintable(skip));
            continue;
        }
        const bool hadFile = QFileInfo(QFileInfo(path).absolutePath()).isDir();
        if (hadFile)
            SaveAsAnother(path, {{Named("old", "Old")}, {}});
        const QByteArray before = Read(path);
        EventStore store(path, nullptr);
        ASSERT_EQ(store.load(kCalendars), "");
        const EventsBook book = store.book();
        QSignalSpy changed(&store, &EventStore::changed);

        const QString said = store.update(c.change, kCalendars);
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        EXPECT_EQ(store.book(), book);
        EXPECT_EQ(Read(path), before);
        EXPECT_EQ(changed.count(), 0);
    }
}

TEST_F(Store, AnotherProgramsRewriteIsHeardAndTheStoresOwnSaveIsNot)
{
    SaveAsAnother(Path(), {{Named("a", "A")}, {}});
    EventStore store(Path(), nullptr);
    ASSERT_EQ(store.load(kCalendars), "");
    QSignalSpy changed(&store, &EventStore::changed);

    // Saved by rename twice: the watch follows the new file each time.
    SaveAsAnother(Path(), {{Named("a", "A"), Named("b", "B")}, {}});
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(Uids(store.book()), (std::vector<std::string>{"a", "b"}));
    SaveAsAnother(Path(), {{Named("c", "C")}, {}});
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(Uids(store.book()), (std::vector<std::string>{"c"}));

    // Written in place, as a text editor may.
    const std::string inPlace = zelvo::ics::WriteEvents({{Named("d", "D")}, {}}, kCalendars, 1767225600);
    Write(Path(), QByteArray::fromStdString(inPlace));
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(Uids(store.book()), (std::vector<std::string>{"d"}));

    // The store's own save: one signal, at once, and no echo from the watcher.
    changed.clear();
    ASSERT_EQ(store.update([](EventsBook& b) { b.events.push_back(Named("e", "E")); }, kCalendars), "");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.wait(1000));
    EXPECT_EQ(changed.count(), 1);
}

TEST(StorePath, TheUsersDataFolderOrTheOneTheEnvironmentNames)
{
    const QByteArray oldData = qgetenv("XDG_DATA_HOME");
    const QByteArray oldFile = qgetenv("ZELVO_EVENTS_FILE");
    qputenv("XDG_DATA_HOME", "/tmp/zelvo-data-home");
    qunsetenv("ZELVO_EVENTS_FILE");
    EXPECT_EQ(EventStore::DefaultPath(), "/tmp/zelvo-data-home/Zelvo/Zelvo Calendar/events.ics");
    qputenv("ZELVO_EVENTS_FILE", "/tmp/elsewhere/mine.ics");
    EXPECT_EQ(EventStore::DefaultPath(), "/tmp/elsewhere/mine.ics");
    EXPECT_EQ(EventStore().path(), "/tmp/elsewhere/mine.ics");
    qputenv("XDG_DATA_HOME", oldData);
    if (oldFile.isNull())
        qunsetenv("ZELVO_EVENTS_FILE");
    else
        qputenv("ZELVO_EVENTS_FILE", oldFile);
}

} // namespace
