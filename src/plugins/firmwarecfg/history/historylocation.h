#pragma once

#include <QCoreApplication>
#include <QString>

namespace FirmwareCfg {
namespace Internal {

// Where the upgrade history is kept, as --history names it: an SQLite file, or a PostgreSQL
// database that the hosts of a site share, "postgresql://[USER@][HOST][:PORT]/DATABASE", with
// "?host=/folder" for a server's socket folder. A password is never part of it: the server's
// client library takes one from PGPASSWORD or ~/.pgpass, so that it is neither on a command line
// nor in a log.
class HistoryLocation
{
    Q_DECLARE_TR_FUNCTIONS(FirmwareCfg::Internal::HistoryLocation)

public:
    enum class Kind { SQLite, PostgreSQL };

    // False, with the reason, for a text that names no store.
    static bool fromText(const QString &text, HistoryLocation *pLocation, QString *pError);
    // history.sqlite in the host's data folder (~/.local/share/zephon).
    static HistoryLocation defaultLocation();

    Kind kind() const { return m_kind; }
    QString filePath() const { return m_filePath; }
    QString hostName() const { return m_hostName; }
    // -1: the server's default.
    int port() const { return m_port; }
    QString databaseName() const { return m_databaseName; }
    QString userName() const { return m_userName; }
    // The location as an operator would give it again.
    QString text() const;

private:
    static bool fromUrl(const QString &text, HistoryLocation *pLocation, QString *pError);

    Kind m_kind = Kind::SQLite;
    QString m_filePath;
    QString m_hostName;
    int m_port = -1;
    QString m_databaseName;
    QString m_userName;
};

} // namespace Internal
} // namespace FirmwareCfg
