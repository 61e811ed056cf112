// A site file: the simulated devices of the demo host and the tests.
#include "fuzzsupport.h"

#include <device/sitefile.h>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    QString error;
    Model::SiteFile::loadData(FuzzSupport::bytes(pData, nSize), QStringLiteral("fuzz.json"), &error);
    Model::SiteFile::clear();
    return 0;
}
