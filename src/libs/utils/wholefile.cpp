/*
 * The calls build on each other: write() fills a file and ends in commit(), which ends in
 * syncFolder(). The first step that fails stops the chain and puts its reason into *pReason.
 */
#include "wholefile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace KQ {
namespace Utils {

namespace {

bool failed(const QString &reason, QString *pReason)
{
    *pReason = reason;
    return false;
}

bool cancelled(QSaveFile &file, QString *pReason)
{
    // Read before cancelWriting(), which sets an error text of its own.
    const QString reason = file.errorString();
    // The temporary file goes with the object; the target is not touched.
    file.cancelWriting();
    return failed(reason, pReason);
}

} // namespace

bool WholeFile::commit(QSaveFile &file, QString *pReason)
{
    if (!file.isOpen())
        return failed(file.errorString(), pReason);
    if (!file.flush())
        return cancelled(file, pReason);
    if (!file.commit())
        return failed(file.errorString(), pReason);
    return syncFolder(QFileInfo(file.fileName()).absolutePath(), pReason);
}

bool WholeFile::write(const QString &path, const QByteArray &data, QString *pReason)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString(), pReason);
    // A failed write gives -1 or a short count, and both differ from the size; for empty data
    // success is 0.
    if (file.write(data) != data.size())
        return cancelled(file, pReason);
    return commit(file, pReason);
}

bool WholeFile::syncFolder(const QString &folder, QString *pReason)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return failed(qt_error_string(errno), pReason);
    const bool bSynced = ::fsync(fd) == 0;
    // close() may change errno, so the value left by fsync() is kept first.
    const int nError = errno;
    ::close(fd);
    return bSynced || failed(qt_error_string(nError), pReason);
}

} // namespace Utils
} // namespace KQ
