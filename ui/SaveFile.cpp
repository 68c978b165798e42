#include "ui/SaveFile.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace zelvo::ui {

QString ReasonOf(const QFileDevice& file)
{
    QString said = file.errorString().trimmed();
    while (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    // Qt files a failed write for ENOSPC as a ResourceError.
    if (file.error() == QFileDevice::ResourceError)
        return QStringLiteral("the disk is full (%1)").arg(said);
    if (said == QString::fromLocal8Bit(std::strerror(EFBIG)))
        return QStringLiteral("the file would be larger than the system allows (%1)").arg(said);
    return said;
}

QString SaveWhole(const QString& path, const QByteArray& bytes)
{
    const QString fate = QFileInfo::exists(path) ? QStringLiteral("the file that was there is kept as it was")
                                                 : QStringLiteral("nothing was written there");
    const auto failed = [&](const QString& reason) { return QStringLiteral("%1; %2").arg(reason, fate); };

    // Unbuffered, so that each write reaches the file before its answer. With
    // a buffer the last block is written only in commit(), which on Qt 6.4
    // ignores its failure and renames the short file over the good one
    // (QTBUG-75077).
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(ReasonOf(file));
    qint64 done = 0;
    while (done < bytes.size()) {
        // A full disk or a file size limit first shows as a short write with no
        // error; the next write then fails with the system's reason.
        const qint64 wrote = file.write(bytes.constData() + done, bytes.size() - done);
        if (wrote <= 0) {
            const QString reason =
                file.error() != QFileDevice::NoError
                    ? ReasonOf(file)
                    : QStringLiteral("only %1 of %2 bytes could be written").arg(done).arg(bytes.size());
            return failed(reason); // the temporary file goes with `file`
        }
        done += wrote;
    }
    // Nothing should be left to flush; the size on disk is checked too, as the
    // file system tells it, should a write have claimed more than it kept.
    if (!file.flush() || file.error() != QFileDevice::NoError || file.size() != bytes.size()) {
        const QString reason =
            file.error() != QFileDevice::NoError
                ? ReasonOf(file)
                : QStringLiteral("only %1 of %2 bytes reached the disk").arg(file.size()).arg(bytes.size());
        return failed(reason);
    }
    if (!file.commit())
        return failed(ReasonOf(file));
    return {};
}

} // namespace zelvo::ui