/*
 * Gives PortHolder::listeningInode() made-up texts of the kernel's TCP table and checks which
 * socket inode it finds for an address and port. The rows are put together from a head line and
 * row(), so the result does not depend on the sockets of the machine. An inode of 0 stands for no
 * holder found.
 */
#include <devicesim/portholder.h>

#include <QTest>

using DeviceSim::PortHolder;

// Who holds an address: the socket found in the kernel's table of TCP sockets.
class tst_PortHolder : public QObject
{
    Q_OBJECT

private slots:
    void listeningInode_data();
    void listeningInode();
};

namespace {
const QByteArray tableHead
    = "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

// Address, state and inode vary, while the other columns are filler that keeps the inode in its
// place.
QByteArray row(const char *local, const char *state, const char *inode)
{
    return QByteArray("   0: ") + local + " 00000000:0000 " + state
        + " 00000000:00000000 00:00000000 00000000  1000        0 " + inode
        + " 1 0000000000000000 100 0 0 10 0\n";
}
} // namespace

void tst_PortHolder::listeningInode_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QString>("address");
    QTest::addColumn<quint64>("inode");

    // 127.0.0.2:8080 as the kernel of a little-endian machine writes it.
    const char *demoDevice = "0200007F:1F90";
    // 1F90 is 8080 in hexadecimal, and the state 0A marks a listening socket.
    QTest::newRow("listening on the address")
        << tableHead + row(demoDevice, "0A", "4711") << "127.0.0.2" << quint64(4711);
    QTest::newRow("listening on every address")
        << tableHead + row("00000000:1F90", "0A", "42") << "127.0.0.2" << quint64(42);
    // 01 is an established connection.
    QTest::newRow("a connection, not a listener")
        << tableHead + row(demoDevice, "01", "17") << "127.0.0.2" << quint64(0);
    QTest::newRow("another address") << tableHead + row(demoDevice, "0A", "4711") << "127.0.0.3"
                                     << quint64(0);
    QTest::newRow("another port") << tableHead + row("0200007F:1F91", "0A", "4711") << "127.0.0.2"
                                  << quint64(0);
    // The line breaks off after the state, before the inode could be read.
    QTest::newRow("a cut line") << tableHead + QByteArray("   0: 0200007F:1F90 00000000:0000 0A")
                                << "127.0.0.2" << quint64(0);
    QTest::newRow("empty") << QByteArray() << "127.0.0.2" << quint64(0);
    // The table lists IPv4 sockets, so an IPv6 address finds nothing in it.
    QTest::newRow("no IPv4 address") << tableHead + row(demoDevice, "0A", "4711") << "::1" << quint64(0);
}

void tst_PortHolder::listeningInode()
{
    QFETCH(QByteArray, table);
    QFETCH(QString, address);
    QFETCH(quint64, inode);
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        QSKIP("the table's rows are written as a little-endian kernel writes them");
    // The port is the same for all rows, so the table varies it instead: 1F91 is 8081.
    QCOMPARE(PortHolder::listeningInode(table, address, 8080), inode);
}

QTEST_GUILESS_MAIN(tst_PortHolder)
#include "tst_portholder.moc"
