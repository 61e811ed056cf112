#pragma once

#include "loadprogram_global.h"

#include <QHash>
#include <QString>

namespace KQ {
namespace NLoad {

/**
 * Where the paths of a package lead once symbolic links are followed. A package is outside
 * input: a link in it must not make us read, or send to a device, files it does not hold.
 *
 * An instance resolves its folder once and each folder below it once, so that checking the
 * many files of a package costs one lstat() per file instead of a realpath() per file: a path
 * whose last component is no symbolic link resolves to where its folder resolves, plus that
 * component. Links, "." and ".." are resolved in full.
 */
class LOADPROGRAM_EXPORT PackagePath
{
public:
    explicit PackagePath(const QString &folder);

    // Whether path, resolved, lies inside the folder, resolved, and is not the folder itself.
    // False when either does not exist.
    bool holds(const QString &path) const;
    // Whether path names the folder itself once resolved.
    bool isFolder(const QString &path) const;
    // Whether path names a folder once resolved; a path resolved before as a folder costs no
    // further call.
    bool namesFolder(const QString &path) const;

    // The same questions for a single path, each resolved in full.
    static bool resolvesBelow(const QString &path, const QString &folder);
    static bool resolvesTo(const QString &path, const QString &folder);

private:
    QString resolved(const QString &path) const;

    QString m_resolvedFolder;
    // The folders resolved so far, by the path they were asked for.
    mutable QHash<QString, QString> m_resolvedFolders;
};

} // namespace NLoad
} // namespace KQ
