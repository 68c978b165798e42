// The events window: the user's events with the next day each falls on, in
// both calendars, and Add, Edit, Remove, Import and Export. It shows a copy of
// the events and keeps nothing itself: each change goes out through the keep
// hook at once, by the events' uids, so that a change another program made to
// the events meanwhile stays; a change the hook refuses is told, and the
// window stays as it was. Reading and writing files of events is the hooks'
// too, so that the window knows no file format.
#pragma once

#include "calendar/Names.h"
#include "model/Events.h"
#include "model/MonthModel.h"
#include "ui/Controls.h"
#include "ui/Form.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QTreeWidget;

namespace zelvo::dialogs {

// A change to the events: each event of `put` takes the place of the one
// with its uid, or is added when there is none; the events of `removed`
// uids go.
struct EventsChange {
    std::vector<zelvo::model::Event> put;
    std::vector<std::string> removed;
};
void ApplyChange(std::vector<zelvo::model::Event>& events, const EventsChange& change);

// What a file of another calendar program gave: the events taken, a sentence
// for each thing left out (naming its line), or, for a file that could not be
// read at all, only `error`.
struct ImportedEvents {
    std::vector<zelvo::model::Event> events;
    QStringList skipped;
    QString error;
};

struct EventsHooks {
    // Keeps a change: empty when it is kept, else the sentence why not.
    std::function<QString(const EventsChange&)> keep;
    std::function<ImportedEvents(const QString& path)> read;
    // Writes the events kept to a file, each occurrence as an event of its
    // own when `expanded`: empty, or the sentence why not.
    std::function<QString(const QString& path, bool expanded)> write;
};

// The first day from `from` on that the event falls on, or nothing.
std::optional<zelvo::DaySerial> NextOccurrence(const zelvo::model::Event& event,
                                               const zelvo::model::Calendars& calendars, zelvo::DaySerial from);

class frmEvents : public ui::Form {
    Q_OBJECT
public:
    frmEvents(std::vector<zelvo::model::Event> events, const zelvo::model::Calendars& calendars, zelvo::DaySerial today,
              EventsHooks hooks);

    // What a screen reader calls the controls, here and in the event window
    // it opens: English unless told Arabic, as the main window speaks.
    void SpeakIn(zelvo::Language language);

    // Controls, by name.
    QTreeWidget* lstEvents = nullptr;
    ui::CommandButton* cmdAdd = nullptr;
    ui::CommandButton* cmdEdit = nullptr;
    ui::CommandButton* cmdRemove = nullptr;
    ui::CommandButton* cmdImport = nullptr;
    ui::CommandButton* cmdExport = nullptr;
    ui::CommandButton* cmdClose = nullptr;

    // The columns of lstEvents.
    enum Column { ColTitle, ColHijri, ColGregorian, ColRepeat };

    // The events as they are now kept elsewhere (another program changed
    // them), or under other calendars; the selected event stays selected.
    void SetEvents(std::vector<zelvo::model::Event> events);
    void SetCalendars(const zelvo::model::Calendars& calendars);
    // The events in the list's order.
    const std::vector<zelvo::model::Event>& Events() const { return events_; }

    // Add opens the event window on a new event on `day` (today when none),
    // given in that calendar.
    void AddOn(std::optional<zelvo::DaySerial> day, zelvo::CalendarKind calendar = zelvo::CalendarKind::Hijri);
    void cmdAdd_Click() { AddOn(std::nullopt); }
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdImport_Click();
    void cmdExport_Click();
    void cmdClose_Click() { Unload(); }
    // Import and export without the file window.
    bool ImportFrom(const QString& path);
    bool ExportTo(const QString& path, bool expanded);

protected:
    void QueryClose() override { cmdClose_Click(); }

private:
    void createControls();
    void showEvents(const std::string& selectUid);
    std::string selectedUid() const;
    // Asks the event window about an event; the event on OK.
    std::optional<zelvo::model::Event> ask(const zelvo::model::Event& event);
    // Keeps a change through the hook and shows it; false, after telling why, when refused.
    bool keep(const EventsChange& change, const std::string& selectUid);

    std::vector<zelvo::model::Event> events_;
    zelvo::model::Calendars calendars_;
    zelvo::DaySerial today_;
    EventsHooks hooks_;
    zelvo::Language language_ = zelvo::Language::English;
};

} // namespace zelvo::dialogs
