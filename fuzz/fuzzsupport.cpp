#include "fuzzsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace FuzzSupport {

namespace {

QTemporaryDir &scratchDir()
{
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    return dir;
}

void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

} // namespace

void initialize()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    qInstallMessageHandler(dropMessage);
}

QString scratchPath(const QString &relativePath)
{
    return scratchDir().filePath(relativePath);
}

QString writeScratchFile(const QString &relativePath, const uint8_t *pData, size_t nSize)
{
    const QString path = scratchPath(relativePath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char *>(pData), qint64(nSize)) != qint64(nSize))
        std::abort();
    return path;
}

} // namespace FuzzSupport

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::initialize();
    return 0;
}
