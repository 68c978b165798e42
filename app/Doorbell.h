// How a later start reaches the copy that runs: a Unix socket on Linux
// (Doorbell_linux.cpp: accept4, SO_PEERCRED), a message-only window on Windows
// (Doorbell_win.cpp).
#pragma once

#include <QDeadlineTimer>
#include <QString>

#include <functional>

class QObject;

namespace zelvo::app::doorbell {

// At most this many callers are heard at once; any more are hung up on at
// once, so that a flood of idle connections cannot use up the window's files.
constexpr int kMostCallers = 16;
// A caller that has not said its line within this time is hung up on.
constexpr int kCallerMilliseconds = 2000;

enum class Rang {
    Answered, // the running copy took the request
    NoAnswer, // nobody listens, or nobody answered in time
    NotOurs,  // the socket or the one listening on it is another user's: not to be trusted
};

// Asks the copy listening under `name` (an absolute path on Linux) to bring
// its window forward, waiting until `deadline` at most for the connection,
// the request and the answer together. `why` says what was refused on NotOurs.
Rang Ring(const QString& name, QDeadlineTimer deadline, QString* why = nullptr);

// Answers rings under `name` by calling `answer`, for as long as `owner`
// lives; false with the reason when it cannot listen. A name left behind by a
// crashed copy is taken over: the caller holds the lock that says so. Only
// callers of this user are answered.
bool Listen(QObject* owner, const QString& name, std::function<void()> answer, QString* why);

} // namespace zelvo::app::doorbell