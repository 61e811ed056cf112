#pragma once

#include "device_global.h"

#include <loadprogram/iloadtarget.h>
#include <loadprogram/nloadprogram.h>

#include <QObject>

namespace Model {
class SimulatedDevice;
}

/// The host's operations on its devices; gives out the one loader, which writes to the device its device
/// list names.
class DEVICEMODEL_EXPORT OperationInterface : public QObject, private KQ::Load::ILoadTarget
{
    Q_OBJECT
public:
    static OperationInterface *instance();

    /// Null while the loader is unavailable.
    KQ::Load::NLoadprogram *loadProgramInstance() { return m_bLoaderAvailable ? &m_loader : nullptr; }
    /// A host whose link layer is absent has no loader; tests of its users switch it off.
    void setLoaderAvailable(bool bAvailable) { m_bLoaderAvailable = bAvailable; }

private:
    OperationInterface();

    // The loader asks for the faults first of every transfer, naming its device; the calls without a device
    // text that follow go to that device. A device unknown to the link or offline refuses the package.
    KQ::Load::LoadFaults faultsFor(
        const QString &deviceText, int modelId, quint8 subCardIndex) const override;
    int bytesPerSecond() const override;
    int defaultTimeOut() const override;
    void setLinkOnline(bool online) override;
    void componentWritten(const QString &deviceText, int modelId, quint8 subCardIndex,
        KQ::NCDEFINE::enum_ProgramType type, const QString &version) override;
    void dataReceived(const QString &fileLabel, const QByteArray &data) override;
    void transferEnded(const KQ::Load::LoadTransfer &transfer) override;

    Model::SimulatedDevice *transferDevice() const;

    KQ::Load::NLoadprogram m_loader;
    bool m_bLoaderAvailable = true;
    mutable QString m_transferDeviceText;
};
