#pragma once

#include "historyrun.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

namespace FirmwareCfg {
namespace Internal {

// The history as fwpkg history and zephon --history-list print it: a table for people, JSON with
// every run's parts, or CSV (RFC 4180) with one line per run.
class HistoryListing
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::HistoryListing)

public:
    static QString text(const QList<HistoryRun> &runs);
    static QByteArray json(const QList<HistoryRun> &runs);
    static QByteArray csv(const QList<HistoryRun> &runs);
    // One field quoted as RFC 4180 asks: in double quotes, doubled inside, when it holds a comma,
    // a quote or a line break.
    static QString csvField(const QString &value);
    // The run's start in the local time of whoever reads it.
    static QString startedText(const HistoryRun &run);
};

} // namespace Internal
} // namespace FirmwareCfg
