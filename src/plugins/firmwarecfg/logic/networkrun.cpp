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
    // Each start() of a running timer begins its interval anew, which is how signs of life put off
    // the silence watchdog.
    for (QTimer *pTimer : {&silence, &deadline, &restartWindow})
        pTimer->setSingleShot(true);
    connect(&silence, &QTimer::timeout, this, &NetworkRun::onSilence);
    connect(&deadline, &QTimer::timeout, this, &NetworkRun::onDeadline);
    connect(&restartWindow, &QTimer::timeout, this, &NetworkRun::onReturnMissed);
}

// Whoever follows the run is going away with it: the exchanges end without a word.
NetworkRun::~NetworkRun()
{
    if (isUnderWay() || isAwaitingReturn())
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
    // The silence limit is added as leeway. For 210 s at 1000 ms each and a limit of 60000 ms the
    // deadline is 270000 ms. The result is capped because the timer takes an int.
    const qint64 nMs = nRequestSeconds * nTimeoutSecondMs + nSilenceLimitMs;
    return int(qMin<qint64>(nMs, std::numeric_limits<int>::max()));
}

void NetworkRun::start(const QString &imagePath, const QByteArray &request, const QByteArray &checkedDigest)
{
    stop();
    runOutcome = Outcome::None;
    strReason.clear();
    strImagePath = imagePath;
    this->request = request;
    this->checkedDigest = checkedDigest;
    identity = NetworkRunIdentity(request);
    progress = ArmUpdataProgress();
    bSectionFailed = false;
    failedSections.clear();
    nRequestSeconds = requestSeconds(request);
    connectClient();
    pClient->setTransferTimeoutMs(nSilenceLimitMs);
    enterPhase(Phase::Checking);
}

void NetworkRun::stop()
{
    if (isUnderWay())
        end(Outcome::Stopped, QStringLiteral("the run was stopped"));
    else if (isAwaitingReturn())
        enterPhase(Phase::Ended);
}

// The one place the phase changes; each phase runs the watchdogs it needs and no other.
void NetworkRun::enterPhase(Phase phase)
{
    currentPhase = phase;
    silence.stop();
    deadline.stop();
    if (!isAwaitingReturn())
        restartWindow.stop();
    switch (phase) {
    case Phase::Idle:
        break;
    case Phase::Checking:
        silence.start(nSilenceLimitMs);
        pClient->pollOnce();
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
    case Phase::Restarting:
        restartWindow.start(nRestartWindowMs + nSilenceLimitMs);
        pClient->startSchedule();
        break;
    case Phase::AwaitingReturn:
        // The window runs on from the device's end, not from the moment it was seen away.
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
    enterPhase(bDeviceFinished && nRestartWindowMs > 0 ? Phase::Restarting : Phase::Ended);
    emit ended(outcome);
}

void NetworkRun::connectClient()
{
    // Unique, so that a second start() without a disconnect in between does not deliver a signal
    // twice.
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
    // The limit counts from the latest upload signal, not from the start, so a slow upload may
    // take longer than the limit as long as it moves.
    silence.start(nSilenceLimitMs);
    emit uploadProgress(nSent, nTotal);
}

void NetworkRun::takeUploadEnd(int nCode)
{
    qCDebug(lcFirmwareCfg) << "Upload file code " << nCode;
    // A failed upload is reported by the reply's error and again when it finishes.
    if (currentPhase != Phase::Uploading)
        return;
    // Asked first, because a changed image also makes the upload fail, and the device would be
    // blamed for it below.
    if (pClient->imageChanged())
        return end(Outcome::ImageChanged, pClient->uploadAnswer());
    // Only the status the device answers an upload it takes counts; a redirect, an empty answer
    // or another success code is a device that did not say it took the image.
    if (nCode != 0 || pClient->uploadStatus() != 200) {
        // Only the first line, to keep the reason short. Status 413 with the line "too large" ends
        // in "status 413: too large"; without an answer the colon is left out too.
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
    qCDebug(lcFirmwareCfg) << "Updata Schedule json: " << answerPrefix(answer);
    // A failed poll hands on its empty body; its failure comes as a signal of its own.
    if (answer.isEmpty()) {
        qCDebug(lcFirmwareCfg) << "Updata Shedule json is null";
        return;
    }
    switch (currentPhase) {
    case Phase::Checking:
        return takeState(answer);
    case Phase::Polling:
        return takeProgress(answer);
    case Phase::Restarting:
    case Phase::AwaitingReturn:
        return takeReturnAnswer(answer);
    case Phase::Idle:
    case Phase::Uploading:
    case Phase::Ended:
        return;
    }
}

// A device that reports an upgrade under way is busy with one (of this host or another): a
// second image would interrupt it. Any other answer, or none, lets the upload go.
void NetworkRun::takeState(const QByteArray &answer)
{
    ArmUpdataProgress state;
    if (state.readAnswer(answer, nullptr) && state.result > 0) {
        progress = state;
        return end(Outcome::DeviceBusy,
            QStringLiteral("the device is still upgrading (%1 %)").arg(state.shownRate()));
    }
    upload();
}

void NetworkRun::upload()
{
    enterPhase(Phase::Uploading);
    if (pClient->uploadFiletoDevice(strImagePath, request, checkedDigest) != 0)
        end(Outcome::UploadFailed, QStringLiteral("%1 is no image file").arg(strImagePath));
}

void NetworkRun::takeProgress(const QByteArray &answer)
{
    ArmUpdataProgress document;
    QString problem;
    if (!document.readAnswer(answer, &problem)) {
        qCDebug(lcFirmwareCfg).noquote() << "Updata Schedule answer is no progress document:" << problem;
        emit answerIgnored(problem);
        return;
    }
    if (identity.isForeign(answer))
        return end(
            Outcome::ForeignDevice, QStringLiteral("the device answering is not the one being upgraded"));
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

// Until the device has been seen away, its end reported again is the device before its
// restart; any other answer, and any answer after it was away, is the device back.
void NetworkRun::takeReturnAnswer(const QByteArray &answer)
{
    ArmUpdataProgress document;
    if (currentPhase == Phase::Restarting && document.readAnswer(answer, nullptr) && document.result == 0)
        return;
    enterPhase(Phase::Ended);
    emit returned();
}

// The device's result decides: 0 it has finished, negative it has failed, anything else it is
// still at work. A failed section does not end the run: the device goes on with the others and
// restarts, and the verdict waits for that.
void NetworkRun::judge()
{
    // Checked again because a handler of progressReported() may have stopped the run just before.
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

// A refused or reset poll is a device that does not answer for the moment: silence, which the
// silence limit judges, not a failure. The client stops its schedule on a failure; polling goes on.
void NetworkRun::takePollFailure(int nCode)
{
    qCDebug(lcFirmwareCfg) << "Updata finished  " << nCode;
    if (nCode == 0)
        return;
    switch (currentPhase) {
    case Phase::Checking:
        return upload();
    case Phase::Restarting:
        enterPhase(Phase::AwaitingReturn);
        pClient->startSchedule();
        return;
    case Phase::Polling:
    case Phase::AwaitingReturn:
        pClient->startSchedule();
        return;
    case Phase::Idle:
    case Phase::Uploading:
    case Phase::Ended:
        return;
    }
}

void NetworkRun::onSilence()
{
    const int nSeconds = nSilenceLimitMs / 1000;
    if (currentPhase == Phase::Checking)
        end(Outcome::Silent,
            QStringLiteral("the device did not answer when asked for its state for %1 s").arg(nSeconds));
    else if (currentPhase == Phase::Uploading)
        end(Outcome::UploadSilent, QStringLiteral("the device took no upload data for %1 s").arg(nSeconds));
    else if (currentPhase == Phase::Polling)
        end(Outcome::Silent, QStringLiteral("the device sent no progress for %1 s").arg(nSeconds));
}

// Unlike the silence watchdog, this one is not put off by answers: it counts from the start of
// polling, so a device that keeps reporting without finishing still ends.
void NetworkRun::onDeadline()
{
    if (currentPhase == Phase::Polling)
        end(Outcome::DeadlinePassed,
            QStringLiteral("the device did not finish within %1 s").arg(deadlineMs() / 1000));
}

void NetworkRun::onReturnMissed()
{
    if (!isAwaitingReturn())
        return;
    runOutcome = Outcome::NotBack;
    strReason = QStringLiteral("the device did not come back within %1 s of its end")
                    .arg((nRestartWindowMs + nSilenceLimitMs) / 1000.0);
    enterPhase(Phase::Ended);
    emit returnMissed();
}

} // namespace Internal
} // namespace FirmwareCfg
