/*
 * Opens the path first and judges the descriptor afterwards, so the type test, the mode bits and
 * the content all concern the same file even if the path is replaced meanwhile. read() builds on
 * open() and adds a size cap; both report a failure as false with a reason in pProblem, which must
 * not be null.
 */
#include "regularfile.h"

#include <utils/pathkind.h>

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FirmwareCfg {
namespace Internal {

bool RegularFile::open(QFile &file, const QString &path, QString *pProblem, uint *pMode)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *pProblem = errno == ENOENT ? KQ::Utils::PathKind::phrase(KQ::Utils::PathKind::Missing)
                                    : qt_error_string(errno);
        return false;
    }
    struct stat status
    { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        *pProblem = KQ::Utils::PathKind::notRegularFile(path);
        // The wording comes from a second look at the path, which may have changed since; an empty
        // phrase would leave the failure without a reason.
        if (pProblem->isEmpty())
            *pProblem = KQ::Utils::PathKind::phrase(KQ::Utils::PathKind::Unknown);
        return false;
    }
    if (pMode)
        *pMode = uint(status.st_mode & 07777);
    // AutoCloseHandle makes file the owner of fd once this succeeds; until then each failure path
    // closes fd itself.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *pProblem = file.errorString();
        return false;
    }
    return true;
}

bool RegularFile::read(
    const QString &path, qint64 nMaxSize, QByteArray *pContent, QString *pProblem, uint *pMode)
{
    QFile file;
    if (!open(file, path, pProblem, pMode))
        return false;
    if (file.size() > nMaxSize) {
        *pProblem = QStringLiteral("is larger than %1 bytes").arg(nMaxSize);
        return false;
    }
    *pContent = file.read(nMaxSize + 1);
    // One byte more than the cap was asked for, which catches a file that grew after the size test
    // or reports size 0, as those under /proc do: with a cap of 10, reading 11 bytes means too
    // large.
    if (pContent->size() > nMaxSize) {
        *pProblem = QStringLiteral("is larger than %1 bytes").arg(nMaxSize);
        return false;
    }
    return true;
}

} // namespace Internal
} // namespace FirmwareCfg
