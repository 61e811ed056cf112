#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace DeviceSim {
class Simulator;
} // namespace DeviceSim

namespace Zephon {
namespace Host {

// The site the host works on: its simulated devices, and the in-process HTTP simulators of the
// network-path devices that ask for one.
class SiteSession
{
public:
    SiteSession();
    ~SiteSession();

    // A site that cannot be read leaves the previous one, simulators included, in place.
    bool load(const QString &path, QString *error);
    QString path() const { return strPath; }
    // Messages of simulators that could not start.
    QStringList warnings() const { return simulatorWarnings; }

private:
    void startNetworkSimulators();

    QString strPath;
    std::vector<std::unique_ptr<DeviceSim::Simulator>> simulators;
    QStringList simulatorWarnings;
};

} // namespace Host
} // namespace Zephon
