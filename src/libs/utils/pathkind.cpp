/*
 * Classifies a path from its stat() mode without opening it, so that a FIFO cannot block the
 * check, and turns the result into a phrase for error messages.
 */
#include "pathkind.h"

#include <QFile>

#include <sys/stat.h>

namespace KQ {
namespace Utils {

PathKind::Kind PathKind::of(const QString &path)
{
    struct stat status
    { };
    // Any stat() failure counts as Missing, so a dangling link or a parent folder that may not be
    // searched gives it too; XmlInput::open lets Missing through and takes the reason from
    // QFile::open.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return Missing;
    if (S_ISREG(status.st_mode))
        return RegularFile;
    if (S_ISDIR(status.st_mode))
        return Folder;
    if (S_ISFIFO(status.st_mode))
        return Fifo;
    if (S_ISSOCK(status.st_mode))
        return Socket;
    if (S_ISCHR(status.st_mode))
        return CharacterDevice;
    if (S_ISBLK(status.st_mode))
        return BlockDevice;
    return Unknown;
}

QString PathKind::notRegularFile(const QString &path)
{
    const Kind kind = of(path);
    return kind == RegularFile ? QString() : phrase(kind);
}

QString PathKind::phrase(Kind kind)
{
    switch (kind) {
    case Missing:
        return QStringLiteral("does not exist");
    case RegularFile:
        return QStringLiteral("is a regular file");
    case Folder:
        return QStringLiteral("is a folder, not a file");
    case Fifo:
        return QStringLiteral("is a FIFO (named pipe), not a regular file");
    case Socket:
        return QStringLiteral("is a socket, not a regular file");
    case CharacterDevice:
        return QStringLiteral("is a character device, not a regular file");
    case BlockDevice:
        return QStringLiteral("is a block device, not a regular file");
    case Unknown:
        break;
    }
    // Reached for Unknown, and for a value outside the enum.
    return QStringLiteral("is not a regular file");
}

} // namespace Utils
} // namespace KQ
