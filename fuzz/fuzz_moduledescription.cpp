// A module description file: the serializer's loading and the reader's walk of the loaded tree.
#include "fuzzsupport.h"

#include <loadprogram/datapackage.h>
#include <loadprogram/datapackagereader.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("module.xml"), pData, nSize);
    KQ::NLoad::DataPackage package;
    KQ::NLoad::DataPackageReader::read(path, package);
    const KQ::NLoad::DataPackage copy(package);
    return 0;
}
