/*
 * Decides which items enter a run and which card the loader is told to address. append() is the
 * only step that depends on earlier calls; the static helpers judge solely by the lists and items
 * passed in. subCardIndex() needs a per-model count of the kind countModelItems() gives.
 */
#include "runlist.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <loadprogram/iloadtarget.h>

#include <algorithm>
#include <numeric>

namespace FirmwareCfg {
namespace Internal {

bool RunList::isWholeGroupCard(const UpDataItem &item)
{
    return item.nItemType == Constants::ITEM_TYPE_CARD && item.bWholeGroup;
}

bool RunList::append(const UpDataItem &item)
{
    if (m_path == Path::Loader && isWholeGroupCard(item)) {
        // Only the latest whole-group model is remembered, so cards of one model must follow each
        // other: models 5, 5, 7 enter as 5, 7, while 5, 7, 5 would all enter.
        if (item.nModelId == m_nLastGroupModelId && m_nLastGroupModelId != 0)
            return false;
        m_nLastGroupModelId = item.nModelId;
    }
    m_items.append(item);
    return true;
}

int RunList::countRunTypes(const QList<UpDataItem> &list)
{
    return std::accumulate(list.cbegin(), list.cend(), 0,
        [](int nSum, const UpDataItem &item) { return nSum + int(item.listType.size()); });
}

int RunList::countModelItems(const QVector<UpDataItem> &items, int nModelId)
{
    return int(std::count_if(items.cbegin(), items.cend(), [nModelId](const UpDataItem &item) {
        return item.nModelId == nModelId && !item.listType.isEmpty();
    }));
}

bool RunList::isWholeGroupWrite(const QVector<GroupCard> &cards, const QVector<UpDataItem> &items)
{
    if (cards.isEmpty())
        return false;
    const int nModelId = cards.first().nModelId;
    QStringList components = cards.first().components;
    // Both lists are sorted as copies, so the order in which components were checked does not
    // matter.
    components.sort();
    for (const GroupCard &card : cards) {
        QStringList cardComponents = card.components;
        cardComponents.sort();
        if (card.nModelId != nModelId || cardComponents != components || card.bOffline)
            return false;
    }
    // Cards count here even when they send no program type, so an unchecked card of the model
    // prevents the group write: three cards among the items against two in the group gives false.
    const int nModelCards
        = int(std::count_if(items.cbegin(), items.cend(), [nModelId](const UpDataItem &item) {
              return item.nItemType == Constants::ITEM_TYPE_CARD && item.nModelId == nModelId;
          }));
    return !components.isEmpty() && nModelCards == cards.size();
}

quint8 RunList::subCardIndex(const UpDataItem &item, int nModelItems)
{
    if (item.nItemType != Constants::ITEM_TYPE_CARD)
        return 0;
    if (item.bWholeGroup && nModelItems != 1)
        return KQ::Load::AllCardsOfModel;
    // The cast keeps only the low eight bits, so a slot must lie within 0 to 255.
    return quint8(item.nPos);
}

} // namespace Internal
} // namespace FirmwareCfg
