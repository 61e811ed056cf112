/*
 * Routes the calls of the one loader to the simulated devices of the current site. The loader
 * calls back through ILoadTarget; faultsFor remembers the device text it is given, and the rate,
 * time-out, link and data calls that follow are routed by that text, so faultsFor has to come
 * first. Calls that carry their own device text are routed by that instead.
 */
#include "operationinterface.h"
#include "devicelogging.h"

#include "device.h"
#include "simulateddevice.h"
#include "sitefile.h"

#include <QDebug>

OperationInterface *OperationInterface::instance()
{
    static OperationInterface operationInterface;
    return &operationInterface;
}

OperationInterface::OperationInterface()
{
    // ILoadTarget is a private base, so this conversion works only inside the class.
    m_loader.setTarget(this);
}

KQ::Load::LoadFaults OperationInterface::faultsFor(
    const QString &deviceText, int modelId, quint8 subCardIndex) const
{
    m_transferDeviceText = deviceText;
    const Model::SimulatedDevice *pDevice = transferDevice();
    if (!pDevice || !pDevice->device()->getDeviceOnlineFlag()) {
        // Nothing on the link takes the package: the loader must not report a transfer to it.
        qCWarning(lcDevice) << "The loader addresses" << deviceText << "which is not online on the link";
        KQ::Load::LoadFaults unreachable;
        unreachable.refusePackage = true;
        return unreachable;
    }
    return pDevice->faultsFor(deviceText, modelId, subCardIndex);
}

int OperationInterface::bytesPerSecond() const
{
    const Model::SimulatedDevice *pDevice = transferDevice();
    return pDevice ? pDevice->bytesPerSecond() : 0;
}

int OperationInterface::defaultTimeOut() const
{
    const Model::SimulatedDevice *pDevice = transferDevice();
    return pDevice ? pDevice->defaultTimeOut() : 0;
}

void OperationInterface::setLinkOnline(bool online)
{
    // Without a matching device the call has no effect and the loader is not told.
    if (Model::SimulatedDevice *pDevice = transferDevice())
        pDevice->setLinkOnline(online);
}

void OperationInterface::componentWritten(const QString &deviceText, int modelId, quint8 subCardIndex,
    KQ::NCDEFINE::enum_ProgramType type, const QString &version)
{
    if (Model::SimulatedDevice *pDevice = Model::SiteFile::simulatedDevice(deviceText))
        pDevice->componentWritten(deviceText, modelId, subCardIndex, type, version);
}

void OperationInterface::dataReceived(const QString &fileLabel, const QByteArray &data)
{
    if (Model::SimulatedDevice *pDevice = transferDevice())
        pDevice->dataReceived(fileLabel, data);
}

void OperationInterface::transferEnded(const KQ::Load::LoadTransfer &transfer)
{
    if (Model::SimulatedDevice *pDevice = Model::SiteFile::simulatedDevice(transfer.strDevice))
        pDevice->transferEnded(transfer);
}

Model::SimulatedDevice *OperationInterface::transferDevice() const
{
    // Looked up afresh on each call: loading or clearing a site destroys its devices, so a kept
    // pointer could dangle, while an old text finds null or the new device of that text.
    return Model::SiteFile::simulatedDevice(m_transferDeviceText);
}
