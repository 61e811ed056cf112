#include "outputpath.h"

#include <utils/pathkind.h>
#include <utils/wholefile.h>

#include <QFileInfo>

namespace Zephon {
namespace Host {

// A save renames its new file over the path: a device node, a FIFO or a socket there would be
// replaced by a regular file, and as root that is /dev/null gone.
QString OutputPath::problemWith(const QString &path, const Texts &texts)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    const KQ::Utils::PathKind::Kind kind = KQ::Utils::PathKind::of(path);
    if (kind == KQ::Utils::PathKind::Folder)
        return texts.strIsFolder.arg(path);
    if (kind != KQ::Utils::PathKind::Missing && kind != KQ::Utils::PathKind::RegularFile)
        return texts.strNotRegularFile.arg(path);
    if (!folder.isDir())
        return texts.strFolderMissing.arg(path);
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return texts.strNotWritable.arg(path);
    return QString();
}

bool OutputPath::write(const QString &path, const QByteArray &data, const Texts &texts, QString *pError)
{
    if (const QString problem = problemWith(path, texts); !problem.isEmpty()) {
        *pError = problem;
        return false;
    }
    QString error;
    if (!KQ::Utils::WholeFile::write(path, data, &error)) {
        *pError = texts.strCannotWrite.arg(path, error);
        return false;
    }
    return true;
}

} // namespace Host
} // namespace Zephon
