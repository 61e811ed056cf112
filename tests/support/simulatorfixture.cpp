/*
 * Starts a simulated device and makes what a test sends to it: an image file, a request document
 * and form parts. The image header, the request and the section count are all built from one
 * table, deviceCards(), so that a card added there reaches all three and they keep naming the same
 * models and sections. A test takes options(), may adjust them, and hands them to start(). Apart
 * from that constant table, nothing is kept between calls.
 */
#include "simulatorfixture.h"

#include <firmwarecfg/logic/armupdataconfig.h>
#include <firmwarecfg/logic/packagewriter.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using FirmwareCfg::Internal::ArmUpdataCard;
using FirmwareCfg::Internal::ArmUpdataConfig;
using FirmwareCfg::Internal::ArmUpdataSection;

namespace {

struct Card
{
    // Serves both as the JSON key in the image header and as the name groupOf() looks up, so its
    // spelling must match there.
    const char *group;
    int nSlotId;
    int nModelId;
    QList<int> codes;
};

// The device every network test talks to.
const QList<Card> &deviceCards()
{
    static const QList<Card> cards = {
        {"mainControl", 0, 0x3101, {0x51, 0x21}},
        {"backPlane", 0, 0x3102, {0x24, 0x14}},
        {"inputCard", 0, 0x2A, {0x11, 0x21}},
        {"outputCard", 4, 0x4A, {0x11, 0x22, 0x23}},
    };
    return cards;
}

QByteArray imageHead()
{
    QJsonObject header {{QStringLiteral("version"), QStringLiteral("V1.0.0.0")}};
    for (const Card &card : deviceCards()) {
        QJsonArray sections;
        for (int nCode : card.codes)
            sections.append(QJsonObject {{QStringLiteral("code"), nCode}});
        // value() returns a copy, so the group is read, extended and inserted again below. For the
        // first card of a group the key is missing and toArray() gives an empty array.
        QJsonArray group = header.value(QLatin1String(card.group)).toArray();
        group.append(
            QJsonObject {{QStringLiteral("modelId"), card.nModelId}, {QStringLiteral("sections"), sections}});
        header.insert(QLatin1String(card.group), group);
    }
    return FirmwareCfg::Internal::PackageWriter::imageHead(QJsonArray {header});
}

QList<ArmUpdataCard> *groupOf(ArmUpdataConfig &config, const QString &group)
{
    if (group == QLatin1String("mainControl"))
        return &config.mainControl;
    if (group == QLatin1String("backPlane"))
        return &config.backPlane;
    if (group == QLatin1String("inputCard"))
        return &config.inputCard;
    // Every other name ends up here, so a new group in deviceCards() needs a branch of its own
    // above.
    return &config.outputCard;
}

} // namespace

DeviceSim::SimulatorOptions SimulatorFixture::options(const QString &address)
{
    DeviceSim::SimulatorOptions options;
    options.address = address;
    // A section in 50 ms and a restart of 300 ms: a run of the tests' request takes about half
    // a second, and the device still reports several progress documents on its way.
    options.ratePerSecond = 2000;
    options.restartMs = 300;
    return options;
}

std::unique_ptr<DeviceSim::Simulator> SimulatorFixture::start(const DeviceSim::SimulatorOptions &options)
{
    auto pSimulator = std::make_unique<DeviceSim::Simulator>(options);
    QString error;
    if (!pSimulator->start(&error)) {
        qWarning().noquote() << error;
        // The simulator that failed to start is destroyed with pSimulator; the caller must check
        // for null.
        return nullptr;
    }
    return pSimulator;
}

bool SimulatorFixture::writeImage(const QString &path, qint64 nPayloadSize)
{
    QFile image(path);
    if (!image.open(QIODevice::WriteOnly))
        return false;
    const QByteArray head = imageHead();
    bool bWritten = image.write(head) == head.size();
    // A pattern that differs from block to block, so that a block lost or doubled on the way
    // changes the checksum.
    QByteArray block(1 << 16, '\0');
    // Full blocks of 65536 bytes, then a shorter last one: of 100000 bytes, block 0 takes 65536
    // and block 1 the remaining 34464. A size of 0 leaves the head alone in the file, and a short
    // write ends the loop.
    for (qint64 nBlock = 0; bWritten && nBlock * block.size() < nPayloadSize; ++nBlock) {
        for (int i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>((nBlock * 31 + i * 7) & 0xFF);
        const qint64 nSize = std::min<qint64>(block.size(), nPayloadSize - nBlock * block.size());
        bWritten = image.write(block.constData(), nSize) == nSize;
    }
    // Writes out what QFile still buffers, so that a failure at the very end is reported too; the
    // destructor could not report it.
    return bWritten && image.flush();
}

QByteArray SimulatorFixture::requestDocument()
{
    ArmUpdataConfig config;
    config.deviceId = 2;
    config.upgradeType = 1;
    config.reboot = 1;
    config.deleteUpgradeFile = 1;
    for (const Card &card : deviceCards()) {
        ArmUpdataCard request;
        request.slotId = card.nSlotId;
        request.modelId = card.nModelId;
        for (int nCode : card.codes)
            request.sections.append(ArmUpdataSection {nCode, 60});
        groupOf(config, QLatin1String(card.group))->append(request);
    }
    return QJsonDocument(config.toJsonArray()).toJson(QJsonDocument::Indented);
}

// With the present table 2 + 2 + 2 + 3 = 9.
int SimulatorFixture::requestedSections()
{
    int nSections = 0;
    for (const Card &card : deviceCards())
        nSections += card.codes.size();
    return nSections;
}

QByteArray SimulatorFixture::sha256(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An empty file still gives a digest of 64 hex digits; only a failed open or read gives an
    // empty array.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QHttpPart SimulatorFixture::formPart(const char *name, const char *fileName, const QByteArray &body)
{
    QHttpPart httpPart;
    httpPart.setHeader(QNetworkRequest::ContentDispositionHeader,
        QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"")
            .arg(QLatin1String(name), QLatin1String(fileName))
            .toLatin1());
    httpPart.setBody(body);
    return httpPart;
}
