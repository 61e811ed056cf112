#pragma once

#include <loadprogram/ncdefine.h>

#include <QString>
#include <QVector>

#include <functional>

class QTreeWidgetItem;

namespace FirmwareCfg {
namespace Internal {

class NProgressBarCtr;

// An item or component entry's bar and the bars of its parts, with the texts that name their
// program types, found once for the item a loader run writes: the tree stays as it is while the run
// holds the page, and the run's records move these bars only.
class EntryBars
{
public:
    // The bar the tree shows for an entry; none for entries without one.
    using BarOf = std::function<NProgressBarCtr *(QTreeWidgetItem *)>;

    EntryBars() = default;
    // An item entry's bar sums its parts; a component entry's shows its own records.
    EntryBars(QTreeWidgetItem *pEntry, bool bItemRoot, const BarOf &barOf);

    // Moves the bars the record's program type names, typeName being its text.
    void show(const KQ::NCDEFINE::st_updataProcess &record, const QString &typeName);

private:
    struct Part
    {
        QTreeWidgetItem *pEntry = nullptr;
        NProgressBarCtr *pBar = nullptr;
        QString strText;
    };
    static void showPartPercent(NProgressBarCtr *pBar, const KQ::NCDEFINE::st_updataProcess &record);

    QTreeWidgetItem *pEntry = nullptr;
    NProgressBarCtr *pBar = nullptr;
    QString strText;
    bool bItemRoot = false;
    QVector<Part> parts;
    // What an item's bar was last set to from its parts' records; nothing yet.
    double dShownSum = -1;
    bool bShownFailed = false;
};

} // namespace Internal
} // namespace FirmwareCfg
