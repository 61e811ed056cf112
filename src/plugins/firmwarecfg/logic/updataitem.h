#pragma once

#include <loadprogram/ncdefine.h>

#include <QList>
#include <QMap>
#include <QString>

class QTreeWidgetItem;

namespace FirmwareCfg {
namespace Internal {

// One upgradable unit of the selected device: the main controller or one card in a slot.
// The tree owns pItem; the record only points at it and is copied whole wherever it travels.
struct UpDataItem
{
    QTreeWidgetItem *pItem = nullptr;
    QString strName;
    QString strPath;
    QString strDevice;
    QList<KQ::NCDEFINE::enum_ProgramType> listType;
    QMap<KQ::NCDEFINE::enum_ProgramType, double> mapProgress;
    QString strGroup;
    int nModelId = 0;
    QString strKind;
    bool bFlag = false;
    int nItemType = 0;
    bool bWholeGroup = false;
    int nPos = 0;
    int nLastType = 0;
};

} // namespace Internal
} // namespace FirmwareCfg
