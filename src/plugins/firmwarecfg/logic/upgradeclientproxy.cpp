#include "upgradeclientproxy.h"

#include <QDebug>
#include <QFile>
#include <QHttpMultiPart>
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

QHttpPart textPart(const QByteArray &json)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
        QByteArrayLiteral("form-data; name=\"text\"; filename=\"text.text\""));
    part.setBody(json);
    return part;
}

QHttpPart filePart(QFile *pFile)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("image/jpeg"));
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
        QByteArrayLiteral("form-data; name=\"file\"; filename=\"file.jpg\""));
    part.setBodyDevice(pFile);
    return part;
}

const char *errorName(QNetworkReply::NetworkError error)
{
    return QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error);
}

} // namespace

UpgradeClientProxy *UpgradeClientProxy::instance()
{
    static UpgradeClientProxy *pInstance = new UpgradeClientProxy;
    return pInstance;
}

UpgradeClientProxy::UpgradeClientProxy()
    : pUploadManager(createManager(this))
    , pScheduleManager(createManager(this))
    , pScheduleTimer(new QTimer)
{
    pScheduleTimer->setInterval(1000);

    connect(pUploadManager, &QNetworkAccessManager::finished, this, &UpgradeClientProxy::slot_replyFinished,
        Qt::QueuedConnection);
    connect(
        pUploadManager, &QNetworkAccessManager::sslErrors, this, &UpgradeClientProxy::slot_replySslErrors);
    connect(pScheduleManager, &QNetworkAccessManager::finished, this,
        &UpgradeClientProxy::slot_ScheduleReplyFinished, Qt::QueuedConnection);
    connect(pScheduleManager, &QNetworkAccessManager::sslErrors, this,
        &UpgradeClientProxy::slot_ScheduleReplySslErrors);
    connect(pScheduleTimer, &QTimer::timeout, this, &UpgradeClientProxy::slot_RunReply);
}

void UpgradeClientProxy::setDeviceIp(QString ip)
{
    strDeviceIp = ip;
}

int UpgradeClientProxy::uploadFiletoDevice(const QString &filePath, QByteArray json)
{
    if (!QFile::exists(filePath)) {
        qDebug().noquote() << filePath + QStringLiteral(" is not exits!");
        return -1;
    }
    auto *pFile = new QFile(filePath);
    if (!pFile->open(QIODevice::ReadOnly))
        qDebug().noquote() << filePath + QStringLiteral(" open error!");

    // The file part reads from the open file as the request goes out, so an image of any size
    // costs no more memory than the network buffers.
    auto *pMultiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    pMultiPart->append(textPart(json));
    pMultiPart->append(filePart(pFile));
    pFile->setParent(pMultiPart);
    pMultiPart->setBoundary(kBoundary);

    QNetworkRequest request(deviceUrl(QStringLiteral("/uploadUpgrade")));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("multipart/form-data;boundary=") + kBoundary);

    nUploadStatus = 0;
    strUploadAnswer.clear();
    pUploadReply = pUploadManager->post(request, pMultiPart);
    pMultiPart->setParent(pUploadReply);
    connect(pUploadReply, &QNetworkReply::errorOccurred, this, &UpgradeClientProxy::slot_upLoadReplyError);
    connect(pUploadReply, &QNetworkReply::uploadProgress, this, &UpgradeClientProxy::slot_OnUploadProgress);
    return 0;
}

void UpgradeClientProxy::startSchedule()
{
    pScheduleTimer->start();
}

void UpgradeClientProxy::stopSchedule()
{
    pScheduleTimer->stop();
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

void UpgradeClientProxy::slot_replyFinished(QNetworkReply *pNetReply)
{
    const QByteArray body = pNetReply->readAll();
    qDebug() << Q_FUNC_INFO << pNetReply << body;
    keepUploadAnswer(pNetReply, body);
    emit sig_replyUploadFinished(pNetReply->error() == QNetworkReply::NoError ? 0 : -1);
    release(pNetReply, pUploadReply);
}

void UpgradeClientProxy::slot_replySslErrors(QNetworkReply *reply, QList<QSslError> errors)
{
    qDebug() << Q_FUNC_INFO << reply << errors;
    if (reply->error() != QNetworkReply::NoError)
        emit sig_replyUploadFinished(-1);
}

// An HTTP error status comes as an error before the reply finishes; its body has arrived by
// then and is still unread.
void UpgradeClientProxy::slot_upLoadReplyError(QNetworkReply::NetworkError)
{
    if (auto *pNetReply = qobject_cast<QNetworkReply *>(sender()))
        keepUploadAnswer(pNetReply, pNetReply->peek(pNetReply->bytesAvailable()));
    emit sig_replyUploadFinished(-1);
}

void UpgradeClientProxy::slot_OnUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    if (bytesSent == 0 || bytesTotal == 0)
        return;
    qDebug() << Q_FUNC_INFO << bytesSent << "-" << bytesTotal;
    emit sig_OnUploadProgress(bytesSent, bytesTotal);
}

// Polls go out on every tick, whether or not the previous reply came back: a device busy
// writing flash may answer late, and the page shows each document as it arrives.
void UpgradeClientProxy::slot_RunReply()
{
    pScheduleTimer->stop();
    QNetworkRequest request(deviceUrl(QStringLiteral("/getUpgradeRate")));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    pScheduleReply = pScheduleManager->get(request);
    connect(pScheduleReply, &QNetworkReply::finished, this, &UpgradeClientProxy::slot_on_readyRead);
    pScheduleTimer->start();
}

void UpgradeClientProxy::slot_ScheduleReplyFinished(QNetworkReply *pNetReply)
{
    qDebug() << Q_FUNC_INFO << pNetReply->readAll();
    if (pNetReply->error() != QNetworkReply::NoError) {
        qDebug() << Q_FUNC_INFO << errorName(pNetReply->error());
        failSchedule();
    }
    // The manager's finished signal arrives queued, after slot_on_readyRead has run for the
    // same reply, so both of its handlers are done here.
    release(pNetReply, pScheduleReply);
}

void UpgradeClientProxy::slot_ScheduleReplySslErrors(QNetworkReply *reply, QList<QSslError> errors)
{
    if (reply->error() == QNetworkReply::NoError)
        return;
    pScheduleTimer->stop();
    qDebug() << Q_FUNC_INFO << reply << errorName(reply->error()) << errors;
    emit sig_replyUpdataFinished(-1);
}

void UpgradeClientProxy::slot_on_readyRead()
{
    auto *pNetReply = qobject_cast<QNetworkReply *>(sender());
    if (!pNetReply)
        return;
    if (pNetReply->error() != QNetworkReply::NoError)
        failSchedule();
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

void UpgradeClientProxy::keepUploadAnswer(QNetworkReply *pNetReply, const QByteArray &body)
{
    nUploadStatus = pNetReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    strUploadAnswer = body.isEmpty() && pNetReply->error() != QNetworkReply::NoError
        ? pNetReply->errorString()
        : QString::fromUtf8(body);
}

void UpgradeClientProxy::release(QNetworkReply *pNetReply, QNetworkReply *&pKept)
{
    if (pKept == pNetReply)
        pKept = nullptr;
    pNetReply->deleteLater();
}

} // namespace Internal
} // namespace FirmwareCfg
