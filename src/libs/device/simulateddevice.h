#pragma once

#include "device_global.h"
#include "firmwareversion.h"

#include <devicesim/simulatoroptions.h>
#include <loadprogram/iloadtarget.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QList>
#include <QObject>
#include <QTimer>

#include <map>
#include <memory>

namespace Model {

class Device;
class Slot;

/// The device side behind one Model::Device: answers read requests from its state, takes what the loader
/// writes and keeps the versions it reports, and misbehaves as its site file says.
class DEVICEMODEL_EXPORT SimulatedDevice : public QObject, public KQ::Load::ILoadTarget
{
    Q_OBJECT
public:
    /// Load faults for every write to the device, or only for one model id and/or sub-card index.
    struct LoadFaultRule
    {
        int nModelId = -1; // -1: any
        int nSubCard = -1; // -1: any
        KQ::Load::LoadFaults faults;
    };

    /// The pair whose version a block reports as its own, where the site names one other than the first.
    struct VersionCarrier
    {
        enum Block { MainControl, Backplane, InputCard, OutputCard };
        Block block = MainControl;
        int nModelId = 0; // cards only
        int nPos = 0; // cards only
        int nPair = 0;
    };

    struct Behaviour
    {
        int nReplyDelayMs = 20;
        int nRestartMs = 1500;
        int nBytesPerSecond = 2 * 1024 * 1024;
        int nLoaderTimeOutMs = 0; // 0: the loader's own default
        bool bRefuseRead = false;
        bool bVersionReadFails = false;
        bool bStaysOfflineAfterRestart = false; // after a network upgrade and after a loader restart step
        bool bNetworkSimulator = false;
        /// How fast the HTTP side of a network device writes and how it misbehaves; where it listens,
        /// how long it restarts and whether it comes back follow the device and the settings above.
        DeviceSim::SimulatorOptions network;
        QList<LoadFaultRule> loadFaults;
        QList<VersionCarrier> versionCarriers;
    };

    SimulatedDevice(const std::shared_ptr<Device> &pDevice, const Behaviour &behaviour,
        const s_FirmwareVersion &firmwareVersion, QObject *parent = nullptr);

    std::shared_ptr<Device> device() const { return m_pDevice; }
    const Behaviour &behaviour() const { return m_behaviour; }
    /// The versions the device would report if asked now.
    s_FirmwareVersion firmwareVersion() const { return m_firmwareVersion; }
    /// A network-path device whose HTTP side the host should run in-process.
    bool runsNetworkSimulator() const { return m_behaviour.bNetworkSimulator; }

    /// The reply frame to a read request; false for a command the device does not know.
    bool answerRead(const QString &command, QByteArray &frame) const;

    /// After a network upgrade the device restarts: offline for its restart time, then back online, and the
    /// host is told with completion code 9.
    void restartAfterNetworkUpgrade();

    KQ::Load::LoadFaults faultsFor(
        const QString &deviceText, int modelId, quint8 subCardIndex) const override;
    int bytesPerSecond() const override { return m_behaviour.nBytesPerSecond; }
    int defaultTimeOut() const override { return m_behaviour.nLoaderTimeOutMs; }
    void setLinkOnline(bool online) override;
    void componentWritten(const QString &deviceText, int modelId, quint8 subCardIndex,
        KQ::NCDEFINE::enum_ProgramType type, const QString &version) override;
    /// Hashed as it arrives; the transfer's record names the digest of each file by its label.
    void dataReceived(const QString &fileLabel, const QByteArray &data) override;
    void transferEnded(const KQ::Load::LoadTransfer &transfer) override;
    /// Every transfer the loader made to the device, in order.
    QList<KQ::Load::LoadTransfer> transfers() const { return m_transfers; }

private:
    QByteArray slotListDocument() const;
    bool hasCard(int nModelId, int nPos) const;
    bool addressesOfflineCard(int nModelId, quint8 subCardIndex) const;
    int carrierPair(const VersionCarrier &where) const;
    template<class Block>
    void writePair(Block &block, int nPair, const VersionCarrier &where, const std::string &version);
    bool writeMainController(KQ::NCDEFINE::enum_ProgramType type, const std::string &version);
    bool writeCard(const Slot &slot, KQ::NCDEFINE::enum_ProgramType type, const std::string &version);
    void comeBackAfterRestart();

    std::shared_ptr<Device> m_pDevice;
    Behaviour m_behaviour;
    s_FirmwareVersion m_firmwareVersion;
    QList<KQ::Load::LoadTransfer> m_transfers;
    // What the transfer under way brought of each file so far, by label; a transfer begins by
    // asking for its faults, which forgets what an aborted one brought.
    mutable std::map<QString, QCryptographicHash> m_received;
    QTimer m_restartTimer;
};

} // namespace Model
