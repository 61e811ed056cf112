/*
 * Works out from elapsed time alone how far a simulated upgrade has come, and renders that as
 * JSON. No progress is stored between calls: statesAt() replays the run from its start over copies
 * of the request and options, and both isFinished() and progressDocument() rest on its answer.
 * Sections are known by a running number over groups, cards and sections, so sectionCount(),
 * failingSection() and progressDocument() must walk the request in the same order.
 */
#include "upgraderun.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace DeviceSim {

UpgradeRun::UpgradeRun(const RequestDocument &request, const SimulatorOptions &options)
    : request(request)
    , options(options)
{ }

int UpgradeRun::sectionCount() const
{
    int nCount = 0;
    for (const QList<RequestCard> &cards : request.groups) {
        for (const RequestCard &card : cards)
            nCount += card.sections.size();
    }
    return nCount;
}

int UpgradeRun::failingSection() const
{
    const SectionFault &fault = options.failSection;
    int nSection = 0;
    for (size_t group = 0; group < request.groups.size(); ++group) {
        // An empty part lets the fault match in every group. The counter below also runs through
        // groups that don't match, so the returned number fits the index used in statesAt().
        const bool bGroupMatches = fault.part.isEmpty() || fault.part == RequestDocument::groupKeys()[group];
        for (const RequestCard &card : request.groups[group]) {
            for (const RequestSection &section : card.sections) {
                if (bGroupMatches && section.code == fault.code)
                    return nSection;
                ++nSection;
            }
        }
    }
    // No section has the number -1, so callers need no separate check for a run without a fault.
    return -1;
}

qint64 UpgradeRun::msPerSection() const
{
    // The rate is in percent per second: 100 percent times 1000 ms, divided by the rate, so a rate
    // of 1 gives 100000 ms. The lower bound of 1 also prevents a division by zero.
    return 100000 / std::clamp(options.ratePerSecond, 1, SimulatorOptions::MaxRatePerSecond);
}

qint64 UpgradeRun::sectionDuration(int nSection, int nFailing) const
{
    // The failing section takes only the time needed to reach its stopping point: at 5000 ms per
    // section and atRate 40 it lasts 2000 ms, and the next section starts then.
    if (nSection == nFailing)
        return msPerSection() * std::clamp(options.failSection.atRate, 0, 100) / 100;
    return msPerSection();
}

QVector<UpgradeRun::SectionState> UpgradeRun::statesAt(qint64 msElapsed, bool *pbFinished) const
{
    const int nCount = sectionCount();
    const int nFailing = failingSection();
    QVector<SectionState> states(nCount);
    qint64 msLeft = msElapsed;
    // Spends the elapsed time section by section. At 5000 ms each, 7000 ms finishes section 0 and
    // leaves 2000 ms, so section 1 stands at 40 with result 2.
    for (int i = 0; i < nCount; ++i) {
        const bool bEndless = options.bNeverEnd && i == nCount - 1;
        const qint64 msDuration = sectionDuration(i, nFailing);
        if (!bEndless && msLeft >= msDuration) {
            states[i] = i == nFailing ? SectionState {options.failSection.atRate, options.failSection.result}
                                      : SectionState {100, 0};
            msLeft -= msDuration;
            continue;
        }
        // The section being written; the ones after it have not started.
        const int nRate = static_cast<int>(msLeft * 100 / msPerSection());
        // With bNeverEnd the last section keeps absorbing time, so its rate is held at 99 and
        // never looks complete.
        states[i] = SectionState {bEndless ? std::min(nRate, 99) : nRate, 2};
        *pbFinished = false;
        return states;
    }
    *pbFinished = !options.bNeverEnd;
    return states;
}

bool UpgradeRun::isFinished(qint64 msElapsed) const
{
    bool bFinished = false;
    statesAt(msElapsed, &bFinished);
    return bFinished;
}

QByteArray UpgradeRun::progressDocument(qint64 msElapsed) const
{
    bool bFinished = false;
    const QVector<SectionState> states = statesAt(msElapsed, &bFinished);

    QJsonObject progress;
    progress.insert(QStringLiteral("deviceId"), request.deviceId);
    // Stays 1 until the time of all sections is used up. A failed section does not change this
    // value; it shows only in that section's own result.
    progress.insert(QStringLiteral("result"), bFinished ? 0 : 1);
    int nState = 0;
    qint64 nRateSum = 0;
    for (size_t group = 0; group < request.groups.size(); ++group) {
        QJsonArray cards;
        for (const RequestCard &card : request.groups[group]) {
            QJsonArray sections;
            for (const RequestSection &section : card.sections) {
                // nState runs on across cards and groups and is not reset, which pairs each
                // section with its state.
                const SectionState &state = states.at(nState++);
                nRateSum += state.rate;
                sections.append(QJsonObject {{QStringLiteral("code"), section.code},
                    {QStringLiteral("rate"), state.rate}, {QStringLiteral("result"), state.result}});
            }
            cards.append(QJsonObject {{QStringLiteral("slotId"), card.slotId},
                {QStringLiteral("modelId"), card.modelId}, {QStringLiteral("sections"), sections}});
        }
        progress.insert(RequestDocument::groupKeys()[group], cards);
    }
    // The plain mean, rounded down: rates 100, 40 and 0 give 46. A request without sections
    // reports 0 instead of dividing by zero.
    const int nAverage = states.isEmpty() ? 0 : static_cast<int>(nRateSum / states.size());
    progress.insert(QStringLiteral("updateBaseSections"), QJsonObject {{QStringLiteral("rate"), nAverage}});
    return QJsonDocument(QJsonArray {progress}).toJson(QJsonDocument::Compact);
}

} // namespace DeviceSim
