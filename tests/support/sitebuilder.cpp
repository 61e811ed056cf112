/*
 * Collects a site description as JSON values and turns it into a file that Model::SiteFile can
 * load. Each device entry keeps its settings, faults, slots and firmware apart until its toJson()
 * merges them; the builder's toJson() then puts the devices together with the cards and timing.
 * load() calls write(), which calls toJson(), so each call sees whatever was added up to then. The
 * setters return the object they changed, so that calls can be chained.
 */
#include "sitebuilder.h"

#include <device/sitefile.h>

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

namespace {

// Keeps the order of the versions and makes up each brief: "V1" becomes version "V1" with brief
// "brief V1". No versions give an empty array.
QJsonArray pairsOf(const QStringList &versions)
{
    QJsonArray pairs;
    for (const QString &version : versions)
        pairs.append(QJsonObject {{QStringLiteral("version"), version},
            {QStringLiteral("brief"), QStringLiteral("brief %1").arg(version)}});
    return pairs;
}

// Appends to the array under key, starting one if the key is missing. value() returns a copy, so
// the array has to be inserted again for the change to stick.
void appendTo(QJsonObject &object, const QString &key, const QJsonValue &value)
{
    QJsonArray array = object.value(key).toArray();
    array.append(value);
    object.insert(key, array);
}

} // namespace

// Writes to the top level of the device, where a repeated key replaces the earlier value. A key
// such as "slots" set here is replaced in toJson() if addSlot() was used as well.
SiteBuilder::DeviceEntry &SiteBuilder::DeviceEntry::set(const QString &key, const QJsonValue &value)
{
    m_device.insert(key, value);
    return *this;
}

SiteBuilder::DeviceEntry &SiteBuilder::DeviceEntry::config(const QString &key, const QJsonValue &value)
{
    m_config.insert(key, value);
    return *this;
}

SiteBuilder::DeviceEntry &SiteBuilder::DeviceEntry::faults(const QString &key, const QJsonValue &value)
{
    m_faults.insert(key, value);
    return *this;
}

SiteBuilder::DeviceEntry &SiteBuilder::DeviceEntry::addLoadFault(const QJsonObject &fault)
{
    m_loadFaults.append(fault);
    return *this;
}

SiteBuilder::DeviceEntry &SiteBuilder::DeviceEntry::addSlot(
    int nType, int nPos, int nModelId, bool bOnline, bool bOfflineAfterUpgrade)
{
    m_slots.append(QJsonObject {{QStringLiteral("type"), nType}, {QStringLiteral("pos"), nPos},
        {QStringLiteral("modelId"), nModelId}, {QStringLiteral("online"), bOnline},
        {QStringLiteral("offlineAfterUpgrade"), bOfflineAfterUpgrade}});
    return *this;
}

// A second call for the same block replaces the first, whereas addCardVersion() adds one more
// entry to its list.
SiteBuilder::DeviceEntry &SiteBuilder::DeviceEntry::setBlock(
    const QString &block, const QString &version, const QStringList &pairVersions)
{
    m_firmware.insert(block,
        QJsonObject {{QStringLiteral("version"), version},
            {QStringLiteral("brief"), QStringLiteral("brief %1").arg(version)},
            {QStringLiteral("pairs"), pairsOf(pairVersions)}});
    return *this;
}

SiteBuilder::DeviceEntry &SiteBuilder::DeviceEntry::addCardVersion(const QString &list, int nModelId,
    int nPos, const QString &version, const QStringList &pairVersions, int nVersionPair)
{
    QJsonObject entry {{QStringLiteral("modelId"), nModelId}, {QStringLiteral("pos"), nPos},
        {QStringLiteral("version"), version}, {QStringLiteral("pairs"), pairsOf(pairVersions)}};
    // 0 means that no pair is named, and the key is then left out of the entry.
    if (nVersionPair != 0)
        entry.insert(QStringLiteral("versionPair"), nVersionPair);
    appendTo(m_firmware, list, entry);
    return *this;
}

QJsonObject SiteBuilder::DeviceEntry::toJson() const
{
    // Works on copies, so the entry stays unchanged and can be extended and converted again.
    QJsonObject device = m_device;
    QJsonObject faults = m_faults;
    // Load faults added one by one take the place of a "load" value given through faults().
    if (!m_loadFaults.isEmpty())
        faults.insert(QStringLiteral("load"), m_loadFaults);
    const std::pair<QString, QJsonValue> parts[]
        = {{QStringLiteral("config"), m_config}, {QStringLiteral("faults"), faults},
            {QStringLiteral("slots"), m_slots}, {QStringLiteral("firmware"), m_firmware}};
    // Empty parts are left out, so a device without slots has no "slots" key, rather than an empty
    // array.
    for (const auto &part : parts) {
        const bool bEmpty
            = part.second.isArray() ? part.second.toArray().isEmpty() : part.second.toObject().isEmpty();
        if (!bEmpty)
            device.insert(part.first, part.second);
    }
    return device;
}

SiteBuilder::SiteBuilder() = default;

SiteBuilder::DeviceEntry &SiteBuilder::addDevice(
    const QString &description, const QString &ip, const QString &sn, int nModelId)
{
    // A deque keeps references to its elements valid when it grows at the end, so a test may hold
    // on to one device while it adds the next.
    m_devices.emplace_back();
    return m_devices.back()
        .set(QStringLiteral("description"), description)
        .set(QStringLiteral("ip"), ip)
        .set(QStringLiteral("sn"), sn)
        .set(QStringLiteral("modelId"), nModelId);
}

SiteBuilder &SiteBuilder::addCard(
    const QString &kind, int nModelId, const QString &name, const QJsonObject &names)
{
    QJsonObject card {{QStringLiteral("modelId"), nModelId}, {QStringLiteral("name"), name}};
    if (!names.isEmpty())
        card.insert(QStringLiteral("names"), names);
    appendTo(m_cards, kind, card);
    return *this;
}

SiteBuilder &SiteBuilder::timing(const QString &key, const QJsonValue &value)
{
    m_timing.insert(key, value);
    return *this;
}

QJsonObject SiteBuilder::toJson() const
{
    QJsonArray devices;
    for (const DeviceEntry &device : m_devices)
        devices.append(device.toJson());
    // The "devices" key is written even when there are none; cards and timing only when they hold
    // something.
    QJsonObject site {{QStringLiteral("devices"), devices}};
    if (!m_cards.isEmpty())
        site.insert(QStringLiteral("cards"), m_cards);
    if (!m_timing.isEmpty())
        site.insert(QStringLiteral("timing"), m_timing);
    return site;
}

QString SiteBuilder::write() const
{
    // The path is the same for every call, so a later write replaces the earlier file. The folder
    // is a QTemporaryDir, by default removed with the builder, which therefore has to outlive any
    // use of the path.
    const QString path = m_dir.filePath(QStringLiteral("site.json"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(QJsonDocument(toJson()).toJson()) < 0) {
        qWarning() << "Cannot write the site file" << path << file.errorString();
        return {};
    }
    return path;
}

bool SiteBuilder::load(QString *error) const
{
    QString message;
    const bool bLoaded = Model::SiteFile::load(write(), &message);
    // Assigned after success as well, so an older text in the caller's string does not survive.
    if (error)
        *error = message;
    return bLoaded;
}
