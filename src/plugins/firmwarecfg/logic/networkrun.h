#pragma once

#include "armupdataprogress.h"
#include "networkrunidentity.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace FirmwareCfg {
namespace Internal {

class UpgradeClientProxy;

// One upgrade of a network-path device: a poll for the device's state, the upload of the image
// with its request, the progress polls, the verdict and the device's return. The run judges
// every answer of the device and ends exactly once, with the device's verdict or with the reason
// it has none: a device still busy with an upgrade, a failed or refused upload, a device that
// says nothing for the silence limit, another device answering, or one that has not finished by
// the time its request allows. A poll that is refused or reset is silence, not failure: a device
// that blips goes on writing. A finished device restarts; the run knows it is back when it
// answers at its address again, and one that does not within the restart window ends as not
// back. Whoever shows the run only follows its signals.
class NetworkRun : public QObject
{
    Q_OBJECT

public:
    enum class Phase {
        Idle,
        // One poll asks the device's state before anything is sent.
        Checking,
        Uploading,
        Polling,
        // The device has finished and is to restart; it may still answer its end.
        Restarting,
        // The device has gone away to restart; its next answer is its return.
        AwaitingReturn,
        Ended
    };
    Q_ENUM(Phase)

    enum class Outcome {
        None,
        // The device finished and no section failed.
        Succeeded,
        // The device finished, and a section failed on the way.
        SectionsFailed,
        // The device reported a negative result.
        DeviceFailed,
        UploadFailed,
        ImageChanged,
        // The device took no more of the upload for the silence limit.
        UploadSilent,
        // The device reported an upgrade under way before the upload; nothing was sent.
        DeviceBusy,
        // The device sent no progress document for the silence limit.
        Silent,
        // A progress answer of another device than the one the request names.
        ForeignDevice,
        DeadlinePassed,
        // The device finished but did not answer again within the restart window.
        NotBack,
        Stopped
    };
    Q_ENUM(Outcome)

    static constexpr int defaultSilenceLimitMs = 30000;

    explicit NetworkRun(UpgradeClientProxy *pClient, QObject *pParent = nullptr);
    ~NetworkRun() override;

    // A device that for this long takes no more of the upload, or sends no progress document
    // (refused and reset polls included), is gone. It is also the margin of the deadline beyond the time the
    // request gives the device.
    void setSilenceLimitMs(int nMs) { nSilenceLimitMs = nMs; }
    int silenceLimitMs() const { return nSilenceLimitMs; }
    // How long one second of the request's section time-outs lasts; tests shorten it.
    void setTimeoutSecondMs(int nMs) { nTimeoutSecondMs = nMs; }
    // How long the device may be away to restart after its end; its answer after that may take
    // the silence limit more, as any answer may. 0 ends the run with the device's end.
    void setRestartWindowMs(int nMs) { nRestartWindowMs = nMs; }

    // Asks the device of the client for its state and, unless it is upgrading, sends it the
    // image with the request. A run still under way is stopped first. checkedDigest: the image's
    // SHA-256 when it was checked (see ImageSource).
    void start(const QString &imagePath, const QByteArray &request, const QByteArray &checkedDigest = {});
    // Ends a run under way as Stopped; the wait for the device's return ends too.
    void stop();

    Phase phase() const { return currentPhase; }
    bool isUnderWay() const
    {
        return currentPhase == Phase::Checking || currentPhase == Phase::Uploading
            || currentPhase == Phase::Polling;
    }
    bool isAwaitingReturn() const
    {
        return currentPhase == Phase::Restarting || currentPhase == Phase::AwaitingReturn;
    }
    Outcome outcome() const { return runOutcome; }
    // Why the run failed, in words for a log.
    QString reason() const { return strReason; }
    // From the accepted upload until the run gives up on a device that does not finish.
    int deadlineMs() const;
    // The last progress document the device sent in this run; for a busy device, its state.
    const ArmUpdataProgress &lastProgress() const { return progress; }

    // The whole time the sections of a request allow the device, in seconds.
    static qint64 requestSeconds(const QByteArray &request);

signals:
    void phaseChanged(FirmwareCfg::Internal::NetworkRun::Phase phase);
    void uploadProgress(qlonglong nSent, qlonglong nTotal);
    // A progress document of this run, with the rate to show.
    void progressReported(const FirmwareCfg::Internal::ArmUpdataProgress &progress, int nRate);
    // An answer to a poll that is no progress document; it counts as silence.
    void answerIgnored(const QString &problem);
    // The verdict; once per run.
    void ended(FirmwareCfg::Internal::NetworkRun::Outcome outcome);
    // The finished device answered again after its restart.
    void returned();
    // The finished device did not answer again within the restart window: the outcome is now
    // NotBack.
    void returnMissed();

private:
    void enterPhase(Phase phase);
    void end(Outcome outcome, const QString &reason);
    void connectClient();
    void disconnectClient();

    void takeUploadProgress(qlonglong nSent, qlonglong nTotal);
    void takeUploadEnd(int nCode);
    void takeAnswer(const QByteArray &answer);
    void takeState(const QByteArray &answer);
    void takeProgress(const QByteArray &answer);
    void takeReturnAnswer(const QByteArray &answer);
    void takePollFailure(int nCode);
    void upload();
    void judge();
    void onSilence();
    void onDeadline();
    void onReturnMissed();

    UpgradeClientProxy *pClient = nullptr;
    Phase currentPhase = Phase::Idle;
    Outcome runOutcome = Outcome::None;
    QString strReason;
    QString strImagePath;
    QByteArray request;
    QByteArray checkedDigest;
    NetworkRunIdentity identity;
    ArmUpdataProgress progress;
    bool bSectionFailed = false;
    // Each failed section once, as the reason of a run whose device finished.
    QStringList failedSections;
    qint64 nRequestSeconds = 0;
    int nSilenceLimitMs = defaultSilenceLimitMs;
    int nTimeoutSecondMs = 1000;
    int nRestartWindowMs = 0;
    QTimer silence;
    QTimer deadline;
    QTimer restartWindow;
};

} // namespace Internal
} // namespace FirmwareCfg

Q_DECLARE_METATYPE(FirmwareCfg::Internal::NetworkRun::Outcome)
