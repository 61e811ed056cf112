#pragma once

#include "updataitem.h"

#include <QList>
#include <QStringList>
#include <QVector>

namespace FirmwareCfg {
namespace Internal {

// The items of a run, in run order, and the rules that shape it. On the loader path a card of
// a fully checked group stands for every card of its model: the loader writes to all of them
// at once, so only the first card of each model enters the run. The network path names every
// card to the device.
class RunList
{
public:
    enum class Path { Loader, Network };

    explicit RunList(Path path)
        : m_path(path)
    { }

    // False, and the item is left out, for a loader run's whole-group card whose model the
    // previous whole-group card already carries. Model id 0 is never taken as carried.
    bool append(const UpDataItem &item);
    const QList<UpDataItem> &items() const { return m_items; }

    // The number of program types the items send together.
    static int countRunTypes(const QList<UpDataItem> &list);
    // The items of the model that send at least one program type.
    static int countModelItems(const QVector<UpDataItem> &items, int nModelId);
    // A card entry of a checked group, as the whole-group rule takes it.
    struct GroupCard
    {
        int nModelId = 0;
        // The components the card is checked on.
        QStringList components;
        bool bOffline = false;
    };
    // One write reaches every card of a model: only when the group holds every card of its model
    // among the page's items, each checked on the same components and none offline. A checked
    // group alone can hide a card that would then be written although its entry says otherwise,
    // and an offline card would fail the write of every card of its model.
    static bool isWholeGroupWrite(const QVector<GroupCard> &cards, const QVector<UpDataItem> &items);
    // A card written with every card of its model in one write.
    static bool isWholeGroupCard(const UpDataItem &item);
    // Which card of the item's model the loader addresses: 0 for the main controller, the slot
    // for a card, every card of the model for a whole-group card that is not alone in its model.
    static quint8 subCardIndex(const UpDataItem &item, int nModelItems);

private:
    Path m_path;
    QList<UpDataItem> m_items;
    int m_nLastGroupModelId = 0;
};

} // namespace Internal
} // namespace FirmwareCfg
