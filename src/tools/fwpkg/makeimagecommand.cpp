/*
 * Builds a network-upgrade image from a JSON header and a payload, along with its checksum list
 * and, on request, a signature. run() checks the options, the header and the opening of the
 * payload before it stages any output. The image is then written under a staged path, the list is
 * made from the staged image, the signature from the list, and one commit puts them in place.
 * Input mistakes end with ExitUsage, output trouble with ExitFailure.
 */
#include "makeimagecommand.h"

#include <firmwarecfg/logic/packageintegrity.h>
#include <firmwarecfg/logic/packagewriter.h>

#include "signcommand.h"
#include "stagedoutput.h"

#include <utils/wholefile.h>

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <limits>

namespace Fwpkg {

namespace {

// 65536 bytes, the most that is held in memory at a time, whatever the size of the payload.
const qint64 CopyChunk = 1 << 16;

// Reading and writing fail apart because run() answers them differently: a read failure blames the
// payload and is a usage error, a write failure blames the image.
enum class Copy { Done, ReadFailed, WriteFailed };

// Reads until the end of the data rather than up to a size, so that a pipe, whose size is
// unknown and whose bytes may not have arrived yet, is copied whole.
Copy copyPayload(QFile &payload, QSaveFile &image)
{
    QByteArray chunk(int(CopyChunk), Qt::Uninitialized);
    for (;;) {
        // A payload of 150000 bytes comes from a plain file as 65536, 65536 and 18928 bytes; the
        // next read gives 0 and ends the loop. A pipe may give smaller pieces, so nRead, not
        // CopyChunk, is what gets written.
        const qint64 nRead = payload.read(chunk.data(), CopyChunk);
        if (nRead == 0)
            return Copy::Done;
        if (nRead < 0)
            return Copy::ReadFailed;
        // A short write counts as a failure too, since going on would leave a gap in the image.
        if (image.write(chunk.constData(), nRead) != nRead)
            return Copy::WriteFailed;
    }
}

} // namespace

QString MakeImageCommand::summary() const
{
    return tr("write a network-upgrade image from a JSON header and a payload file");
}

int MakeImageCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Writes OUT.img: the header length (4 bytes, little-endian), the header document of\n"
           "FILE.json as Base64, then the payload file unchanged; and OUT.img.sha256, its checksum list\n"
           "(sha256sum -c reads it).\n"
           "FILE.json holds the header document: an array whose first element is an object with\n"
           "\"version\", \"mainControl\", \"backPlane\", \"inputCard\" and \"outputCard\"; each group is an\n"
           "array of {\"modelId\": INT, \"sections\": [{\"code\": INT}...]}. A lone object is taken as\n"
           "the array's only element.\n"
           "The image, its list and, with --key, its signature are written beside OUT.img first\n"
           "and put in place together; a signature of an earlier image is removed. On a failure\n"
           "the files there before stay as they were.\n"
           "Exit status: 0 written, 1 the image could not be written, 2 a usage error or an\n"
           "input file that is missing or wrong."));
    const QCommandLineOption headerOption(
        QStringLiteral("header"), tr("The header document."), QStringLiteral("FILE.json"));
    const QCommandLineOption payloadOption(
        QStringLiteral("payload"), tr("The firmware payload."), QStringLiteral("FILE"));
    const QCommandLineOption outputOption(QStringList {QStringLiteral("o"), QStringLiteral("output")},
        tr("The image to write."), QStringLiteral("OUT.img"));
    const QCommandLineOption keyOption
        = SignCommand::keyOption(tr("Sign the image's checksum list with this private key."));
    parser.addOptions({headerOption, payloadOption, outputOption, keyOption});
    int nStatus = ExitSuccess;
    if (!parse(parser, arguments, {}, &nStatus)
        || !requireOptions(parser, {headerOption, payloadOption, outputOption}, &nStatus))
        return nStatus;

    const QString headerPath = parser.value(headerOption);
    QJsonDocument document;
    if (!readJsonFile(headerPath, &document, &nStatus))
        return nStatus;
    // A document that is neither an object nor an array gives an empty array here, and the next
    // test refuses it together with "[]".
    const QJsonArray header = document.isObject() ? QJsonArray {document.object()} : document.array();
    if (header.isEmpty() || !header.first().isObject())
        return failFile(
            ExitUsage, headerPath, tr("the header must be an array whose first element is an object"));

    // Built in memory before anything is staged, so a header that is too large is an input mistake
    // that leaves no trace on disk.
    const QByteArray head = FirmwareCfg::Internal::PackageWriter::imageHead(header);
    if (head.size() > std::numeric_limits<qint32>::max())
        return failFile(ExitUsage, headerPath, tr("the header is too large for an image"));

    // Opened before the output is prepared: a missing payload then ends with status 2 and nothing
    // written.
    const QString payloadPath = parser.value(payloadOption);
    QFile payload(payloadPath);
    if (!payload.open(QIODevice::ReadOnly))
        return failFile(ExitUsage, payloadPath, payload.errorString());

    const QString imagePath = parser.value(outputOption);
    StagedOutput output(StagedOutput::Kind::Files, imagePath);
    QString error;
    if (!output.prepare(&error))
        return fail(ExitFailure, error);
    // Messages about the image name imagePath, the path the user gave, and not this staged one.
    const QString stagedImage = output.stagedPath();
    QSaveFile image(stagedImage);
    if (!image.open(QIODevice::WriteOnly) || image.write(head) != head.size())
        return failFile(ExitFailure, imagePath, image.errorString());
    switch (copyPayload(payload, image)) {
    case Copy::ReadFailed:
        image.cancelWriting();
        return failFile(ExitUsage, payloadPath, tr("cannot read the payload: %1").arg(payload.errorString()));
    case Copy::WriteFailed:
        return failFile(ExitFailure, imagePath, image.errorString());
    case Copy::Done:
        break;
    }
    // The image has to stand complete under its staged name before writeImageList() can make the
    // checksum list for it.
    if (!KQ::Utils::WholeFile::commit(image, &error))
        return failFile(ExitFailure, imagePath, error);
    const QString stagedList = FirmwareCfg::Internal::PackageIntegrity::listPath(stagedImage);
    // The list comes first because the signature covers the list, not the image itself. Without
    // --key the second half is skipped.
    if (!FirmwareCfg::Internal::PackageIntegrity::writeImageList(stagedImage, &error)
        || (parser.isSet(keyOption) && !SignCommand::signList(stagedList, parser.value(keyOption), &error)))
        return fail(ExitFailure, error.replace(stagedImage, imagePath));
    // The signature is named even without --key, so that one left from an earlier image does not
    // stay beside an image it does not match.
    const QString name = QFileInfo(imagePath).fileName();
    if (!output.commit({name + QLatin1String(".sha256.sig"), name, name + QLatin1String(".sha256")}, &error))
        return fail(ExitFailure, error);
    return ExitSuccess;
}

FWPKG_REGISTER_COMMAND(MakeImageCommand)

} // namespace Fwpkg
