#pragma once

#include "httpanswer.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QTimer>

QT_BEGIN_NAMESPACE
class QTcpSocket;
QT_END_NAMESPACE

namespace FirmwareCfg {
namespace Internal {

class ImageSource;

// Sends one HTTP POST whose body is a prefix, the whole of a file and a suffix, on a connection
// of its own that ends with the answer. The file is read in large blocks and written as the
// socket takes them, so the body moves at the link's speed and the event loop turns once per
// block, not once per network buffer. A connection refused, or closed before any byte of the
// request left, is tried once more, a moment later: a device that is coming back from a restart
// refuses the first.
class UploadSender : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 blockBytes = qint64(1) << 20;
    // Before the second try: a device that refuses is often a moment from listening again.
    static constexpr int retryDelayMs = 500;

    struct Request
    {
        QString host;
        quint16 port = 80;
        QByteArray path;
        QByteArray contentType;
        QByteArray prefix;
        // Read from where it stands to its end; opened, and seekable for the second try.
        ImageSource *pFile = nullptr;
        QByteArray suffix;
    };

    explicit UploadSender(QObject *pParent = nullptr);

    // Nothing moving in either direction for this long (noticed within a quarter of it more)
    // ends the upload as a time-out; 0 waits for ever.
    void setSilenceLimitMs(int nMs) { m_nSilenceLimitMs = nMs; }
    void send(const Request &request);

    qint64 bodySize() const;

signals:
    // Bytes of the body handed to the network, of all of it.
    void progress(qint64 nSent, qint64 nTotal);
    // The device answered, with any status; the connection is closed.
    void answered(int nStatus, const QByteArray &body);
    // No answer: the connection failed, the silence limit passed or the file could not be read.
    void failed(QNetworkReply::NetworkError error, const QString &reason);

private:
    enum class Phase { Idle, Connecting, Sending, AwaitingAnswer, Ended };

    void connectToDevice();
    QByteArray requestHead() const;
    void writeMore();
    bool writeFileBlock();
    bool hand(const QByteArray &bytes);
    qint64 bodySent() const;
    void reportProgress();
    void takeAnswer();
    void takeSocketError();
    void checkSilence();
    bool shouldTryAgain() const;
    void answer();
    void fail(QNetworkReply::NetworkError error, const QString &reason);
    void end();
    void closeSocket();

    Phase m_phase = Phase::Idle;
    Request m_request;
    QTcpSocket *m_pSocket = nullptr;
    qint64 m_nFileStart = 0;
    qint64 m_nFileSize = 0;
    qint64 m_nFileQueued = 0;
    qint64 m_nHeadSize = 0;
    // Bytes given to the socket; those it has not sent yet are its bytesToWrite().
    qint64 m_nHanded = 0;
    int m_nTries = 0;
    HttpAnswer m_answer;
    int m_nSilenceLimitMs = 0;
    QElapsedTimer m_sinceActivity;
    QTimer m_silenceCheck;
};

} // namespace Internal
} // namespace FirmwareCfg
