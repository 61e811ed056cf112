#include "uploadsender.h"

#include "imagesource.h"

#include <QTcpSocket>

namespace FirmwareCfg {
namespace Internal {

namespace {

QNetworkReply::NetworkError networkError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return QNetworkReply::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return QNetworkReply::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return QNetworkReply::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return QNetworkReply::TimeoutError;
    default:
        return QNetworkReply::UnknownNetworkError;
    }
}

} // namespace

UploadSender::UploadSender(QObject *pParent)
    : QObject(pParent)
{
    connect(&m_silenceCheck, &QTimer::timeout, this, &UploadSender::checkSilence);
}

qint64 UploadSender::bodySize() const
{
    return m_request.prefix.size() + m_nFileSize + m_request.suffix.size();
}

void UploadSender::send(const Request &request)
{
    m_request = request;
    // Reported as any other failure, after the caller has heard that the upload is under way.
    if (!request.pFile->isOpen()) {
        m_phase = Phase::Sending;
        QMetaObject::invokeMethod(
            this, [this] { fail(QNetworkReply::UnknownContentError, m_request.pFile->errorString()); },
            Qt::QueuedConnection);
        return;
    }
    m_nFileStart = request.pFile->pos();
    m_nFileSize = request.pFile->size() - m_nFileStart;
    if (m_nSilenceLimitMs > 0) {
        // A quarter of the limit at most late; the clock, not the timer, follows each block.
        m_silenceCheck.start(qBound(10, m_nSilenceLimitMs / 4, 1000));
    }
    connectToDevice();
}

void UploadSender::connectToDevice()
{
    ++m_nTries;
    if (m_pSocket)
        m_pSocket->deleteLater();
    m_pSocket = new QTcpSocket(this);
    m_nFileQueued = 0;
    m_nHanded = 0;
    m_answer = HttpAnswer();
    m_sinceActivity.start();
    m_phase = Phase::Connecting;
    connect(m_pSocket, &QTcpSocket::connected, this, [this] {
        m_phase = Phase::Sending;
        const QByteArray head = requestHead();
        m_nHeadSize = head.size();
        if (hand(head + m_request.prefix))
            writeMore();
    });
    connect(m_pSocket, &QTcpSocket::bytesWritten, this, &UploadSender::writeMore);
    connect(m_pSocket, &QTcpSocket::readyRead, this, &UploadSender::takeAnswer);
    connect(m_pSocket, &QTcpSocket::errorOccurred, this, &UploadSender::takeSocketError);
    // Unbuffered: a block goes to the kernel as it is written, not through a copy of its own.
    m_pSocket->connectToHost(m_request.host, m_request.port, QIODevice::ReadWrite | QIODevice::Unbuffered);
}

QByteArray UploadSender::requestHead() const
{
    QByteArray host = m_request.host.toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    // A connection of its own, closed with the answer: one left open from before a device's
    // restart would meet a device that no longer knows it.
    return "POST " + m_request.path + " HTTP/1.1\r\nHost: " + host + ':' + QByteArray::number(m_request.port)
        + "\r\nContent-Type: " + m_request.contentType
        + "\r\nContent-Length: " + QByteArray::number(bodySize()) + "\r\nConnection: close\r\n\r\n";
}

// An unbuffered socket takes what the kernel takes at once and keeps only the rest; it signals
// bytesWritten only when it has sent that rest. The kernel's buffer keeps the link busy while
// the next block is read, and no block is read before the one before has left.
void UploadSender::writeMore()
{
    while (m_phase == Phase::Sending && m_pSocket->bytesToWrite() == 0) {
        if (m_nFileQueued == m_nFileSize) {
            if (hand(m_request.suffix))
                m_phase = Phase::AwaitingAnswer;
            break;
        }
        if (!writeFileBlock())
            return;
    }
    reportProgress();
}

// Each block is a new one, shared with the image's hasher rather than copied for it: a copy of
// every block was the largest single cost of a fleet's uploads on the one thread that sends them.
bool UploadSender::writeFileBlock()
{
    const qint64 nWanted = qMin(blockBytes, m_nFileSize - m_nFileQueued);
    QByteArray block;
    if (!m_request.pFile->readBlock(nWanted, &block) || block.size() != nWanted) {
        fail(QNetworkReply::UnknownContentError, m_request.pFile->errorString());
        return false;
    }
    m_nFileQueued += block.size();
    return hand(block);
}

// False when the socket failed; what the device may have answered before is still read.
bool UploadSender::hand(const QByteArray &bytes)
{
    if (m_pSocket->write(bytes) == bytes.size()) {
        m_nHanded += bytes.size();
        return true;
    }
    takeSocketError();
    return false;
}

qint64 UploadSender::bodySent() const
{
    return qBound<qint64>(0, m_nHanded - m_pSocket->bytesToWrite() - m_nHeadSize, bodySize());
}

void UploadSender::reportProgress()
{
    if ((m_phase != Phase::Sending && m_phase != Phase::AwaitingAnswer) || bodySent() == 0)
        return;
    m_sinceActivity.start();
    emit progress(bodySent(), bodySize());
}

// A device may answer before it has read the whole body (a refusal, say); the rest is then
// not sent.
void UploadSender::takeAnswer()
{
    m_sinceActivity.start();
    m_answer.take(m_pSocket->readAll());
    if (m_answer.isComplete())
        answer();
    else if (m_answer.phase() == HttpAnswer::Phase::Invalid)
        fail(QNetworkReply::ProtocolFailure, tr("the device's answer could not be read"));
}

void UploadSender::takeSocketError()
{
    if (m_phase == Phase::Ended)
        return;
    m_answer.take(m_pSocket->readAll());
    if (m_pSocket->error() == QAbstractSocket::RemoteHostClosedError)
        m_answer.takeEnd();
    if (m_answer.isComplete())
        return answer();
    if (shouldTryAgain()) {
        m_request.pFile->seek(m_nFileStart);
        m_phase = Phase::Connecting;
        closeSocket();
        QTimer::singleShot(retryDelayMs, this, &UploadSender::connectToDevice);
        return;
    }
    fail(networkError(m_pSocket->error()), m_pSocket->errorString());
}

bool UploadSender::shouldTryAgain() const
{
    if (m_nTries > 1 || m_answer.hasBegun())
        return false;
    return m_pSocket->error() == QAbstractSocket::ConnectionRefusedError
        || (m_nHanded == m_pSocket->bytesToWrite() && m_phase != Phase::Connecting);
}

// Up to one check interval late: a caller that keeps a watchdog of the same limit (a network
// run does) ends first, with its own account of the silence.
void UploadSender::checkSilence()
{
    if (m_phase == Phase::Ended || m_sinceActivity.elapsed() < m_nSilenceLimitMs + m_silenceCheck.interval())
        return;
    fail(QNetworkReply::OperationCanceledError, tr("no data moved for %1 ms").arg(m_nSilenceLimitMs));
}

void UploadSender::answer()
{
    end();
    emit answered(m_answer.status(), m_answer.body());
}

void UploadSender::fail(QNetworkReply::NetworkError error, const QString &reason)
{
    end();
    emit failed(error, reason);
}

void UploadSender::end()
{
    m_phase = Phase::Ended;
    m_silenceCheck.stop();
    closeSocket();
}

void UploadSender::closeSocket()
{
    if (!m_pSocket)
        return;
    disconnect(m_pSocket, nullptr, this, nullptr);
    m_pSocket->abort();
}

} // namespace Internal
} // namespace FirmwareCfg
