/*
 * Puts a site file into the shared Model::SiteFile and gives each device that wants one a
 * simulator on the device's own address. The entries point to devices of the site, so on teardown
 * the simulators go first and the site after them. Uploads are looked up by address in the same
 * list.
 */
#include "sitesession.h"

#include <device/device.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>
#include <devicesim/simulator.h>

#include <QCoreApplication>

namespace Zephon {
namespace Host {

// Defined here because the unique_ptr members need the complete Simulator type, which the header
// just forward-declares.
SiteSession::SiteSession() = default;

SiteSession::~SiteSession()
{
    // The simulators report to the simulated devices; stop them before the site goes.
    networkDevices.clear();
    Model::SiteFile::clear();
}

bool SiteSession::load(const QString &path, QString *error)
{
    if (!Model::SiteFile::load(path, error))
        return false;
    // A device whose simulator cannot listen would leave its address to whatever else listens
    // there: the site is not loaded then.
    if (!startNetworkSimulators(error)) {
        // Simulators started before the failing one are still in the list and are stopped here.
        networkDevices.clear();
        Model::SiteFile::clear();
        strPath.clear();
        return false;
    }
    strPath = path;
    return true;
}

bool SiteSession::startNetworkSimulators(QString *error)
{
    // Simulators of the previous site give up their addresses before new ones listen.
    networkDevices.clear();
    for (Model::SimulatedDevice *pDevice : Model::SiteFile::simulatedDevices()) {
        if (!pDevice->runsNetworkSimulator())
            continue;
        DeviceSim::SimulatorOptions options = pDevice->behaviour().network;
        options.address = pDevice->device()->getIPAddress();
        options.restartMs = pDevice->behaviour().nRestartMs;
        options.bNoComeback = pDevice->behaviour().bStaysOfflineAfterRestart;
        auto pNetworkDevice = std::make_unique<NetworkDevice>();
        pNetworkDevice->pSimulator = std::make_unique<DeviceSim::Simulator>(options);
        pNetworkDevice->pDevice = pDevice;
        QString reason;
        // A simulator that fails here is not in the list yet and goes with the local pointer.
        if (!pNetworkDevice->pSimulator->start(&reason)) {
            if (error)
                *error = QCoreApplication::translate(
                    "Zephon::Host::SiteSession", "The site's device %1 (%2) cannot be simulated: %3")
                             .arg(pDevice->device()->getDeviceInfo(), pDevice->device()->getSN(), reason);
            return false;
        }
        QObject::connect(pNetworkDevice->pSimulator.get(), &DeviceSim::Simulator::sig_upgradeFinished,
            pDevice, &Model::SimulatedDevice::restartAfterNetworkUpgrade);
        networkDevices.push_back(std::move(pNetworkDevice));
    }
    return true;
}

// The first device with that address answers; an unknown address gives an empty list.
QList<DeviceSim::UploadRecord> SiteSession::networkUploads(const QString &ip) const
{
    for (const auto &pEntry : networkDevices) {
        if (pEntry->pDevice->device()->getIPAddress() == ip)
            return pEntry->pSimulator->uploads();
    }
    return {};
}

} // namespace Host
} // namespace Zephon
