// A module description file: the serializer's loading and the reader's walk of the loaded tree,
// from the file and from its bytes read before (as the loader reads a checked package), which
// must come to the same package.
#include "fuzzsupport.h"

#include <loadprogram/datapackage.h>
#include <loadprogram/datapackagereader.h>
#include <loadprogram/fileinfo.h>

namespace {

QStringList fileNames(const KQ::NLoad::DataPackage &package)
{
    QStringList names;
    for (const KQ::NLoad::FileInfo *pFile : package.files())
        names.append(pFile->fileName());
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("module.xml"), pData, nSize);
    KQ::NLoad::DataPackage package;
    const bool bRead = KQ::NLoad::DataPackageReader::read(path, package);
    const KQ::NLoad::DataPackage copy(package);
    KQ::NLoad::DataPackage fromContent;
    if (KQ::NLoad::DataPackageReader::readContent(FuzzSupport::bytes(pData, nSize), path, fromContent)
            != bRead
        || fileNames(fromContent) != fileNames(package) || fromContent.version() != package.version())
        __builtin_trap();
    return 0;
}
