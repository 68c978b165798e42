// Real faults for the tests of saving files: a small disk that fills up, and a
// file size limit. Both stop writes partway, as users meet them.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>

namespace testsupport {

// A tmpfs of `size` bytes mounted on a fresh folder while this lives. Mounting
// needs root (as CI runs); otherwise problem() says why and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(long size = 256 * 1024)
    {
        const QByteArray where = QFile::encodeName(folder_.path());
        const QByteArray options = "size=" + QByteArray::number(static_cast<qlonglong>(size));
        if (::mount("zelvo-test", where.constData(), "tmpfs", 0, options.constData()) == 0)
            mounted_ = true;
        else
            problem_ =
                QStringLiteral("a tmpfs cannot be mounted here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString problem() const { return problem_; }
    QString path() const { return folder_.path(); }
    QString filePath(const QString& name) const { return folder_.filePath(name); }

    long available() const
    {
        struct statvfs disk {};
        if (::statvfs(QFile::encodeName(path()).constData(), &disk) != 0)
            return -1;
        return static_cast<long>(disk.f_bavail * disk.f_frsize);
    }
    // Takes the room up with a file of its own (".filler") until `room` bytes
    // are left, a multiple of the page size; false if that could not be done.
    bool Fill(long room)
    {
        QFile::remove(filePath(".filler"));
        QFile filler(filePath(".filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return room == 0 && available() == 0;
        const long take = available() - room;
        if (take < 0 || filler.write(QByteArray(take, 'f')) != take || !filler.flush())
            return false;
        filler.close();
        return available() == room;
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString problem_;
};

// While this lives, no file this process writes grows past `bytes`: a write
// across the limit is cut short and the next fails with EFBIG. The signal the
// kernel sends then is ignored meanwhile, as a shell's `trap '' XFSZ` would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved_;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*handler_)(int) = nullptr;
};

// The files in a folder, hidden ones too, but not the filler of a SmallDisk.
inline QStringList FilesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(QStringLiteral(".filler"));
    return names;
}

inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

} // namespace testsupport
