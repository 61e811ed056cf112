/*
 * Turns a site file into the state the host works on. The contents are first read into a separate
 * Site, and only a complete one is installed: the old site is cleared, one SimulatedDevice is made
 * per entry, and the lists, catalogues and timings are handed to their shared owners. The
 * simulated devices live in one static vector, which the lookups search.
 */
#include "sitefile.h"
#include "devicelogging.h"

#include "connectorconfig.h"
#include "device.h"
#include "deviceconfigmanager.h"
#include "devicelist.h"
#include "objectbrige.h"
#include "operationadapter.h"
#include "operationinterface.h"
#include "simulateddevice.h"
#include "sitereader.h"

#include <QDebug>
#include <QFile>

#include <algorithm>
#include <vector>

namespace Model {

namespace {

// Owns the simulated devices; pointers given out by the lookups are valid until the next
// successful load or clear.
std::vector<std::unique_ptr<SimulatedDevice>> &simulated()
{
    static std::vector<std::unique_ptr<SimulatedDevice>> devices;
    return devices;
}

// The site's devices are offline for their restart time after a network upgrade; the host waits
// twice that and two seconds more before it calls a device lost.
int restartWindowMs(const Site &site)
{
    // With restart times of 1500 and 4000 ms the window is 2 * 4000 + 2000 = 10000 ms; a site
    // without devices gets 2000 ms.
    int nLongestMs = 0;
    for (const Site::DeviceEntry &entry : site.devices)
        nLongestMs = std::max(nLongestMs, entry.behaviour.nRestartMs);
    return 2 * nLongestMs + 2000;
}

void install(const Site &site)
{
    // Has to come before the loop, since it empties the vector the loop fills.
    SiteFile::clear();
    QList<std::shared_ptr<Device>> devices;
    for (const Site::DeviceEntry &entry : site.devices) {
        devices.append(entry.pDevice);
        simulated().push_back(
            std::make_unique<SimulatedDevice>(entry.pDevice, entry.behaviour, entry.firmwareVersion));
    }
    DeviceConfigManager::instance()->setConfigs(site.configs);
    ConnectorConfig::install(site.catalogues);
    DeviceList::instance()->setDevices(devices);
    // Null when the site marks no device as active.
    object_brige::instance()->setActiveDevice(site.pActiveDevice);
    OperationAdapter::instance()->setRestartWindowMs(restartWindowMs(site));
    OperationAdapter::instance()->setPollIntervalMs(site.hostTiming.nPollIntervalMs);
    OperationAdapter::instance()->setSilenceLimitMs(site.hostTiming.nSilenceLimitMs);
    // Skipped while the loader is unavailable. A pause of 25 percent becomes a time scale of 0.25.
    if (KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance())
        pLoader->setTimeScale(site.hostTiming.nLoaderPausePercent / 100.0);
}

// The caller that asks for the reason reports it; said here as well, it would be said twice.
bool failed(const QString &message, QString *error)
{
    if (error)
        *error = message;
    else
        qCWarning(lcDevice).noquote() << message;
    return false;
}

} // namespace

bool SiteFile::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("%1: %2").arg(path, file.errorString()), error);
    // One byte beyond the limit is enough for the reader to refuse the file.
    return loadData(file.read(SiteReader::MaxSize + 1), path, error);
}

bool SiteFile::loadData(const QByteArray &data, const QString &sourceName, QString *error)
{
    SiteReader reader(sourceName);
    Site site;
    // Failure leaves before install(), so the site in use stays untouched.
    if (!reader.read(data, site))
        return failed(reader.errorString(), error);
    install(site);
    return true;
}

void SiteFile::clear()
{
    object_brige::instance()->setActiveDevice(nullptr);
    DeviceList::instance()->setDevices({});
    ConnectorConfig::uninstall();
    DeviceConfigManager::instance()->setConfigs({});
    // Goes last, after the shared lists have let go of the site.
    simulated().clear();
}

QList<SimulatedDevice *> SiteFile::simulatedDevices()
{
    QList<SimulatedDevice *> devices;
    for (const std::unique_ptr<SimulatedDevice> &pDevice : simulated())
        devices.append(pDevice.get());
    return devices;
}

SimulatedDevice *SiteFile::simulatedDevice(const QString &deviceText)
{
    // The text is compared exactly and the first match is returned.
    const auto it = std::find_if(simulated().cbegin(), simulated().cend(),
        [&](const auto &pDevice) { return pDevice->device()->getDeviceText() == deviceText; });
    return it == simulated().cend() ? nullptr : it->get();
}

} // namespace Model
