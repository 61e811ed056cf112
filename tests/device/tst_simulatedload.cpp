/*
 * Drives firmware updates through the shared load program instance against simulated devices and
 * checks the signals, the stored transfers and the versions the devices report afterwards. Except
 * for the last test, which hands a written component straight to the simulated device, each test
 * loads a site, writes a package to a temporary folder, sets the target device and calls update().
 * The outcome then arrives by signal, so the tests wait in the event loop. Loader and site are
 * process-wide, which is why cleanup() stops the one and clears the other after every test and
 * data row.
 */
#include <support/packagebuilder.h>
#include <support/sitebuilder.h>

#include <device/device.h>
#include <device/devicelist.h>
#include <device/instanceserverproxy.h>
#include <device/kvprotocolparser4th.h>
#include <device/operationinterface.h>
#include <device/packagebase.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>
#include <device/slot.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using KQ::NCDEFINE::enum_ProgramType;
using namespace KQ::NCDEFINE;

namespace {

// A model id has to agree in three places for a write to reach its target: the device or slot of
// the site, the module of the package and the loader's target. The three ids differ so that a
// write to one model can be told from a write to another.
constexpr int MainModel = 0x1234;
constexpr int InputModel = 0x1A;
constexpr int OutputModel = 0x784C;
// Two files of this size make up the main module. At the 50 KiB per second set in addProcessor()
// they take about 0.64 s, well inside the 5 s the tests wait.
constexpr int FileSize = 16 * 1024;

// Refused means that update() itself returned false. The other four start a transfer and end in
// one result signal; LinkLost and Stalled are failures too, told apart by the server state signal
// and the error code.
enum Outcome { Refused, Succeeded, Failed, LinkLost, Stalled };

// value(0) gives a null pointer while no site is loaded, and the callers dereference the result
// unchecked, so site.load() must have succeeded first.
std::shared_ptr<Model::Device> firstDevice()
{
    return Model::DeviceList::instance()->getDevices().value(0);
}

Model::SimulatedDevice *firstSimulated()
{
    return Model::SiteFile::simulatedDevices().value(0);
}

} // namespace

// QTest keeps the values of a data column in QVariants, so addColumn<Outcome>() and QFETCH need
// the type registered. The macro has to stand at global scope, hence after the unnamed namespace.
Q_DECLARE_METATYPE(Outcome)

class tst_SimulatedLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void loadFaults_data();
    void loadFaults();
    void transfersAreKeptInOrder();
    void unreachableDeviceRefusesPackage_data();
    void unreachableDeviceRefusesPackage();
    void loaderAddressesDeviceByText();
    void restartStepTakesDeviceOffline();
    void deviceNotBackFromRestartFails();
    void cardFaultReachesWriteToEveryCard_data();
    void cardFaultReachesWriteToEveryCard();
    void cardsOfflineAfterUpgrade();
    void writeToOfflineCardTimesOut_data();
    void writeToOfflineCardTimesOut();
    void writtenVersionLandsInItsPair_data();
    void writtenVersionLandsInItsPair();

private:
    SiteBuilder::DeviceEntry &addProcessor(SiteBuilder &site, int nControllerType = 0);
    QString writePackage(const QList<PackageBuilder::Command> &beforeCommands = {});
    bool startMainControllerUpdate(const QString &modulePath);

    // One folder serves the whole run and is removed with the test object. cleanup() does not
    // empty it, so packages of earlier tests and rows stay in it.
    QTemporaryDir m_dir;
    // Numbers the package folders, so that a data-driven test does not write into the folder of
    // its previous row.
    int m_nPackage = 0;
};

void tst_SimulatedLoad::initTestCase()
{
    // Sends the standard writable locations to test folders, so the run leaves the user's own
    // settings and data alone. It comes before the first use of the loader so that nothing is
    // looked up in the real folders earlier.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    QVERIFY(OperationInterface::instance()->loadProgramInstance());
    // The tests rely on this: they connect spies to one fetched pointer while
    // startMainControllerUpdate() fetches the instance again.
    QCOMPARE(OperationInterface::instance()->loadProgramInstance(),
        OperationInterface::instance()->loadProgramInstance());
}

// Runs after every test function and data row, also after one that returned early from a failed
// check. The loader is aborted before the site goes, so that no transfer is still running against
// a device that is being removed.
void tst_SimulatedLoad::cleanup()
{
    OperationInterface::instance()->loadProgramInstance()->abort();
    Model::SiteFile::clear();
}

// Adds the standard device and returns its entry, so that a test can chain slots, faults and
// settings onto it. All version strings differ, which lets a check tell which pair was written:
// "1.1" is pair 0 of the main control, "1.7" is pair 1 of the backplane.
SiteBuilder::DeviceEntry &tst_SimulatedLoad::addProcessor(SiteBuilder &site, int nControllerType)
{
    // 1 KiB chunks every 20 ms: a 16 KiB file takes about a third of a second.
    site.timing(QStringLiteral("bytesPerSecond"), 50 * 1024);
    // Keeps the tests that end in a timeout short; the timeout must stay well below the 5 s limit
    // of the waits.
    site.timing(QStringLiteral("loaderTimeOutMs"), 300);
    return site
        .addDevice(
            QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN1"), MainModel)
        .config(QStringLiteral("controllerType"), nControllerType)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("1.0"),
            {QStringLiteral("1.1"), QStringLiteral("1.2"), QStringLiteral("1.3"), QStringLiteral("1.4")})
        .setBlock(QStringLiteral("backplane"), QStringLiteral("1.5"),
            {QStringLiteral("1.6"), QStringLiteral("1.7")});
}

// Returns the path of the module inside the package, which is what update() takes, and not the
// package folder. Each file has a version of its own, "2.0.1" and "2.0.2", so the checks can tell
// them from each other and from the module's "2.0".
QString tst_SimulatedLoad::writePackage(const QList<PackageBuilder::Command> &beforeCommands)
{
    PackageBuilder package(m_dir.filePath(QStringLiteral("package%1").arg(++m_nPackage)));
    package.addModule(QStringLiteral("Main"), MainModel, QStringLiteral("2.0"),
        {{"MCU", "mcu.bin", FileSize, "2.0.1"}, {"FPGA", "fpga.bin", FileSize, "2.0.2"}}, beforeCommands);
    // QVERIFY returns without a value and cannot be used in a function that returns one, so an
    // empty path reports the failure to the caller.
    if (!package.write())
        return {};
    return package.modulePath(QStringLiteral("Main"));
}

// Sets the target device by its text and the main model with sub-card 0, then starts the update.
// The return value only says whether the loader took the job; success or failure comes later
// through signal_upDataResult.
bool tst_SimulatedLoad::startMainControllerUpdate(const QString &modulePath)
{
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    pLoader->setUpdataDevList({{0, firstDevice()->getDeviceText(), MainModel}});
    pLoader->setSendSubCarIndex(MainModel, 0);
    return pLoader->update(modulePath, {en_Mcu, en_FPGA});
}

void tst_SimulatedLoad::loadFaults_data()
{
    QTest::addColumn<QJsonObject>("fault");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("errorCode");

    // An empty object stands for no fault, and the test then adds none to the device. An error
    // code of 0 means that the row makes no check of the code.
    const QJsonObject none;
    QTest::newRow("no fault") << none << Succeeded << 0;
    QTest::newRow("refused package") << QJsonObject {{QStringLiteral("refusePackage"), true}} << Refused << 0;
    QTest::newRow("result false") << QJsonObject {{QStringLiteral("resultFalse"), true}} << Failed << 0;
    QTest::newRow("component fails") << QJsonObject {{QStringLiteral("failComponent"),
        QJsonObject {{QStringLiteral("label"), QStringLiteral("FPGA")}, {QStringLiteral("atPercent"), 50},
            {QStringLiteral("errorCode"), -5}}}}
                                     << Failed << -5;
    QTest::newRow("link lost") << QJsonObject {{QStringLiteral("linkLostAtPercent"), 30}} << LinkLost << 0;
    QTest::newRow("stall") << QJsonObject {{QStringLiteral("stallAtPercent"), 40}} << Stalled
                           << int(KQ::Load::NLoadprogram::TimeOutErrorCode);
    // The fault is limited to a model this update does not write, so it must not apply. The next
    // row limits it to exactly the model and sub-card that are written, so it must.
    QTest::newRow("fault of another model")
        << QJsonObject {{QStringLiteral("modelId"), InputModel}, {QStringLiteral("resultFalse"), true}}
        << Succeeded << 0;
    QTest::newRow("fault of the addressed sub-card") << QJsonObject {{QStringLiteral("modelId"), MainModel},
        {QStringLiteral("subCard"), 0}, {QStringLiteral("resultFalse"), true}}
                                                     << Failed << 0;
}

void tst_SimulatedLoad::loadFaults()
{
    QFETCH(QJsonObject, fault);
    QFETCH(Outcome, outcome);
    QFETCH(int, errorCode);
    SiteBuilder site;
    auto &device = addProcessor(site);
    if (!fault.isEmpty())
        device.addLoadFault(fault);
    QVERIFY(site.load());
    const QString modulePath = writePackage();
    QVERIFY(!modulePath.isEmpty());

    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    // The spies are connected before the update starts, since a signal sent before that would be
    // lost to the counts below.
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);
    QSignalSpy serverStates(pLoader, &KQ::Load::NLoadprogram::signal_ServerState);
    QList<st_updataProcess> reports;
    QObject receiver; // the loader outlives this test function and its locals
    connect(pLoader, &KQ::Load::NLoadprogram::signal_upDatePercent, &receiver,
        [&](const st_updataProcess &process) { reports.append(process); });

    // Only a refused package shows at the start. Every other fault lets update() return true and
    // strikes during the transfer.
    QCOMPARE(startMainControllerUpdate(modulePath), outcome != Refused);
    switch (outcome) {
    case Refused:
        // Lets the event loop run for a moment, so that a report sent late by mistake would still
        // be caught.
        QTest::qWait(50);
        QVERIFY(reports.isEmpty());
        break;
    case Succeeded:
    case Failed:
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
        QCOMPARE(results.at(0).at(0).toBool(), outcome == Succeeded);
        break;
    case LinkLost:
    case Stalled:
        // Neither leaves the loader busy: the transfer ends as a failure.
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
        QCOMPARE(results.at(0).at(0).toBool(), false);
        // A lost link is announced by exactly one server state signal, carrying false; a stall
        // sends none. The next line tests for an empty list first because the stall row has no
        // entry to read.
        QCOMPARE(serverStates.count(), outcome == LinkLost ? 1 : 0);
        QVERIFY(serverStates.isEmpty() || !serverStates.at(0).at(0).toBool());
        break;
    }
    QVERIFY(!pLoader->isRunning());
    if (errorCode != 0) {
        QVERIFY(!reports.isEmpty());
        QCOMPARE(reports.last().nErrorCode, errorCode);
        // The last report names the component that was being written. The stall at 40 percent hits
        // the MCU, the first of the two types, while the component fault is set on the FPGA.
        QCOMPARE(reports.last().nProgramType, int(outcome == Stalled ? en_Mcu : en_FPGA));
    }

    // Only a transfer that went through changes what the device reports.
    const Model::s_FirmwareVersion version = firstSimulated()->firmwareVersion();
    // A transfer counts as a whole: in the row where only the FPGA fails, the MCU version must
    // stay at "1.1" too.
    const bool bWritten = outcome == Succeeded;
    // With controller type 0 the MCU version goes to pair 0 of the main control and the FPGA
    // version to pair 1 of the backplane. Pair 1 of the main control belongs to neither and must
    // keep "1.2".
    QCOMPARE(version.mainControl.pairs[0].version, std::string(bWritten ? "2.0.1" : "1.1"));
    QCOMPARE(version.backplane.pairs[1].version, std::string(bWritten ? "2.0.2" : "1.7"));
    QCOMPARE(version.mainControl.pairs[1].version, std::string("1.2"));
    // Every transfer the device took is kept with its result; a refused package is none.
    const QList<KQ::Load::LoadTransfer> transfers = firstSimulated()->transfers();
    QCOMPARE(transfers.size(), outcome == Refused ? 0 : 1);
    if (!transfers.isEmpty())
        QCOMPARE(transfers.at(0).bResult, bWritten);
}

void tst_SimulatedLoad::transfersAreKeptInOrder()
{
    SiteBuilder site;
    // The fault is tied to the input model, so both main controller updates succeed and only the
    // card write fails.
    addProcessor(site)
        .addSlot(2, 1, InputModel)
        .addLoadFault({{QStringLiteral("modelId"), InputModel}, {QStringLiteral("resultFalse"), true}});
    QVERIFY(site.load());
    const QString modulePath = writePackage();
    PackageBuilder cards(m_dir.filePath(QStringLiteral("cards%1").arg(++m_nPackage)));
    cards.addModule(QStringLiteral("In"), InputModel, QStringLiteral("3.0"), {{"FPGA", "in.bin", 1024}});
    QVERIFY(cards.write());
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);
    // The same module twice in a row makes two transfers, a card's failing write a third.
    QVERIFY(startMainControllerUpdate(modulePath));
    // Each transfer must have ended before the next is started. The spy is never cleared, so the
    // expected count rises from 1 to 3.
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
    QVERIFY(startMainControllerUpdate(modulePath));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 5000);
    pLoader->setUpdataDevList({{0, firstDevice()->getDeviceText(), InputModel}});
    // Sub-card 1 is the position given to addSlot() above; the target list and the sub-card index
    // are both changed, as the previous updates left them on the main controller.
    pLoader->setSendSubCarIndex(InputModel, 1);
    QVERIFY(pLoader->update(cards.modulePath(QStringLiteral("In")), {en_FPGA}));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 3, 5000);

    const QList<KQ::Load::LoadTransfer> transfers = firstSimulated()->transfers();
    QCOMPARE(transfers.size(), 3);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(transfers.at(i).strDevice, firstDevice()->getDeviceText());
        QCOMPARE(transfers.at(i).nModelId, MainModel);
        QCOMPARE(int(transfers.at(i).nSubCardIndex), 0);
        // The types are kept in the order update() was given them. The extra parentheses keep the
        // comma inside the braces from splitting the macro's arguments.
        QCOMPARE(transfers.at(i).types, (QList<enum_ProgramType> {en_Mcu, en_FPGA}));
        QVERIFY(transfers.at(i).bResult);
    }
    QCOMPARE(transfers.at(2).nModelId, InputModel);
    QCOMPARE(int(transfers.at(2).nSubCardIndex), 1);
    QCOMPARE(transfers.at(2).types, QList<enum_ProgramType> {en_FPGA});
    QVERIFY(!transfers.at(2).bResult);
}

void tst_SimulatedLoad::unreachableDeviceRefusesPackage_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("deviceText");

    // An empty text stands for the real text of the first device, which is known only once the
    // site is loaded. This row thus has the right address but an offline device, the next one an
    // online device but an address that matches none.
    QTest::newRow("offline device") << false << QString();
    QTest::newRow("device not on the link") << true << QStringLiteral("Processor Z");
}

void tst_SimulatedLoad::unreachableDeviceRefusesPackage()
{
    QFETCH(bool, online);
    QFETCH(QString, deviceText);
    SiteBuilder site;
    addProcessor(site).set(QStringLiteral("online"), online);
    QVERIFY(site.load());
    const QString modulePath = writePackage();
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    QSignalSpy reports(pLoader, &KQ::Load::NLoadprogram::signal_upDatePercent);
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);

    pLoader->setUpdataDevList(
        {{0, deviceText.isEmpty() ? firstDevice()->getDeviceText() : deviceText, MainModel}});
    // A refusal is told by the return value alone: the loader must not stay busy, and neither
    // progress nor a result may follow within the wait below.
    QVERIFY(!pLoader->update(modulePath, {en_Mcu, en_FPGA}));
    QVERIFY(!pLoader->isRunning());
    QTest::qWait(50);
    QVERIFY(reports.isEmpty());
    QVERIFY(results.isEmpty());
}

void tst_SimulatedLoad::loaderAddressesDeviceByText()
{
    SiteBuilder site;
    // Both devices have the same model and only A has the fault. A loader that picked its device
    // by model or by position would take A and report a failure.
    addProcessor(site).addLoadFault({{QStringLiteral("resultFalse"), true}});
    site.addDevice(
        QStringLiteral("Processor B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN2"), MainModel);
    QVERIFY(site.load());
    const QString modulePath = writePackage({{"SoftWareHandshake"}});
    const std::shared_ptr<Model::Device> pDeviceB = Model::DeviceList::instance()->getDevices().at(1);
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    // The scale is set on the shared loader, so it is put back to 1 once the result is in and does
    // not carry over to later tests.
    pLoader->setTimeScale(0.05);
    QList<bool> onlineFlagsOfA;
    QObject receiver;
    // A's flag has to be read while B's state changes; after the transfer it would no longer show
    // whether A had gone offline in between.
    connect(pLoader, &KQ::Load::NLoadprogram::signal_ServerState, &receiver,
        [&] { onlineFlagsOfA.append(firstDevice()->getDeviceOnlineFlag()); });
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);

    pLoader->setUpdataDevList({{0, pDeviceB->getDeviceText(), MainModel}});
    QVERIFY(pLoader->update(modulePath, {en_Mcu}));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
    pLoader->setTimeScale(1);

    // B's own behaviour, B's versions, B's link; A's fault and state stay out of it.
    QVERIFY(results.at(0).at(0).toBool());
    QCOMPARE(Model::SiteFile::simulatedDevices().at(1)->firmwareVersion().mainControl.pairs[0].version,
        std::string("2.0.1"));
    QCOMPARE(firstSimulated()->firmwareVersion().mainControl.pairs[0].version, std::string("1.1"));
    // The restart step of B gives two server state signals, offline and online again, and A must
    // be online at both.
    QCOMPARE(onlineFlagsOfA, (QList<bool> {true, true}));
}

void tst_SimulatedLoad::restartStepTakesDeviceOffline()
{
    SiteBuilder site;
    addProcessor(site);
    QVERIFY(site.load());
    const QString modulePath = writePackage({{"SoftWareHandshake"}});
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    pLoader->setTimeScale(0.05);
    QList<QPair<bool, bool>> states; // reported state, the device's online flag meanwhile
    QObject receiver;
    // Pairs each reported state with the flag the device has at that very moment, as the device is
    // back online by the time the result arrives.
    connect(pLoader, &KQ::Load::NLoadprogram::signal_ServerState, &receiver, [&](bool bOnline) {
        states.append({bOnline, firstDevice()->getDeviceOnlineFlag()});
    });
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);

    QVERIFY(startMainControllerUpdate(modulePath));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
    pLoader->setTimeScale(1);
    // Offline first, then online, once each. Equal values within a pair mean that the device's
    // flag has already changed when the signal is sent.
    QCOMPARE(states, (QList<QPair<bool, bool>> {{false, false}, {true, true}}));
    QVERIFY(results.at(0).at(0).toBool());
}

void tst_SimulatedLoad::deviceNotBackFromRestartFails()
{
    SiteBuilder site;
    // The device goes away for the restart step and never returns, so the loader has to end the
    // update by itself.
    addProcessor(site).faults(QStringLiteral("staysOfflineAfterRestart"), true);
    QVERIFY(site.load());
    const QString modulePath = writePackage({{"SoftWareHandshake"}});
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    pLoader->setTimeScale(0.05);
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);
    QSignalSpy reports(pLoader, &KQ::Load::NLoadprogram::signal_upDatePercent);

    QVERIFY(startMainControllerUpdate(modulePath));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
    pLoader->setTimeScale(1);
    QCOMPARE(results.at(0).at(0).toBool(), false);
    // The restart comes before the first file, so no progress is reported and the old version
    // stays.
    QVERIFY(reports.isEmpty());
    QVERIFY(!firstDevice()->getDeviceOnlineFlag());
    QCOMPARE(firstSimulated()->firmwareVersion().mainControl.pairs[0].version, std::string("1.1"));
}

void tst_SimulatedLoad::cardFaultReachesWriteToEveryCard_data()
{
    QTest::addColumn<int>("faultSubCard");
    QTest::addColumn<int>("writtenSubCard");
    QTest::addColumn<bool>("fails");

    // Sub-card 255 addresses every card of the written model. The input cards sit at 1 and 3 and
    // the output card at 8, so a fault on 3 reaches a write to 255 or 3 but not one to 1.
    QTest::newRow("fault of a card, write to every card") << 3 << 255 << true;
    QTest::newRow("fault of a card, write to that card") << 3 << 3 << true;
    QTest::newRow("fault of a card, write to another card") << 3 << 1 << false;
    // Nothing sits at position 5, and the card at 8 in the next row is of the output model while
    // the write goes to the input model. Neither fault may touch a write to every input card.
    QTest::newRow("fault of an empty slot, write to every card") << 5 << 255 << false;
    QTest::newRow("fault of a card of another model, write to every card") << 8 << 255 << false;
}

void tst_SimulatedLoad::cardFaultReachesWriteToEveryCard()
{
    QFETCH(int, faultSubCard);
    QFETCH(int, writtenSubCard);
    QFETCH(bool, fails);
    SiteBuilder site;
    addProcessor(site)
        .addSlot(2, 1, InputModel)
        .addSlot(2, 3, InputModel)
        .addSlot(3, 8, OutputModel)
        .addLoadFault({{QStringLiteral("subCard"), faultSubCard}, {QStringLiteral("resultFalse"), true}});
    QVERIFY(site.load());
    PackageBuilder package(m_dir.filePath(QStringLiteral("group%1").arg(++m_nPackage)));
    package.addModule(QStringLiteral("In"), InputModel, QStringLiteral("3.0"), {{"MCU", "in.bin", 1024}});
    QVERIFY(package.write());

    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);
    pLoader->setUpdataDevList({{0, firstDevice()->getDeviceText(), InputModel}});
    pLoader->setSendSubCarIndex(InputModel, quint8(writtenSubCard));
    QVERIFY(pLoader->update(package.modulePath(QStringLiteral("In")), {en_Mcu}));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
    // A write to every card gives a single result, and one failing card is enough to turn it
    // false.
    QCOMPARE(results.at(0).at(0).toBool(), !fails);
}

void tst_SimulatedLoad::cardsOfflineAfterUpgrade()
{
    SiteBuilder site;
    // For the card at position 3 the last two arguments say that it is online now and that it goes
    // offline after an upgrade.
    addProcessor(site)
        .addSlot(2, 1, InputModel)
        .addSlot(2, 3, InputModel, true, true)
        .addSlot(3, 8, OutputModel);
    QVERIFY(site.load());
    PackageBuilder package(m_dir.filePath(QStringLiteral("cards")));
    package.addModule(
        QStringLiteral("In"), InputModel, QStringLiteral("3.0"), {{"MCU", "in.bin", 1024, "3.0.1"}});
    QVERIFY(package.write());

    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);
    pLoader->setUpdataDevList({{0, firstDevice()->getDeviceText(), InputModel}});
    pLoader->setSendSubCarIndex(InputModel, 255);
    QVERIFY(pLoader->update(package.modulePath(QStringLiteral("In")), {en_Mcu}));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
    QVERIFY(results.at(0).at(0).toBool());

    // Every card of the model took the write; the one marked for it did not come back.
    const Model::s_FirmwareVersion version = firstSimulated()->firmwareVersion();
    // Only the two input cards are counted; the output card at position 8 is of another model and
    // took no part in the write.
    QCOMPARE(version.inputCards.size(), size_t(2));
    for (const Model::s_InputCardVersion &card : version.inputCards)
        QCOMPARE(card.pairs[0].version, std::string("3.0.1"));

    std::string json;
    // The reply comes asynchronously, and the handler fills json and result by reference. The
    // empty json marks the answer as outstanding, which is what the wait below tests.
    VelmorraEnum::CommResults result = VelmorraEnum::Comm_Pending;
    PackageBase *packet = KVProtocolParser4th::readJsonParser(
        {}, {}, {}, 0, 0, 3000, QStringLiteral("ReadDeviceSlotlist"), firstDevice()->getDeviceText(), result);
    connect(packet, &PackageBase::CompleteRequestEvent, this, [&](void *, PackageBase *p) {
        KVProtocolParser4th::parseReadProtoPacket(p, 0x00, 0x01, json, result);
    });
    QVERIFY(InstanceServerProxy::getInstance()->SendRequestReadData(packet));
    QTRY_VERIFY(!json.empty());
    // The reply is an array whose first object holds slotList. If a level is missing, the Qt JSON
    // calls give empty values, so the comparison fails instead of reading out of range.
    const QJsonArray slotList = QJsonDocument::fromJson(QByteArray::fromStdString(json))
                                    .array()
                                    .at(0)
                                    .toObject()
                                    .value(QStringLiteral("slotList"))
                                    .toArray();
    QList<int> online;
    for (const QJsonValue &slot : slotList)
        online.append(slot.toObject().value(QStringLiteral("onLine")).toInt());
    // The slots come in the order they were added, 1, 3 and 8, so the 0 in the middle is the card
    // marked to stay away after its upgrade.
    QCOMPARE(online, (QList<int> {1, 0, 1}));
}

void tst_SimulatedLoad::writeToOfflineCardTimesOut_data()
{
    QTest::addColumn<int>("writtenSubCard");
    QTest::addColumn<bool>("fails");

    QTest::newRow("the offline card") << 3 << true;
    // One offline card in the group makes the whole write time out, although the card at position
    // 1 is online.
    QTest::newRow("every card of its model") << 255 << true;
    QTest::newRow("an online card of its model") << 1 << false;
}

// No device takes a write to a card that is not there: a test cannot pass on one.
void tst_SimulatedLoad::writeToOfflineCardTimesOut()
{
    QFETCH(int, writtenSubCard);
    QFETCH(bool, fails);
    SiteBuilder site;
    // The last argument puts the card at position 3 offline from the start, unlike the card in
    // cardsOfflineAfterUpgrade(), which leaves only after its write.
    addProcessor(site).addSlot(2, 1, InputModel).addSlot(2, 3, InputModel, false);
    QVERIFY(site.load());
    PackageBuilder package(m_dir.filePath(QStringLiteral("offline%1").arg(++m_nPackage)));
    package.addModule(
        QStringLiteral("In"), InputModel, QStringLiteral("3.0"), {{"MCU", "in.bin", 1024, "3.0.1"}});
    QVERIFY(package.write());

    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    QSignalSpy results(pLoader, &KQ::Load::NLoadprogram::signal_upDataResult);
    QList<st_updataProcess> reports;
    QObject receiver;
    connect(pLoader, &KQ::Load::NLoadprogram::signal_upDatePercent, &receiver,
        [&](const st_updataProcess &process) { reports.append(process); });
    pLoader->setUpdataDevList({{0, firstDevice()->getDeviceText(), InputModel}});
    pLoader->setSendSubCarIndex(InputModel, quint8(writtenSubCard));
    QVERIFY(pLoader->update(package.modulePath(QStringLiteral("In")), {en_Mcu}));
    QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 5000);
    QCOMPARE(results.at(0).at(0).toBool(), !fails);
    QVERIFY(!reports.isEmpty());
    QCOMPARE(reports.last().nErrorCode, fails ? int(KQ::Load::NLoadprogram::TimeOutErrorCode) : 0);

    QStringList versions;
    for (const Model::s_InputCardVersion &card : firstSimulated()->firmwareVersion().inputCards)
        versions.append(
            QStringLiteral("%1:%2").arg(card.pos).arg(QString::fromStdString(card.pairs[0].version)));
    versions.sort();
    // The site names no card versions, so an entry appears only through a write. A write to every
    // card that times out must leave none, not even for the online card; a write to card 1 alone
    // gives "1:3.0.1".
    QCOMPARE(versions, fails ? QStringList() : QStringList {QStringLiteral("1:3.0.1")});
}

void tst_SimulatedLoad::writtenVersionLandsInItsPair_data()
{
    QTest::addColumn<int>("controllerType");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<int>("subCard");
    QTest::addColumn<int>("type");
    // The pair that carries the version of the input card in slot 3, as its site entry names it.
    QTest::addColumn<int>("cardVersionPair");
    // Where "9.9" must appear, as "block:index" with blocks mc, bp, in<pos>, out<pos>, and
    // "block:v" for the block's own version; empty: nowhere.
    QTest::addColumn<QStringList>("changed");

    // Pair 0 also carries the version of its block here, so writing it changes "mc:0" and "mc:v";
    // the image and font rows change just their own pair.
    QTest::newRow("standard MCU") << 0 << MainModel << 0 << int(en_Mcu) << 0
                                  << QStringList {QStringLiteral("mc:0"), QStringLiteral("mc:v")};
    QTest::newRow("standard ImageLib")
        << 0 << MainModel << 0 << int(en_ImageData) << 0 << QStringList {QStringLiteral("mc:1")};
    QTest::newRow("standard FontLib")
        << 0 << MainModel << 0 << int(en_FontData) << 0 << QStringList {QStringLiteral("mc:2")};
    QTest::newRow("standard FPGA") << 0 << MainModel << 0 << int(en_FPGA) << 0
                                   << QStringList {QStringLiteral("bp:1")};
    QTest::newRow("standard Back-MCU") << 0 << MainModel << 0 << int(en_Back_mcu) << 0
                                       << QStringList {QStringLiteral("bp:0"), QStringLiteral("bp:v")};
    QTest::newRow("standard ARM is not kept") << 0 << MainModel << 0 << int(en_ARM) << 0 << QStringList();
    // Controller type 1 places the components differently: ARM, which type 0 does not keep, takes
    // pair 0 of the main control, and the FPGA goes to pair 3 there instead of pair 1 of the
    // backplane.
    QTest::newRow("ARM layout ARM") << 1 << MainModel << 0 << int(en_ARM) << 0
                                    << QStringList {QStringLiteral("mc:0"), QStringLiteral("mc:v")};
    QTest::newRow("ARM layout FPGA") << 1 << MainModel << 0 << int(en_FPGA) << 0
                                     << QStringList {QStringLiteral("mc:3")};
    QTest::newRow("ARM layout Back-FPGA")
        << 1 << MainModel << 0 << int(en_Back_FPGA) << 0 << QStringList {QStringLiteral("bp:1")};
    QTest::newRow("ARM layout Back-MCU") << 1 << MainModel << 0 << int(en_Back_mcu) << 0
                                         << QStringList {QStringLiteral("bp:0"), QStringLiteral("bp:v")};
    QTest::newRow("input card FPGA") << 0 << InputModel << 3 << int(en_FPGA) << 0
                                     << QStringList {QStringLiteral("in3:1")};
    // Here the site entry names pair 1 as the one that carries the card's version, so the FPGA
    // write changes "in3:v" as well. In the next row the MCU is written to pair 0 and the card's
    // version must stay.
    QTest::newRow("input card FPGA carrying the card's version")
        << 0 << InputModel << 3 << int(en_FPGA) << 1
        << QStringList {QStringLiteral("in3:1"), QStringLiteral("in3:v")};
    QTest::newRow("input card MCU, the FPGA carrying the card's version")
        << 0 << InputModel << 3 << int(en_Mcu) << 1 << QStringList {QStringLiteral("in3:0")};
    // The card in slot 1 has no version entry in the site, so the write has to create one, with
    // pair 0 carrying the card's version.
    QTest::newRow("every input card of the model")
        << 0 << InputModel << 255 << int(en_Mcu) << 0
        << QStringList {QStringLiteral("in1:0"), QStringLiteral("in1:v"), QStringLiteral("in3:0"),
               QStringLiteral("in3:v")};
    QTest::newRow("output card MCU-Core")
        << 0 << OutputModel << 8 << int(en_MCU_Core) << 0 << QStringList {QStringLiteral("out8:1")};
    QTest::newRow("output card FPGA-B")
        << 0 << OutputModel << 8 << int(en_FPGA_B) << 0 << QStringList {QStringLiteral("out8:3")};
    QTest::newRow("card in no slot") << 0 << InputModel << 5 << int(en_Mcu) << 0 << QStringList();
}

void tst_SimulatedLoad::writtenVersionLandsInItsPair()
{
    QFETCH(int, controllerType);
    QFETCH(int, modelId);
    QFETCH(int, subCard);
    QFETCH(int, type);
    QFETCH(int, cardVersionPair);
    QFETCH(QStringList, changed);
    SiteBuilder site;
    // The cards at positions 1 and 8 start without a version entry; only the input card at 3 gets
    // one, with the version-carrying pair taken from the data row.
    addProcessor(site, controllerType)
        .addSlot(2, 1, InputModel)
        .addSlot(2, 3, InputModel)
        .addSlot(3, 8, OutputModel)
        .addCardVersion(QStringLiteral("inputCards"), InputModel, 3, QStringLiteral("4.0"),
            {QStringLiteral("4.1"), QStringLiteral("4.2")}, cardVersionPair);
    QVERIFY(site.load());

    Model::SimulatedDevice *pSimulated = firstSimulated();
    // Bypasses the loader and reports the component as written. "9.9" occurs nowhere in the site,
    // so each place that shows it afterwards was changed by this call.
    pSimulated->componentWritten(firstDevice()->getDeviceText(), modelId, quint8(subCard),
        enum_ProgramType(type), QStringLiteral("9.9"));

    const Model::s_FirmwareVersion version = pSimulated->firmwareVersion();
    QStringList found;
    // Generic, because the blocks are of different types. It looks through every pair and the
    // block's own version, so a write that lands in a wrong place as well is found too.
    const auto collect = [&](const QString &block, const auto &entry) {
        if (entry.version == "9.9")
            found.append(QStringLiteral("%1:v").arg(block));
        for (size_t i = 0; i < std::size(entry.pairs); ++i) {
            if (entry.pairs[i].version == "9.9")
                found.append(QStringLiteral("%1:%2").arg(block).arg(i));
        }
    };
    collect(QStringLiteral("mc"), version.mainControl);
    collect(QStringLiteral("bp"), version.backplane);
    for (const auto &card : version.inputCards)
        collect(QStringLiteral("in%1").arg(card.pos), card);
    for (const auto &card : version.outputCards)
        collect(QStringLiteral("out%1").arg(card.pos), card);
    // The expected lists of the data rows must therefore be in sorted order too, with digits
    // before letters, as in "in1:0", "in1:v", "in3:0".
    found.sort();
    QCOMPARE(found, changed);
    // The device's Model::Device is untouched until it is read again.
    QCOMPARE(firstDevice()->firmwareVersion().mainControl.pairs[0].version, std::string("1.1"));
}

// Runs the tests with a QCoreApplication: the event loop that the timers and waits need, without a
// display.
QTEST_GUILESS_MAIN(tst_SimulatedLoad)
#include "tst_simulatedload.moc"
