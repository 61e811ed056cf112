#pragma once

#include "networkrun.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace FirmwareCfg {
namespace Internal {

class UpgradeClientProxy;

// The same image with the same request to many network-path devices: one network run per device,
// at most a given number at once, each with a client of its own. Every device keeps its own
// verdict; a device that hangs, refuses or fails holds up nobody but itself, for no longer than
// its run's watchdogs allow. The image is streamed from disk by each upload, never held.
class FleetRun : public QObject
{
    Q_OBJECT

public:
    enum class Phase { Idle, Running, Ended };
    Q_ENUM(Phase)

    // How a device's run counts for the fleet.
    enum class Verdict { Pending, Succeeded, Failed, Stopped };
    Q_ENUM(Verdict)

    struct Device
    {
        QString ip;
        // Idle while the device waits for its turn.
        NetworkRun::Phase phase = NetworkRun::Phase::Idle;
        int nUploadPercent = 0;
        int nDevicePercent = 0;
        NetworkRun::Outcome outcome = NetworkRun::Outcome::None;
        QString reason;
        QDateTime started;
        QDateTime ended;
        // The planned cards the device does not have, and so is not sent.
        QStringList missingCards;

        Verdict verdict() const { return FleetRun::verdictOf(outcome); }
    };

    static constexpr int defaultParallel = 4;

    explicit FleetRun(QObject *pParent = nullptr);
    ~FleetRun() override;

    // How many devices run at once; at least one.
    void setParallel(int nDevices);
    int parallel() const { return nParallel; }
    // Passed on to every device's run (see NetworkRun).
    void setSilenceLimitMs(int nMs) { nSilenceLimitMs = nMs; }
    void setTimeoutSecondMs(int nMs) { nTimeoutSecondMs = nMs; }
    // Passed on to every device's client (see UpgradeClientProxy).
    void setPollIntervalMs(int nMs) { nPollIntervalMs = nMs; }

    // A device to upgrade and the request it is sent; each device names its own id in it, and
    // only the cards it has (see ArmRequestBuilder::fittedTo).
    struct Target
    {
        QString ip;
        QByteArray request;
        QStringList missingCards {};
    };

    // Upgrades every device at the given addresses, in their order as places come free. A fleet
    // still under way is stopped first. Every device is sent the image as it was checked, with
    // checkedDigest (see ImageSource), or nothing.
    void start(const QString &imagePath, const QByteArray &request, const QStringList &addresses,
        const QByteArray &checkedDigest = {});
    void start(const QString &imagePath, const QList<Target> &targets, const QByteArray &checkedDigest = {});
    // Runs the devices whose run failed once more, with the image and request of the last start;
    // false when the fleet is under way or none failed.
    bool retryFailed();
    // Stops every run under way and aborts its exchanges; devices still waiting are stopped too.
    void stop();

    Phase phase() const { return currentPhase; }
    const QList<Device> &devices() const { return deviceStates; }
    int count(Verdict verdict) const;
    // The most devices that were under way at one time since the last start.
    int mostUnderWay() const { return nMostUnderWay; }

    static Verdict verdictOf(NetworkRun::Outcome outcome);
    // "succeeded", "failed", "stopped" or "pending", for reports.
    static QString verdictName(Verdict verdict);

signals:
    void phaseChanged(FirmwareCfg::Internal::FleetRun::Phase phase);
    // Something of the device at nIndex in devices() changed.
    void deviceChanged(int nIndex);
    // Every device has its verdict; once per start or retry.
    void ended();

private:
    struct DeviceRun;

    void enterPhase(Phase phase);
    void startWaiting();
    void startDevice(int nIndex);
    void takeEnd(int nIndex, NetworkRun::Outcome outcome);
    void release(int nIndex);
    void endIfDone();
    int underWay() const;

    Phase currentPhase = Phase::Idle;
    int nParallel = defaultParallel;
    int nSilenceLimitMs = NetworkRun::defaultSilenceLimitMs;
    int nTimeoutSecondMs = 1000;
    int nPollIntervalMs = 1000;
    int nMostUnderWay = 0;
    QString strImagePath;
    QByteArray imageDigest;
    QList<QByteArray> requests;
    QList<Device> deviceStates;
    std::vector<std::unique_ptr<DeviceRun>> runs;
};

} // namespace Internal
} // namespace FirmwareCfg
