#include "sitesession.h"

#include <device/device.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>
#include <devicesim/simulator.h>

#include <QDebug>

namespace Zephon {
namespace Host {

SiteSession::SiteSession() = default;

SiteSession::~SiteSession()
{
    // The simulators report to the simulated devices; stop them before the site goes.
    simulators.clear();
    Model::SiteFile::clear();
}

bool SiteSession::load(const QString &path, QString *error)
{
    if (!Model::SiteFile::load(path, error))
        return false;
    strPath = path;
    startNetworkSimulators();
    return true;
}

void SiteSession::startNetworkSimulators()
{
    simulators.clear();
    simulatorWarnings.clear();
    for (Model::SimulatedDevice *pDevice : Model::SiteFile::simulatedDevices()) {
        if (!pDevice->runsNetworkSimulator())
            continue;
        DeviceSim::SimulatorOptions options;
        options.address = pDevice->device()->getIPAddress();
        options.restartMs = pDevice->behaviour().nRestartMs;
        auto pSimulator = std::make_unique<DeviceSim::Simulator>(options);
        QString reason;
        if (!pSimulator->start(&reason)) {
            qWarning().noquote() << reason;
            simulatorWarnings.append(reason);
            continue;
        }
        QObject::connect(pSimulator.get(), &DeviceSim::Simulator::sig_upgradeFinished, pDevice,
            &Model::SimulatedDevice::restartAfterNetworkUpgrade);
        simulators.push_back(std::move(pSimulator));
    }
}

} // namespace Host
} // namespace Zephon
