/*
 * Reads where the history is kept, either a file path or a PostgreSQL address, and writes it back
 * as text. fromText() tells the two apart by the scheme and leaves addresses to fromUrl(). Both
 * build a local HistoryLocation and assign it at the end, so a failure leaves the caller's
 * location unchanged and sets the error instead. No password is stored in a location.
 */
#include "historylocation.h"

#include <QDir>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

namespace FirmwareCfg {
namespace Internal {

namespace {
// The colon belongs to the test: a file named postgres.sqlite is still taken as a file.
bool isPostgreSqlUrl(const QString &text)
{
    return text.startsWith(QLatin1String("postgresql:"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("postgres:"), Qt::CaseInsensitive);
}
} // namespace

bool HistoryLocation::fromText(const QString &text, HistoryLocation *pLocation, QString *pError)
{
    if (text.trimmed().isEmpty()) {
        *pError = tr("The history store is not named: give a file or a postgresql:// address.");
        return false;
    }
    if (isPostgreSqlUrl(text))
        return fromUrl(text, pLocation, pError);
    HistoryLocation location;
    // A relative path is fixed against the current folder now, so a later change of folder does
    // not move the store. From /srv, data/../h.sqlite becomes /srv/h.sqlite.
    location.m_filePath = QDir::cleanPath(QDir::current().absoluteFilePath(text));
    *pLocation = location;
    return true;
}

bool HistoryLocation::fromUrl(const QString &text, HistoryLocation *pLocation, QString *pError)
{
    // Strict mode rejects malformed text, where the tolerant default would try to repair it.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        *pError = tr("%1 is no PostgreSQL address: %2").arg(text, url.errorString());
        return false;
    }
    // Whatever else the address says, its password must not be echoed back.
    if (!url.password().isEmpty()) {
        *pError = tr("The PostgreSQL address carries a password; the history takes it only from "
                     "PGPASSWORD or ~/.pgpass, never from the command line.");
        return false;
    }
    const QString safeText = url.toDisplayString();
    HistoryLocation location;
    location.m_kind = Kind::PostgreSQL;
    location.m_userName = url.userName();
    location.m_hostName = url.host();
    // -1 stands for no port given; text() hands it to setPort(), which then writes none.
    location.m_port = url.port(-1);
    // The leading slash is dropped: /history names the database history, while /a/b leaves a/b and
    // is refused below.
    location.m_databaseName = url.path().mid(1);
    if (location.m_databaseName.isEmpty() || location.m_databaseName.contains(QLatin1Char('/'))) {
        *pError = tr("%1 names no database: write postgresql://USER@HOST/DATABASE.").arg(safeText);
        return false;
    }
    const QUrlQuery query(url);
    for (const auto &item : query.queryItems(QUrl::FullyDecoded)) {
        if (item.first != QLatin1String("host")) {
            *pError = tr("%1: the address takes no setting %2, only host.").arg(safeText, item.first);
            return false;
        }
        // The server may stand before the path or in the host setting, but not in both; a host
        // setting repeated after a filled one is refused here too.
        if (!location.m_hostName.isEmpty()) {
            *pError = tr("%1 names its server twice.").arg(safeText);
            return false;
        }
        location.m_hostName = item.second;
    }
    *pLocation = location;
    return true;
}

HistoryLocation HistoryLocation::defaultLocation()
{
    HistoryLocation location;
    // The host's data folder, for fwpkg too: one store holds the runs of both.
    location.m_filePath = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/zephon/history.sqlite");
    return location;
}

QString HistoryLocation::text() const
{
    if (m_kind == Kind::SQLite)
        return m_filePath;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(m_userName);
    // A host that begins with a slash is a socket folder. It cannot stand in the host part of a
    // URL, so it goes into the host setting, where fromUrl() reads it back.
    const bool bSocketFolder = m_hostName.startsWith(QLatin1Char('/'));
    if (!bSocketFolder)
        url.setHost(m_hostName);
    url.setPort(m_port);
    url.setPath(QLatin1Char('/') + m_databaseName);
    if (bSocketFolder)
        url.setQuery(QUrlQuery {{QStringLiteral("host"), m_hostName}});
    return url.toDisplayString();
}

} // namespace Internal
} // namespace FirmwareCfg
