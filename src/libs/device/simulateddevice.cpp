/*
 * Plays the device's side of reads, restarts and loader transfers. A transfer starts with
 * faultsFor, which empties the hashes of received data and picks the misbehaviour; dataReceived
 * then feeds those hashes, componentWritten updates the reported versions, and transferEnded
 * stores the record with its digests. Online state lives in the shared Device and its slots, so
 * changes made here are visible to everyone who holds them. Versions live in a copy owned by this
 * object.
 */
#include "simulateddevice.h"
#include "devicelogging.h"

#include "controlstruct.h"
#include "device.h"
#include "kvprotocolparser4th.h"
#include "operationadapter.h"
#include "slot.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using KQ::NCDEFINE::enum_ProgramType;

namespace Model {

namespace {

// Finds the entry of a card by model id and position, or appends one, so a write to a card the
// site gave no versions for is reported afterwards too. The reference points into the vector and
// holds only until the next entry is added.
template<class Entry> Entry &cardEntry(std::vector<Entry> &entries, quint16 nModelId, int nPos)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
        [&](const Entry &entry) { return entry.modelId == nModelId && entry.pos == quint32(nPos); });
    if (it != entries.end())
        return *it;
    Entry entry;
    entry.modelId = nModelId;
    entry.pos = quint32(nPos);
    entries.push_back(entry);
    return entries.back();
}

} // namespace

SimulatedDevice::SimulatedDevice(const std::shared_ptr<Device> &pDevice, const Behaviour &behaviour,
    const s_FirmwareVersion &firmwareVersion, QObject *parent)
    : QObject(parent)
    , m_pDevice(pDevice)
    , m_behaviour(behaviour)
    , m_firmwareVersion(firmwareVersion)
{
    m_restartTimer.setSingleShot(true);
    connect(&m_restartTimer, &QTimer::timeout, this, &SimulatedDevice::comeBackAfterRestart);
}

bool SimulatedDevice::answerRead(const QString &command, QByteArray &frame) const
{
    if (command != QLatin1String("ReadDeviceSlotlist"))
        return false;
    frame = KVProtocolParser4th::frameReadReply(0x00, 0x01, slotListDocument());
    return true;
}

QByteArray SimulatedDevice::slotListDocument() const
{
    // The reply is an array with one object around the list; a device without slots gives
    // [{"slotList":[]}].
    QJsonArray slotList;
    for (const std::shared_ptr<Slot> &pSlot : m_pDevice->getSlots()) {
        slotList.append(QJsonObject {{QStringLiteral("slotId"), pSlot->getPos()},
            {QStringLiteral("modelId"), pSlot->getModelId()}, {QStringLiteral("cardType"), pSlot->getType()},
            {QStringLiteral("onLine"), pSlot->getOnline() ? 1 : 0}});
    }
    const QJsonArray document {QJsonObject {{QStringLiteral("slotList"), slotList}}};
    return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// The device goes offline at once. With the default restart time it comes back 1500 ms later,
// through the single-shot timer; a second upgrade in that time starts the wait again.
void SimulatedDevice::restartAfterNetworkUpgrade()
{
    m_pDevice->setDeviceOnlineFlag(false);
    if (m_behaviour.bStaysOfflineAfterRestart) {
        qCWarning(lcDevice) << "Simulated device" << m_pDevice->getDeviceText()
                            << "does not come back after its restart";
        return;
    }
    m_restartTimer.start(m_behaviour.nRestartMs);
}

void SimulatedDevice::comeBackAfterRestart()
{
    // Set before the notice goes out, so whoever reacts to it finds the device online.
    m_pDevice->setDeviceOnlineFlag(true);
    ControlStruct::ST_OperationRes result;
    result.nCode = ControlStruct::DeviceBackAfterUpgrade;
    result.strMessage = tr("The device %1 has restarted.").arg(m_pDevice->getDeviceInfo());
    result.strDeviceIp = m_pDevice->getIPAddress();
    result.strDeviceSn = m_pDevice->getSN();
    OperationAdapter::instance()->notifyCompletedApply(result);
}

KQ::Load::LoadFaults SimulatedDevice::faultsFor(
    const QString &deviceText, int modelId, quint8 subCardIndex) const
{
    Q_UNUSED(deviceText)
    m_received.clear();
    // A negative field in a rule matches anything. A rule for model 5 and sub-card 2 applies to a
    // write to card 2 of that model, and to a write to all its cards if the device has such a card
    // at position 2, but not to a write to card 3 alone.
    const auto addressed = [&](const LoadFaultRule &rule) {
        if (rule.nModelId >= 0 && rule.nModelId != modelId)
            return false;
        if (rule.nSubCard < 0 || rule.nSubCard == subCardIndex)
            return true;
        // A write to every card of the model reaches the card the rule names as well.
        return subCardIndex == KQ::Load::AllCardsOfModel && hasCard(modelId, rule.nSubCard);
    };
    // The first matching rule wins and rules are not merged, so their order in the site file
    // counts.
    const auto it = std::find_if(m_behaviour.loadFaults.cbegin(), m_behaviour.loadFaults.cend(), addressed);
    KQ::Load::LoadFaults faults = it == m_behaviour.loadFaults.cend() ? KQ::Load::LoadFaults() : it->faults;
    // Set for the whole device, whatever the chosen rule says.
    faults.staysOfflineAfterRestart = m_behaviour.bStaysOfflineAfterRestart;
    // A card that is not online takes no data and never answers: the loader waits out its time-out.
    if (addressesOfflineCard(modelId, subCardIndex))
        faults.stallAtPercent = 0;
    return faults;
}

// Tells whether a write would reach a card that is offline. The device's own model id means the
// main controller, which is not a slot, so no card can hold it up. For a write to all cards of a
// model, one offline card among them is enough.
bool SimulatedDevice::addressesOfflineCard(int nModelId, quint8 subCardIndex) const
{
    if (nModelId == m_pDevice->getModelID())
        return false;
    const QList<std::shared_ptr<Slot>> slotList = m_pDevice->getSlots();
    return std::any_of(slotList.cbegin(), slotList.cend(), [&](const std::shared_ptr<Slot> &pSlot) {
        return pSlot->getModelId() == nModelId && !pSlot->getOnline()
            && (subCardIndex == KQ::Load::AllCardsOfModel || pSlot->getPos() == subCardIndex);
    });
}

bool SimulatedDevice::hasCard(int nModelId, int nPos) const
{
    const QList<std::shared_ptr<Slot>> slotList = m_pDevice->getSlots();
    return std::any_of(slotList.cbegin(), slotList.cend(), [&](const std::shared_ptr<Slot> &pSlot) {
        return pSlot->getModelId() == nModelId && pSlot->getPos() == nPos;
    });
}

void SimulatedDevice::setLinkOnline(bool online)
{
    m_pDevice->setDeviceOnlineFlag(online);
}

void SimulatedDevice::componentWritten(const QString &deviceText, int modelId, quint8 subCardIndex,
    enum_ProgramType type, const QString &version)
{
    Q_UNUSED(deviceText)
    const std::string strVersion = version.toLatin1().toStdString();
    // Counts the places that took the version; the write functions return bool, which adds 0 or 1.
    // Zero is not an error, it only leads to the debug message below.
    int nWritten = 0;
    if (modelId == m_pDevice->getModelID()) {
        nWritten += writeMainController(type, strVersion);
    } else {
        for (const std::shared_ptr<Slot> &pSlot : m_pDevice->getSlots()) {
            if (pSlot->getModelId() != modelId
                || (subCardIndex != KQ::Load::AllCardsOfModel && pSlot->getPos() != subCardIndex))
                continue;
            // A slot marked to go offline does so after any component addressed to it, even one
            // whose type it keeps no version for.
            nWritten += writeCard(*pSlot, type, strVersion);
            if (pSlot->goesOfflineAfterUpgrade())
                pSlot->setOnline(false);
        }
    }
    if (nWritten == 0)
        qCDebug(lcDevice) << "Simulated device" << m_pDevice->getDeviceText()
                          << "keeps no version for program type" << type << "of model" << modelId
                          << "sub-card" << subCardIndex;
}

void SimulatedDevice::dataReceived(const QString &fileLabel, const QByteArray &data)
{
    // The hash is created on the first block of a file only; later blocks with the same label
    // continue it, so the blocks must arrive in file order.
    m_received.try_emplace(fileLabel, QCryptographicHash::Sha256).first->second.addData(data);
}

void SimulatedDevice::transferEnded(const KQ::Load::LoadTransfer &transfer)
{
    // The digests go into a copy because the loader's record is const.
    KQ::Load::LoadTransfer received = transfer;
    for (const auto &file : m_received)
        received.receivedSha256.insert(file.first, file.second.result().toHex());
    m_received.clear();
    m_transfers.append(received);
}

bool SimulatedDevice::writeMainController(enum_ProgramType type, const std::string &version)
{
    using namespace KQ::NCDEFINE;
    // What lands in MC1..MC4 and BP1, BP2; en_Unkanwn marks a pair the layout does not show.
    static const QList<enum_ProgramType> standardTypes
        = {en_Mcu, en_ImageData, en_FontData, en_Unkanwn, en_Back_mcu, en_FPGA};
    static const QList<enum_ProgramType> armTypes
        = {en_ARM, en_Unkanwn, en_Unkanwn, en_FPGA, en_Back_mcu, en_Back_FPGA};
    const bool bArmLayout = m_pDevice->deviceConfig().controllerType == 1;
    // The lists put the four main control pairs first and the two backplane pairs after them. In
    // the standard layout en_FPGA has index 5 and lands in backplane pair 5 - 4 = 1; in the ARM
    // layout it has index 3 and lands in main control pair 3. en_Unkanwn is ruled out first, since
    // indexOf would find it as a placeholder and overwrite that pair.
    const int nIndex = type == en_Unkanwn ? -1 : (bArmLayout ? armTypes : standardTypes).indexOf(type);
    if (nIndex < 0)
        return false;
    if (nIndex < 4)
        writePair(m_firmwareVersion.mainControl, nIndex, {VersionCarrier::MainControl}, version);
    else
        writePair(m_firmwareVersion.backplane, nIndex - 4, {VersionCarrier::Backplane}, version);
    return true;
}

bool SimulatedDevice::writeCard(const Slot &slot, enum_ProgramType type, const std::string &version)
{
    // The component pairs of a card entry in record order.
    static const QList<enum_ProgramType> inputTypes = {KQ::NCDEFINE::en_Mcu, KQ::NCDEFINE::en_FPGA};
    static const QList<enum_ProgramType> outputTypes
        = {KQ::NCDEFINE::en_Mcu, KQ::NCDEFINE::en_MCU_Core, KQ::NCDEFINE::en_FPGA_A, KQ::NCDEFINE::en_FPGA_B};
    // The index in the list is the pair number: en_FPGA is pair 1 of an input card, but an output
    // card has no such type and returns false without adding an entry.
    const int nIndex = (slot.isInputCard() ? inputTypes : outputTypes).indexOf(type);
    if (nIndex < 0)
        return false;
    const quint16 nModelId = slot.getModelId();
    const int nPos = slot.getPos();
    if (slot.isInputCard())
        writePair(cardEntry(m_firmwareVersion.inputCards, nModelId, nPos), nIndex,
            {VersionCarrier::InputCard, nModelId, nPos}, version);
    else
        writePair(cardEntry(m_firmwareVersion.outputCards, nModelId, nPos), nIndex,
            {VersionCarrier::OutputCard, nModelId, nPos}, version);
    return true;
}

// A block reports the version of the part that carries it, so the two change together.
template<class Block>
void SimulatedDevice::writePair(
    Block &block, int nPair, const VersionCarrier &where, const std::string &version)
{
    block.pairs[nPair].version = version;
    if (nPair == carrierPair(where))
        block.version = version;
}

// Pair 0 carries the version unless the site names another. The match needs block, model id and
// position; main control and backplane leave the last two at 0, both here and in the site reader,
// so they match as well.
int SimulatedDevice::carrierPair(const VersionCarrier &where) const
{
    const auto named = std::find_if(m_behaviour.versionCarriers.cbegin(), m_behaviour.versionCarriers.cend(),
        [&](const VersionCarrier &carrier) {
            return carrier.block == where.block && carrier.nModelId == where.nModelId
                && carrier.nPos == where.nPos;
        });
    return named == m_behaviour.versionCarriers.cend() ? 0 : named->nPair;
}

} // namespace Model
