#include "historyrun.h"

#include <array>
#include <utility>

namespace FirmwareCfg {
namespace Internal {

namespace {
// The names are stored, and read by other hosts sharing the store: they never change.
const std::array<std::pair<HistoryRun::Outcome, const char *>, 4> outcomeNames {{
    {HistoryRun::Outcome::Started, "started"},
    {HistoryRun::Outcome::Succeeded, "succeeded"},
    {HistoryRun::Outcome::Failed, "failed"},
    {HistoryRun::Outcome::Stopped, "stopped"},
}};
} // namespace

QString HistoryRun::outcomeName(Outcome outcome)
{
    for (const auto &entry : outcomeNames) {
        if (entry.first == outcome)
            return QString::fromLatin1(entry.second);
    }
    return {};
}

bool HistoryRun::outcomeFromName(const QString &name, Outcome *pOutcome)
{
    for (const auto &entry : outcomeNames) {
        if (name == QLatin1String(entry.second)) {
            *pOutcome = entry.first;
            return true;
        }
    }
    return false;
}

} // namespace Internal
} // namespace FirmwareCfg
