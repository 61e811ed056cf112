#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

namespace FirmwareCfg {
namespace Internal {

/**
 * The device a network run upgrades and what it asked of it, as the run's request names them.
 * A progress answer of another device (a second device on the address, a replaced one, a
 * device that lost the request) is no progress of this run, however well it reads.
 */
class NetworkRunIdentity
{
public:
    NetworkRunIdentity() = default;
    explicit NetworkRunIdentity(const QByteArray &request);

    // True when answer names another device id than the request's, or reports cards or
    // sections the request did not ask for while some it asked for are missing. An answer
    // without a device id, or one that is no JSON, names no other device.
    bool isForeign(const QByteArray &answer) const;

private:
    static QSet<QString> sectionsOf(const QByteArray &document, std::optional<qint64> *pDeviceId);

    std::optional<qint64> m_deviceId;
    QSet<QString> m_sections;
};

} // namespace Internal
} // namespace FirmwareCfg
