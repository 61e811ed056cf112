#pragma once

#include "utils_global.h"

#include <QByteArray>
#include <QString>

QT_BEGIN_NAMESPACE
class QSaveFile;
QT_END_NAMESPACE

namespace KQ {
namespace Utils {

/**
 * Files that are whole or not there. QSaveFile writes beside the target and renames, but its
 * commit() does not see a failed flush of its own buffer (a full disk then leaves an empty or
 * short file in place of the old one, reported as written), and it does not sync the folder, so
 * the rename may be lost with the power. Every writer of a file others rely on commits here.
 */
class HOSTUTILS_EXPORT WholeFile
{
public:
    /// Commits file, opened and written through a QSaveFile: its buffer flushed and checked, the
    /// file synced and renamed over its target, the folder synced. False with the reason
    /// ("No space left on device", ...); the old file then stays as it was.
    static bool commit(QSaveFile &file, QString *pReason);
    /// Writes data to path that way.
    static bool write(const QString &path, const QByteArray &data, QString *pReason);
    /// Syncs the folder's entries, so that a file renamed or created in it stays after a power loss.
    static bool syncFolder(const QString &folder, QString *pReason);
};

} // namespace Utils
} // namespace KQ
