#include "outputpath.h"

#include <QFileInfo>

namespace Zephon {
namespace Host {

OutputPath::Problem OutputPath::check(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (file.isDir())
        return IsFolder;
    if (!folder.isDir())
        return FolderMissing;
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return NotWritable;
    return Writable;
}

} // namespace Host
} // namespace Zephon
