/*
 * Writes input files for benchmarks, and makes upgrade images by filling a temporary payload file
 * that an external tool then packs.
 */
#include "imagefile.h"

#include <QFile>
#include <QProcess>

namespace Bench {

namespace {

const qint64 MiB = 1 << 20;

bool writePayload(const QString &path, qint64 nSize)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(MiB, '\0');
    // Only whole blocks are written, so a size between two multiples of 1 MiB is rounded up.
    for (qint64 nBlock = 0; nBlock * MiB < nSize; ++nBlock) {
        for (int i = 0; i < block.size(); i += 4)
            block[i] = static_cast<char>(nBlock + i);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

} // namespace

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool makeImage(const QString &fwpkg, const QString &headerPath, qint64 nMiB, const QString &imagePath)
{
    const QString payloadPath = imagePath + QStringLiteral(".payload");
    // The tool runs only once the payload is complete; writePayload's file is closed on return, so
    // its buffered data is on disk by then.
    const bool bMade = writePayload(payloadPath, nMiB * MiB)
        && QProcess::execute(fwpkg,
               {QStringLiteral("make-image"), QStringLiteral("--header"), headerPath,
                   QStringLiteral("--payload"), payloadPath, QStringLiteral("-o"), imagePath})
            == 0;
    QFile::remove(payloadPath);
    return bMade;
}

} // namespace Bench
