#pragma once

#include <QString>
#include <QTemporaryDir>

/**
 * A PostgreSQL server of Debian's postgresql for one test program: its cluster and socket in a
 * temporary folder, no TCP port, password authentication for the user "history". A server
 * refuses to run as root, so under root it runs as nobody. start() says why it could not start;
 * the destructor stops it.
 */
class PostgresServer
{
public:
    static const char *userName() { return "history"; }
    static const char *password() { return "s3cret-of-the-test"; }

    PostgresServer();
    ~PostgresServer();

    // False with the reason, e.g. that the server is not installed.
    bool start(QString *pReason);
    // postgresql:///postgres?host=SOCKETFOLDER with the user, for HistoryLocation.
    QString location() const;

private:
    bool run(const QString &program, const QStringList &arguments, QString *pReason) const;

    QTemporaryDir folder;
    QString binFolder;
    bool bRunning = false;
};
