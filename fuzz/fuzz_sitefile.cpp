// A site file: the simulated devices of the demo host and the tests.
#include "fuzzsupport.h"

#include <device/sitefile.h>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QByteArray text = FuzzSupport::bytes(pData, nSize);
    if (FuzzSupport::hasDuplicateKey(text))
        return 0;
    QString error;
    Model::SiteFile::loadData(text, QStringLiteral("fuzz.json"), &error);
    Model::SiteFile::clear();
    return 0;
}
