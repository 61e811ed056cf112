#pragma once

#include "armupdataprogress.h"
#include "updataitem.h"

#include <loadprogram/ncdefine.h>

#include <QList>

namespace FirmwareCfg {
namespace Internal {

// What a progress document of a network upgrade says about the items of the run: the sections
// reported for one item, matched to its program types, and the first section that failed.
class ArmItemProgress
{
public:
    // One reported section of an item.
    struct Section
    {
        KQ::NCDEFINE::enum_ProgramType type = KQ::NCDEFINE::en_Unkanwn;
        int code = 0;
        int rate = 0;
        int result = 0; // negative: failed; 2: being written
    };

    // The sections progress reports for the cards of item's kind in item's slot, in the item's
    // program type order. The main controller's item also carries the backplane's sections.
    static QList<Section> sectionsOf(const UpDataItem &item, const ArmUpdataProgress &progress);

    // The result of the first failed section, going through the groups in document order; 0 when
    // none failed.
    static int firstFailure(const ArmUpdataProgress &progress);
};

} // namespace Internal
} // namespace FirmwareCfg
