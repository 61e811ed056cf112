#include "upgradeclientproxy.h"
#include "firmwarecfglogging.h"

#include "answerprefix.h"
#include "imagesource.h"
#include "uploadsender.h"

#include <QDebug>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace FirmwareCfg {
namespace Internal {

namespace {

const QByteArray kBoundary = QByteArrayLiteral("----weasdashDsdesd");

QNetworkAccessManager *createManager(QObject *pParent)
{
    auto *pManager = new QNetworkAccessManager(pParent);
    // Without an active bearer configuration Qt may call the network inaccessible and refuse
    // every request, even to a device on a directly attached cable.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    pManager->setNetworkAccessible(QNetworkAccessManager::Accessible);
    QT_WARNING_POP
    return pManager;
}

// The body as a form-data upload lays it out: the request document, then the image.
QByteArray partHead(const QByteArray &headers)
{
    return "--" + kBoundary + "\r\n" + headers + "\r\n";
}

QByteArray bodyPrefix(const QByteArray &json)
{
    return partHead("Content-Disposition: form-data; name=\"text\"; filename=\"text.text\"\r\n") + json
        + "\r\n"
        + partHead("Content-Type: image/jpeg\r\n"
                   "Content-Disposition: form-data; name=\"file\"; filename=\"file.jpg\"\r\n");
}

QByteArray bodySuffix()
{
    return "\r\n--" + kBoundary + "--\r\n";
}

const char *errorName(QNetworkReply::NetworkError error)
{
    return QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
}

// Marks a reply whose signals the client no longer passes on; the managers still report it
// finished, and it is released there.
const char *const droppedProperty = "fwcfgDropped";

} // namespace

UpgradeClientProxy *UpgradeClientProxy::instance()
{
    static UpgradeClientProxy *pInstance = new UpgradeClientProxy;
    return pInstance;
}

UpgradeClientProxy::UpgradeClientProxy(QObject *pParent)
    : QObject(pParent)
    , pScheduleManager(createManager(this))
    , pScheduleTimer(new QTimer(this))
{
    pScheduleTimer->setInterval(defaultPollIntervalMs);

    connect(pScheduleManager, &QNetworkAccessManager::finished, this,
        &UpgradeClientProxy::slot_ScheduleReplyFinished, Qt::QueuedConnection);
    connect(pScheduleManager, &QNetworkAccessManager::sslErrors, this,
        &UpgradeClientProxy::slot_ScheduleReplySslErrors);
    connect(pScheduleTimer, &QTimer::timeout, this, &UpgradeClientProxy::slot_RunReply);
}

void UpgradeClientProxy::setDeviceIp(QString ip)
{
    strDeviceIp = std::move(ip);
}

int UpgradeClientProxy::uploadFiletoDevice(
    // NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
    const QString &filePath, QByteArray json, const QByteArray &checkedDigest)
{
    const QFileInfo info(filePath);
    if (!info.exists()) {
        qCDebug(lcFirmwareCfg).noquote() << filePath + QStringLiteral(" is not exits!");
        return -1;
    }
    // Opening a FIFO would wait for a writer, and a device node has no length to announce.
    if (!info.isFile()) {
        qCDebug(lcFirmwareCfg).noquote() << filePath + QStringLiteral(" is not a regular file!");
        return -1;
    }
    abort();
    pUpload = new UploadSender(this);
    auto *pFile = new ImageSource(filePath, checkedDigest, pUpload);
    if (!pFile->open(QIODevice::ReadOnly))
        qCDebug(lcFirmwareCfg).noquote() << filePath + QStringLiteral(" open error!");
    pImageSource = pFile;

    nUploadStatus = 0;
    strUploadAnswer.clear();
    connect(pUpload, &UploadSender::progress, this, &UpgradeClientProxy::slot_OnUploadProgress);
    connect(pUpload, &UploadSender::answered, this, &UpgradeClientProxy::slot_replyFinished);
    connect(pUpload, &UploadSender::failed, this, &UpgradeClientProxy::failUpload);
    pUpload->setSilenceLimitMs(nTransferTimeoutMs);
    // The image is read as the request goes out, so an image of any size costs no more memory
    // than a few blocks.
    UploadSender::Request request;
    request.host = strDeviceIp;
    request.port = quint16(nPort);
    request.path = QByteArrayLiteral("/uploadUpgrade");
    request.contentType = QByteArrayLiteral("multipart/form-data;boundary=") + kBoundary;
    request.prefix = bodyPrefix(json);
    request.pFile = pFile;
    request.suffix = bodySuffix();
    pUpload->send(request);
    return 0;
}

void UpgradeClientProxy::startSchedule()
{
    pScheduleTimer->start();
}

void UpgradeClientProxy::setPollIntervalMs(int nMs)
{
    pScheduleTimer->setInterval(nMs);
}

void UpgradeClientProxy::stopSchedule()
{
    pScheduleTimer->stop();
}

void UpgradeClientProxy::abort()
{
    pScheduleTimer->stop();
    dropUpload();
    drop(pScheduleReply);
    // A poll aborted while its connection was still being made leaves that connection idle in
    // the manager's cache, open to the device for minutes.
    pScheduleManager->clearConnectionCache();
}

bool UpgradeClientProxy::imageChanged() const
{
    return pImageSource && pImageSource->hasChanged();
}

QUrl UpgradeClientProxy::deviceUrl(const QString &path) const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(strDeviceIp);
    url.setPort(nPort);
    url.setPath(path);
    return url;
}

// An answer with an error status fails the upload as a network error would, reported by the
// error and again by the end of the exchange.
void UpgradeClientProxy::slot_replyFinished(int nStatus, const QByteArray &body)
{
    qCDebug(lcFirmwareCfg) << Q_FUNC_INFO << nStatus << answerPrefix(body);
    keepUploadAnswer(nStatus, QString::fromUtf8(answerPrefix(body)));
    dropUpload();
    if (nStatus >= 400) {
        slot_upLoadReplyError(
            nStatus >= 500 ? QNetworkReply::UnknownServerError : QNetworkReply::UnknownContentError);
        emit sig_replyUploadFinished(-1);
        return;
    }
    emit sig_replyUploadFinished(0);
}

void UpgradeClientProxy::slot_upLoadReplyError(QNetworkReply::NetworkError)
{
    emit sig_replyUploadFinished(-1);
}

void UpgradeClientProxy::failUpload(QNetworkReply::NetworkError error, const QString &reason)
{
    qCDebug(lcFirmwareCfg) << Q_FUNC_INFO << errorName(error) << reason;
    keepUploadAnswer(0, reason);
    dropUpload();
    slot_upLoadReplyError(error);
    emit sig_replyUploadFinished(-1);
}

void UpgradeClientProxy::slot_OnUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    if (bytesSent == 0 || bytesTotal == 0)
        return;
    qCDebug(lcFirmwareCfg) << Q_FUNC_INFO << bytesSent << "-" << bytesTotal;
    emit sig_OnUploadProgress(bytesSent, bytesTotal);
}

// A poll goes out on every tick unless the last one is still unanswered: a device busy writing
// flash may answer late, and polls piling up behind a held one would only queue on its
// connection.
void UpgradeClientProxy::slot_RunReply()
{
    if (pScheduleReply)
        return;
    QNetworkRequest request(deviceUrl(QStringLiteral("/getUpgradeRate")));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setTransferTimeout(nTransferTimeoutMs);
    pScheduleReply = pScheduleManager->get(request);
    // The network thread reads no further ahead than this; without a bound it would read what a
    // fast device sends faster than the answer's size is checked here.
    pScheduleReply->setReadBufferSize(maxProgressAnswerBytes + 1);
    connect(pScheduleReply, &QNetworkReply::finished, this, &UpgradeClientProxy::slot_on_readyRead);
    connect(pScheduleReply, &QNetworkReply::downloadProgress, this, &UpgradeClientProxy::limitAnswer);
}

// Both of a reply's handlers are done here: the manager's finished signal arrives queued, after
// slot_on_readyRead has run for the same reply.
void UpgradeClientProxy::slot_ScheduleReplyFinished(QNetworkReply *pNetReply)
{
    if (!isDropped(pNetReply))
        qCDebug(lcFirmwareCfg) << Q_FUNC_INFO << answerPrefix(pNetReply->readAll());
    pNetReply->deleteLater();
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): by value, the signature its callers were given
void UpgradeClientProxy::slot_ScheduleReplySslErrors(QNetworkReply *reply, QList<QSslError> errors)
{
    if (reply->error() == QNetworkReply::NoError)
        return;
    pScheduleTimer->stop();
    qCDebug(lcFirmwareCfg) << Q_FUNC_INFO << reply << errorName(reply->error()) << errors;
    emit sig_replyUpdataFinished(-1);
}

void UpgradeClientProxy::slot_on_readyRead()
{
    auto *pNetReply = qobject_cast<QNetworkReply *>(sender());
    if (!pNetReply || isDropped(pNetReply))
        return;
    if (pNetReply == pScheduleReply)
        pScheduleReply = nullptr;
    // The transfer time-out cancels a poll the device holds; that is no answer, not a failure.
    if (pNetReply->error() == QNetworkReply::OperationCanceledError) {
        qCDebug(lcFirmwareCfg) << Q_FUNC_INFO << "a progress poll had no answer within" << nTransferTimeoutMs
                               << "ms";
        return;
    }
    if (pNetReply->error() != QNetworkReply::NoError) {
        qCDebug(lcFirmwareCfg) << Q_FUNC_INFO << errorName(pNetReply->error());
        failSchedule();
    }
    emit sig_replyUpdataSchedule(pNetReply->readAll());
}

void UpgradeClientProxy::slot_getReplyError(QNetworkReply::NetworkError error)
{
    if (error != QNetworkReply::NoError)
        failSchedule();
}

void UpgradeClientProxy::failSchedule()
{
    pScheduleTimer->stop();
    emit sig_replyUpdataFinished(-1);
}

void UpgradeClientProxy::limitAnswer(qint64 nReceived, qint64 nTotal)
{
    if (nReceived <= maxProgressAnswerBytes && nTotal <= maxProgressAnswerBytes)
        return;
    qCDebug(lcFirmwareCfg) << Q_FUNC_INFO << "a progress answer of more than" << maxProgressAnswerBytes
                           << "bytes was dropped";
    drop(pScheduleReply);
}

void UpgradeClientProxy::keepUploadAnswer(int nStatus, const QString &answer)
{
    nUploadStatus = nStatus;
    strUploadAnswer = imageChanged() ? pImageSource->errorString() : answer;
}

// The sender and its image go; what the sender would still report reaches nobody.
void UpgradeClientProxy::dropUpload()
{
    if (!pUpload)
        return;
    disconnect(pUpload, nullptr, this, nullptr);
    pUpload->deleteLater();
    pUpload = nullptr;
}

void UpgradeClientProxy::drop(QNetworkReply *&pNetReply)
{
    if (!pNetReply)
        return;
    pNetReply->setProperty(droppedProperty, true);
    disconnect(pNetReply, nullptr, this, nullptr);
    // A reply that has failed finishes by itself; aborting it would fail it a second time.
    if (pNetReply->error() == QNetworkReply::NoError)
        pNetReply->abort();
    pNetReply = nullptr;
}

bool UpgradeClientProxy::isDropped(const QNetworkReply *pNetReply)
{
    return pNetReply->property(droppedProperty).toBool();
}

} // namespace Internal
} // namespace FirmwareCfg
