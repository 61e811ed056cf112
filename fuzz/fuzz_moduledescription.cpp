// A module description file: the records read straight from the file, and the loader's objects
// built from them.
#include "fuzzsupport.h"

#include <loadprogram/datapackage.h>
#include <loadprogram/datapackagereader.h>
#include <loadprogram/moduledescription.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("module.xml"), pData, nSize);
    KQ::NLoad::ModuleDescription description;
    KQ::NLoad::DataPackageReader::read(path, description);
    KQ::NLoad::DataPackage package;
    KQ::NLoad::DataPackageReader::read(path, package);
    const KQ::NLoad::DataPackage copy(package);
    return 0;
}
