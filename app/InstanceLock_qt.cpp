#include "app/InstanceLock.h"

#include <QDir>
#include <QLockFile>

namespace zelvo::app {

struct InstanceLock::Impl {
    explicit Impl(const QString& path) : file(path), path(path) {}
    QLockFile file;
    QString path;
};

InstanceLock::InstanceLock(const QString& path) : impl_(std::make_unique<Impl>(path))
{
    // Only a lock whose process is gone is stale, however old it is.
    impl_->file.setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::tryLock() { return impl_->file.isLocked() || impl_->file.tryLock(0); }

bool InstanceLock::isLocked() const { return impl_->file.isLocked(); }

QString InstanceLock::name() const { return QDir::toNativeSeparators(impl_->path); }

} // namespace zelvo::app