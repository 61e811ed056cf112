#include "packagepath.h"

#include <QFileInfo>

namespace KQ {
namespace NLoad {

bool PackagePath::resolvesBelow(const QString &path, const QString &folder)
{
    const QString resolvedPath = QFileInfo(path).canonicalFilePath();
    const QString resolvedFolder = QFileInfo(folder).canonicalFilePath();
    if (resolvedPath.isEmpty() || resolvedFolder.isEmpty())
        return false;
    // The root folder is the one canonical path that already ends in a separator.
    const QString prefix
        = resolvedFolder.endsWith(QLatin1Char('/')) ? resolvedFolder : resolvedFolder + QLatin1Char('/');
    return resolvedPath.startsWith(prefix);
}

bool PackagePath::resolvesTo(const QString &path, const QString &folder)
{
    const QString resolvedPath = QFileInfo(path).canonicalFilePath();
    return !resolvedPath.isEmpty() && resolvedPath == QFileInfo(folder).canonicalFilePath();
}

} // namespace NLoad
} // namespace KQ
