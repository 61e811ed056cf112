/*
 * Runs one image upgrade on a list of devices, a limited number at a time. start() lays out
 * deviceStates, requests and runs with one place per device, and the same index means the same
 * device in all three. startWaiting() gives free places to waiting devices; a run's signals update
 * its device's state, takeEnd() records the outcome, and release(), queued for later, frees the
 * place, starts the next device and checks whether the fleet is done. A null entry in runs means
 * the device is waiting or finished, and its outcome tells which.
 */
#include "fleetrun.h"

#include "upgradeclientproxy.h"

#include <QMetaObject>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

// The client and the run of one device under way; the run goes first, as it aborts the
// client's exchanges when it goes.
struct FleetRun::DeviceRun
{
    // Members are destroyed in reverse order of declaration, so pClient has to stay above pRun.
    std::unique_ptr<UpgradeClientProxy> pClient;
    std::unique_ptr<NetworkRun> pRun;
};

FleetRun::FleetRun(QObject *pParent)
    : QObject(pParent)
{ }

FleetRun::~FleetRun()
{
    // The runs go without a word: nobody follows the fleet any more.
    for (auto &pDeviceRun : runs) {
        // Without this, a signal sent while a run is torn down could reach the handlers of a
        // half-destroyed fleet.
        if (pDeviceRun)
            pDeviceRun->pRun->disconnect(this);
    }
}

void FleetRun::setParallel(int nDevices)
{
    nParallel = qMax(1, nDevices);
}

FleetRun::Verdict FleetRun::verdictOf(NetworkRun::Outcome outcome)
{
    switch (outcome) {
    case NetworkRun::Outcome::None:
        return Verdict::Pending;
    case NetworkRun::Outcome::Succeeded:
        return Verdict::Succeeded;
    case NetworkRun::Outcome::Stopped:
        return Verdict::Stopped;
    // Any other outcome, also one added to NetworkRun later, counts as failed and so can be
    // retried.
    default:
        return Verdict::Failed;
    }
}

QString FleetRun::verdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Succeeded:
        return QStringLiteral("succeeded");
    case Verdict::Failed:
        return QStringLiteral("failed");
    case Verdict::Stopped:
        return QStringLiteral("stopped");
    case Verdict::Pending:
        break;
    }
    return QStringLiteral("pending");
}

int FleetRun::count(Verdict verdict) const
{
    return int(std::count_if(deviceStates.cbegin(), deviceStates.cend(),
        [verdict](const Device &device) { return device.verdict() == verdict; }));
}

void FleetRun::start(const QString &imagePath, const QByteArray &request, const QStringList &addresses,
    const QByteArray &checkedDigest)
{
    QList<Target> targets;
    for (const QString &ip : addresses)
        targets.append(Target {ip, request, {}});
    start(imagePath, targets, checkedDigest);
}

void FleetRun::start(const QString &imagePath, const QList<Target> &targets, const QByteArray &checkedDigest)
{
    stop();
    strImagePath = imagePath;
    imageDigest = checkedDigest;
    requests.clear();
    deviceStates.clear();
    runs.clear();
    for (const Target &target : targets) {
        Device device;
        device.ip = target.ip;
        device.missingCards = target.missingCards;
        deviceStates.append(device);
        requests.append(target.request);
        runs.push_back(nullptr);
    }
    nMostUnderWay = 0;
    enterPhase(Phase::Running);
    startWaiting();
    // An empty target list leaves nothing pending, and ended() comes at once.
    endIfDone();
}

bool FleetRun::retryFailed()
{
    if (currentPhase == Phase::Running || count(Verdict::Failed) == 0)
        return false;
    for (int nIndex = 0; nIndex < deviceStates.size(); ++nIndex) {
        if (deviceStates.at(nIndex).verdict() != Verdict::Failed)
            continue;
        // A fresh state puts the outcome back to None, which makes the device wait again;
        // succeeded and stopped devices keep theirs.
        Device fresh;
        fresh.ip = deviceStates.at(nIndex).ip;
        fresh.missingCards = deviceStates.at(nIndex).missingCards;
        deviceStates[nIndex] = fresh;
        emit deviceChanged(nIndex);
    }
    nMostUnderWay = 0;
    enterPhase(Phase::Running);
    startWaiting();
    return true;
}

void FleetRun::stop()
{
    if (currentPhase != Phase::Running)
        return;
    // Ended first, so that no device's end starts a waiting one.
    enterPhase(Phase::Ended);
    for (int nIndex = 0; nIndex < deviceStates.size(); ++nIndex) {
        // A device with a run gets its outcome through takeEnd(); one with neither run nor outcome
        // is still waiting and is marked here.
        if (runs.at(nIndex)) {
            runs.at(nIndex)->pRun->stop();
        } else if (deviceStates.at(nIndex).outcome == NetworkRun::Outcome::None) {
            Device &device = deviceStates[nIndex];
            device.outcome = NetworkRun::Outcome::Stopped;
            device.reason = QStringLiteral("the run was stopped before the device's turn");
            emit deviceChanged(nIndex);
        }
    }
    // endIfDone() signals only while the phase is Running, so it does not send a second ended()
    // for this stop.
    emit ended();
}

void FleetRun::enterPhase(Phase phase)
{
    if (currentPhase == phase)
        return;
    currentPhase = phase;
    emit phaseChanged(phase);
}

int FleetRun::underWay() const
{
    // An ended run still counts until release() drops it, so its place is not given away early.
    return int(std::count_if(runs.cbegin(), runs.cend(), [](const auto &pRun) { return pRun != nullptr; }));
}

// Fills the free places with the devices that wait longest.
void FleetRun::startWaiting()
{
    // The phase is read again each time round, since a slot reached from startDevice() may stop
    // the fleet.
    for (int nIndex = 0; nIndex < deviceStates.size() && currentPhase == Phase::Running; ++nIndex) {
        if (underWay() >= nParallel)
            return;
        const Device &device = deviceStates.at(nIndex);
        // After a retry a device's old run may still await release(); the device is passed over
        // here and gets its turn when release() calls back.
        if (!runs.at(nIndex) && device.outcome == NetworkRun::Outcome::None)
            startDevice(nIndex);
    }
}

void FleetRun::startDevice(int nIndex)
{
    auto pDeviceRun = std::make_unique<DeviceRun>();
    pDeviceRun->pClient = std::make_unique<UpgradeClientProxy>();
    pDeviceRun->pClient->setDeviceIp(deviceStates.at(nIndex).ip);
    pDeviceRun->pClient->setPollIntervalMs(nPollIntervalMs);
    pDeviceRun->pRun = std::make_unique<NetworkRun>(pDeviceRun->pClient.get());
    NetworkRun *pRun = pDeviceRun->pRun.get();
    pRun->setSilenceLimitMs(nSilenceLimitMs);
    pRun->setTimeoutSecondMs(nTimeoutSecondMs);
    connect(pRun, &NetworkRun::phaseChanged, this, [this, nIndex](NetworkRun::Phase phase) {
        deviceStates[nIndex].phase = phase;
        emit deviceChanged(nIndex);
    });
    connect(pRun, &NetworkRun::uploadProgress, this, [this, nIndex](qlonglong nSent, qlonglong nTotal) {
        // Whole percent, rounded down: 355 of 1000 gives 35, and up to 359 no further signal is
        // sent.
        const int nPercent = nTotal > 0 ? int(nSent * 100 / nTotal) : 0;
        if (deviceStates.at(nIndex).nUploadPercent == nPercent)
            return;
        deviceStates[nIndex].nUploadPercent = nPercent;
        emit deviceChanged(nIndex);
    });
    connect(pRun, &NetworkRun::progressReported, this, [this, nIndex](const ArmUpdataProgress &, int nRate) {
        deviceStates[nIndex].nDevicePercent = nRate;
        emit deviceChanged(nIndex);
    });
    connect(pRun, &NetworkRun::ended, this,
        [this, nIndex](NetworkRun::Outcome outcome) { takeEnd(nIndex, outcome); });
    // Stored before start(), as takeEnd() looks the run up in runs and would find null if it ended
    // inside that call.
    runs[nIndex] = std::move(pDeviceRun);
    nMostUnderWay = qMax(nMostUnderWay, underWay());

    deviceStates[nIndex].started = QDateTime::currentDateTimeUtc();
    pRun->start(strImagePath, requests.at(nIndex), imageDigest);
}

void FleetRun::takeEnd(int nIndex, NetworkRun::Outcome outcome)
{
    Device &device = deviceStates[nIndex];
    const NetworkRun &run = *runs.at(nIndex)->pRun;
    device.outcome = outcome;
    device.reason = run.reason();
    device.ended = QDateTime::currentDateTimeUtc();
    if (outcome == NetworkRun::Outcome::Succeeded)
        device.nDevicePercent = 100;
    emit deviceChanged(nIndex);
    // The run is inside its own signal; it goes once that has returned.
    QMetaObject::invokeMethod(
        this, [this, nIndex] { release(nIndex); }, Qt::QueuedConnection);
}

void FleetRun::release(int nIndex)
{
    // A queued call can outlive its fleet: after a new start() the index may be past the end, its
    // place empty, or taken by a run that is still going and must not be dropped.
    if (nIndex >= int(runs.size()) || !runs.at(nIndex) || runs.at(nIndex)->pRun->isUnderWay())
        return;
    runs[nIndex].reset();
    startWaiting();
    endIfDone();
}

void FleetRun::endIfDone()
{
    if (currentPhase != Phase::Running || count(Verdict::Pending) > 0)
        return;
    enterPhase(Phase::Ended);
    emit ended();
}

} // namespace Internal
} // namespace FirmwareCfg
