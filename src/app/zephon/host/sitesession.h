#pragma once

#include <devicesim/uploadrecord.h>

#include <QList>
#include <QString>

#include <memory>
#include <vector>

namespace DeviceSim {
class Simulator;
} // namespace DeviceSim

namespace Model {
class SimulatedDevice;
} // namespace Model

namespace Zephon {
namespace Host {

// The site the host works on: its simulated devices, and the in-process HTTP simulators of the
// network-path devices that ask for one.
class SiteSession
{
public:
    SiteSession();
    ~SiteSession();

    // A site that cannot be read leaves the previous one, simulators included, in place; one
    // whose simulators cannot all start is not loaded, and no site is left.
    bool load(const QString &path, QString *error);
    QString path() const { return strPath; }

    // What the simulator of the network device at ip has received, oldest first; nothing for a
    // device without one.
    QList<DeviceSim::UploadRecord> networkUploads(const QString &ip) const;

private:
    struct NetworkDevice
    {
        std::unique_ptr<DeviceSim::Simulator> pSimulator;
        Model::SimulatedDevice *pDevice = nullptr;
    };

    bool startNetworkSimulators(QString *error);

    QString strPath;
    std::vector<std::unique_ptr<NetworkDevice>> networkDevices;
};

} // namespace Host
} // namespace Zephon
