#pragma once

#include "connectorconfig.h"
#include "deviceconfig.h"
#include "firmwareversion.h"
#include "simulateddevice.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include <limits>
#include <memory>

namespace Model {

class Device;

/// Everything a site file describes, read but not yet installed.
struct Site
{
    struct DeviceEntry
    {
        std::shared_ptr<Device> pDevice;
        SimulatedDevice::Behaviour behaviour;
        s_FirmwareVersion firmwareVersion;
    };
    QList<DeviceEntry> devices;
    std::shared_ptr<Device> pActiveDevice;
    QMap<quint16, s_DeviceConfig> configs;
    ConnectorConfig::Catalogues catalogues;
    /// How the host paces its work with the site's devices; tests shorten it.
    struct HostTiming
    {
        int nPollIntervalMs = 1000; ///< between two progress polls of a network device
        int nSilenceLimitMs = 30000; ///< a network device silent this long is gone
        int nLoaderPausePercent = 100; ///< the loader's restart pauses and command waits, in percent
    } hostTiming;
};

/// Turns the JSON text of a site file into a Site, or into one message that names the file, where in it
/// (line and column, or the path of the value such as devices[2].slots[0].type) and what is wrong.
class SiteReader
{
    Q_DECLARE_TR_FUNCTIONS(Model::SiteReader)
public:
    explicit SiteReader(const QString &sourceName);

    /// Far above any real site; a larger text is refused instead of parsed.
    static constexpr qint64 MaxSize = 16 * 1024 * 1024;
    /// Far above any name or version; the host lays out and elides every text it shows, and a
    /// longer one would freeze its window.
    static constexpr int MaxTextLength = 4096;
    /// Device ids are one byte on the link.
    static constexpr qint64 MaxDeviceId = 255;

    bool read(const QByteArray &data, Site &site);
    QString errorString() const { return m_error; }

private:
    enum Presence { Optional, Required };

    // Each reader takes the object of its section and the section's path, fills what the section gives and
    // leaves the rest as it was; false after recording the first error.
    bool readDevice(const QJsonObject &object, const QString &path, int nIndex, Site &site);
    bool checkId(const QJsonObject &object, const QString &path, qint64 nId);
    bool readConfig(const QJsonObject &object, const QString &path, s_DeviceConfig &config);
    bool readSlots(const QJsonObject &object, const QString &path, QList<std::shared_ptr<Slot>> &slotList);
    bool readFirmware(const QJsonObject &object, const QString &path, s_FirmwareVersion &version,
        QList<SimulatedDevice::VersionCarrier> &carriers);
    template<class Block>
    bool readVersionBlock(const QJsonObject &object, const QString &path, Block &block,
        SimulatedDevice::VersionCarrier carrier, QList<SimulatedDevice::VersionCarrier> &carriers);
    template<class Entry>
    bool readCardVersions(const QJsonObject &object, const QString &path, const QString &key,
        std::vector<Entry> &entries, SimulatedDevice::VersionCarrier::Block kind,
        QList<SimulatedDevice::VersionCarrier> &carriers);
    template<size_t N>
    bool readPairs(const QJsonObject &object, const QString &path, s_VersionPair (&pairs)[N]);
    bool readFaults(const QJsonObject &object, const QString &path, SimulatedDevice::Behaviour &behaviour);
    bool readLoadFault(const QJsonObject &object, const QString &path, SimulatedDevice::LoadFaultRule &rule);
    bool readNetworkFaults(
        const QJsonObject &object, const QString &path, DeviceSim::SimulatorOptions &options);
    bool readTiming(const QJsonObject &object, const QString &path, SimulatedDevice::Behaviour &behaviour);
    bool readHostTiming(const QJsonObject &object, const QString &path, Site::HostTiming &timing);
    bool readCatalogues(
        const QJsonObject &object, const QString &path, ConnectorConfig::Catalogues &catalogues);
    template<class Card>
    bool readCatalogue(
        const QJsonObject &object, const QString &path, const QString &key, QList<Card> &catalogue);

    /// The object member key; an absent one leaves out empty. Keys not in known are reported and ignored.
    bool readSection(const QJsonObject &object, const QString &path, const QString &key,
        const QStringList &known, QJsonObject &out);
    /// Calls readElement(element, elementPath, index) for each object of the array member key.
    template<class ReadElement>
    bool readElements(const QJsonObject &object, const QString &path, const QString &key,
        const QStringList &known, ReadElement readElement, Presence presence = Optional);
    template<class T>
    bool readMember(const QJsonObject &object, const QString &path, const QString &key, T &out,
        Presence presence = Optional);
    bool readIdentifier(const QJsonObject &object, const QString &path, const QString &key, QString &out);
    bool readNumber(const QJsonObject &object, const QString &path, const QString &key, double min,
        double max, double &out);
    bool readInteger(const QJsonObject &object, const QString &path, const QString &key, qint64 min,
        qint64 max, qint64 &out, Presence presence);
    template<class T>
    bool readInteger(const QJsonObject &object, const QString &path, const QString &key, T &out,
        Presence presence = Optional, qint64 min = std::numeric_limits<T>::min(),
        qint64 max = std::numeric_limits<T>::max());
    void warnUnknownKeys(const QJsonObject &object, const QString &path, const QStringList &known) const;

    bool fail(const QString &path, const QString &what);
    bool failAt(const QByteArray &data, int nOffset, const QString &what);

    QString m_sourceName;
    QString m_error;
    // The id of each device read so far, and whether it was its default.
    QList<qint64> m_ids;
    QList<bool> m_defaultIds;
};

} // namespace Model
