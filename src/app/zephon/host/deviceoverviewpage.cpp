/*
 * Shows the site's devices as a tree, with one child row for each slot. fillTree() rebuilds
 * everything from the device list, the active device and the card catalogues; activate() and
 * retranslate() both end there. The page follows no change signal of the model, so what it shows
 * dates from the last of these calls.
 */
#include "deviceoverviewpage.h"

#include <firmwarecfg/contract/slotnaming.h>

#include <core/icore.h>
#include <device/connectorconfig.h>
#include <device/device.h>
#include <device/devicelist.h>
#include <device/objectbrige.h>
#include <device/slot.h>

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Zephon {
namespace Host {

namespace {
// Pads to at least four digits: 26 becomes 0x001A. A longer number is not cut.
QString hexId(int nModelId)
{
    return QStringLiteral("0x") + QString::number(nModelId, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// A template because the catalogue's lists may differ in card type. The first card with the model
// ID gives the name, in the host's language; without a match the name is empty.
template<class Card> QString nameIn(const QList<Card> &catalogue, quint16 nModelId)
{
    for (const Card &card : catalogue) {
        if (card.modelId == nModelId)
            return card.CardName(Core::ICore::overrideLanguage());
    }
    return {};
}

// A device lists its slots in the order the site gives them; an operator reads them by position.
QList<std::shared_ptr<Model::Slot>> slotsByPosition(QList<std::shared_ptr<Model::Slot>> slotList)
{
    // The list is a copy, so the device's own order stays as it is. Slots that share a position
    // keep the order the site gave them.
    std::stable_sort(slotList.begin(), slotList.end(),
        [](const auto &pA, const auto &pB) { return pA->getPos() < pB->getPos(); });
    return slotList;
}

QString cardName(const Model::Slot &slot)
{
    const Model::ConnectorConfig *pCatalogue = Model::ConnectorConfig::instance();
    if (!pCatalogue)
        return {};
    // The slot's type picks the catalogue to search, and types 3 and 5 share the output cards. Any
    // other type leaves the name empty, while the row still shows the model ID.
    switch (slot.getType()) {
    case 1:
        return nameIn(pCatalogue->expCards(), slot.getModelId());
    case 2:
        return nameIn(pCatalogue->inputCards(), slot.getModelId());
    case 3:
    case 5:
        return nameIn(pCatalogue->outputCards(), slot.getModelId());
    case 6:
        return nameIn(pCatalogue->auxCards(), slot.getModelId());
    default:
        return {};
    }
}
} // namespace

DeviceOverviewPage::DeviceOverviewPage(QWidget *parent)
    : Widgets::ICenterWidget(KQ::Utils::Id("Zephon.DeviceOverview"), parent)
{
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(36, 28, 36, 16);
    pDeviceTree = new QTreeWidget;
    pDeviceTree->setColumnCount(5);
    pDeviceTree->setSelectionMode(QAbstractItemView::NoSelection);
    pDeviceTree->setFocusPolicy(Qt::NoFocus);
    pDeviceTree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pLayout->addWidget(pDeviceTree);
    // Needs pDeviceTree, so it comes last. It also fills the tree once before the first
    // activate().
    retranslate();
}

void DeviceOverviewPage::activate()
{
    fillTree();
}

void DeviceOverviewPage::retranslate()
{
    pDeviceTree->setHeaderLabels(
        {tr("Device / slot"), tr("Card / model"), tr("Model"), tr("Address"), tr("State")});
    // The rows hold translated text such as the state, so new headers alone would leave them in
    // the old language.
    fillTree();
}

void DeviceOverviewPage::fillTree()
{
    // Deletes the old items, so that a refill does not add the devices twice. Without a device
    // list the tree stays empty.
    pDeviceTree->clear();
    const Model::DeviceList *pDevices = Model::DeviceList::instance();
    if (!pDevices)
        return;
    const std::shared_ptr<Model::Device> pActive = Model::object_brige::instance()->activeDevice();
    for (const std::shared_ptr<Model::Device> &pDevice : pDevices->getDevices()) {
        QString state = pDevice->getDeviceOnlineFlag() ? tr("Online") : tr("Offline");
        if (pDevice == pActive)
            state = tr("%1, active").arg(state);
        auto *pDeviceItem = new QTreeWidgetItem(pDeviceTree,
            {pDevice->getDeviceInfo(), pDevice->deviceConfig().modelName, hexId(pDevice->getModelID()),
                tr("%1, S/N %2").arg(pDevice->getIPAddress(), pDevice->getSN()), state});
        // Slots by the names the firmware page gives them; a card of a device that is offline is
        // not online either, whatever its slot said last.
        const Model::s_DeviceConfig config = pDevice->deviceConfig();
        for (const std::shared_ptr<Model::Slot> &pSlot : slotsByPosition(pDevice->getSlots())) {
            using FirmwareCfg::Internal::SlotNaming;
            const bool bOnline = pDevice->getDeviceOnlineFlag() && pSlot->getOnline();
            const QString slotText = SlotNaming::isNamed(config, pSlot->getPos())
                ? tr("Slot %1 (%2)")
                      .arg(pSlot->getPos())
                      .arg(SlotNaming::displayName(config, pSlot->getPos(), false))
                : tr("Slot %1").arg(pSlot->getPos());
            new QTreeWidgetItem(pDeviceItem,
                {slotText, cardName(*pSlot), hexId(pSlot->getModelId()), QString(),
                    bOnline ? tr("Online") : tr("Offline")});
        }
        // New items start collapsed, and each refill makes new ones.
        pDeviceItem->setExpanded(true);
    }
}

} // namespace Host
} // namespace Zephon
