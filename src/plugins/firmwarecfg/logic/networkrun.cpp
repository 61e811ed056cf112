#include "networkrun.h"
#include "firmwarecfglogging.h"

#include "answerprefix.h"
#include "upgradeclientproxy.h"

#include <utils/jsonnumber.h>

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <limits>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Longer than any upgrade; a request asking for more is capped here.
constexpr qint64 maxRequestSeconds = 7 * 24 * 3600;

qint64 cardSeconds(const QJsonValue &card)
{
    qint64 nSeconds = 0;
    for (const QJsonValue section : card.toObject().value(QLatin1String("sections")).toArray()) {
        const std::optional<qint64> timeout
            = KQ::Utils::JsonNumber::whole(section.toObject().value(QLatin1String("timeout")));
        if (timeout && *timeout > 0)
            nSeconds += qMin(*timeout, maxRequestSeconds);
    }
    return nSeconds;
}

} // namespace

NetworkRun::NetworkRun(UpgradeClientProxy *pClient, QObject *pParent)
    : QObject(pParent)
    , pClient(pClient)
{
    for (QTimer *pTimer : {&silence, &deadline, &restartWindow})
        pTimer->setSingleShot(true);
    connect(&silence, &QTimer::timeout, this, &NetworkRun::onSilence);
    connect(&deadline, &QTimer::timeout, this, &NetworkRun::onDeadline);
    connect(&restartWindow, &QTimer::timeout, this, &NetworkRun::onReturnMissed);
}

// Whoever follows the run is going away with it: the exchanges end without a word.
NetworkRun::~NetworkRun()
{
    if (isUnderWay())
        pClient->abort();
    disconnectClient();
}

qint64 NetworkRun::requestSeconds(const QByteArray &request)
{
    qint64 nSeconds = 0;
    for (const QJsonValue document : QJsonDocument::fromJson(request).array()) {
        const QJsonObject object = document.toObject();
        for (const char *key : {"mainControl", "backPlane", "inputCard", "outputCard"}) {
            for (const QJsonValue card : object.value(QLatin1String(key)).toArray())
                nSeconds += cardSeconds(card);
        }
    }
    return qMin(nSeconds, maxRequestSeconds);
}

int NetworkRun::deadlineMs() const
{
    if (nRequestSeconds == 0)
        return 0;
    const qint64 nMs = nRequestSeconds * nTimeoutSecondMs + nSilenceLimitMs;
    return int(qMin<qint64>(nMs, std::numeric_limits<int>::max()));
}

void NetworkRun::start(const QString &imagePath, const QByteArray &request, const QByteArray &checkedDigest)
{
    stop();
    runOutcome = Outcome::None;
    strReason.clear();
    progress = ArmUpdataProgress();
    bSectionFailed = false;
    failedSections.clear();
    nRequestSeconds = requestSeconds(request);
    connectClient();
    pClient->setTransferTimeoutMs(nSilenceLimitMs);
    enterPhase(Phase::Uploading);
    if (pClient->uploadFiletoDevice(imagePath, request, checkedDigest) != 0)
        end(Outcome::UploadFailed, QStringLiteral("%1 is no image file").arg(imagePath));
}

void NetworkRun::stop()
{
    if (isUnderWay())
        end(Outcome::Stopped, QStringLiteral("the run was stopped"));
    else if (currentPhase == Phase::AwaitingReturn)
        enterPhase(Phase::Ended);
}

void NetworkRun::deviceReturned()
{
    if (currentPhase == Phase::AwaitingReturn)
        enterPhase(Phase::Ended);
}

// The one place the phase changes; each phase runs the watchdogs it needs and no other.
void NetworkRun::enterPhase(Phase phase)
{
    currentPhase = phase;
    silence.stop();
    deadline.stop();
    restartWindow.stop();
    switch (phase) {
    case Phase::Idle:
        break;
    case Phase::Uploading:
        silence.start(nSilenceLimitMs);
        break;
    case Phase::Polling:
        silence.start(nSilenceLimitMs);
        if (deadlineMs() > 0)
            deadline.start(deadlineMs());
        pClient->startSchedule();
        break;
    case Phase::AwaitingReturn:
        pClient->abort();
        disconnectClient();
        restartWindow.start(nRestartWindowMs);
        break;
    case Phase::Ended:
        pClient->abort();
        disconnectClient();
        break;
    }
    emit phaseChanged(phase);
}

void NetworkRun::end(Outcome outcome, const QString &reason)
{
    runOutcome = outcome;
    strReason = reason;
    const bool bDeviceFinished = outcome == Outcome::Succeeded || outcome == Outcome::SectionsFailed;
    enterPhase(bDeviceFinished && nRestartWindowMs > 0 ? Phase::AwaitingReturn : Phase::Ended);
    emit ended(outcome);
}

void NetworkRun::connectClient()
{
    connect(pClient, &UpgradeClientProxy::sig_OnUploadProgress, this, &NetworkRun::takeUploadProgress,
        Qt::UniqueConnection);
    connect(pClient, &UpgradeClientProxy::sig_replyUploadFinished, this, &NetworkRun::takeUploadEnd,
        Qt::UniqueConnection);
    connect(pClient, &UpgradeClientProxy::sig_replyUpdataSchedule, this, &NetworkRun::takeAnswer,
        Qt::UniqueConnection);
    connect(pClient, &UpgradeClientProxy::sig_replyUpdataFinished, this, &NetworkRun::takePollFailure,
        Qt::UniqueConnection);
}

void NetworkRun::disconnectClient()
{
    disconnect(pClient, nullptr, this, nullptr);
}

void NetworkRun::takeUploadProgress(qlonglong nSent, qlonglong nTotal)
{
    if (currentPhase != Phase::Uploading)
        return;
    silence.start(nSilenceLimitMs);
    emit uploadProgress(nSent, nTotal);
}

void NetworkRun::takeUploadEnd(int nCode)
{
    qCDebug(lcFirmwareCfg) << "Upload file code " << nCode;
    // A failed upload is reported by the reply's error and again when it finishes.
    if (currentPhase != Phase::Uploading)
        return;
    if (pClient->imageChanged())
        return end(Outcome::ImageChanged, pClient->uploadAnswer());
    // Only the status the device answers an upload it takes counts; a redirect, an empty answer
    // or another success code is a device that did not say it took the image.
    if (nCode != 0 || pClient->uploadStatus() != 200) {
        const QString answer = pClient->uploadAnswer().section(QLatin1Char('\n'), 0, 0).trimmed();
        return end(Outcome::UploadFailed,
            pClient->uploadStatus() == 0
                ? QStringLiteral("the upload failed: %1").arg(answer)
                : QStringLiteral("the device did not accept the upload: status %1%2")
                      .arg(pClient->uploadStatus())
                      .arg(answer.isEmpty() ? QString() : QStringLiteral(": ") + answer));
    }
    enterPhase(Phase::Polling);
}

void NetworkRun::takeAnswer(const QByteArray &answer)
{
    if (currentPhase != Phase::Polling)
        return;
    qCDebug(lcFirmwareCfg) << "Updata Schedule json: " << answerPrefix(answer);
    // A failed poll hands on its empty body; its failure comes as a signal of its own.
    if (answer.isEmpty()) {
        qCDebug(lcFirmwareCfg) << "Updata Shedule json is null";
        return;
    }
    ArmUpdataProgress document;
    QString problem;
    if (!document.readAnswer(answer, &problem)) {
        qCDebug(lcFirmwareCfg).noquote() << "Updata Schedule answer is no progress document:" << problem;
        emit answerIgnored(problem);
        return;
    }
    silence.start(nSilenceLimitMs);
    progress = document;
    bSectionFailed = bSectionFailed || !progress.failures.isEmpty();
    for (const ArmProgressFailure &failure : qAsConst(progress.failures)) {
        const QString text
            = QStringLiteral("%1 %2 (result %3)").arg(failure.part, failure.name).arg(failure.result);
        if (!failedSections.contains(text))
            failedSections.append(text);
    }
    emit progressReported(progress, progress.shownRate());
    judge();
}

// The device's result decides: 0 it has finished, negative it has failed, anything else it is
// still at work. A failed section does not end the run: the device goes on with the others and
// restarts, and the verdict waits for that.
void NetworkRun::judge()
{
    if (currentPhase != Phase::Polling)
        return;
    if (progress.result == 0)
        end(bSectionFailed ? Outcome::SectionsFailed : Outcome::Succeeded,
            bSectionFailed
                ? QStringLiteral("sections failed: %1").arg(failedSections.join(QStringLiteral(", ")))
                : QString());
    else if (progress.result < 0)
        end(Outcome::DeviceFailed,
            QStringLiteral("the device reports the upgrade failed: result %1").arg(progress.result));
}

void NetworkRun::takePollFailure(int nCode)
{
    qCDebug(lcFirmwareCfg) << "Updata finished  " << nCode;
    if (currentPhase == Phase::Polling && nCode != 0)
        end(Outcome::PollFailed, QStringLiteral("a progress poll failed"));
}

void NetworkRun::onSilence()
{
    const int nSeconds = nSilenceLimitMs / 1000;
    if (currentPhase == Phase::Uploading)
        end(Outcome::UploadSilent, QStringLiteral("the device took no upload data for %1 s").arg(nSeconds));
    else if (currentPhase == Phase::Polling)
        end(Outcome::Silent, QStringLiteral("the device sent no progress for %1 s").arg(nSeconds));
}

void NetworkRun::onDeadline()
{
    if (currentPhase == Phase::Polling)
        end(Outcome::DeadlinePassed,
            QStringLiteral("the device did not finish within %1 s").arg(deadlineMs() / 1000));
}

void NetworkRun::onReturnMissed()
{
    if (currentPhase != Phase::AwaitingReturn)
        return;
    enterPhase(Phase::Ended);
    emit returnMissed();
}

} // namespace Internal
} // namespace FirmwareCfg
