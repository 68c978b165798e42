#include "app/InstanceLock.h"

#include <windows.h>

namespace zelvo::app {

namespace {

// Local\ is the user's session: another session, another user's, has its own.
// The setup program looks for the same name to tell that the program runs.
constexpr wchar_t kMutexName[] = L"Local\\ZelvoCalendar";

} // namespace

struct InstanceLock::Impl {
    HANDLE mutex = nullptr;
    bool held = false;
};

InstanceLock::InstanceLock(const QString&) : impl_(std::make_unique<Impl>()) {}

InstanceLock::~InstanceLock()
{
    if (impl_->held)
        ReleaseMutex(impl_->mutex);
    if (impl_->mutex)
        CloseHandle(impl_->mutex);
}

bool InstanceLock::tryLock()
{
    if (impl_->held)
        return true;
    if (!impl_->mutex)
        impl_->mutex = CreateMutexW(nullptr, FALSE, kMutexName);
    if (!impl_->mutex)
        return false; // another user's of the same name, which this user may not open
    // A holder that ended without letting go (a crash, a kill) leaves the
    // mutex abandoned, and the wait takes it.
    const DWORD got = WaitForSingleObject(impl_->mutex, 0);
    impl_->held = got == WAIT_OBJECT_0 || got == WAIT_ABANDONED;
    return impl_->held;
}

bool InstanceLock::isLocked() const { return impl_->held; }

QString InstanceLock::name() const { return QString::fromWCharArray(kMutexName); }

} // namespace zelvo::app