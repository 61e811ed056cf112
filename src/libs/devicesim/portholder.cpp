/*
 * Finds who listens on a port in two steps. The kernel's TCP table gives the inode of the
 * listening socket, then the open descriptors of each process are searched for a link to that
 * inode. Either step may come up empty, which describe() passes on as an empty string.
 */
#include "portholder.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <arpa/inet.h>
#include <unistd.h>

namespace DeviceSim {

namespace {

// The kernel writes the local address as the bytes of the address in memory, read as a number;
// empty for what is no IPv4 address.
QByteArray kernelAddress(const QString &address, quint16 nPort)
{
    in_addr bytes {};
    if (inet_pton(AF_INET, address.toLatin1().constData(), &bytes) != 1)
        return {};
    return QByteArray::number(quint32(bytes.s_addr), 16).rightJustified(8, '0').toUpper() + ':'
        + QByteArray::number(nPort, 16).rightJustified(4, '0').toUpper();
}

constexpr char ListenState[] = "0A";

QString commandName(const QString &pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.readAll().trimmed()) : QString();
}

QString processWithSocket(quint64 nInode)
{
    const QByteArray target = "socket:[" + QByteArray::number(nInode) + ']';
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        bool bNumber = false;
        pid.toUInt(&bNumber);
        if (!bNumber)
            continue;
        const QString fdFolder = QStringLiteral("/proc/%1/fd/").arg(pid);
        // A socket's link leads to no file on disk, and QDir lists such dangling links under
        // System.
        for (const QString &fd : QDir(fdFolder).entryList(QDir::System | QDir::NoDotAndDotDot)) {
            char link[64] = {};
            const ssize_t nLength
                = ::readlink(QFile::encodeName(fdFolder + fd).constData(), link, sizeof link - 1);
            // readlink() adds no terminating zero and returns -1 for a descriptor that is gone or
            // not readable, so the length decides what is compared.
            if (nLength > 0 && target == QByteArray(link, int(nLength)))
                return QStringLiteral("%1 (pid %2)").arg(commandName(pid), pid);
        }
    }
    return {};
}

} // namespace

quint64 PortHolder::listeningInode(const QByteArray &table, const QString &address, quint16 nPort)
{
    const QByteArray wanted = kernelAddress(address, nPort);
    const QByteArray any = kernelAddress(QStringLiteral("0.0.0.0"), nPort);
    if (wanted.isEmpty())
        return 0;
    const QList<QByteArray> lines = table.split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // sl local rem st tx:rx tr:when retrnsmt uid timeout inode ...
        if (fields.size() < 10 || fields.at(3) != ListenState)
            continue;
        if (fields.at(1) == wanted || fields.at(1) == any)
            return fields.at(9).toULongLong();
    }
    return 0;
}

QString PortHolder::describe(const QString &address, quint16 nPort)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    const quint64 nInode = listeningInode(table.readAll(), address, nPort);
    return nInode == 0 ? QString() : processWithSocket(nInode);
}

} // namespace DeviceSim
