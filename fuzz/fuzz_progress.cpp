// A progress document of a network-path device, as the page reads each poll's reply.
#include "fuzzsupport.h"

#include <armupdataprogress.h>

#include <QJsonDocument>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QJsonDocument document = QJsonDocument::fromJson(FuzzSupport::bytes(pData, nSize));
    FirmwareCfg::Internal::ArmUpdataProgress progress;
    progress.fromJsonArray(document.array());
    const FirmwareCfg::Internal::ArmUpdataProgress copy(progress);
    return 0;
}
