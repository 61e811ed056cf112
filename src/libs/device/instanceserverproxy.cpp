#include "instanceserverproxy.h"
#include "devicelogging.h"

#include "device.h"
#include "packagebase.h"
#include "simulateddevice.h"
#include "sitefile.h"

#include <QDebug>
#include <QTimer>

namespace {

// Ack code of a reply the device could not give.
constexpr quint8 AckFailed = 0xFF;

// Null covers both an unknown device and an offline one, so callers need a single test.
Model::SimulatedDevice *reachableDevice(const PackageBase &packet)
{
    Model::SimulatedDevice *pDevice = Model::SiteFile::simulatedDevice(packet.request().strDevice);
    return pDevice && pDevice->device()->getDeviceOnlineFlag() ? pDevice : nullptr;
}

} // namespace

InstanceServerProxy *InstanceServerProxy::getInstance()
{
    static InstanceServerProxy proxy;
    return &proxy;
}

bool InstanceServerProxy::SendRequestReadData(PackageBase *packet)
{
    if (!packet)
        return false;
    // Ownership passes here, before the checks, and it is this parent link that
    // hasOutstandingRequests() looks for.
    packet->setParent(this);
    const Model::SimulatedDevice *pDevice = reachableDevice(*packet);
    if (!pDevice || pDevice->behaviour().bRefuseRead) {
        qCDebug(lcDevice) << "Read request" << packet->request().strCommand << "for"
                          << packet->request().strDevice
                          << "not sent:" << (pDevice ? "refused by the device" : "device unknown or offline");
        packet->deleteLater();
        return false;
    }
    // Connected only for accepted packets, so the release of a refused one is not announced.
    connect(packet, &QObject::destroyed, this, &InstanceServerProxy::outstandingRequestsChanged);
    emit outstandingRequestsChanged();
    const int nTimeoutMs = packet->request().nTimeoutMs;
    // With a reply delay of 500 ms and a time-out of 300 ms the request ends at 300 ms as timed
    // out; a delay equal to the time-out still counts as answered.
    const bool bTimedOut = pDevice->behaviour().nReplyDelayMs > nTimeoutMs;
    // The packet is the timer's context object, so the callback does not run if the packet is
    // destroyed first.
    QTimer::singleShot(bTimedOut ? nTimeoutMs : pDevice->behaviour().nReplyDelayMs, packet,
        [this, packet, bTimedOut] { completeRequest(packet, bTimedOut); });
    return true;
}

bool InstanceServerProxy::hasOutstandingRequests() const
{
    // The proxy holds every packet it took until the packet is released after its completion.
    return findChild<PackageBase *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

void InstanceServerProxy::completeRequest(PackageBase *packet, bool bTimedOut)
{
    // The device may have gone or dropped off the link while the request was on its way.
    const Model::SimulatedDevice *pDevice = reachableDevice(*packet);
    QByteArray frame;
    if (bTimedOut) {
        packet->complete(VelmorraEnum::Comm_Timeout, VelmorraEnum::Pack_Failed, AckFailed);
    } else if (!pDevice) {
        packet->complete(VelmorraEnum::Comm_DeviceOffline, VelmorraEnum::Pack_Failed, AckFailed);
    } else if (!pDevice->answerRead(packet->request().strCommand, frame)) {
        packet->complete(VelmorraEnum::Comm_Success, VelmorraEnum::Pack_UnknownCommand, AckFailed);
    } else {
        packet->complete(VelmorraEnum::Comm_Success, VelmorraEnum::Pack_Success, 0, frame);
    }
    emit packet->CompleteRequestEvent(this, packet);
    packet->deleteLater();
}
