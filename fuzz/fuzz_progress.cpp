// A progress document of a network-path device, as the page reads each poll's reply, and judges
// whose it is against a request read from the same bytes.
#include "fuzzsupport.h"

#include <firmwarecfg/logic/armupdataprogress.h>
#include <firmwarecfg/logic/networkrunidentity.h>

#include <QJsonDocument>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    const QByteArray text = FuzzSupport::bytes(pData, nSize);
    if (FuzzSupport::hasDuplicateKey(text))
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    FirmwareCfg::Internal::ArmUpdataProgress progress;
    progress.fromJsonArray(document.array());
    const FirmwareCfg::Internal::ArmUpdataProgress copy(progress);
    // As the network run judges each answer.
    FirmwareCfg::Internal::ArmUpdataProgress judged;
    QString problem;
    if (judged.readAnswer(text, &problem))
        judged.shownRate();
    FirmwareCfg::Internal::NetworkRunIdentity(text).isForeign(text);
    return 0;
}
