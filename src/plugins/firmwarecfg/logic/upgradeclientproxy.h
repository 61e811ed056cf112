#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>

QT_BEGIN_NAMESPACE
class QNetworkAccessManager;
class QTimer;
QT_END_NAMESPACE

namespace FirmwareCfg {
namespace Internal {

class ImageSource;
class UploadSender;

// The HTTP client of a network-path device: uploads the image with its request document in one
// multipart POST, then polls the progress document once a second, one poll at a time. The
// upload goes out on a connection of its own in large blocks (UploadSender): Qt's HTTP stack
// moves a body in small pieces, each through the event loop, far below a local link's speed.
// The page's
// own device is served by the process's client, instance(); a run on several devices at once
// gives each of the others a client of its own.
class UpgradeClientProxy : public QObject
{
    Q_OBJECT

public:
    // A progress document is a few kilobytes; an answer beyond this is no document, and reading
    // it whole would only cost memory.
    static constexpr qint64 maxProgressAnswerBytes = qint64(1) << 20;
    // A device updates its progress document about once a second.
    static constexpr int defaultPollIntervalMs = 1000;

    static UpgradeClientProxy *instance();
    explicit UpgradeClientProxy(QObject *pParent = nullptr);

    void setDeviceIp(QString ip);
    QString deviceIp() const { return strDeviceIp; }
    // 0 when the upload was sent, -1 when the image does not exist or is no regular file (nothing
    // is sent then). An exchange still open from before is aborted first. Given the SHA-256 the
    // image had when it was checked, the upload never ends unless the image sent is that one.
    int uploadFiletoDevice(const QString &filePath, QByteArray json, const QByteArray &checkedDigest = {});
    void startSchedule();
    // The time between two progress polls, defaultPollIntervalMs unless set; tests shorten it.
    void setPollIntervalMs(int nMs);
    void stopSchedule();
    void pollOnce() { slot_RunReply(); } // one poll now, outside the schedule
    // Stops polling and ends every exchange still open; nothing they would still have reported
    // reaches anybody.
    void abort();
    // An exchange that moves no data for this long is aborted; 0 lets it wait for ever. An
    // upload aborted so fails (the clock is read at each block, no timer is set again); a poll aborted so, or
    // one whose answer grows beyond maxProgressAnswerBytes, is dropped without a signal, as if the device had
    // not answered.
    void setTransferTimeoutMs(int nMs) { nTransferTimeoutMs = nMs; }

    // How the device answered the last upload, once sig_replyUploadFinished has come: its HTTP
    // status (0 when no answer came) and the answer's body, or the network error when there is
    // no body.
    int uploadStatus() const { return nUploadStatus; }
    QString uploadAnswer() const { return strUploadAnswer; }
    // The last upload failed because the image changed while it was read.
    bool imageChanged() const;

signals:
    void sig_OnUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void sig_replyUploadFinished(int nCode);
    void sig_replyUpdataFinished(int nCode);
    void sig_replyUpdataSchedule(QByteArray buffer);

private slots:
    void slot_replyFinished(int nStatus, const QByteArray &body);
    void slot_upLoadReplyError(QNetworkReply::NetworkError);
    void slot_OnUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void slot_RunReply();
    void slot_ScheduleReplyFinished(QNetworkReply *pNetReply);
    void slot_ScheduleReplySslErrors(QNetworkReply *reply, QList<QSslError> errors);
    void slot_on_readyRead();
    void slot_getReplyError(QNetworkReply::NetworkError);

private:
    QUrl deviceUrl(const QString &path) const;
    void failSchedule();
    void failUpload(QNetworkReply::NetworkError error, const QString &reason);
    void dropUpload();
    void drop(QNetworkReply *&pNetReply);
    static bool isDropped(const QNetworkReply *pNetReply);
    void limitAnswer(qint64 nReceived, qint64 nTotal);
    void keepUploadAnswer(int nStatus, const QString &answer);

    int nPort = 8080;
    QNetworkAccessManager *pScheduleManager = nullptr;
    UploadSender *pUpload = nullptr;
    QNetworkReply *pScheduleReply = nullptr;
    QString strDeviceIp = QStringLiteral("192.168.0.10");
    QTimer *pScheduleTimer = nullptr;
    QPointer<ImageSource> pImageSource;
    int nTransferTimeoutMs = 0;
    int nUploadStatus = 0;
    QString strUploadAnswer;
};

} // namespace Internal
} // namespace FirmwareCfg
