/*
 * Builds the JSON request of a network upgrade from the list of items to run. build() splits the
 * main controller's item into a backplane and a main controller entry, turns each entry into a
 * card with its sections, and files the card under the group for its kind. fittedTo() is a
 * separate step that narrows a run list to the cards of one device, so it belongs before build().
 * The object holds nothing but the two model ids the split needs.
 */
#include "armrequestbuilder.h"

#include "armupdataconfig.h"

#include <QJsonDocument>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

using namespace KQ::NCDEFINE;

namespace {

// Every section is given the same time to be written; the device counts it from its start.
constexpr int sectionTimeout = 60;

bool isBackplaneType(enum_ProgramType type)
{
    return type == en_Back_mcu || type == en_Back_FPGA;
}

ArmUpdataCard cardOf(const UpDataItem &entry)
{
    ArmUpdataCard card;
    card.slotId = entry.nPos;
    card.modelId = entry.nModelId;
    for (enum_ProgramType type : entry.listType)
        card.sections.append(ArmUpdataSection {ArmRequestBuilder::sectionCode(type), sectionTimeout});
    return card;
}

// The request's card list for an entry of this kind; null for a kind the device does not take.
QList<ArmUpdataCard> *groupOf(ArmUpdataConfig &config, const QString &kind)
{
    if (kind == QLatin1String("MainController"))
        return &config.mainControl;
    if (kind == QLatin1String("Backplane"))
        return &config.backPlane;
    if (kind == QLatin1String("InPut"))
        return &config.inputCard;
    if (kind == QLatin1String("OutPut"))
        return &config.outputCard;
    return nullptr;
}

bool isCardKind(const QString &kind)
{
    return kind == QLatin1String("InPut") || kind == QLatin1String("OutPut");
}

bool hasOnlineCard(const std::vector<stSlot> &deviceSlots, const UpDataItem &card)
{
    return std::any_of(deviceSlots.cbegin(), deviceSlots.cend(), [&](const stSlot &slot) {
        // Slot and model id must both match: another model in the same slot does not count, and
        // neither does the right card when it is offline.
        return slot.slotId == card.nPos && slot.modelId == card.nModelId && slot.onLine != 0;
    });
}

} // namespace

ArmRequestBuilder::ArmRequestBuilder(int nMainControllerId, int nBackplaneId)
    : nMainControllerId(nMainControllerId)
    , nBackplaneId(nBackplaneId)
{ }

int ArmRequestBuilder::sectionCode(enum_ProgramType type)
{
    switch (type) {
    case en_Mcu:
        return 0x11;
    case en_Back_mcu:
        return 0x14;
    case en_ImageData:
        return 0x31;
    case en_FontData:
        return 0x41;
    case en_FPGA:
        return 0x21;
    case en_FPGA_A:
        return 0x22;
    case en_FPGA_B:
        return 0x23;
    case en_ARM:
        return 0x51;
    case en_Back_FPGA:
        return 0x24;
    case en_MCU_Core:
        return 0x12;
    default:
        return 0;
    }
}

QList<UpDataItem> ArmRequestBuilder::fittedTo(
    const QList<UpDataItem> &runList, const std::vector<stSlot> &deviceSlots, QStringList *pMissing)
{
    QList<UpDataItem> fitted;
    for (const UpDataItem &item : runList) {
        // Only input and output cards are looked up in the slots, so the main controller's item
        // passes even when deviceSlots is empty.
        if (!isCardKind(item.strKind) || hasOnlineCard(deviceSlots, item))
            fitted.append(item);
        else if (pMissing)
            pMissing->append(item.strName);
    }
    return fitted;
}

// The backplane's entry comes first, as the device writes it before the main controller.
QList<UpDataItem> ArmRequestBuilder::splitMainController(const UpDataItem &item) const
{
    // Both entries start as copies of the item and keep its slot; only kind, model id and type
    // list are replaced.
    UpDataItem backplane = item;
    backplane.strKind = QStringLiteral("Backplane");
    backplane.nModelId = nBackplaneId;
    backplane.listType.clear();
    UpDataItem mainController = item;
    mainController.nModelId = nMainControllerId;
    mainController.listType.clear();
    // For example, {en_Mcu, en_Back_mcu, en_FPGA} gives the backplane en_Back_mcu (code 0x14) and
    // the main controller en_Mcu and en_FPGA (0x11, 0x21).
    for (enum_ProgramType type : item.listType)
        (isBackplaneType(type) ? backplane : mainController).listType.append(type);

    QList<UpDataItem> entries;
    // An entry without types is dropped, so a run that touches one of the two names no card for
    // the other.
    if (!backplane.listType.isEmpty())
        entries.append(backplane);
    if (!mainController.listType.isEmpty())
        entries.append(mainController);
    return entries;
}

QByteArray ArmRequestBuilder::build(const QList<UpDataItem> &runList, int nDeviceId) const
{
    ArmUpdataConfig config;
    config.deviceId = nDeviceId;
    config.upgradeType = 1;
    config.reboot = 1;
    config.deleteUpgradeFile = 1;
    for (const UpDataItem &item : runList) {
        const QList<UpDataItem> entries = item.strKind == QLatin1String("MainController")
            ? splitMainController(item)
            : QList<UpDataItem> {item};
        for (const UpDataItem &entry : entries) {
            // groupOf() points into config, so the card lands in the request itself; an entry of
            // an unknown kind adds nothing.
            if (QList<ArmUpdataCard> *pGroup = groupOf(config, entry.strKind))
                pGroup->append(cardOf(entry));
        }
    }
    return QJsonDocument(config.toJsonArray()).toJson(QJsonDocument::Indented);
}

} // namespace Internal
} // namespace FirmwareCfg
