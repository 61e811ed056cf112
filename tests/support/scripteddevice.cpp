/*
 * A small HTTP server that gives scripted answers to uploads and polls. accept() wraps each socket
 * in a Connection, read() gathers one whole request and picks its answer, and answer() sends it,
 * holds it, streams an endless body or takes the server offline. Polls before the first upload get
 * stateAnswer; later ones step through pollAnswers. closed() frees a Connection when its socket
 * disconnects. It all runs on socket signals, so the object's thread needs a running event loop.
 */
#include "scripteddevice.h"

#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

namespace {

// 1 GiB announced as the body length, handed out in 64 KiB chunks.
constexpr qint64 endlessLength = qint64(1) << 30;
constexpr qint64 endlessChunk = 64 * 1024;

QByteArray reasonPhrase(int nStatus)
{
    switch (nStatus) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 302:
        return "Found";
    default:
        return "Status";
    }
}

} // namespace

struct ScriptedDevice::Connection
{
    QTcpSocket *pSocket = nullptr;
    QByteArray buffer;
    // Set once a complete request has been taken, for an upload as well as a poll; later bytes are
    // then ignored.
    bool bPoll = false;
    // True while a poll waits for its answer; releaseHeldPolls() picks its connections by this.
    bool bOpenPoll = false;
    bool bEndless = false;
    qint64 nEndlessLeft = 0;
};

QByteArray ScriptedDevice::shortRequest()
{
    return R"([{"deviceId": 2, "upgradeType": 1, "filePath": "", "reboot": 1, "deleteUpgradeFile": 1,
        "inputCard": [{"slotId": 0, "modelId": 42,
        "sections": [{"code": 17, "timeout": 1}, {"code": 33, "timeout": 1}]}]}])";
}

// The arguments are pasted in as JSON text, so a string value must bring its own quotes.
// sectionResult applies to section 17 only; section 33 always reports 1.
QByteArray ScriptedDevice::progress(
    const QByteArray &result, const QByteArray &rate, const QByteArray &sectionResult)
{
    return R"([{"deviceId": 2, "result": )" + result + R"(, "inputCard": [{"slotId": 0, "modelId": 42,
        "sections": [{"code": 17, "rate": )"
        + rate + R"(, "result": )" + sectionResult + R"(}, {"code": 33, "rate": )" + rate
        + R"(, "result": 1}]}]}])";
}

ScriptedDevice::ScriptedDevice(QObject *pParent)
    : QObject(pParent)
{
    connect(&server, &QTcpServer::newConnection, this, &ScriptedDevice::accept);
}

ScriptedDevice::~ScriptedDevice()
{
    server.close();
    for (Connection *pConnection : qAsConst(connections)) {
        // Disconnected first, because abort() emits disconnected, and closed() would then free the
        // connection and change the list during the loop.
        pConnection->pSocket->disconnect(this);
        pConnection->pSocket->abort();
        delete pConnection->pSocket;
        delete pConnection;
    }
}

bool ScriptedDevice::listen(const QString &address, quint16 nPort)
{
    // Kept so that goOffline() can listen again on the same address and port.
    this->address = QHostAddress(address);
    this->nPort = nPort;
    if (server.listen(this->address, nPort))
        return true;
    qWarning("the scripted device cannot listen on %s:%u: %s", qPrintable(address), nPort,
        qPrintable(server.errorString()));
    return false;
}

void ScriptedDevice::setPollAnswers(const QList<Answer> &answers)
{
    // Must not be empty when a poll follows an upload, since read() then takes the last entry as
    // its fallback.
    pollAnswers = answers;
}

void ScriptedDevice::releaseHeldPolls(const QByteArray &body)
{
    // Iterates over a copy, as answering can end in closed(), which removes the entry from
    // connections.
    const QList<Connection *> open = connections;
    for (Connection *pConnection : open) {
        if (pConnection->bOpenPoll)
            answer(pConnection, Answer::reply(body));
    }
}

int ScriptedDevice::openConnections() const
{
    return connections.size();
}

void ScriptedDevice::accept()
{
    // One newConnection signal may stand for several waiting sockets.
    while (QTcpSocket *pSocket = server.nextPendingConnection()) {
        auto *pConnection = new Connection;
        pConnection->pSocket = pSocket;
        connections.append(pConnection);
        connect(pSocket, &QTcpSocket::readyRead, this, [this, pConnection] { read(pConnection); });
        connect(
            pSocket, &QTcpSocket::bytesWritten, this, [this, pConnection] { streamEndless(pConnection); });
        connect(pSocket, &QTcpSocket::disconnected, this, [this, pConnection] { closed(pConnection); });
    }
}

// One request per connection: every answer closes it.
void ScriptedDevice::read(Connection *pConnection)
{
    // A request may arrive in pieces, so they are collected until the head and the announced body
    // are complete.
    pConnection->buffer += pConnection->pSocket->readAll();
    const int nHeadEnd = pConnection->buffer.indexOf("\r\n\r\n");
    if (nHeadEnd < 0 || pConnection->bPoll)
        return;
    const QByteArray head = pConnection->buffer.left(nHeadEnd).toLower();
    qint64 nLength = 0;
    // The head is in lower case, so the field matches however the client spells it; 17 is the
    // length of the searched text including its line break.
    const int nField = head.indexOf("\r\ncontent-length:");
    if (nField >= 0)
        nLength
            = head.mid(nField + 17, head.indexOf("\r\n", nField + 2) - nField - 17).trimmed().toLongLong();
    // The 4 is the blank line's "\r\n\r\n": with the head ending at 100 and a length of 20, the
    // buffer must hold 124 bytes.
    if (pConnection->buffer.size() - nHeadEnd - 4 < nLength)
        return;
    pConnection->bPoll = true;
    if (head.startsWith("post /uploadupgrade")) {
        ++nUploads;
        answer(pConnection, uploadAnswer);
        return;
    }
    if (nUploads == 0)
        ++nStatePolls;
    // With three answers, polls 0, 1 and 2 get one each and every later poll gets the third again.
    const Answer scripted = nUploads == 0 ? stateAnswer : pollAnswers.value(nPolls, pollAnswers.constLast());
    nPolls += nUploads > 0;
    // Set before counting, so that this poll counts itself along with those still held.
    pConnection->bOpenPoll = true;
    int nOpen = 0;
    for (const Connection *pOther : qAsConst(connections))
        nOpen += pOther->bOpenPoll;
    nMostOpenPolls = qMax(nMostOpenPolls, nOpen);
    answer(pConnection, scripted);
}

void ScriptedDevice::answer(Connection *pConnection, const Answer &scripted)
{
    // The connection stays open, and counted as an open poll, until releaseHeldPolls() answers it.
    if (scripted.kind == Answer::Kind::Hold)
        return;
    if (scripted.kind == Answer::Kind::Offline)
        return goOffline(pConnection, scripted.nOfflineMs);
    pConnection->bOpenPoll = false;
    const qint64 nLength = scripted.kind == Answer::Kind::Endless ? endlessLength : scripted.body.size();
    QByteArray response = "HTTP/1.1 " + QByteArray::number(scripted.nStatus) + ' '
        + reasonPhrase(scripted.nStatus) + "\r\nContent-Type: application/json\r\nConnection: close\r\n";
    if (scripted.nStatus == 302)
        response += "Location: http://127.0.0.1:1/elsewhere\r\n";
    // A 204 response has no body and must not carry a Content-Length.
    if (scripted.nStatus != 204)
        response += "Content-Length: " + QByteArray::number(nLength) + "\r\n";
    response += "\r\n";
    pConnection->pSocket->write(response);
    if (scripted.kind == Answer::Kind::Endless) {
        pConnection->bEndless = true;
        pConnection->nEndlessLeft = endlessLength;
        streamEndless(pConnection);
        return;
    }
    pConnection->pSocket->write(scripted.body);
    // Closes only after the pending bytes have been written.
    pConnection->pSocket->disconnectFromHost();
}

// Writes on only as the peer reads, so that the test's memory holds one chunk at a time.
void ScriptedDevice::streamEndless(Connection *pConnection)
{
    // bytesWritten also fires for ordinary replies, which bEndless keeps out.
    if (!pConnection->bEndless || pConnection->pSocket->bytesToWrite() > endlessChunk)
        return;
    const qint64 nChunk = qMin(endlessChunk, pConnection->nEndlessLeft);
    if (nChunk == 0) {
        pConnection->pSocket->disconnectFromHost();
        return;
    }
    pConnection->pSocket->write(QByteArray(int(nChunk), ' '));
    pConnection->nEndlessLeft -= nChunk;
    // Counts bytes handed to the socket, not those the peer has read.
    nEndlessSent += nChunk;
}

void ScriptedDevice::goOffline(Connection *pConnection, int nMs)
{
    pConnection->bOpenPoll = false;
    // Lingering for no time makes the close a reset.
    const linger reset {1, 0};
    ::setsockopt(int(pConnection->pSocket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    // Emits disconnected, so closed() frees pConnection here; it must not be used below this line.
    pConnection->pSocket->abort();
    server.close();
    // With this as context, the timer does nothing if the device is destroyed first.
    QTimer::singleShot(nMs, this, [this] {
        if (!server.listen(address, nPort))
            qWarning("the scripted device cannot listen again: %s", qPrintable(server.errorString()));
    });
}

void ScriptedDevice::closed(Connection *pConnection)
{
    pConnection->pSocket->disconnect(this);
    connections.removeOne(pConnection);
    // Deferred, because this runs inside a signal of that same socket.
    pConnection->pSocket->deleteLater();
    delete pConnection;
}
