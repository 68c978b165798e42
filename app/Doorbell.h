// How a later start reaches the copy that runs: a Unix socket on POSIX
// systems, a message-only window on Windows. One file each: Doorbell_posix.cpp,
// Doorbell_win.cpp.
#pragma once

#include <QString>

#include <functional>

class QObject;

namespace app::doorbell {

// Asks the copy listening under `name` to bring its window forward; true once
// it has taken the request.
bool Ring(const QString& name);

// Answers rings under `name` by calling `answer`, for as long as `owner`
// lives; false with the reason when it cannot listen. A name left behind by a
// crashed copy is taken over: the caller holds the lock that says so.
bool Listen(QObject* owner, const QString& name, std::function<void()> answer, QString* why);

} // namespace app::doorbell
