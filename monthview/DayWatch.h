// Tells when the local date changes, without polling: one timer to the next
// turn of the day (the local midnight, or the sunset where the Hijri date turns
// then, whichever comes first), re-armed whenever the system says that the
// date may have moved another way: the clock was set, the machine woke from
// sleep (the timer's clock stood still meanwhile) or the time zone changed.
#pragma once

#include "calendar/DayTurn.h"

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

namespace zelvo::monthview {

class DayWatch : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<zelvo::TodayInForce()>;
    using UntilNextDay = std::function<std::chrono::milliseconds()>;

    DayWatch(Clock today, UntilNextDay untilNextDay, QObject* parent = nullptr);
    ~DayWatch() override;

    // Today as last read, and whether it is the next day from sunset.
    zelvo::DaySerial Today() const { return today_.day; }
    bool FromSunset() const { return today_.fromSunset; }
    // Another clock (the day now turns at sunset, or no longer does): read at once.
    void SetClock(Clock today, UntilNextDay untilNextDay);
    // Reads the clock again and re-arms the timer; dayChanged when the date
    // moved. The system's notices call it; tests call it as they would.
    void Recheck();
    // How long until the timer fires, as armed.
    std::chrono::milliseconds Remaining() const;

signals:
    // Today moved, or stayed and lost or gained its "from sunset" (at the
    // midnight after a sunset, the days are then equal).
    void dayChanged(zelvo::DaySerial oldToday, zelvo::DaySerial newToday);

private:
    void arm();
    void watchSystem();

    Clock clock_;
    UntilNextDay untilNextDay_;
    zelvo::TodayInForce today_;
    QTimer* timer_ = nullptr;
};

} // namespace zelvo::monthview
