/*
 * Builds multipart form bodies, streams them through MultipartBody and checks what MultipartUpload
 * collected from them. The reader is given a pointer to the upload, so the upload is declared
 * first and outlives it. Well-formed bodies are read in several piece sizes and must yield the
 * same two parts; malformed ones must fail in append() or in finish().
 */
#include <devicesim/multipartbody.h>
#include <devicesim/multipartupload.h>

#include <QCryptographicHash>
#include <QTest>

using DeviceSim::MultipartBody;
using DeviceSim::MultipartUpload;
using DeviceSim::ReceivedPart;

namespace {

const QByteArray boundary = QByteArrayLiteral("----weasdashDsdesd");

// The headers must end with their own line break; the one added after them makes the blank line
// that ends the part head. The break after the data belongs to the next delimiter, not to the
// data.
QByteArray part(const QByteArray &headers, const QByteArray &data)
{
    return "--" + boundary + "\r\n" + headers + "\r\n" + data + "\r\n";
}

QByteArray textPart(const QByteArray &json)
{
    return part("Content-Disposition: form-data; name=\"text\"; filename=\"text.text\"\r\n", json);
}

QByteArray filePart(const QByteArray &data)
{
    return part("Content-Type: image/jpeg\r\nContent-Disposition: form-data; name=\"file\"; "
                "filename=\"file.jpg\"\r\n",
        data);
}

// Built from boundary at start-up, so it has to stay below it in this file.
const QByteArray closing = "--" + boundary + "--\r\n";

// Bytes that look like the delimiter up to its last character, across any block's end.
QByteArray imageBytes()
{
    QByteArray image;
    // The prefix runs from 0 to 17 of the boundary's 18 characters and a digit follows, so no
    // whole delimiter ever forms: i = 4 adds a line break, six dashes and "4". The loop goes on
    // until three blocks are filled.
    for (int i = 0; image.size() < 3 * MultipartBody::nBlockBytes; ++i)
        image += "\r\n--" + boundary.left(i % boundary.size()) + QByteArray::number(i);
    return image;
}

// Hexadecimal text, the form in which ReceivedPart gives its hash.
QByteArray sha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
}

} // namespace

class tst_MultipartBody : public QObject
{
    Q_OBJECT

private slots:
    void readsParts_data();
    void readsParts();
    void refuses_data();
    void refuses();
};

void tst_MultipartBody::readsParts_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("image");

    // readsParts() compares with the same text written out again, so both must change together.
    const QByteArray json = R"([{"deviceId": 2}])";
    const QByteArray image = imageBytes();
    QTest::newRow("as the client sends it") << textPart(json) + filePart(image) + closing << image;
    QTest::newRow("a preamble and an epilogue")
        << "preamble\r\n" + textPart(json) + filePart(image) + closing + "epilogue" << image;
    QTest::newRow("an empty image") << textPart(json) + filePart({}) + closing << QByteArray();
    // The image holds no complete boundary, so the replacement touches the delimiter line alone.
    QTest::newRow("blanks after a delimiter")
        << textPart(json) + filePart(image).replace(boundary + "\r\n", boundary + "  \r\n") + closing
        << image;
}

// Whole, in the server's pieces of 4 KiB and in odd ones: the blocks must not matter.
void tst_MultipartBody::readsParts()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, image);

    for (int nPiece : {body.size(), 4096, 4093, 1 << 20}) {
        MultipartUpload upload;
        MultipartBody reader(boundary, &upload);
        // qMin() shortens the last piece, which would otherwise reach past the end of the body.
        for (int nOffset = 0; nOffset < body.size(); nOffset += nPiece)
            QVERIFY(reader.append(body.constData() + nOffset, qMin(nPiece, body.size() - nOffset)));
        QVERIFY(reader.finish());

        const QList<ReceivedPart> parts = upload.parts();
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(0).name, QByteArray("text"));
        QCOMPARE(parts.at(0).fileName, QByteArray("text.text"));
        // The text part carries no Content-Type, and none is made up for it.
        QCOMPARE(parts.at(0).contentType, QByteArray());
        QCOMPARE(upload.requestText(), QByteArray(R"([{"deviceId": 2}])"));
        QCOMPARE(parts.at(1).name, QByteArray("file"));
        QCOMPARE(parts.at(1).fileName, QByteArray("file.jpg"));
        QCOMPARE(parts.at(1).contentType, QByteArray("image/jpeg"));
        // Size and hash together show that no byte of a near-delimiter was lost or added at a
        // block's end.
        QCOMPARE(parts.at(1).size, qint64(image.size()));
        QCOMPARE(parts.at(1).sha256, sha256(image));
    }
}

void tst_MultipartBody::refuses_data()
{
    QTest::addColumn<QByteArray>("body");

    const QByteArray text = textPart("[]");
    // Both parts are whole, so the lack of an end can show no earlier than in finish().
    QTest::newRow("no close delimiter") << text + filePart("image");
    QTest::newRow("cut inside a part head") << text + "--" + boundary + "\r\nContent-Type: image/jp";
    QTest::newRow("no delimiter at all") << QByteArray("just bytes");
    QTest::newRow("a part without a name") << part("Content-Type: image/jpeg\r\n", "image") + closing;
    // The value alone fills the limit, and the header's name takes the head beyond it.
    QTest::newRow("a part head beyond the limit")
        << part("X-Long: " + QByteArray(MultipartBody::nMaxPartHead, 'x') + "\r\n", "image") + closing;
    QTest::newRow("a delimiter followed by neither a break nor the close")
        << "--" + boundary + "x\r\n" + closing;
    QTest::newRow("a request document beyond its limit")
        << textPart(QByteArray(int(MultipartUpload::nMaxRequestText) + 1, 'x')) + closing;
}

void tst_MultipartBody::refuses()
{
    QFETCH(QByteArray, body);

    MultipartUpload upload;
    MultipartBody reader(boundary, &upload);
    const bool bAppended = reader.append(body.constData(), body.size());
    // finish() stands first so that it runs even after a failed append(); a refusal by either one
    // is enough.
    QVERIFY(!(reader.finish() && bAppended));
}

QTEST_APPLESS_MAIN(tst_MultipartBody)
#include "tst_multipartbody.moc"
