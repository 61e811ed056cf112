#include "stagedoutput.h"

#include <utils/wholefile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace Fwpkg {

namespace {

const char IndexName[] = "PackageCfg.xml";

bool failed(const QString &message, QString *pError)
{
    *pError = message;
    return false;
}

// A folder that holds anything but a package is no output of ours: replacing it whole would
// take the user's files with it.
bool isReplaceableFolder(const QString &path)
{
    const QDir folder(path);
    return folder.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
        || QFileInfo(folder.filePath(QLatin1String(IndexName))).isFile();
}

} // namespace

StagedOutput::StagedOutput(Kind kind, const QString &target)
    : m_kind(kind)
    , m_target(QFileInfo(target).absoluteFilePath())
{ }

bool StagedOutput::prepare(QString *pError)
{
    const QFileInfo target(m_target);
    if (m_kind == Kind::Folder && target.exists() && !target.isDir())
        return failed(tr("%1: is no folder; it is not replaced").arg(m_target), pError);
    if (m_kind == Kind::Folder && target.isDir() && !isReplaceableFolder(m_target))
        return failed(tr("%1: holds other files than a package; it is not replaced").arg(m_target), pError);
    if (m_kind == Kind::Files && target.isDir())
        return failed(tr("%1: is a folder; it is not replaced").arg(m_target), pError);
    // A package's parent folders are made, as its module folders are; an image's folder must be there.
    if (m_kind == Kind::Folder && !QDir().mkpath(target.absolutePath()))
        return failed(tr("%1: cannot create the folder").arg(target.absolutePath()), pError);
    if (!target.absoluteDir().exists())
        return failed(tr("%1: the folder %2 does not exist").arg(m_target, target.absolutePath()), pError);
    m_pStaging = std::make_unique<QTemporaryDir>(
        target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!m_pStaging->isValid())
        return failed(
            tr("%1: cannot create a temporary folder beside it: %2").arg(m_target, m_pStaging->errorString()),
            pError);
    return true;
}

QString StagedOutput::stagedPath() const
{
    return m_pStaging->filePath(
        m_kind == Kind::Folder ? QStringLiteral("package") : QFileInfo(m_target).fileName());
}

bool StagedOutput::commit(const QStringList &setNames, QString *pError)
{
    const bool bCommitted = m_kind == Kind::Folder ? swapFolder(pError) : moveFiles(setNames, pError);
    QString reason;
    if (bCommitted && !KQ::Utils::WholeFile::syncFolder(QFileInfo(m_target).absolutePath(), &reason))
        return failed(QStringLiteral("%1: %2").arg(QFileInfo(m_target).absolutePath(), reason), pError);
    return bCommitted;
}

// One rename when there is no package yet; otherwise an exchange, so that at every moment the
// target is the old package or the new one. The old one is left in the temporary folder, which
// takes it away.
bool StagedOutput::swapFolder(QString *pError)
{
    const QByteArray staged = QFile::encodeName(stagedPath());
    const QByteArray target = QFile::encodeName(m_target);
    const bool bExists = QFileInfo::exists(m_target);
    int nResult = bExists
        ? ::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(), RENAME_EXCHANGE)
        : ::rename(staged.constData(), target.constData());
    // Without the exchange (a file system that lacks it) the old package steps aside first.
    if (nResult != 0 && bExists && (errno == EINVAL || errno == ENOSYS)) {
        const QByteArray aside = QFile::encodeName(m_pStaging->filePath(QStringLiteral("old")));
        nResult = ::rename(target.constData(), aside.constData());
        if (nResult == 0 && (nResult = ::rename(staged.constData(), target.constData())) != 0) {
            const int nError = errno;
            ::rename(aside.constData(), target.constData());
            errno = nError;
        }
    }
    if (nResult != 0)
        return failed(
            tr("%1: cannot put the new package in place: %2").arg(m_target, qt_error_string(errno)), pError);
    return true;
}

// A stale member of the set goes first: until the new files are in, the folder then holds the
// old image without its signature, never a signature beside files it does not sign.
bool StagedOutput::moveFiles(const QStringList &setNames, QString *pError)
{
    const QDir folder = QFileInfo(m_target).absoluteDir();
    for (const QString &name : setNames) {
        if (!QFileInfo::exists(m_pStaging->filePath(name)) && QFileInfo::exists(folder.filePath(name))
            && !QFile::remove(folder.filePath(name)))
            return failed(tr("%1: cannot remove the old file").arg(folder.filePath(name)), pError);
    }
    for (const QString &name : setNames) {
        const QByteArray staged = QFile::encodeName(m_pStaging->filePath(name));
        if (!QFileInfo::exists(m_pStaging->filePath(name)))
            continue;
        if (::rename(staged.constData(), QFile::encodeName(folder.filePath(name)).constData()) != 0)
            return failed(
                tr("%1: cannot put it in place: %2").arg(folder.filePath(name), qt_error_string(errno)),
                pError);
    }
    return true;
}

} // namespace Fwpkg
