// A network-upgrade image: length field, Base64 JSON header, payload.
#include "fuzzsupport.h"

#include <firmwarecfg/logic/nupdataconfig.h>

FUZZ_TOLERATE_QT_JSON_LEAKS()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nSize)
{
    // The scan needs the decoded header, because in the image itself the JSON is hidden by Base64.
    if (FuzzSupport::hasDuplicateKey(FuzzSupport::imageHeaderText(FuzzSupport::bytes(pData, nSize))))
        return 0;
    const QString path = FuzzSupport::writeScratchFile(QStringLiteral("image.img"), pData, nSize);
    FirmwareCfg::Internal::NUpdataConfig reader;
    int nMainId = 0;
    int nBackId = 0;
    // Each model's program types and labels are parallel lists, so a difference in length counts
    // as a finding and stops the fuzzer.
    for (const FirmwareCfg::Internal::UpDataModel &model : reader.setArmUpdatePath(path, nMainId, nBackId)) {
        if (model.programTypes.size() != model.labels.size())
            __builtin_trap();
    }
    return 0;
}
