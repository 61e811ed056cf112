#include "sitesession.h"

#include <device/device.h>
#include <device/operationadapter.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>
#include <devicesim/simulator.h>

#include <QCoreApplication>

#include <algorithm>

namespace Zephon {
namespace Host {

namespace {
// The page counts the restart window from the moment it reads the device's end, a little after
// the device reported it; what it says then still belongs to the upgrade.
constexpr int restartWindowSlackMs = 1000;
} // namespace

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
        if (!pNetworkDevice->pSimulator->start(&reason)) {
            if (error)
                *error = QCoreApplication::translate(
                    "Zephon::Host::SiteSession", "The site's device %1 (%2) cannot be simulated: %3")
                             .arg(pDevice->device()->getDeviceInfo(), pDevice->device()->getSN(), reason);
            return false;
        }
        NetworkDevice *pEntry = pNetworkDevice.get();
        QObject::connect(pEntry->pSimulator.get(), &DeviceSim::Simulator::sig_upgradeFinished, pDevice,
            &Model::SimulatedDevice::restartAfterNetworkUpgrade);
        QObject::connect(
            pEntry->pSimulator.get(), &DeviceSim::Simulator::sig_upgradeFinished, pDevice, [pEntry] {
                pEntry->restartWindow
                    = QDeadlineTimer(OperationAdapter::instance()->restartWindowMs() + restartWindowSlackMs);
            });
        networkDevices.push_back(std::move(pNetworkDevice));
    }
    return true;
}

bool SiteSession::isNetworkDeviceRestarting() const
{
    return std::any_of(networkDevices.cbegin(), networkDevices.cend(), [](const auto &pEntry) {
        return !pEntry->pDevice->device()->getDeviceOnlineFlag() && !pEntry->restartWindow.hasExpired();
    });
}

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
