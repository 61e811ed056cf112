#include "historyrecorder.h"

#include "armupdataprogress.h"
#include "firmwarecfglogging.h"
#include "nupdataconfig.h"
#include <firmwarecfg/history/historystore.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace FirmwareCfg {
namespace Internal {

namespace {
const char *const NetworkGroups[] = {"mainControl", "backPlane", "inputCard", "outputCard"};

// A section of the request and of the progress documents, named as the upgrade tree names it.
HistoryPart networkPart(const QString &group, int nSlotId, int nModelId, int nCode)
{
    HistoryPart part;
    part.card = QStringLiteral("%1 0x%2").arg(group).arg(nModelId, 0, 16);
    part.slot = QString::number(nSlotId);
    part.component = NUpdataConfig::sectionLabel(group, nCode);
    if (part.component.isEmpty())
        part.component = QStringLiteral("0x%1").arg(nCode, 0, 16);
    return part;
}

bool samePlace(const HistoryPart &a, const HistoryPart &b)
{
    return a.card == b.card && a.slot == b.slot && a.component == b.component;
}

const QList<ArmProgressCard> &progressGroup(const ArmUpdataProgress &progress, int nGroup)
{
    switch (nGroup) {
    case 0:
        return progress.mainControl;
    case 1:
        return progress.backPlane;
    case 2:
        return progress.inputCard;
    default:
        return progress.outputCard;
    }
}
} // namespace

HistoryRecorder::HistoryRecorder()
    : m_location(HistoryLocation::defaultLocation())
{ }

HistoryRecorder::~HistoryRecorder() = default;

std::unique_ptr<HistoryRecorder> HistoryRecorder::forApplication()
{
    auto pRecorder = std::make_unique<HistoryRecorder>();
    const QCoreApplication *pApp = QCoreApplication::instance();
    if (!pApp)
        return pRecorder;
    pRecorder->setOff(pApp->property("HistoryOff").toBool());
    HistoryLocation location;
    QString error;
    const QString text = pApp->property("HistoryLocation").toString();
    // The host checked the text when it set it.
    if (!text.isEmpty() && HistoryLocation::fromText(text, &location, &error))
        pRecorder->setLocation(location);
    return pRecorder;
}

void HistoryRecorder::setLocation(const HistoryLocation &location)
{
    m_location = location;
    m_pStore.reset();
}

bool HistoryRecorder::startRun(HistoryRun *pRun, QString *pError)
{
    if (m_bOff)
        return true;
    if (!m_pStore) {
        auto pStore = std::make_unique<HistoryStore>(m_location);
        if (!pStore->open(pError))
            return false;
        m_pStore = std::move(pStore);
    }
    return m_pStore->startRun(pRun, pError);
}

void HistoryRecorder::partStarted(const HistoryRun &run, const QString &lastPart)
{
    QString error;
    if (m_pStore && run.nId > 0 && !m_pStore->setLastPart(run.nId, lastPart, &error))
        qCWarning(lcFirmwareCfg).noquote() << tr("The part under way is not recorded:") << error;
}

void HistoryRecorder::recordPart(const HistoryRun &run, const HistoryPart &part)
{
    QString error;
    if (m_pStore && run.nId > 0 && !m_pStore->recordPart(run.nId, part, &error))
        qCWarning(lcFirmwareCfg).noquote() << tr("The end of a part is not recorded:") << error;
}

void HistoryRecorder::endRun(const HistoryRun &run, HistoryRun::Outcome outcome, const QString &reason)
{
    QString error;
    if (m_pStore && run.nId > 0 && !m_pStore->endRun(run.nId, outcome, reason, &error))
        qCWarning(lcFirmwareCfg).noquote() << tr("The end of the run is not recorded:") << error;
}

void HistoryRecorder::endNetworkRun(HistoryRun *pRun, NetworkRun::Outcome outcome,
    const ArmUpdataProgress &lastProgress, const QString &reason)
{
    takeNetworkEnd(&pRun->parts, outcome, lastProgress);
    for (const HistoryPart &part : qAsConst(pRun->parts))
        recordPart(*pRun, part);
    endRun(*pRun, runOutcome(outcome), reason);
}

QList<HistoryPart> HistoryRecorder::networkParts(const QByteArray &request, const QString &sentDigest)
{
    QList<HistoryPart> parts;
    const QJsonObject document = QJsonDocument::fromJson(request).array().at(0).toObject();
    for (const char *pGroup : NetworkGroups) {
        const QString group = QLatin1String(pGroup);
        for (const QJsonValue card : document.value(group).toArray()) {
            const QJsonObject cardObject = card.toObject();
            for (const QJsonValue section : cardObject.value(QLatin1String("sections")).toArray()) {
                HistoryPart part = networkPart(group, cardObject.value(QLatin1String("slotId")).toInt(),
                    cardObject.value(QLatin1String("modelId")).toInt(),
                    section.toObject().value(QLatin1String("code")).toInt());
                part.nPosition = parts.size();
                part.sentDigest = sentDigest;
                parts.append(part);
            }
        }
    }
    return parts;
}

void HistoryRecorder::takeNetworkEnd(
    QList<HistoryPart> *pParts, NetworkRun::Outcome outcome, const ArmUpdataProgress &lastProgress)
{
    const bool bDeviceFinished
        = outcome == NetworkRun::Outcome::Succeeded || outcome == NetworkRun::Outcome::SectionsFailed;
    const bool bNothingWritten = outcome == NetworkRun::Outcome::UploadFailed
        || outcome == NetworkRun::Outcome::ImageChanged || outcome == NetworkRun::Outcome::UploadSilent;
    for (HistoryPart &part : *pParts)
        part.outcome = bDeviceFinished ? QStringLiteral("succeeded")
            : bNothingWritten          ? QStringLiteral("not run")
                                       : QStringLiteral("unknown");
    for (int nGroup = 0; nGroup < 4; ++nGroup) {
        for (const ArmProgressCard &card : progressGroup(lastProgress, nGroup)) {
            for (const ArmProgressSection &section : card.sections) {
                if (section.result >= 0)
                    continue;
                const HistoryPart failed = networkPart(
                    QLatin1String(NetworkGroups[nGroup]), card.slotId, card.modelId, section.code);
                for (HistoryPart &part : *pParts) {
                    if (samePlace(part, failed))
                        part.outcome = QStringLiteral("failed");
                }
            }
        }
    }
}

HistoryRun::Outcome HistoryRecorder::runOutcome(NetworkRun::Outcome outcome)
{
    switch (outcome) {
    case NetworkRun::Outcome::Succeeded:
        return HistoryRun::Outcome::Succeeded;
    case NetworkRun::Outcome::Stopped:
    case NetworkRun::Outcome::None:
        return HistoryRun::Outcome::Stopped;
    default:
        return HistoryRun::Outcome::Failed;
    }
}

} // namespace Internal
} // namespace FirmwareCfg
