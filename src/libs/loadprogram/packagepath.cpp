#include "packagepath.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/stat.h>

namespace KQ {
namespace NLoad {

namespace {

bool isPlainName(const QStringRef &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
}

QString below(const QString &folder, const QStringRef &name)
{
    // The root folder is the one resolved path that already ends in a separator.
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

PackagePath::PackagePath(const QString &folder)
    : m_resolvedFolder(QFileInfo(folder).canonicalFilePath())
{
    if (!m_resolvedFolder.isEmpty())
        m_resolvedFolders.insert(folder, m_resolvedFolder);
}

bool PackagePath::holds(const QString &path) const
{
    if (m_resolvedFolder.isEmpty())
        return false;
    const QString resolvedPath = resolved(path);
    const QString prefix = m_resolvedFolder.endsWith(QLatin1Char('/')) ? m_resolvedFolder
                                                                       : m_resolvedFolder + QLatin1Char('/');
    return !resolvedPath.isEmpty() && resolvedPath.startsWith(prefix);
}

bool PackagePath::isFolder(const QString &path) const
{
    return !m_resolvedFolder.isEmpty() && resolved(path) == m_resolvedFolder;
}

bool PackagePath::namesFolder(const QString &path) const
{
    const QString resolvedPath = resolved(path);
    if (resolvedPath.isEmpty())
        return false;
    // Only folders are remembered; one met through a symbolic link is asked again.
    return m_resolvedFolders.contains(path) || QFileInfo(resolvedPath).isDir();
}

bool PackagePath::resolvesBelow(const QString &path, const QString &folder)
{
    return PackagePath(folder).holds(path);
}

bool PackagePath::resolvesTo(const QString &path, const QString &folder)
{
    return PackagePath(folder).isFolder(path);
}

// Up to the nearest folder resolved before (or one to resolve in full), then down again, one
// component at a time. Iterative: the path may come from a list in the package, of any depth.
QString PackagePath::resolved(const QString &path) const
{
    QStringList unresolved;
    QString at = path;
    QString result;
    for (;;) {
        const auto known = m_resolvedFolders.constFind(at);
        if (known != m_resolvedFolders.cend()) {
            result = *known;
            break;
        }
        const int nSlash = at.lastIndexOf(QLatin1Char('/'));
        if (nSlash <= 0 || !isPlainName(at.midRef(nSlash + 1))) {
            result = QFileInfo(at).canonicalFilePath();
            break;
        }
        unresolved.append(at);
        at.truncate(nSlash);
    }
    for (int i = unresolved.size() - 1; i >= 0 && !result.isEmpty(); --i) {
        const QString &component = unresolved.at(i);
        struct stat status
        { };
        if (::lstat(QFile::encodeName(component).constData(), &status) != 0)
            return {};
        if (S_ISLNK(status.st_mode))
            result = QFileInfo(component).canonicalFilePath();
        else
            result = below(result, component.midRef(component.lastIndexOf(QLatin1Char('/')) + 1));
        if (S_ISDIR(status.st_mode) && !result.isEmpty())
            m_resolvedFolders.insert(component, result);
    }
    return result;
}

} // namespace NLoad
} // namespace KQ
