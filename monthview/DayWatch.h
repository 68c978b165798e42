// Tells when the local date changes, without polling: one timer to the next
// local midnight, re-armed whenever the system says that the date may have
// moved another way: the clock was set, the machine woke from sleep (the
// timer's clock stood still meanwhile) or the time zone changed.
#pragma once

#include "calendar/DaySerial.h"

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

class DayWatch : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<zelvo::DaySerial()>;
    using UntilNextDay = std::function<std::chrono::milliseconds()>;

    DayWatch(Clock today, UntilNextDay untilNextDay, QObject* parent = nullptr);
    ~DayWatch() override;

    // Today as last read.
    zelvo::DaySerial Today() const { return today_; }
    // Reads the clock again and re-arms the timer; dayChanged when the date
    // moved. The system's notices call it; tests call it as they would.
    void Recheck();
    // How long until the timer fires, as armed.
    std::chrono::milliseconds Remaining() const;

signals:
    void dayChanged(zelvo::DaySerial oldToday, zelvo::DaySerial newToday);

private:
    void arm();
    void watchSystem();

    Clock clock_;
    UntilNextDay untilNextDay_;
    zelvo::DaySerial today_;
    QTimer* timer_ = nullptr;
    int clockSetFd_ = -1;
};
