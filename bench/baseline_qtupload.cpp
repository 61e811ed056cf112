// The baseline of `fwpkg upload`: a bare Qt multipart upload of a request document and an
// image, the way any Qt program would post them, with nothing of fwpkg's checks or progress
// polls. Exit status 0 when the device answered without an error.
//
// usage: baseline_qtupload URL REQUEST IMAGE

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: baseline_qtupload URL REQUEST IMAGE\n");
        return 2;
    }
    QFile request(arguments.at(2));
    auto *pImage = new QFile(arguments.at(3));
    if (!request.open(QIODevice::ReadOnly) || !pImage->open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "baseline_qtupload: cannot read the request or the image\n");
        return 2;
    }

    auto *pMultiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart text;
    text.setHeader(QNetworkRequest::ContentDispositionHeader, QByteArrayLiteral("form-data; name=\"text\""));
    text.setBody(request.readAll());
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    file.setHeader(QNetworkRequest::ContentDispositionHeader,
        QByteArrayLiteral("form-data; name=\"file\"; filename=\"image.img\""));
    file.setBodyDevice(pImage);
    pImage->setParent(pMultiPart);
    pMultiPart->append(text);
    pMultiPart->append(file);

    QNetworkAccessManager manager;
    QNetworkReply *pReply = manager.post(QNetworkRequest(QUrl(arguments.at(1))), pMultiPart);
    pMultiPart->setParent(pReply);
    QObject::connect(pReply, &QNetworkReply::finished, &app, [pReply] {
        if (pReply->error() != QNetworkReply::NoError)
            std::fprintf(stderr, "baseline_qtupload: %s\n", qPrintable(pReply->errorString()));
        QCoreApplication::exit(pReply->error() == QNetworkReply::NoError ? 0 : 1);
    });
    return QCoreApplication::exec();
}
