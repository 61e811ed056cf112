#include "runrecorder.h"

#include "armupdataprogress.h"

#include "runlist.h"
#include <firmwarecfg/contract/firmwarepagecontract.h>

#include "firmwarecfglogging.h"

#include <QFileInfo>
#include <QUuid>

namespace FirmwareCfg {
namespace Internal {

namespace {
// What identifies the package as a whole: the digest of its checksum list, which names every
// file's digest; of the image itself when it came without one, as its check read it (hashing it
// again would cost a second pass over an image of hundreds of MiB before the upload).
QString packageDigest(const RunRecorder::Package &package)
{
    const QString list = PackageIntegrity::listPath(package.path);
    const bool bListed = QFileInfo::exists(list);
    QByteArray digest = bListed ? QByteArray() : package.integrity.digestOf(package.path);
    if (digest.isEmpty() && !PackageIntegrity::fileDigest(bListed ? list : package.path, &digest))
        return {};
    return QString::fromLatin1(digest.toHex());
}

// The tree's name of the item a part belongs to: its slot, or the main controller.
QString itemOf(const HistoryPart &part)
{
    return part.slot.isEmpty() ? part.card : part.slot;
}

// Whether the loader writes the part with the item: a whole group's write covers every card of it.
bool covers(const UpDataItem &item, const HistoryPart &part)
{
    if (RunList::isWholeGroupCard(item))
        return part.card == item.strGroup;
    return itemOf(part) == item.strName;
}

QString partName(const HistoryPart &part)
{
    return itemOf(part) + QLatin1Char(' ') + part.component;
}
} // namespace

RunRecorder::RunRecorder()
    : RunRecorder(HistoryRecorder::forApplication())
{ }

RunRecorder::RunRecorder(std::unique_ptr<HistoryRecorder> pRecorder)
    : m_pRecorder(std::move(pRecorder))
{ }

RunRecorder::~RunRecorder() = default;

HistoryRun RunRecorder::packageRun(const Package &package, const QString &path, const QString &scope)
{
    HistoryRun run;
    run.tool = QCoreApplication::applicationName();
    run.path = path;
    run.packagePath = QFileInfo(package.path).absoluteFilePath();
    run.packageIntegrity = PackageIntegrity::integrityName(package.integrity.integrity);
    run.packageSigner = package.integrity.signature.signedBy;
    run.packageDigest = packageDigest(package);
    run.scope = scope;
    return run;
}

HistoryRun RunRecorder::newRun(
    const Device &device, const Package &package, const QString &path, const QString &scope) const
{
    HistoryRun run = packageRun(package, path, scope);
    run.deviceDescription = device.description;
    run.deviceSerial = device.serialNumber;
    run.deviceAddress = device.address;
    run.deviceModel = device.model;
    return run;
}

bool RunRecorder::begin(QString *pError)
{
    m_bRecording = m_pRecorder->startRun(&m_run, pError);
    return m_bRecording;
}

bool RunRecorder::beginLoaderRun(const Device &device, const Package &package, const QString &scope,
    const UpgradePlan &plan, const QList<QStringList> &partPaths, QString *pError)
{
    // With the history off the package is not read again for its digest.
    m_bRecording = false;
    m_run = HistoryRun();
    if (m_pRecorder->isOff())
        return true;
    m_run = newRun(device, package, QStringLiteral("loader"), scope);
    // The parts to be written, then those of the cards the device reports offline, in the order
    // the roll-call names them.
    const QList<UpgradePlan::Part> planned = plan.parts() + plan.offlineParts();
    for (int nPart = 0; nPart < planned.size(); ++nPart) {
        const bool bWritten = nPart < plan.parts().size();
        const QStringList path = partPaths.value(nPart);
        HistoryPart part;
        part.nPosition = nPart;
        part.card = path.size() > 2 ? path.first() : planned.at(nPart).strItem;
        part.slot = path.size() > 2 ? planned.at(nPart).strItem : QString();
        part.component = planned.at(nPart).strComponent;
        part.versionBefore = planned.at(nPart).strFrom;
        part.packageVersion = planned.at(nPart).strTo;
        if (bWritten)
            part.sentDigest = m_run.packageDigest;
        else
            part.outcome = QStringLiteral("not written");
        m_run.parts.append(part);
    }
    return begin(pError);
}

bool RunRecorder::beginNetworkRun(const Device &device, const Package &package, const QString &scope,
    const QByteArray &request, QString *pError)
{
    m_bRecording = false;
    m_run = HistoryRun();
    if (m_pRecorder->isOff())
        return true;
    m_run = newRun(device, package, QStringLiteral("network"), scope);
    m_run.parts = HistoryRecorder::networkParts(request, m_run.packageDigest);
    m_package = package;
    m_fleetRuns.clear();
    if (scope == QLatin1String("fleet"))
        m_run.fleetId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return begin(pError);
}

void RunRecorder::itemStarted(const UpDataItem &item)
{
    if (!m_bRecording)
        return;
    for (const HistoryPart &part : qAsConst(m_run.parts)) {
        if (covers(item, part)) {
            m_run.lastPart = partName(part);
            m_pRecorder->partStarted(m_run, m_run.lastPart);
            return;
        }
    }
}

void RunRecorder::endParts(const UpDataItem *pItem, const QString &outcome)
{
    for (HistoryPart &part : m_run.parts) {
        if (part.outcome != QLatin1String("pending") || (pItem && !covers(*pItem, part)))
            continue;
        part.outcome = outcome;
        m_pRecorder->recordPart(m_run, part);
    }
}

void RunRecorder::itemEnded(const UpDataItem &item, bool bSucceeded)
{
    if (m_bRecording)
        endParts(&item, bSucceeded ? QStringLiteral("succeeded") : QStringLiteral("failed"));
}

void RunRecorder::loaderRunEnded(bool bSucceeded, const QString &reason)
{
    if (!m_bRecording)
        return;
    // The parts of items that never ran.
    endParts(nullptr, QStringLiteral("not run"));
    m_pRecorder->endRun(
        m_run, bSucceeded ? HistoryRun::Outcome::Succeeded : HistoryRun::Outcome::Failed, reason);
}

void RunRecorder::versionsRead(const RollCall &rollCall, const QString &notUpgraded)
{
    if (!m_bRecording)
        return;
    for (int nPart = 0; nPart < m_run.parts.size() && nPart < rollCall.entries().size(); ++nPart) {
        m_run.parts[nPart].versionAfter = rollCall.entries().at(nPart).strAfter;
        m_pRecorder->recordPart(m_run, m_run.parts.at(nPart));
    }
    // The loader may have written every part while the device is not upgraded: the run's record
    // ends with the verdict the operator was shown.
    if (!notUpgraded.isEmpty())
        m_pRecorder->endRun(m_run, HistoryRun::Outcome::Failed, notUpgraded);
    m_bRecording = false;
}

void RunRecorder::networkRunEnded(
    NetworkRun::Outcome outcome, const ArmUpdataProgress &lastProgress, const QString &reason)
{
    // A device that finished and then did not answer within its restart window was recorded as
    // finished; the run's record now ends with the verdict the operator is shown.
    if (!m_bRecording && outcome != NetworkRun::Outcome::NotBack)
        return;
    m_pRecorder->endNetworkRun(&m_run, outcome, lastProgress, reason);
    m_bRecording = false;
}

void RunRecorder::beginFleetDevice(const Device &device, const QByteArray &request)
{
    if (!m_bRecording || m_run.fleetId.isEmpty())
        return;
    HistoryRun run = newRun(device, m_package, QStringLiteral("network"), m_run.scope);
    run.fleetId = m_run.fleetId;
    run.parts = HistoryRecorder::networkParts(request, run.packageDigest);
    QString error;
    // The page's own run is on record, so the store takes runs: a refusal now is logged, and the
    // fleet is not held back for it.
    if (!m_pRecorder->startRun(&run, &error)) {
        qCWarning(lcFirmwareCfg).noquote() << error;
        return;
    }
    m_fleetRuns.append(run);
}

void RunRecorder::fleetDeviceEnded(const QString &address, NetworkRun::Outcome outcome, const QString &reason)
{
    for (int nRun = 0; nRun < m_fleetRuns.size(); ++nRun) {
        if (m_fleetRuns.at(nRun).deviceAddress != address)
            continue;
        HistoryRun run = m_fleetRuns.takeAt(nRun);
        m_pRecorder->endNetworkRun(&run, outcome, ArmUpdataProgress(), reason);
        return;
    }
}

} // namespace Internal
} // namespace FirmwareCfg
