/*
 * Tests a path by looking at the file system, without creating or opening the file.
 */
#include "outputpath.h"

#include <QFileInfo>

namespace Zephon {
namespace Host {

QString OutputPath::problemWith(const QString &path, const Texts &texts)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return texts.strIsFolder.arg(path);
    if (!folder.isDir())
        return texts.strFolderMissing.arg(path);
    // An existing file must be writable itself; a new one needs a folder that is.
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return texts.strNotWritable.arg(path);
    return QString();
}

} // namespace Host
} // namespace Zephon
