/*
 * Turns a list of history runs into a text table, indented JSON or CSV. The three writers take the
 * runs in the order given and share HistoryStore::stateName() for the state. JSON and CSV give
 * times in UTC through isoText(), while the table uses local time through startedText(). JSON
 * carries the parts of a run in full; CSV gives their number and the table names the last one.
 * Nothing is kept between calls.
 */
#include "historylisting.h"

#include "historystore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace FirmwareCfg {
namespace Internal {

namespace {
// These names and the values of csvValues() are paired by position alone, 21 of each. A column
// added, removed or moved here needs the same change there, or the values land under the wrong
// heading.
const char *const CsvColumns[]
    = {"id", "started", "ended", "state", "reason", "tool", "host", "user", "device", "serial", "address",
        "model", "path", "package", "integrity", "signer", "digest", "scope", "fleet", "last_part", "parts"};

// Runs recorded in different time zones stay comparable: 14:00 at two hours ahead of UTC is
// written as 12:00:00.000Z. An invalid time, such as an end that was not set, becomes an empty
// string.
QString isoText(const QDateTime &time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : QString();
}

// The last value is the number of parts, since a single line has no room for the parts themselves.
// The values are still raw; csv() quotes them.
QStringList csvValues(const HistoryRun &run)
{
    return {QString::number(run.nId), isoText(run.started), isoText(run.ended), HistoryStore::stateName(run),
        run.reason, run.tool, run.hostName, run.userName, run.deviceDescription, run.deviceSerial,
        run.deviceAddress, run.deviceModel, run.path, run.packagePath, run.packageIntegrity,
        run.packageSigner, run.packageDigest, run.scope, run.fleetId, run.lastPart,
        QString::number(run.parts.size())};
}

QJsonObject partJson(const HistoryPart &part)
{
    return {{QStringLiteral("card"), part.card}, {QStringLiteral("slot"), part.slot},
        {QStringLiteral("component"), part.component}, {QStringLiteral("before"), part.versionBefore},
        {QStringLiteral("package"), part.packageVersion}, {QStringLiteral("digest"), part.sentDigest},
        {QStringLiteral("outcome"), part.outcome}, {QStringLiteral("after"), part.versionAfter}};
}
} // namespace

// The format is 19 characters long, which is the width text() gives the first column. An invalid
// start yields an empty text.
QString HistoryListing::startedText(const HistoryRun &run)
{
    return run.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Negative widths align to the left and pad with spaces. They do not cut, so a value longer than
// its column pushes the rest of its line to the right. The header and the lines must keep the same
// widths.
QString HistoryListing::text(const QList<HistoryRun> &runs)
{
    QString table = tr("%1  %2  %3  %4  %5  %6  %7\n")
                        .arg(tr("STARTED"), -19)
                        .arg(tr("STATE"), -11)
                        .arg(tr("TOOL"), -6)
                        .arg(tr("DEVICE"), -15)
                        .arg(tr("PATH"), -7)
                        .arg(tr("LAST PART"), -16)
                        .arg(tr("PACKAGE"));
    for (const HistoryRun &run : runs) {
        // The serial number names the device; the address stands in when no serial number was
        // recorded.
        const QString device = run.deviceSerial.isEmpty() ? run.deviceAddress : run.deviceSerial;
        QString line = QStringLiteral("%1  %2  %3  %4  %5  %6  %7")
                           .arg(startedText(run), -19)
                           .arg(HistoryStore::stateName(run), -11)
                           .arg(run.tool, -6)
                           .arg(device, -15)
                           .arg(run.path, -7)
                           .arg(run.lastPart, -16)
                           .arg(run.packagePath);
        // The reason has no heading of its own; it follows the package path at the end of the line
        // and is left out when empty.
        if (!run.reason.isEmpty())
            line += tr(" (%1)").arg(run.reason);
        table += line + QLatin1Char('\n');
    }
    return table;
}

QByteArray HistoryListing::json(const QList<HistoryRun> &runs)
{
    QJsonArray rows;
    for (const HistoryRun &run : runs) {
        QJsonArray parts;
        for (const HistoryPart &part : run.parts)
            parts.append(partJson(part));
        // QJsonObject sorts its keys, so the order written here does not show in the output.
        // Missing texts and times appear as empty strings, so the keys are the same for every run.
        rows.append(QJsonObject {{QStringLiteral("id"), run.nId},
            {QStringLiteral("started"), isoText(run.started)}, {QStringLiteral("ended"), isoText(run.ended)},
            {QStringLiteral("state"), HistoryStore::stateName(run)}, {QStringLiteral("reason"), run.reason},
            {QStringLiteral("tool"), run.tool}, {QStringLiteral("host"), run.hostName},
            {QStringLiteral("user"), run.userName},
            {QStringLiteral("device"),
                QJsonObject {{QStringLiteral("description"), run.deviceDescription},
                    {QStringLiteral("serialNumber"), run.deviceSerial},
                    {QStringLiteral("address"), run.deviceAddress},
                    {QStringLiteral("model"), run.deviceModel}}},
            {QStringLiteral("path"), run.path},
            {QStringLiteral("package"),
                QJsonObject {{QStringLiteral("path"), run.packagePath},
                    {QStringLiteral("integrity"), run.packageIntegrity},
                    {QStringLiteral("signer"), run.packageSigner},
                    {QStringLiteral("digest"), run.packageDigest}}},
            {QStringLiteral("scope"), run.scope}, {QStringLiteral("fleet"), run.fleetId},
            {QStringLiteral("lastPart"), run.lastPart}, {QStringLiteral("parts"), parts}});
    }
    // Without runs the result is an empty array, which is still a valid document.
    return QJsonDocument(rows).toJson(QJsonDocument::Indented);
}

// A plain value comes back unchanged. The value a"b is first turned into a""b and then wrapped as
// "a""b"; wrapping first would double the outer quotes as well.
QString HistoryListing::csvField(const QString &value)
{
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"'))
        && !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray HistoryListing::csv(const QList<HistoryRun> &runs)
{
    // The header is written even when there are no runs. Its names hold no comma, quote or line
    // break, so they need no quoting.
    QStringList header;
    for (const char *pColumn : CsvColumns)
        header.append(QLatin1String(pColumn));
    // RFC 4180 ends every record with CRLF.
    QString text = header.join(QLatin1Char(',')) + QLatin1String("\r\n");
    for (const HistoryRun &run : runs) {
        QStringList fields;
        for (const QString &value : csvValues(run))
            fields.append(csvField(value));
        text += fields.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    // The bytes are UTF-8 without a byte order mark.
    return text.toUtf8();
}

} // namespace Internal
} // namespace FirmwareCfg
