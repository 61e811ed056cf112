/*
 * Reads the upgrade runs from the history store and prints them as text, JSON or CSV. run() goes
 * one way: options, location, store, runs, then one HistoryListing formatter. A step that fails
 * returns its exit status before the listing is printed, so a failure leaves no half list. Damaged
 * rows do not count as failure: they are reported as problems and the other runs are still listed.
 */
#include "historycommand.h"

#include <firmwarecfg/history/historylisting.h>
#include <firmwarecfg/history/historylocation.h>
#include <firmwarecfg/history/historystore.h>

#include <QCommandLineParser>

using FirmwareCfg::Internal::HistoryListing;
using FirmwareCfg::Internal::HistoryLocation;
using FirmwareCfg::Internal::HistoryRun;
using FirmwareCfg::Internal::HistoryStore;

namespace Fwpkg {

// Shown beside the command's name in the list that overview() in main.cpp builds, so it has to
// stay on one line.
QString HistoryCommand::summary() const
{
    return tr("list the upgrade runs of the history, interrupted ones included");
}

int HistoryCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Lists the upgrade runs the history holds, newest first: when each started, how it ended\n"
           "(\"interrupted\" for a run whose process stopped before its end was recorded), the tool,\n"
           "the device, the path, the last part written and the package. --json adds every run's\n"
           "parts; --csv writes one line per run (RFC 4180). A damaged row is reported on stderr and\n"
           "left out. Exit status: 0 listed, 1 the history could not be read, 2 a usage error."));
    const QCommandLineOption deviceOption(QStringLiteral("device"),
        tr("Only the runs of the device with this serial number or address."), QStringLiteral("IP|SN"));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"), tr("Write the runs and their parts as JSON."));
    const QCommandLineOption csvOption(QStringLiteral("csv"), tr("Write the runs as CSV."));
    const QCommandLineOption history = historyOption();
    parser.addOptions({deviceOption, jsonOption, csvOption, history});
    int nStatus = ExitSuccess;
    if (!parse(parser, arguments, {}, &nStatus))
        return nStatus;
    // Tested before the history is located or opened, so this mistake is reported even when the
    // history cannot be read.
    if (parser.isSet(jsonOption) && parser.isSet(csvOption))
        return failUsage(tr("--json and --csv exclude each other"));
    HistoryLocation location;
    if (!historyLocation(parser, &location, &nStatus))
        return nStatus;

    HistoryStore store(location);
    QString error;
    if (!store.open(&error))
        return fail(ExitFailure, error);
    HistoryStore::Reading reading = store.runs(parser.value(deviceOption));
    if (!reading.error.isEmpty())
        return fail(ExitFailure, reading.error);
    if (parser.isSet(jsonOption)) {
        // JSON alone shows parts, so the other formats skip this second read per run. Each run is
        // replaced in place through the reference, which is why reading is not const.
        for (HistoryRun &run : reading.runs) {
            const HistoryStore::Reading parts = store.withParts(run);
            if (!parts.error.isEmpty())
                return fail(ExitFailure, parts.error);
            run = parts.runs.constFirst();
        }
    }
    // Goes out through printError(), apart from the listing, so JSON or CSV output stays
    // parseable. The exit status remains 0.
    for (const QString &problem : qAsConst(reading.problems))
        printError(QStringLiteral("fwpkg history: %1\n").arg(problem));
    if (parser.isSet(jsonOption))
        print(QString::fromUtf8(HistoryListing::json(reading.runs)));
    else if (parser.isSet(csvOption))
        print(QString::fromUtf8(HistoryListing::csv(reading.runs)));
    else
        print(HistoryListing::text(reading.runs));
    return ExitSuccess;
}

FWPKG_REGISTER_COMMAND(HistoryCommand)

} // namespace Fwpkg
