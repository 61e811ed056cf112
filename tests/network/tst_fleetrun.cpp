/*
 * Upgrades small fleets of simulated devices through a FleetRun and checks that a fault in one
 * leaves the others alone. A test starts its simulators with startDevices(), where the index sets
 * both address and fault, then gives the fleet its devices in the same order, so an index means
 * the same device on both sides. waitForEnd() turns the event loop until the fleet reports its
 * end; then the fleet's rows are compared with what the simulators recorded. The image and its
 * digest are made once and shared, while the simulators last for one test.
 */
#include <firmwarecfg/logic/armrequestbuilder.h>
#include <firmwarecfg/logic/fleetrun.h>
#include <support/simulatorfixture.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using DeviceSim::Simulator;
using DeviceSim::SimulatorOptions;
using FirmwareCfg::Internal::FleetRun;
using FirmwareCfg::Internal::NetworkRun;
using Verdict = FleetRun::Verdict;

namespace {

// The devices of this test program, 127.0.0.41 to 127.0.0.45; no other test program listens
// there.
QString deviceAddress(int nIndex)
{
    return QStringLiteral("127.0.0.%1").arg(41 + nIndex);
}

// A row of everyDeviceHasItsOwnVerdict has to list this many faults and outcomes, since the checks
// walk both by index up to this number.
constexpr int deviceCount = 5;
// A section in 50 ms: a healthy device's whole upgrade takes about half a second.
constexpr int sectionRate = 2000;
// Longer than a healthy device's whole upgrade, so that a hanging one is still held when the
// healthy ones are done.
constexpr int silenceMs = 2000;
// Much shorter than a healthy upgrade, so a run is polled several times before it ends.
constexpr int pollMs = 50;

// StallsUpload and NeverEnds leave a run hanging until a time limit ends it; RefusesUpload and
// FailsSection give the run an answer to fail on.
enum class Fault { None, RefusesUpload, StallsUpload, FailsSection, NeverEnds };

// Starts from the fixture's options for the address and changes just what the fault needs, so
// faulted and healthy devices work at the same rate.
SimulatorOptions deviceOptions(int nIndex, Fault fault)
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress(nIndex));
    options.ratePerSecond = sectionRate;
    switch (fault) {
    case Fault::None:
        break;
    case Fault::RefusesUpload:
        // The status comes back in the failed device's reason, where
        // retryRunsOnlyTheFailedDevices() looks for 503.
        options.uploadStatus = 503;
        break;
    case Fault::StallsUpload:
        options.bUploadStall = true;
        break;
    case Fault::FailsSection:
        options.failSection.code = 0x21;
        options.failSection.part = QStringLiteral("inputCard");
        break;
    case Fault::NeverEnds:
        options.bNeverEnd = true;
        break;
    }
    return options;
}

} // namespace

// Needed to keep a list of Fault in a test data column. It has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class tst_FleetRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void everyDeviceHasItsOwnVerdict_data();
    void everyDeviceHasItsOwnVerdict();
    void stopEndsEveryRunAndTheWaitingOnes();
    void retryRunsOnlyTheFailedDevices();
    void missingImageFailsEveryDevice();
    void onlyTheCheckedImageReachesADevice_data();
    void onlyTheCheckedImageReachesADevice();
    void everyDeviceIsSentItsOwnCards();

private:
    bool startDevices(const QList<Fault> &faults);
    QStringList addresses() const;
    bool waitForEnd(FleetRun &fleet, QSignalSpy &ended, int nTimeoutMs);

    QTemporaryDir dir;
    QString imagePath;
    // Hex text, in the form the upload records use; fromHex() turns it into the binary digest that
    // start() is given.
    QByteArray imageSha;
    // Entry n listens on deviceAddress(n). The upload records belong to the simulator and are lost
    // when its entry is reset, so they are read before cleanup().
    std::vector<std::unique_ptr<Simulator>> devices;
};

void tst_FleetRun::initTestCase()
{
    // Standard paths lead to Qt's test locations from here on, so nothing looked up through them
    // is the user's.
    QStandardPaths::setTestModeEnabled(true);
    imagePath = dir.filePath(QStringLiteral("nx200.img"));
    QVERIFY(SimulatorFixture::writeImage(imagePath, 2 * 1024 * 1024));
    imageSha = SimulatorFixture::sha256(imagePath);
}

void tst_FleetRun::cleanup()
{
    // Qt Test calls this after each test and each data row, also after a failed one, so the next
    // start finds the addresses free.
    devices.clear();
}

// Stops at the first simulator that does not start and returns false; those started before it stay
// in the list until cleanup(). The list is emptied first, or the new entries would no longer sit
// at the index their address is made from.
bool tst_FleetRun::startDevices(const QList<Fault> &faults)
{
    devices.clear();
    for (int nIndex = 0; nIndex < faults.size(); ++nIndex) {
        devices.push_back(SimulatorFixture::start(deviceOptions(nIndex, faults.at(nIndex))));
        if (!devices.back())
            return false;
    }
    return true;
}

QStringList tst_FleetRun::addresses() const
{
    QStringList list;
    for (const auto &pDevice : devices)
        list.append(pDevice->options().address);
    return list;
}

// QSignalSpy::wait() counts just the signals that arrive while it waits. If the fleet ended before
// this call, it times out and returns false, so a caller whose fleet may end inside start() has to
// look at ended.count() first.
bool tst_FleetRun::waitForEnd(FleetRun &fleet, QSignalSpy &ended, int nTimeoutMs)
{
    return ended.wait(nTimeoutMs) && fleet.phase() == FleetRun::Phase::Ended;
}

// Two devices of five are faulted; the others are upgraded as if they were alone, each with the
// image as it is on disk, whether all five run at once or two at a time.
void tst_FleetRun::everyDeviceHasItsOwnVerdict_data()
{
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("nParallel");
    QTest::addColumn<QList<NetworkRun::Outcome>>("outcomes");

    using O = NetworkRun::Outcome;
    QTest::newRow("all at once, one refuses, one stalls")
        << QList<Fault> {Fault::None, Fault::RefusesUpload, Fault::None, Fault::StallsUpload, Fault::None}
        << 5 << QList<O> {O::Succeeded, O::UploadFailed, O::Succeeded, O::UploadSilent, O::Succeeded};
    // The stalled device keeps one of the two places until a limit ends it, while the others take
    // turns in the second place.
    QTest::newRow("two at a time, the stalled one first")
        << QList<Fault> {Fault::StallsUpload, Fault::None, Fault::None, Fault::FailsSection, Fault::None} << 2
        << QList<O> {O::UploadSilent, O::Succeeded, O::Succeeded, O::SectionsFailed, O::Succeeded};
    // Four places for five devices: the last one, which fails a section, has to wait until another
    // device has left its place.
    QTest::newRow("one never ends, one fails a section")
        << QList<Fault> {Fault::None, Fault::NeverEnds, Fault::None, Fault::None, Fault::FailsSection} << 4
        << QList<O> {O::Succeeded, O::DeadlinePassed, O::Succeeded, O::Succeeded, O::SectionsFailed};
}

void tst_FleetRun::everyDeviceHasItsOwnVerdict()
{
    QFETCH(QList<Fault>, faults);
    QFETCH(int, nParallel);
    QFETCH(QList<NetworkRun::Outcome>, outcomes);
    QVERIFY(startDevices(faults));

    FleetRun fleet;
    fleet.setParallel(nParallel);
    fleet.setSilenceLimitMs(silenceMs);
    fleet.setPollIntervalMs(pollMs);
    // The request gives the device 9 sections of 60 "seconds"; a device that never ends is given
    // up after 9 × 60 × 2 ms and the silence limit.
    fleet.setTimeoutSecondMs(2);
    // Connected before start(), so that an end reported early is counted too.
    QSignalSpy ended(&fleet, &FleetRun::ended);
    fleet.start(imagePath, SimulatorFixture::requestDocument(), addresses());
    QCOMPARE(fleet.phase(), FleetRun::Phase::Running);
    QVERIFY(waitForEnd(fleet, ended, 60000));
    QCOMPARE(ended.count(), 1);
    // The rows give 5, 2 and 4. A fleet that ran more devices together than allowed fails here,
    // and so does one that left places empty.
    QCOMPARE(fleet.mostUnderWay(), qMin(nParallel, deviceCount));

    const QList<FleetRun::Device> &states = fleet.devices();
    QCOMPARE(states.size(), deviceCount);
    // The latest end of a healthy device and the earliest end of a hanging one. They are compared
    // in the first row alone: the second row has too few places, and the third has no stalled
    // upload.
    QDateTime lastHealthyEnd;
    QDateTime firstFaultEnd;
    for (int nIndex = 0; nIndex < deviceCount; ++nIndex) {
        const FleetRun::Device &device = states.at(nIndex);
        QCOMPARE(device.ip, deviceAddress(nIndex));
        // A device that stops reading may have the whole image in the sockets' buffers: then the
        // transfer's time-out and the silence limit meet, and either may speak first.
        if (faults.at(nIndex) == Fault::StallsUpload)
            QVERIFY2(device.outcome == NetworkRun::Outcome::UploadSilent
                    || device.outcome == NetworkRun::Outcome::UploadFailed,
                qPrintable(device.reason));
        else
            QCOMPARE(device.outcome, outcomes.at(nIndex));
        QCOMPARE(device.phase, NetworkRun::Phase::Ended);
        QVERIFY(device.started.isValid() && device.ended >= device.started);
        const QList<DeviceSim::UploadRecord> uploads = devices.at(nIndex)->uploads();
        if (faults.at(nIndex) == Fault::None) {
            QVERIFY2(device.reason.isEmpty(), qPrintable(device.reason));
            QCOMPARE(device.nUploadPercent, 100);
            QCOMPARE(device.nDevicePercent, 100);
            // One upload with the digest of the file on disk shows that the device was not sent
            // the image twice and got it unaltered.
            QCOMPARE(uploads.size(), 1);
            QCOMPARE(uploads.first().part("file").sha256, imageSha);
            if (!lastHealthyEnd.isValid() || device.ended > lastHealthyEnd)
                lastHealthyEnd = device.ended;
        } else {
            QCOMPARE(device.verdict(), Verdict::Failed);
            QVERIFY(!device.reason.isEmpty());
            // A refused upload or a failed section ends without waiting for a limit, so its time
            // must not enter firstFaultEnd: it may well come before the healthy devices are done.
            const bool bHangs
                = faults.at(nIndex) == Fault::StallsUpload || faults.at(nIndex) == Fault::NeverEnds;
            if (bHangs && (!firstFaultEnd.isValid() || device.ended < firstFaultEnd))
                firstFaultEnd = device.ended;
        }
    }
    // Each row expects three successes, so the counts are 3 succeeded and 5 - 3 = 2 failed.
    QCOMPARE(fleet.count(Verdict::Succeeded), outcomes.count(NetworkRun::Outcome::Succeeded));
    QCOMPARE(fleet.count(Verdict::Failed), deviceCount - outcomes.count(NetworkRun::Outcome::Succeeded));
    // With a place for each, the healthy devices were done before the watchdog gave up on a
    // device that hangs: they never waited for it.
    if (nParallel >= deviceCount - 1 && faults.contains(Fault::StallsUpload))
        QVERIFY(lastHealthyEnd < firstFaultEnd);
}

void tst_FleetRun::stopEndsEveryRunAndTheWaitingOnes()
{
    // QVector is filled from a count and a value, then turned into the list that startDevices()
    // takes.
    QVERIFY(startDevices(QVector<Fault>(deviceCount, Fault::NeverEnds).toList()));
    FleetRun fleet;
    fleet.setParallel(3);
    fleet.setPollIntervalMs(pollMs);
    QSignalSpy ended(&fleet, &FleetRun::ended);
    fleet.start(imagePath, SimulatorFixture::requestDocument(), addresses());
    // Index 2 holds the last of the three places. Once it polls, three runs have started, and
    // indices 3 and 4 are still waiting.
    QTRY_VERIFY_WITH_TIMEOUT(fleet.devices().at(2).phase == NetworkRun::Phase::Polling, 20000);

    fleet.stop();
    // No event loop turns between stop() and these checks, so the phase, the ended signal and the
    // five verdicts have to be in place when stop() returns.
    QCOMPARE(fleet.phase(), FleetRun::Phase::Ended);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(fleet.count(Verdict::Stopped), deviceCount);
    for (int nIndex = 0; nIndex < deviceCount; ++nIndex)
        QCOMPARE(fleet.devices().at(nIndex).started.isValid(), nIndex < 3);
    // Nothing of the stopped runs goes out any more: the devices see no further poll.
    const int nPolls = devices.front()->pollTimes().size();
    // 200 ms leaves time for about four polls, had a run gone on.
    QTest::qWait(4 * pollMs);
    QCOMPARE(devices.front()->pollTimes().size(), nPolls);
    // The last device never got a place, so no upload may have reached it.
    QCOMPARE(devices.back()->uploads().size(), 0);
    QCOMPARE(ended.count(), 1);
}

void tst_FleetRun::retryRunsOnlyTheFailedDevices()
{
    QVERIFY(startDevices({Fault::None, Fault::RefusesUpload, Fault::None}));
    FleetRun fleet;
    fleet.setPollIntervalMs(pollMs);
    QSignalSpy ended(&fleet, &FleetRun::ended);
    // Nothing has run yet, so there is nothing to retry and the call returns false. The end of the
    // test expects the same once all devices have succeeded.
    QVERIFY(!fleet.retryFailed());
    fleet.start(imagePath, SimulatorFixture::requestDocument(), addresses());
    QVERIFY(waitForEnd(fleet, ended, 30000));
    QCOMPARE(fleet.count(Verdict::Failed), 1);
    QVERIFY(fleet.devices().at(1).reason.contains(QLatin1String("503")));

    // The operator mends the device and retries.
    devices[1].reset();
    // The old simulator is destroyed before its successor starts, as both are given 127.0.0.42.
    devices[1] = SimulatorFixture::start(deviceOptions(1, Fault::None));
    QVERIFY(devices[1]);
    QVERIFY(fleet.retryFailed());
    // The retry clears the outcome of the failed device at once and leaves that of a succeeded one
    // as it was.
    QCOMPARE(fleet.devices().at(1).outcome, NetworkRun::Outcome::None);
    QCOMPARE(fleet.devices().at(0).outcome, NetworkRun::Outcome::Succeeded);
    QVERIFY(waitForEnd(fleet, ended, 30000));
    // The spy counts over both runs: one end for the first, one for the retry.
    QCOMPARE(ended.count(), 2);
    QCOMPARE(fleet.count(Verdict::Succeeded), 3);
    // Devices 0 and 2 kept their simulators, so a count of 1 shows that the retry passed them
    // over. Device 1 counts from zero in its new simulator.
    QCOMPARE(devices.at(0)->uploads().size(), 1);
    QCOMPARE(devices.at(1)->uploads().size(), 1);
    QCOMPARE(devices.at(2)->uploads().size(), 1);
    QVERIFY(!fleet.retryFailed());
}

// The image is checked once and sent to every device; another image of the same length renamed
// over it, before the fleet starts or while its first device upgrades, reaches no device: the
// uploads that read it never end.
void tst_FleetRun::onlyTheCheckedImageReachesADevice_data()
{
    QTest::addColumn<bool>("bBeforeStart");
    QTest::addColumn<int>("nSucceeded");
    QTest::newRow("renamed over right after the check") << true << 0;
    QTest::newRow("renamed over while the first device upgrades") << false << 1;
}

void tst_FleetRun::onlyTheCheckedImageReachesADevice()
{
    QFETCH(bool, bBeforeStart);
    QFETCH(int, nSucceeded);
    QVERIFY(startDevices({Fault::None, Fault::None}));
    const QString image = dir.filePath(QStringLiteral("swapped.img"));
    const QString other = dir.filePath(QStringLiteral("other.img"));
    // The second data row finds the image the first one left, and QFile::copy() does not
    // overwrite. The other file needs no removal, since swap() has renamed it away.
    QFile::remove(image);
    QVERIFY(QFile::copy(imagePath, image));
    QVERIFY(QFile::copy(imagePath, other));
    QFile otherFile(other);
    QVERIFY(otherFile.open(QIODevice::ReadWrite));
    // Rewriting the last byte keeps the length, so the file's size cannot give the swap away.
    QVERIFY(otherFile.seek(otherFile.size() - 1));
    otherFile.write("!");
    otherFile.close();
    const QByteArray checked = QByteArray::fromHex(imageSha);
    // QFile::rename() does not replace an existing file, so the image is removed first. Afterwards
    // the other path no longer exists.
    const auto swap = [&] { QVERIFY(QFile::remove(image) && QFile::rename(other, image)); };

    FleetRun fleet;
    // With one place, the second device starts its upload after the first has ended, and so after
    // the swap.
    fleet.setParallel(1);
    QSignalSpy ended(&fleet, &FleetRun::ended);
    if (bBeforeStart)
        swap();
    else
        connect(&fleet, &FleetRun::deviceChanged, this, [&](int nIndex) {
            // Polling follows the upload, so device 0 has received the whole checked image by now.
            // Later signals find the other file gone and do not swap again.
            if (nIndex == 0 && fleet.devices().at(0).phase == NetworkRun::Phase::Polling
                && QFileInfo::exists(other))
                swap();
        });
    fleet.start(image, SimulatorFixture::requestDocument(), addresses(), checked);
    QVERIFY(waitForEnd(fleet, ended, 30000));

    QCOMPARE(fleet.count(Verdict::Succeeded), nSucceeded);
    for (int nIndex = 0; nIndex < 2; ++nIndex) {
        // A body that never ended is what the device refused; it took only whole checked images.
        const QList<DeviceSim::UploadRecord> uploads = devices.at(nIndex)->uploads();
        for (const DeviceSim::UploadRecord &upload : uploads)
            QCOMPARE(upload.status == 200, upload.part("file").sha256 == imageSha);
        // In the first row neither device accepts an image; in the second, device 0 accepts one
        // and device 1 none.
        QCOMPARE(std::count_if(uploads.cbegin(), uploads.cend(),
                     [](const DeviceSim::UploadRecord &upload) { return upload.status == 200; }),
            nIndex < nSucceeded ? 1 : 0);
        if (nIndex >= nSucceeded) {
            QCOMPARE(fleet.devices().at(nIndex).outcome, NetworkRun::Outcome::ImageChanged);
            QVERIFY2(
                fleet.devices().at(nIndex).reason.contains(QLatin1String("not the one that was checked")),
                qPrintable(fleet.devices().at(nIndex).reason));
        }
    }
}

void tst_FleetRun::missingImageFailsEveryDevice()
{
    QVERIFY(startDevices({Fault::None, Fault::None}));
    FleetRun fleet;
    fleet.setParallel(1);
    QSignalSpy ended(&fleet, &FleetRun::ended);
    fleet.start(dir.filePath(QStringLiteral("gone.img")), SimulatorFixture::requestDocument(), addresses());
    // The fleet may end inside start() or later. The count covers the first case, in which
    // waitForEnd() would wait in vain.
    QVERIFY(ended.count() == 1 || waitForEnd(fleet, ended, 5000));
    QCOMPARE(fleet.count(Verdict::Failed), 2);
    for (const FleetRun::Device &device : fleet.devices())
        QCOMPARE(device.outcome, NetworkRun::Outcome::UploadFailed);
    QCOMPARE(devices.front()->uploads().size(), 0);
}

// Two devices of one model with other cards fitted: each is sent the sections of the cards it
// has, and its row names the planned card it lacks.
void tst_FleetRun::everyDeviceIsSentItsOwnCards()
{
    using namespace FirmwareCfg::Internal;
    using namespace KQ::NCDEFINE;
    QVERIFY(startDevices({Fault::None, Fault::None}));
    const auto card = [](const char *kind, const char *name, int nPos, int nModelId,
                          const QList<enum_ProgramType> &types) {
        UpDataItem item;
        item.strKind = QLatin1String(kind);
        item.strName = QLatin1String(name);
        item.nPos = nPos;
        item.nModelId = nModelId;
        item.listType = types;
        return item;
    };
    const QList<UpDataItem> runList {card("MainController", "Main Controller", 0, 0x3101, {en_ARM}),
        card("InPut", "HDMI Input In1", 0, 0x2A, {en_Mcu, en_FPGA}),
        card("OutPut", "RJ45 Output II Out1", 4, 0x4A, {en_FPGA_A})};
    // The output card is planned at position 4 with model 0x4A. The first device has that model in
    // slot 4, the second in slot 5, so the second lacks the planned card although it has a card of
    // the same model.
    const QList<std::vector<stSlot>> deviceSlots {
        {{0, 0x2A, 2, 1}, {4, 0x4A, 3, 1}}, {{0, 0x2A, 2, 1}, {5, 0x4A, 3, 1}}};
    QList<FleetRun::Target> targets;
    for (int nIndex = 0; nIndex < deviceSlots.size(); ++nIndex) {
        FleetRun::Target target {deviceAddress(nIndex), {}, {}};
        // Returns the planned cards this device has and writes the names of the others to
        // target.missingCards, so the request built next leaves them out.
        const QList<UpDataItem> fitted
            = ArmRequestBuilder::fittedTo(runList, deviceSlots.at(nIndex), &target.missingCards);
        target.request = ArmRequestBuilder(0x3101, 0x3102).build(fitted, nIndex + 1);
        targets.append(target);
    }

    FleetRun fleet;
    QSignalSpy ended(&fleet, &FleetRun::ended);
    fleet.start(imagePath, targets);
    QVERIFY(waitForEnd(fleet, ended, 30000));
    QCOMPARE(fleet.count(Verdict::Succeeded), 2);
    QCOMPARE(fleet.devices().at(0).missingCards, QStringList());
    QCOMPARE(fleet.devices().at(1).missingCards, QStringList {QStringLiteral("RJ45 Output II Out1")});
    QStringList outputCards;
    for (const auto &pDevice : devices) {
        QCOMPARE(pDevice->uploads().size(), 1);
        // The request is a JSON array whose first element holds the sections by kind of card. The
        // input card fits both devices and the output card just the first, hence one input section
        // each, and 1 and 0 output sections.
        const QJsonObject request
            = QJsonDocument::fromJson(pDevice->uploads().first().requestText).array().at(0).toObject();
        QCOMPARE(request.value(QStringLiteral("inputCard")).toArray().size(), 1);
        outputCards.append(QString::number(request.value(QStringLiteral("outputCard")).toArray().size()));
    }
    QCOMPARE(outputCards, (QStringList {QStringLiteral("1"), QStringLiteral("0")}));
}

QTEST_GUILESS_MAIN(tst_FleetRun)
#include "tst_fleetrun.moc"
