#include "loaderrunview.h"

#include <firmwarecfg/logic/programtypenames.h>

namespace FirmwareCfg {
namespace Internal {

void LoaderRunView::begin(const QList<UpDataItem> &runList, const RunFileSizes &fileSizes)
{
    m_run.begin(runList, fileSizes);
    m_bars.clear();
}

void LoaderRunView::showRecord(const KQ::NCDEFINE::st_updataProcess &record)
{
    const QString typeName = ProgramTypeNames::name(record.nProgramType);
    for (EntryBars &bars : m_bars)
        bars.show(record, typeName);
}

} // namespace Internal
} // namespace FirmwareCfg
