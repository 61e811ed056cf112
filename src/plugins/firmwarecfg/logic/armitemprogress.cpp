/*
 * Searches a parsed progress document for the sections of one item of the run, and for the first
 * negative result in the whole document. An item's sections are found by slot and by the code
 * ArmRequestBuilder gives each program type, so request and progress share one code table. Both
 * lookups are static and keep no state.
 */
#include "armitemprogress.h"

#include "armrequestbuilder.h"

namespace FirmwareCfg {
namespace Internal {

namespace {

QList<ArmProgressCard> cardsOfKind(const QString &kind, const ArmUpdataProgress &progress)
{
    // The request splits this item into a main controller card and a backplane card with the same
    // slot, so both groups are searched here.
    if (kind == QLatin1String("MainController"))
        return progress.mainControl + progress.backPlane;
    if (kind == QLatin1String("Backplane"))
        return progress.backPlane;
    if (kind == QLatin1String("InPut"))
        return progress.inputCard;
    if (kind == QLatin1String("OutPut"))
        return progress.outputCard;
    return {};
}

} // namespace

QList<ArmItemProgress::Section> ArmItemProgress::sectionsOf(
    const UpDataItem &item, const ArmUpdataProgress &progress)
{
    QList<Section> sections;
    for (const ArmProgressCard &card : cardsOfKind(item.strKind, progress)) {
        if (card.slotId != item.nPos)
            continue;
        for (KQ::NCDEFINE::enum_ProgramType type : item.listType) {
            const int nCode = ArmRequestBuilder::sectionCode(type);
            for (const ArmProgressSection &section : card.sections) {
                if (section.code == nCode)
                    sections.append(Section {type, section.code, section.rate, section.result});
            }
        }
    }
    return sections;
}

int ArmItemProgress::firstFailure(const ArmUpdataProgress &progress)
{
    for (const QList<ArmProgressCard> *pGroup :
        {&progress.mainControl, &progress.backPlane, &progress.inputCard, &progress.outputCard}) {
        for (const ArmProgressCard &card : *pGroup) {
            for (const ArmProgressSection &section : card.sections) {
                // Only the sign decides: results 2, 0, -3, -5 in document order give -3.
                if (section.result < 0)
                    return section.result;
            }
        }
    }
    return 0;
}

} // namespace Internal
} // namespace FirmwareCfg
