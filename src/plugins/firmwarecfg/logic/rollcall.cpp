/*
 * Derives each part's verdict on demand from its stored flags and version texts, so the counts and
 * both exports cannot disagree with the entries. state() leaves the decision to LoaderRunVerdict,
 * changed() and count() build on it, and toJson() and toCsv() write the parts in the order they
 * were appended.
 */
#include "rollcall.h"

#include "versioncomparison.h"

#include <QJsonObject>

#include <algorithm>

namespace FirmwareCfg {
namespace Internal {

namespace {

// RFC 4180: a field with a comma, quote or line break is quoted, its quotes doubled.
QString csvField(QString text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"'))
        && !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too: 1"2 becomes "1""2".
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

LoaderRunVerdict::State RollCall::Entry::state() const
{
    return LoaderRunVerdict::stateOf(bWritten, bBack, strAfter, strPackage);
}

bool RollCall::Entry::changed() const
{
    const LoaderRunVerdict::State current = state();
    const bool bCounted
        = current == LoaderRunVerdict::State::Upgraded || current == LoaderRunVerdict::State::NotRead;
    // This compares the exact texts, unlike isPackageVersion(), so a version that is merely
    // spelled differently counts as changed.
    return bCounted && strAfter != strBefore;
}

int RollCall::count(LoaderRunVerdict::State state) const
{
    return int(std::count_if(m_entries.cbegin(), m_entries.cend(),
        [state](const Entry &entry) { return entry.state() == state; }));
}

bool RollCall::Entry::isPackageVersion() const
{
    return VersionComparison::compare(strAfter, strPackage) == VersionComparison::Order::Same;
}

// The path stays an array, which keeps a "/" inside a tree text apart from the borders between
// levels; the joined path in toCsv() cannot show that difference.
QJsonArray RollCall::toJson() const
{
    QJsonArray array;
    for (const Entry &entry : m_entries)
        array.append(QJsonObject {{QStringLiteral("path"), QJsonArray::fromStringList(entry.path)},
            {QStringLiteral("before"), entry.strBefore}, {QStringLiteral("after"), entry.strAfter},
            {QStringLiteral("package"), entry.strPackage}, {QStringLiteral("changed"), entry.changed()},
            {QStringLiteral("state"), LoaderRunVerdict::name(entry.state())}});
    return array;
}

QByteArray RollCall::toCsv() const
{
    QStringList lines = {QStringLiteral("path,before,after,package,changed,state")};
    for (const Entry &entry : m_entries)
        lines.append(QStringList {csvField(entry.path.join(QLatin1Char('/'))), csvField(entry.strBefore),
            csvField(entry.strAfter), csvField(entry.strPackage),
            entry.changed() ? QStringLiteral("true") : QStringLiteral("false"),
            LoaderRunVerdict::name(entry.state())}
                         .join(QLatin1Char(',')));
    // The last line ends in CRLF as well, and a roll-call without entries still gives the header
    // line.
    return (lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8();
}

} // namespace Internal
} // namespace FirmwareCfg
