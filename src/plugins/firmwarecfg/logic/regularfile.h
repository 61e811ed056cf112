#pragma once

#include <QByteArray>
#include <QString>

QT_BEGIN_NAMESPACE
class QFile;
QT_END_NAMESPACE

namespace FirmwareCfg {
namespace Internal {

/**
 * Opens a file of outside origin (a checksum list, a signature, a key) only when it is a regular
 * file, a link to one included. The test and the opening are one: the path is opened without
 * waiting and then looked at, so a FIFO put in its place never holds up the caller.
 */
class RegularFile
{
public:
    // The file's permission bits, as stat() gives them, for callers that judge who may change it.
    static bool open(QFile &file, const QString &path, QString *pProblem, uint *pMode = nullptr);
    // The whole file when it is no larger than nMaxSize.
    static bool read(
        const QString &path, qint64 nMaxSize, QByteArray *pContent, QString *pProblem, uint *pMode = nullptr);
};

} // namespace Internal
} // namespace FirmwareCfg
