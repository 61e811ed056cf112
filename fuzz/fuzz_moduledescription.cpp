// A module description file: the records read straight from the file, the loader's objects built
// from them, and the same from its bytes read before (as the loader reads a checked package),
// which must come to the same package.
#include "fuzzsupport.h"

#include <loadprogram/datapackage.h>
#include <loadprogram/datapackagereader.h>
#include <loadprogram/fileinfo.h>
#include <loadprogram/moduledescription.h>

namespace {

QStringList fileNames(const KQ::NLoad::DataPackage &package)
{
    QStringList names;
    for (const KQ::NLoad::FileInfo *pFile : package.files())
        names.append(pFile->fileName());
    return names;
}

QStringList fileNames(const KQ::NLoad::ModuleDescription &description)
{
    QStringList names;
    for (const KQ::NLoad::ModuleDescription::File &file : description.files)
        names.append(file.fileName);
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("module.xml"), pData, nSize);
    KQ::NLoad::ModuleDescription description;
    const bool bRecords = KQ::NLoad::DataPackageReader::read(path, description);
    KQ::NLoad::DataPackage package;
    const bool bRead = KQ::NLoad::DataPackageReader::read(path, package);
    const KQ::NLoad::DataPackage copy(package);
    KQ::NLoad::DataPackage fromContent;
    if (KQ::NLoad::DataPackageReader::readContent(FuzzSupport::bytes(pData, nSize), path, fromContent)
            != bRead
        || bRecords != bRead || fileNames(description) != fileNames(package)
        || fileNames(fromContent) != fileNames(package) || fromContent.version() != package.version())
        __builtin_trap();
    return 0;
}
