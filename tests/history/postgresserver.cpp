#include "postgresserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace {
QString installedBinFolder()
{
    QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        const QString bin = versions.filePath(*it + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")) && QFile::exists(bin + QStringLiteral("/pg_ctl")))
            return bin;
    }
    return {};
}

bool runningAsRoot()
{
    return geteuid() == 0;
}
} // namespace

PostgresServer::PostgresServer() = default;

PostgresServer::~PostgresServer()
{
    if (bRunning) {
        QString ignored;
        run(binFolder + QStringLiteral("/pg_ctl"),
            {QStringLiteral("-D"), folder.filePath(QStringLiteral("data")), QStringLiteral("-m"),
                QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
            &ignored);
    }
}

bool PostgresServer::run(const QString &program, const QStringList &arguments, QString *pReason) const
{
    QProcess process;
    process.setWorkingDirectory(folder.path());
    // Under root as nobody, with the folder it owns as its working folder.
    if (runningAsRoot())
        process.start(QStringLiteral("setpriv"),
            QStringList {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                QStringLiteral("--clear-groups"), program}
                + arguments);
    else
        process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *pReason = QStringLiteral("%1 failed: %2%3")
                       .arg(program, QString::fromLocal8Bit(process.readAllStandardError()),
                           QString::fromLocal8Bit(process.readAllStandardOutput()));
        return false;
    }
    return true;
}

bool PostgresServer::start(QString *pReason)
{
    binFolder = installedBinFolder();
    if (binFolder.isEmpty()) {
        *pReason = QStringLiteral("PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)");
        return false;
    }
    if (runningAsRoot() && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) {
        *pReason
            = QStringLiteral("PostgreSQL refuses to run as root, and setpriv is missing to run it as nobody");
        return false;
    }
    if (!folder.isValid()) {
        *pReason = QStringLiteral("no temporary folder");
        return false;
    }
    const QString passwordFile = folder.filePath(QStringLiteral("password"));
    QFile file(passwordFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(password()) <= 0) {
        *pReason = QStringLiteral("the password file cannot be written");
        return false;
    }
    file.close();
    if (runningAsRoot()) {
        const passwd *pNobody = getpwnam("nobody");
        if (!pNobody) {
            *pReason = QStringLiteral("there is no user nobody to run PostgreSQL as");
            return false;
        }
        // The server's user must own its folder and read the password; the test (root) reads all.
        for (const QString &path : {folder.path(), passwordFile}) {
            if (::chown(QFile::encodeName(path).constData(), pNobody->pw_uid, pNobody->pw_gid) != 0) {
                *pReason = QStringLiteral("%1 cannot be given to nobody").arg(path);
                return false;
            }
        }
    }
    const QString data = folder.filePath(QStringLiteral("data"));
    if (!run(binFolder + QStringLiteral("/initdb"),
            {QStringLiteral("-D"), data, QStringLiteral("-U"), QLatin1String(userName()),
                QStringLiteral("--auth=scram-sha-256"), QStringLiteral("--pwfile=") + passwordFile,
                QStringLiteral("--no-sync")},
            pReason))
        return false;
    bRunning = run(binFolder + QStringLiteral("/pg_ctl"),
        {QStringLiteral("-D"), data, QStringLiteral("-w"), QStringLiteral("-l"),
            folder.filePath(QStringLiteral("server.log")), QStringLiteral("-o"),
            QStringLiteral("-k %1 -c listen_addresses= -c fsync=off").arg(folder.path()),
            QStringLiteral("start")},
        pReason);
    return bRunning;
}

QString PostgresServer::location() const
{
    return QStringLiteral("postgresql://%1@/postgres?host=%2").arg(QLatin1String(userName()), folder.path());
}
