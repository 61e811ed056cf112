#pragma once

#include <QString>
#include <QtGlobal>

namespace DeviceSim {

/**
 * The process that listens on an IPv4 TCP address and port, as the system's process table shows
 * it, so that "address already in use" can say whom to stop. Only the processes of the same user
 * (or all, for root) can be seen; a holder that cannot be seen is not found.
 */
class PortHolder
{
public:
    // "zephon (pid 4711)", or empty when no visible process listens there.
    static QString describe(const QString &address, quint16 nPort);

    // The inode of the socket listening on address:port in a /proc/net/tcp table, or 0.
    static quint64 listeningInode(const QByteArray &table, const QString &address, quint16 nPort);
};

} // namespace DeviceSim
