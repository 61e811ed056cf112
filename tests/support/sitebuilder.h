#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <deque>

/// Writes a site file from a few lines of C++ and loads it:
///
///     SiteBuilder site;
///     auto &d = site.addDevice("Processor A", "127.0.0.1", "SN1");
///     d.addSlot(2, 1, 0x1A);
///     QVERIFY(site.load());
///
/// Anything without a helper of its own is set as JSON with set(), config(), faults() or timing().
class SiteBuilder
{
public:
    class DeviceEntry
    {
    public:
        DeviceEntry &set(const QString &key, const QJsonValue &value);
        DeviceEntry &config(const QString &key, const QJsonValue &value);
        DeviceEntry &faults(const QString &key, const QJsonValue &value);
        DeviceEntry &addLoadFault(const QJsonObject &fault);
        DeviceEntry &addSlot(
            int nType, int nPos, int nModelId, bool bOnline = true, bool bOfflineAfterUpgrade = false);
        /// "mainControl" or "backplane": the block's version and brief and the component versions in order.
        DeviceEntry &setBlock(const QString &block, const QString &version, const QStringList &pairVersions);
        /// "inputCards" or "outputCards"; nVersionPair names the pair that carries the card's own version.
        DeviceEntry &addCardVersion(const QString &list, int nModelId, int nPos, const QString &version,
            const QStringList &pairVersions, int nVersionPair = 0);

        QJsonObject toJson() const;

    private:
        friend class SiteBuilder;
        QJsonObject m_device;
        QJsonObject m_config;
        QJsonObject m_faults;
        QJsonArray m_loadFaults;
        QJsonArray m_slots;
        QJsonObject m_firmware;
    };

    SiteBuilder();

    DeviceEntry &addDevice(
        const QString &description, const QString &ip, const QString &sn, int nModelId = 0x1000);
    /// kind: "input", "output", "aux" or "exp".
    SiteBuilder &addCard(
        const QString &kind, int nModelId, const QString &name, const QJsonObject &names = {});
    SiteBuilder &timing(const QString &key, const QJsonValue &value);

    QJsonObject toJson() const;
    /// Writes the site file and returns its path.
    QString write() const;
    /// Writes and loads the site file; the error, if any, is also logged.
    bool load(QString *error = nullptr) const;

private:
    QTemporaryDir m_dir;
    std::deque<DeviceEntry> m_devices;
    QJsonObject m_cards;
    QJsonObject m_timing;
};
