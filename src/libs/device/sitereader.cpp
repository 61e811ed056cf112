/*
 * Reads the JSON of a site into a Site and checks it on the way. Timing comes first, since its
 * values are the defaults copied into each device; catalogues and devices follow. Small typed
 * readers do the checks: an absent optional key leaves the target at its default, a wrong type or
 * range stops the reading, and an unknown key only brings a warning. Each passes down the path of
 * its value, so an error can name the place, and returns false after recording it, which ends the
 * chain of calls. After a failure the Site may be partly filled and should not be used.
 */
#include "sitereader.h"
#include "devicelogging.h"

#include <utils/jsonnumber.h>

#include "device.h"
#include "slot.h"

#include <loadprogram/iloadtarget.h>
#include <loadprogram/ncdefine.h>

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <tuple>
#include <type_traits>

namespace Model {

namespace {

// One below the value that stands for all cards, so a write to a single slot cannot be taken for a
// write to every card of the model.
constexpr qint64 MaxSlotPos = KQ::Load::AllCardsOfModel - 1;
constexpr qint64 MaxDelayMs = DeviceSim::SimulatorOptions::MaxDelayMs;
// 1073741824, which still fits the int that holds the rate.
constexpr qint64 MaxBytesPerSecond = 1024 * 1024 * 1024;

// Joins keys to the path shown in messages: "devices[0]" and "slots" give "devices[0].slots". The
// root has an empty path, so its keys stand without a leading dot.
QString child(const QString &path, const QString &key)
{
    return path.isEmpty() ? key : path + QLatin1Char('.') + key;
}

QString element(const QString &path, int nIndex)
{
    return QStringLiteral("%1[%2]").arg(path).arg(nIndex);
}

// The names carry their article to fit into messages such as "expected a string, found a number".
QString typeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a boolean");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("nothing");
}

// Lets two configurations be compared field by field. The model id is left out because
// configurations are stored under it. A field added to s_DeviceConfig must be added here too, or
// devices that differ in it are accepted as equal. The tuple holds references, so the
// configuration must outlive it.
auto configFields(const s_DeviceConfig &c)
{
    return std::tie(c.modelName, c.upgradeMode, c.controllerType, c.inputFirstSlot, c.inputSlotCount,
        c.outputFirstSlot, c.outputSlotCount, c.expFirstSlot, c.expSlotCount, c.mvrFirstSlot, c.mvrSlotCount,
        c.coreMcu);
}

// Values of the JSON types a site file uses, by the C++ type they are read into.
void assign(const QJsonValue &value, QJsonObject &out)
{
    // These conversions do not report a wrong type but yield an empty or zero value, so readMember
    // compares the types before it calls them.
    out = value.toObject();
}
void assign(const QJsonValue &value, QJsonArray &out)
{
    out = value.toArray();
}
void assign(const QJsonValue &value, QString &out)
{
    out = value.toString();
}
void assign(const QJsonValue &value, bool &out)
{
    out = value.toBool();
}
void assign(const QJsonValue &value, double &out)
{
    out = value.toDouble();
}

// SimulatedDevice converts the versions it is sent in the same way, so versions from the site and
// from the loader are in one encoding. Characters outside Latin-1 do not survive.
std::string latin1(const QString &text)
{
    return text.toLatin1().toStdString();
}

} // namespace

SiteReader::SiteReader(const QString &sourceName)
    : m_sourceName(sourceName)
{ }

// Fills site from data and returns false at the first error. The chain of && keeps the order of
// the sections, which matters: the devices copy the defaults that readTiming has filled in before
// them.
bool SiteReader::read(const QByteArray &data, Site &site)
{
    // Checked before parsing, so an oversized file costs no parsing. The shift by 20 turns bytes
    // into MiB for the message.
    if (data.size() > MaxSize)
        return fail(QString(), tr("the site file is larger than the limit of %1 MiB").arg(MaxSize >> 20));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // Only syntax errors are reported by line and column; once the text has been parsed, positions
    // are gone and errors name the path of the value.
    if (parseError.error != QJsonParseError::NoError)
        return failAt(data, parseError.offset, parseError.errorString());
    if (!document.isObject())
        return fail(QString(), tr("the site must be a JSON object"));
    const QJsonObject root = document.object();
    warnUnknownKeys(
        root, QString(), {QStringLiteral("devices"), QStringLiteral("cards"), QStringLiteral("timing")});

    // Starts with the values given in Behaviour; the timing section replaces those it names.
    // Without that section the object stays empty and all of them are kept.
    SimulatedDevice::Behaviour defaults;
    QJsonObject timing;
    QJsonObject cards;
    const QStringList deviceKeys = {QStringLiteral("description"), QStringLiteral("ip"), QStringLiteral("sn"),
        QStringLiteral("id"), QStringLiteral("modelId"), QStringLiteral("online"), QStringLiteral("active"),
        QStringLiteral("networkSimulator"), QStringLiteral("config"), QStringLiteral("slots"),
        QStringLiteral("firmware"), QStringLiteral("faults")};
    return readSection(root, QString(), QStringLiteral("timing"),
               {QStringLiteral("replyDelayMs"), QStringLiteral("restartMs"), QStringLiteral("bytesPerSecond"),
                   QStringLiteral("loaderTimeOutMs"), QStringLiteral("sectionRate"),
                   QStringLiteral("pollIntervalMs"), QStringLiteral("silenceLimitMs"),
                   QStringLiteral("loaderPausePercent")},
               timing)
        && readTiming(timing, QStringLiteral("timing"), defaults)
        && readHostTiming(timing, QStringLiteral("timing"), site.hostTiming)
        && readSection(root, QString(), QStringLiteral("cards"),
            {QStringLiteral("input"), QStringLiteral("output"), QStringLiteral("aux"), QStringLiteral("exp")},
            cards)
        && readCatalogues(cards, QStringLiteral("cards"), site.catalogues)
        && readElements(
            root, QString(), QStringLiteral("devices"), deviceKeys,
            [&](const QJsonObject &device, const QString &path, int nIndex) {
                // The entry is appended before it is read, with its own copy of the defaults, and
                // readDevice fills it in place as the last of the list. Faults read for one device
                // therefore do not reach the next.
                Site::DeviceEntry entry;
                entry.behaviour = defaults;
                site.devices.append(entry);
                return readDevice(device, path, nIndex, site);
            },
            Required);
}

// Reads one device in two stages: first its own keys and sections, then the checks against the
// devices before it for id, address, configuration and active mark. Only after the first checks is
// the Device created and put into the entry.
bool SiteReader::readDevice(const QJsonObject &object, const QString &path, int nIndex, Site &site)
{
    // Refers into the list, so nothing may be appended to site.devices while this method runs.
    Site::DeviceEntry &entry = site.devices.last();
    Device::Identity identity;
    // The default id, 1 for devices[0]. It is kept in 64 bits so that a default beyond the allowed
    // range reaches checkId with its real value instead of being cut down to a valid one.
    qint64 nId = nIndex + 1;
    bool bOnline = true;
    bool bActive = false;
    s_DeviceConfig config;
    QList<std::shared_ptr<Slot>> slotList;
    QJsonObject configObject;
    QJsonObject firmware;
    QJsonObject faults;
    // Stops at the first failure. Sections go through readSection first, which warns about unknown
    // keys, and their contents are then read from the object it returned; if the section is
    // absent, that object is empty and the values keep their defaults.
    if (!readMember(object, path, QStringLiteral("description"), identity.description, Required)
        || !readIdentifier(object, path, QStringLiteral("ip"), identity.ip)
        || !readIdentifier(object, path, QStringLiteral("sn"), identity.sn)
        || !readInteger(object, path, QStringLiteral("id"), nId, Optional, 0, MaxDeviceId)
        || !readInteger(object, path, QStringLiteral("modelId"), identity.modelId, Required)
        || !readMember(object, path, QStringLiteral("online"), bOnline)
        || !readMember(object, path, QStringLiteral("active"), bActive)
        || !readMember(object, path, QStringLiteral("networkSimulator"), entry.behaviour.bNetworkSimulator)
        || !readSection(object, path, QStringLiteral("config"),
            {QStringLiteral("modelName"), QStringLiteral("upgradeMode"), QStringLiteral("controllerType"),
                QStringLiteral("inputFirstSlot"), QStringLiteral("inputSlotCount"),
                QStringLiteral("outputFirstSlot"), QStringLiteral("outputSlotCount"),
                QStringLiteral("expFirstSlot"), QStringLiteral("expSlotCount"),
                QStringLiteral("mvrFirstSlot"), QStringLiteral("mvrSlotCount"), QStringLiteral("coreMcu")},
            configObject)
        || !readConfig(configObject, child(path, QStringLiteral("config")), config)
        || !readSlots(object, path, slotList)
        || !readSection(object, path, QStringLiteral("firmware"),
            {QStringLiteral("mainControl"), QStringLiteral("backplane"), QStringLiteral("inputCards"),
                QStringLiteral("outputCards")},
            firmware)
        || !readFirmware(firmware, child(path, QStringLiteral("firmware")), entry.firmwareVersion,
            entry.behaviour.versionCarriers)
        || !readSection(object, path, QStringLiteral("faults"),
            {QStringLiteral("refuseRead"), QStringLiteral("versionReadFails"),
                QStringLiteral("staysOfflineAfterRestart"), QStringLiteral("load"),
                QStringLiteral("network")},
            faults)
        || !readFaults(faults, child(path, QStringLiteral("faults")), entry.behaviour))
        return false;
    if (!checkId(object, path, nId))
        return false;
    // Narrowed only now that checkId has accepted the value.
    identity.id = quint8(nId);

    // Leaves out the last entry, which is this device and has no pDevice yet. Devices may share an
    // ip or an sn, but not both.
    for (int i = 0; i < site.devices.size() - 1; ++i) {
        const Device &other = *site.devices.at(i).pDevice;
        if (other.getIPAddress() == identity.ip && other.getSN() == identity.sn)
            return fail(path,
                tr("ip %1 with sn %2 is already used by devices[%3]").arg(identity.ip, identity.sn).arg(i));
    }
    // Configurations are kept per model, so devices of one model must agree in every field. A
    // device without a config section counts with the default values: it is refused if an earlier
    // device of its model set something else.
    config.modelId = identity.modelId;
    const auto known = site.configs.constFind(config.modelId);
    if (known != site.configs.constEnd() && configFields(*known) != configFields(config))
        return fail(child(path, QStringLiteral("config")),
            tr("differs from the configuration of another device of model id %1").arg(config.modelId));
    site.configs.insert(config.modelId, config);

    entry.pDevice = std::make_shared<Device>(identity, slotList, bOnline);
    // The host has read the versions of a device that was online when it connected, of no other.
    if (bOnline)
        entry.pDevice->setFirmwareVersion(entry.firmwareVersion);
    if (bActive) {
        // At most one device may be active, and the first one keeps the place. A site in which
        // none is marked stays without an active device.
        if (site.pActiveDevice)
            return fail(child(path, QStringLiteral("active")), tr("another device is already active"));
        site.pActiveDevice = entry.pDevice;
    }
    return true;
}

// A device without an id takes its position + 1, under the rules of an id written out: in range and
// unique. Either side of a clash may be a default the user never wrote, so the message says which.
bool SiteReader::checkId(const QJsonObject &object, const QString &path, qint64 nId)
{
    // Asks the object and not the number, since a user may write the very id that would be the
    // default.
    const bool bDefault = !object.contains(QStringLiteral("id"));
    if (bDefault && nId > MaxDeviceId)
        return fail(path,
            tr("has no id, and the default id %1 (its position + 1) is beyond %2: give it an id from 0 to %2")
                .arg(nId)
                .arg(MaxDeviceId));
    // Both lists grow by one per device, so an index in them is also the device's index. If
    // devices[0] has the id 2 and devices[1] has none, the default 2 is found at index 0 and the
    // message names devices[0].
    const int nOther = int(m_ids.indexOf(nId));
    m_ids.append(nId);
    m_defaultIds.append(bDefault);
    if (nOther < 0)
        return true;
    // Tells the user when the other side of the clash is a default too, as that id cannot be found
    // in the file.
    const QString other = m_defaultIds.at(nOther)
        ? tr("devices[%1], as its default id (its position + 1)").arg(nOther)
        : QStringLiteral("devices[%1]").arg(nOther);
    if (bDefault)
        return fail(path,
            tr("has no id, and the default id %1 (its position + 1) is already used by %2")
                .arg(nId)
                .arg(other));
    return fail(child(path, QStringLiteral("id")), tr("id %1 is already used by %2").arg(nId).arg(other));
}

// All keys are optional, and a missing one keeps the value s_DeviceConfig starts with. The
// integers are limited by the type of the field they go to.
bool SiteReader::readConfig(const QJsonObject &object, const QString &path, s_DeviceConfig &config)
{
    return readMember(object, path, QStringLiteral("modelName"), config.modelName)
        && readInteger(object, path, QStringLiteral("upgradeMode"), config.upgradeMode)
        && readInteger(object, path, QStringLiteral("controllerType"), config.controllerType)
        && readInteger(object, path, QStringLiteral("inputFirstSlot"), config.inputFirstSlot)
        && readInteger(object, path, QStringLiteral("inputSlotCount"), config.inputSlotCount)
        && readInteger(object, path, QStringLiteral("outputFirstSlot"), config.outputFirstSlot)
        && readInteger(object, path, QStringLiteral("outputSlotCount"), config.outputSlotCount)
        && readInteger(object, path, QStringLiteral("expFirstSlot"), config.expFirstSlot)
        && readInteger(object, path, QStringLiteral("expSlotCount"), config.expSlotCount)
        && readInteger(object, path, QStringLiteral("mvrFirstSlot"), config.mvrFirstSlot)
        && readInteger(object, path, QStringLiteral("mvrSlotCount"), config.mvrSlotCount)
        && readInteger(object, path, QStringLiteral("coreMcu"), config.coreMcu);
}

bool SiteReader::readSlots(
    const QJsonObject &object, const QString &path, QList<std::shared_ptr<Slot>> &slotList)
{
    return readElements(object, path, QStringLiteral("slots"),
        {QStringLiteral("type"), QStringLiteral("pos"), QStringLiteral("modelId"), QStringLiteral("online"),
            QStringLiteral("offlineAfterUpgrade")},
        [&](const QJsonObject &slot, const QString &slotPath, int) {
            qint64 nType = 0;
            qint64 nPos = 0;
            quint16 nModelId = 0;
            bool bOnline = true;
            bool bOfflineAfterUpgrade = false;
            // type and pos are read as 64-bit numbers with explicit limits and narrowed below,
            // when they are known to fit; modelId gets its limits from quint16, 0 to 65535.
            if (!readInteger(slot, slotPath, QStringLiteral("type"), 0, 255, nType, Required)
                || !readInteger(slot, slotPath, QStringLiteral("pos"), 0, MaxSlotPos, nPos, Required)
                || !readInteger(slot, slotPath, QStringLiteral("modelId"), nModelId, Required)
                || !readMember(slot, slotPath, QStringLiteral("online"), bOnline)
                || !readMember(slot, slotPath, QStringLiteral("offlineAfterUpgrade"), bOfflineAfterUpgrade))
                return false;
            // A position may occur once per device, whatever the model. Writes and faults pick a
            // card by model and position, so this keeps such a choice down to one slot. The
            // message names the earlier slot by its index in the file.
            for (int j = 0; j < slotList.size(); ++j) {
                if (slotList.at(j)->getPos() == nPos)
                    return fail(child(slotPath, QStringLiteral("pos")),
                        tr("slot %1 is already used by %2")
                            .arg(nPos)
                            .arg(element(child(path, QStringLiteral("slots")), j)));
            }
            slotList.append(
                std::make_shared<Slot>(int(nType), int(nPos), nModelId, bOnline, bOfflineAfterUpgrade));
            return true;
        });
}

// Reads the versions a device reports at the start. Besides the version blocks it collects the
// carriers, the pairs that decide later which write also changes a block's own version. Both card
// lists and both single blocks are optional.
bool SiteReader::readFirmware(const QJsonObject &object, const QString &path, s_FirmwareVersion &version,
    QList<SimulatedDevice::VersionCarrier> &carriers)
{
    using Carrier = SimulatedDevice::VersionCarrier;
    const QStringList blockKeys = {QStringLiteral("version"), QStringLiteral("brief"),
        QStringLiteral("pairs"), QStringLiteral("versionPair")};
    QJsonObject mainControl;
    QJsonObject backplane;
    return readSection(object, path, QStringLiteral("mainControl"), blockKeys, mainControl)
        && readVersionBlock(mainControl, child(path, QStringLiteral("mainControl")), version.mainControl,
            {Carrier::MainControl}, carriers)
        && readSection(object, path, QStringLiteral("backplane"), blockKeys, backplane)
        && readVersionBlock(backplane, child(path, QStringLiteral("backplane")), version.backplane,
            {Carrier::Backplane}, carriers)
        && readCardVersions(
            object, path, QStringLiteral("inputCards"), version.inputCards, Carrier::InputCard, carriers)
        && readCardVersions(
            object, path, QStringLiteral("outputCards"), version.outputCards, Carrier::OutputCard, carriers);
}

// A block's own version is carried by its first pair unless "versionPair" names another.
template<class Block>
bool SiteReader::readVersionBlock(const QJsonObject &object, const QString &path, Block &block,
    SimulatedDevice::VersionCarrier carrier, QList<SimulatedDevice::VersionCarrier> &carriers)
{
    QString strVersion;
    QString strBrief;
    // The highest versionPair follows from the size of the block's own array: a block with four
    // pairs accepts 0 to 3. Since SimulatedDevice compares this number with the index of a written
    // pair, a larger one would match no write.
    if (!readMember(object, path, QStringLiteral("version"), strVersion)
        || !readMember(object, path, QStringLiteral("brief"), strBrief)
        || !readPairs(object, path, block.pairs)
        || !readInteger(object, path, QStringLiteral("versionPair"), carrier.nPair, Optional, 0,
            int(std::size(block.pairs)) - 1))
        return false;
    // Taken as written and not compared with the carrying pair; the two are brought together when
    // that pair is written.
    block.version = latin1(strVersion);
    block.brief = latin1(strBrief);
    // Pair 0 needs no record, because SimulatedDevice falls back to it when it finds no carrier
    // for a block.
    if (carrier.nPair != 0)
        carriers.append(carrier);
    return true;
}

template<class Entry>
bool SiteReader::readCardVersions(const QJsonObject &object, const QString &path, const QString &key,
    std::vector<Entry> &entries, SimulatedDevice::VersionCarrier::Block kind,
    QList<SimulatedDevice::VersionCarrier> &carriers)
{
    return readElements(object, path, key,
        {QStringLiteral("modelId"), QStringLiteral("pos"), QStringLiteral("version"), QStringLiteral("brief"),
            QStringLiteral("pairs"), QStringLiteral("versionPair")},
        [&](const QJsonObject &entryObject, const QString &entryPath, int) {
            Entry entry;
            qint64 nPos = 0;
            // The order counts: the carrier passed to readVersionBlock is built from the model id
            // and position read just before. The explicit limit of 0xFFFF holds whatever the width
            // of the entry's field, because slots keep their model id in 16 bits.
            if (!readInteger(
                    entryObject, entryPath, QStringLiteral("modelId"), entry.modelId, Required, 0, 0xFFFF)
                || !readInteger(entryObject, entryPath, QStringLiteral("pos"), 0, MaxSlotPos, nPos, Required)
                || !readVersionBlock(
                    entryObject, entryPath, entry, {kind, int(entry.modelId), int(nPos)}, carriers))
                return false;
            entry.pos = quint32(nPos);
            entries.push_back(entry);
            return true;
        });
}

template<size_t N>
bool SiteReader::readPairs(const QJsonObject &object, const QString &path, s_VersionPair (&pairs)[N])
{
    // The count is checked before any element is read, as the index below goes straight into a
    // fixed array. A value that is not an array counts as empty here and is refused by
    // readElements with the proper message.
    const int nCount = object.value(QStringLiteral("pairs")).toArray().size();
    if (nCount > int(N))
        return fail(
            child(path, QStringLiteral("pairs")), tr("at most %1 pairs, found %2").arg(N).arg(nCount));
    return readElements(object, path, QStringLiteral("pairs"),
        {QStringLiteral("version"), QStringLiteral("brief")},
        [&](const QJsonObject &pair, const QString &pairPath, int nIndex) {
            QString strVersion;
            QString strBrief;
            if (!readMember(pair, pairPath, QStringLiteral("version"), strVersion)
                || !readMember(pair, pairPath, QStringLiteral("brief"), strBrief))
                return false;
            // Pairs the file does not list keep their initial state; with two listed out of four,
            // only 0 and 1 are set.
            pairs[nIndex] = {latin1(strVersion), latin1(strBrief)};
            return true;
        });
}

bool SiteReader::readFaults(
    const QJsonObject &object, const QString &path, SimulatedDevice::Behaviour &behaviour)
{
    QJsonObject network;
    // Every fault is optional, and an absent faults section changes nothing. The network faults go
    // into the same options object that readTiming has given its section rate, so they add to the
    // device's copy and do not replace it.
    return readSection(object, path, QStringLiteral("network"),
               {QStringLiteral("failSection"), QStringLiteral("uploadStatus"), QStringLiteral("uploadReset"),
                   QStringLiteral("uploadStall"), QStringLiteral("pollDelayMs"), QStringLiteral("resetPoll"),
                   QStringLiteral("notJsonPoll"), QStringLiteral("neverEnd")},
               network)
        && readNetworkFaults(network, child(path, QStringLiteral("network")), behaviour.network)
        && readMember(object, path, QStringLiteral("refuseRead"), behaviour.bRefuseRead)
        && readMember(object, path, QStringLiteral("versionReadFails"), behaviour.bVersionReadFails)
        && readMember(
            object, path, QStringLiteral("staysOfflineAfterRestart"), behaviour.bStaysOfflineAfterRestart)
        && readElements(object, path, QStringLiteral("load"),
            {QStringLiteral("modelId"), QStringLiteral("subCard"), QStringLiteral("refusePackage"),
                QStringLiteral("resultFalse"), QStringLiteral("failComponent"),
                QStringLiteral("linkLostAtPercent"), QStringLiteral("stallAtPercent")},
            [&](const QJsonObject &ruleObject, const QString &rulePath, int) {
                SimulatedDevice::LoadFaultRule rule;
                if (!readLoadFault(ruleObject, rulePath, rule))
                    return false;
                // Kept in file order. SimulatedDevice uses the first rule that matches, so a rule
                // for one card has to stand before a general one that would cover it.
                behaviour.loadFaults.append(rule);
                return true;
            });
}

bool SiteReader::readLoadFault(
    const QJsonObject &object, const QString &path, SimulatedDevice::LoadFaultRule &rule)
{
    KQ::Load::LoadFaults &faults = rule.faults;
    QJsonObject failComponent;
    // A missing modelId or subCard leaves the -1 that means any. Written values start at 0, so -1
    // itself cannot be given in the file.
    if (!readInteger(object, path, QStringLiteral("modelId"), rule.nModelId, Optional, 0, 0xFFFF)
        || !readInteger(object, path, QStringLiteral("subCard"), rule.nSubCard, Optional, 0, 255)
        || !readMember(object, path, QStringLiteral("refusePackage"), faults.refusePackage)
        || !readMember(object, path, QStringLiteral("resultFalse"), faults.resultFalse)
        || !readNumber(object, path, QStringLiteral("linkLostAtPercent"), 0, 100, faults.linkLostAtPercent)
        || !readNumber(object, path, QStringLiteral("stallAtPercent"), 0, 100, faults.stallAtPercent)
        || !readSection(object, path, QStringLiteral("failComponent"),
            {QStringLiteral("programType"), QStringLiteral("label"), QStringLiteral("atPercent"),
                QStringLiteral("errorCode")},
            failComponent))
        return false;
    // Asks for the key, as an absent section and an empty one both give an empty object. Without
    // the key the rule is complete; with it, the component has to be named below.
    if (!object.contains(QStringLiteral("failComponent")))
        return true;

    const QString componentPath = child(path, QStringLiteral("failComponent"));
    QString label;
    if (!readInteger(failComponent, componentPath, QStringLiteral("programType"), faults.failProgramType,
            Optional, KQ::NCDEFINE::en_Mcu, KQ::NCDEFINE::en_Unkanwn)
        || !readMember(failComponent, componentPath, QStringLiteral("label"), label)
        || !readNumber(
            failComponent, componentPath, QStringLiteral("atPercent"), 0, 100, faults.failAtPercent)
        || !readInteger(failComponent, componentPath, QStringLiteral("errorCode"), faults.failErrorCode))
        return false;
    // A label takes precedence over a programType given beside it. The lookup answers en_Unkanwn
    // for a label it does not know, which is reported here and not stored as a type to fail.
    if (failComponent.contains(QStringLiteral("label"))) {
        faults.failProgramType = KQ::NCDEFINE::programTypeForLabel(label);
        if (faults.failProgramType == KQ::NCDEFINE::en_Unkanwn)
            return fail(
                child(componentPath, QStringLiteral("label")), tr("unknown file label \"%1\"").arg(label));
    }
    // Still negative when neither key has set it, for instance with an atPercent alone: there
    // would be no component to fail.
    if (faults.failProgramType < 0)
        return fail(componentPath, tr("needs a programType or a label"));
    return true;
}

bool SiteReader::readNetworkFaults(
    const QJsonObject &object, const QString &path, DeviceSim::SimulatorOptions &options)
{
    QJsonObject failSection;
    // An upload status has three digits, as HTTP status codes do. The two poll numbers must be at
    // least 1 when given, so a 0 in the file is refused.
    if (!readInteger(object, path, QStringLiteral("uploadStatus"), options.uploadStatus, Optional, 100, 999)
        || !readMember(object, path, QStringLiteral("uploadReset"), options.bUploadReset)
        || !readMember(object, path, QStringLiteral("uploadStall"), options.bUploadStall)
        || !readInteger(
            object, path, QStringLiteral("pollDelayMs"), options.pollDelayMs, Optional, 0, MaxDelayMs)
        || !readInteger(object, path, QStringLiteral("resetPoll"), options.resetPoll, Optional, 1)
        || !readInteger(object, path, QStringLiteral("notJsonPoll"), options.notJsonPoll, Optional, 1)
        || !readMember(object, path, QStringLiteral("neverEnd"), options.bNeverEnd)
        || !readSection(object, path, QStringLiteral("failSection"),
            {QStringLiteral("part"), QStringLiteral("code"), QStringLiteral("atRate"),
                QStringLiteral("result")},
            failSection))
        return false;
    // As with failComponent, only the presence of the key tells a missing section from an empty
    // one; the empty one goes on and fails for lack of its required code.
    if (!object.contains(QStringLiteral("failSection")))
        return true;

    const QString sectionPath = child(path, QStringLiteral("failSection"));
    DeviceSim::SectionFault &fault = options.failSection;
    static const QStringList parts = {QStringLiteral("mainControl"), QStringLiteral("backPlane"),
        QStringLiteral("inputCard"), QStringLiteral("outputCard")};
    if (!readMember(failSection, sectionPath, QStringLiteral("part"), fault.part)
        || !readInteger(failSection, sectionPath, QStringLiteral("code"), fault.code, Required, 0)
        || !readInteger(failSection, sectionPath, QStringLiteral("atRate"), fault.atRate, Optional, 0, 100)
        || !readInteger(failSection, sectionPath, QStringLiteral("result"), fault.result))
        return false;
    // part may be left out or empty and is then stored empty. Anything else must match one of the
    // names exactly, including case: "backplane" is refused where "backPlane" is accepted.
    if (!fault.part.isEmpty() && !parts.contains(fault.part))
        return fail(child(sectionPath, QStringLiteral("part")),
            tr("expected one of %1, found \"%2\"").arg(parts.join(QStringLiteral(", ")), fault.part));
    return true;
}

bool SiteReader::readTiming(
    const QJsonObject &object, const QString &path, SimulatedDevice::Behaviour &behaviour)
{
    // These values apply to all devices, since read() copies the filled behaviour into each.
    // loaderTimeOutMs must be at least 1: its 0 means the loader's own default and is reached by
    // leaving the key out.
    return readInteger(
               object, path, QStringLiteral("replyDelayMs"), behaviour.nReplyDelayMs, Optional, 0, MaxDelayMs)
        && readInteger(
            object, path, QStringLiteral("restartMs"), behaviour.nRestartMs, Optional, 0, MaxDelayMs)
        && readInteger(object, path, QStringLiteral("bytesPerSecond"), behaviour.nBytesPerSecond, Optional, 1,
            MaxBytesPerSecond)
        && readInteger(object, path, QStringLiteral("loaderTimeOutMs"), behaviour.nLoaderTimeOutMs, Optional,
            1, MaxDelayMs)
        && readInteger(object, path, QStringLiteral("sectionRate"), behaviour.network.ratePerSecond, Optional,
            1, DeviceSim::SimulatorOptions::MaxRatePerSecond);
}

bool SiteReader::readHostTiming(const QJsonObject &object, const QString &path, Site::HostTiming &timing)
{
    // These are settings of the host and not of a device, so they go into the site once. Both
    // times must be at least 1 ms, while the loader's pauses may be set to 0 percent.
    return readInteger(object, path, QStringLiteral("pollIntervalMs"), timing.nPollIntervalMs, Optional, 1,
               MaxDelayMs)
        && readInteger(
            object, path, QStringLiteral("silenceLimitMs"), timing.nSilenceLimitMs, Optional, 1, MaxDelayMs)
        && readInteger(
            object, path, QStringLiteral("loaderPausePercent"), timing.nLoaderPausePercent, Optional, 0, 100);
}

bool SiteReader::readCatalogues(
    const QJsonObject &object, const QString &path, ConnectorConfig::Catalogues &catalogues)
{
    return readCatalogue(object, path, QStringLiteral("input"), catalogues.input)
        && readCatalogue(object, path, QStringLiteral("output"), catalogues.output)
        && readCatalogue(object, path, QStringLiteral("aux"), catalogues.aux)
        && readCatalogue(object, path, QStringLiteral("exp"), catalogues.exp);
}

template<class Card>
bool SiteReader::readCatalogue(
    const QJsonObject &object, const QString &path, const QString &key, QList<Card> &catalogue)
{
    return readElements(object, path, key,
        {QStringLiteral("modelId"), QStringLiteral("name"), QStringLiteral("names")},
        [&](const QJsonObject &cardObject, const QString &cardPath, int) {
            // One element becomes one card, and the list keeps the file's order. The template
            // serves four card types, which need modelId, name and localizedNames in common.
            Card card;
            QJsonObject names;
            // names is read as a plain member and not as a section, because its keys are free and
            // each would bring a warning about an unknown key.
            if (!readInteger(cardObject, cardPath, QStringLiteral("modelId"), card.modelId, Required)
                || !readMember(cardObject, cardPath, QStringLiteral("name"), card.name, Required)
                || !readMember(cardObject, cardPath, QStringLiteral("names"), names))
                return false;
            for (auto it = names.constBegin(); it != names.constEnd(); ++it) {
                QString name;
                // The key comes from the object itself, so it cannot be missing; the call is there
                // for the type check and the length limit. A number among the names is refused
                // with its full path.
                if (!readMember(names, child(cardPath, QStringLiteral("names")), it.key(), name))
                    return false;
                card.localizedNames.insert(it.key(), name);
            }
            catalogue.append(card);
            return true;
        });
}

// Reads an optional object and warns about keys it does not know. If the key is absent, out is
// left as it was, which callers rely on by passing in an empty object.
bool SiteReader::readSection(const QJsonObject &object, const QString &path, const QString &key,
    const QStringList &known, QJsonObject &out)
{
    if (!readMember(object, path, key, out))
        return false;
    warnUnknownKeys(out, child(path, key), known);
    return true;
}

// Reads an array of objects and hands each to readElement with its path and index. An absent
// optional array counts as one without elements and succeeds. The first element that fails ends
// the loop, and those before it stay wherever readElement has stored them.
template<class ReadElement>
bool SiteReader::readElements(const QJsonObject &object, const QString &path, const QString &key,
    const QStringList &known, ReadElement readElement, Presence presence)
{
    QJsonArray array;
    if (!readMember(object, path, key, array, presence))
        return false;
    for (int i = 0; i < array.size(); ++i) {
        const QString elementPath = element(child(path, key), i);
        const QJsonValue value = array.at(i);
        // Checked here, so readElement can count on a real object; otherwise a number in the list
        // would be read as an empty object and reported for its missing keys.
        if (!value.isObject())
            return fail(elementPath,
                tr("expected %1, found %2").arg(typeName(QJsonValue::Object), typeName(value.type())));
        warnUnknownKeys(value.toObject(), elementPath, known);
        if (!readElement(value.toObject(), elementPath, i))
            return false;
    }
    return true;
}

template<class T>
bool SiteReader::readMember(
    const QJsonObject &object, const QString &path, const QString &key, T &out, Presence presence)
{
    const auto it = object.constFind(key);
    // fail() returns false, so the expression is true for an optional key and otherwise records
    // the error and gives false in one step. A key with the value null is present and is refused
    // by the type check below.
    if (it == object.constEnd())
        return presence == Optional || fail(child(path, key), tr("missing required key"));
    // The expected JSON type comes from a default value of T: a QString gives String, a bool gives
    // Bool. No conversion takes place, so "true" in quotes is not accepted for a boolean.
    const QJsonValue::Type type = QJsonValue(T()).type();
    if (it->type() != type)
        return fail(child(path, key), tr("expected %1, found %2").arg(typeName(type), typeName(it->type())));
    assign(*it, out);
    // Only text has a length limit. The test has to be made at compile time, because bool and
    // double have no size() and the template would not compile for them.
    if constexpr (std::is_same_v<T, QString>) {
        if (out.size() > MaxTextLength)
            return fail(child(path, key), tr("longer than the limit of %1 characters").arg(MaxTextLength));
    }
    return true;
}

bool SiteReader::readIdentifier(
    const QJsonObject &object, const QString &path, const QString &key, QString &out)
{
    if (!readMember(object, path, key, out, Required))
        return false;
    // Trimmed for the test only: a text of blanks is refused, while an accepted one is kept
    // exactly as written.
    if (out.trimmed().isEmpty())
        return fail(child(path, key), tr("must not be empty"));
    return true;
}

bool SiteReader::readNumber(
    const QJsonObject &object, const QString &path, const QString &key, double min, double max, double &out)
{
    // Works on a copy, so out keeps its value when the number is out of range.
    double dValue = out;
    if (!readMember(object, path, key, dValue))
        return false;
    // Leaves before the range check, because a default need not lie within the limits set for
    // written values.
    if (!object.contains(key))
        return true;
    // Written in the negative so that NaN, which fails every comparison, would be refused as well.
    if (!(dValue >= min && dValue <= max))
        return fail(child(path, key), tr("expected a number from %1 to %2").arg(min).arg(max));
    out = dValue;
    return true;
}

bool SiteReader::readInteger(const QJsonObject &object, const QString &path, const QString &key, qint64 min,
    qint64 max, qint64 &out, Presence presence)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return presence == Optional || fail(child(path, key), tr("missing required key"));
    // Model ids are often written in hexadecimal, so an integer may also come as a string ("0x784C").
    bool bInteger = false;
    qint64 nValue = 0;
    // A number counts only if whole() gives a value for it; otherwise bInteger stays false and the
    // range message below reports it.
    if (it->isDouble()) {
        const std::optional<qint64> nWhole = KQ::Utils::JsonNumber::whole(*it);
        bInteger = nWhole.has_value();
        nValue = nWhole.value_or(0);
    } else if (it->isString()) {
        // "0x784C" loses its prefix and is read in base 16 as 30796. Other text is read in base
        // 10, so "012" is 12 and not octal. Text that is not entirely a number, such as "12a" or a
        // bare "0x", clears bInteger.
        const QString text = it->toString().trimmed();
        nValue = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
            ? text.mid(2).toLongLong(&bInteger, 16)
            : text.toLongLong(&bInteger, 10);
    }
    // One message covers a wrong type, a fraction and a value out of range. Text is shown in
    // quotes to set it apart from a number, and other types appear by name.
    if (!bInteger || nValue < min || nValue > max) {
        const QString found = it->isDouble() ? QString::number(it->toDouble())
            : it->isString()                 ? QStringLiteral("\"%1\"").arg(it->toString())
                                             : typeName(it->type());
        return fail(
            child(path, key), tr("expected an integer from %1 to %2, found %3").arg(min).arg(max).arg(found));
    }
    out = nValue;
    return true;
}

// Reads into any integer type by narrowing the given range to what T can hold. For a quint16 the
// upper limit is 65535, so 70000 is refused instead of wrapping to 4464. T needs a maximum that
// fits qint64, which an unsigned 64-bit type does not have.
template<class T>
bool SiteReader::readInteger(const QJsonObject &object, const QString &path, const QString &key, T &out,
    Presence presence, qint64 min, qint64 max)
{
    // Starts with the present value, so an absent optional key writes the same number back.
    qint64 nValue = out;
    if (!readInteger(object, path, key, std::max(min, qint64(std::numeric_limits<T>::min())),
            std::min(max, qint64(std::numeric_limits<T>::max())), nValue, presence))
        return false;
    out = T(nValue);
    return true;
}

// A misspelt optional key is not an error, and the value it was meant for keeps its default; this
// warning is then the only sign of it. m_error is not touched.
void SiteReader::warnUnknownKeys(
    const QJsonObject &object, const QString &path, const QStringList &known) const
{
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!known.contains(it.key()))
            qCWarning(lcDevice).noquote()
                << QStringLiteral("%1: %2: unknown key, ignored").arg(m_sourceName, child(path, it.key()));
    }
}

// Keeps the first error, the one nearest the cause, and ignores later ones. It returns false so
// that callers can record the error and leave in one statement.
bool SiteReader::fail(const QString &path, const QString &what)
{
    if (m_error.isEmpty())
        m_error = path.isEmpty() ? QStringLiteral("%1: %2").arg(m_sourceName, what)
                                 : QStringLiteral("%1: %2: %3").arg(m_sourceName, path, what);
    return false;
}

// Turns a byte offset into line and column, both counted from 1. For offset 4 in "{\n  x" there is
// one line break before it, at index 1, so the line is 2 and the column 4 - 2 + 1 = 3. On the
// first line lastIndexOf gives -1 and the column is the offset + 1. Columns count bytes, so a
// character of several bytes moves them further.
bool SiteReader::failAt(const QByteArray &data, int nOffset, const QString &what)
{
    const QByteArray before = data.left(nOffset);
    const int nLine = before.count('\n') + 1;
    const int nColumn = nOffset - (before.lastIndexOf('\n') + 1) + 1;
    m_error = QStringLiteral("%1:%2:%3: %4").arg(m_sourceName).arg(nLine).arg(nColumn).arg(what);
    return false;
}

} // namespace Model
