#include "pageprobe.h"
#include "pagesite.h"
#include "upgradetreeprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/ndiamondsprogressctr.h>
#include <firmwarecfg/nprogressbarctr.h>
#include <support/recordingcore.h>
#include <support/scripteddevice.h>
#include <support/simulatorfixture.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <device/operationadapter.h>
#include <device/operationinterface.h>
#include <device/simulateddevice.h>
#include <device/sitefile.h>
#include <loadprogram/nloadprogram.h>

#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using DeviceSim::SimulatorOptions;
using FirmwareCfg::Internal::ArmUpdataProgress;
using FirmwareCfg::Internal::FirmwareUpgrade;
using FirmwareCfg::Internal::NDiamondsProgressCtr;
using FirmwareCfg::Internal::NetworkRun;
using FirmwareCfg::Internal::NProgressBarCtr;
using Answer = ScriptedDevice::Answer;
using namespace UpgradeTreeProbe;

namespace {

// The device of this test program; no other test program listens here.
const QString deviceAddress = QStringLiteral("127.0.0.14");
constexpr int restartMs = 300;
constexpr qint64 imageSize = 256 * 1024;

// Short enough for a test, long enough for a device that is merely slow.
constexpr int silenceMs = 1500;
// The page polls the device this often, as the host tells it.
constexpr int pollMs = 50;

QString operator""_qs(const char *text, size_t nSize)
{
    return QString::fromUtf8(text, int(nSize));
}

// A network-path processor with an ARM main controller and the cards the fixture's image carries:
// an input card in slot 0 and an output card in slot 4.
void addNetworkProcessor(SiteBuilder &site, bool bComesBack)
{
    site.addCard("input"_qs, 0x2A, "HDMI Input"_qs).addCard("output"_qs, 0x4A, "RJ45 Output II"_qs);
    site.timing("restartMs"_qs, restartMs);
    SiteBuilder::DeviceEntry &device = site.addDevice("NX-200 Test"_qs, deviceAddress, "NX-1"_qs, 0x3101)
                                           .set("id"_qs, 2)
                                           .set("active"_qs, true)
                                           .config("upgradeMode"_qs, 1)
                                           .config("controllerType"_qs, 1)
                                           .config("inputFirstSlot"_qs, 0)
                                           .config("inputSlotCount"_qs, 4)
                                           .config("outputFirstSlot"_qs, 4)
                                           .config("outputSlotCount"_qs, 4)
                                           .addSlot(2, 0, 0x2A)
                                           .addSlot(3, 4, 0x4A);
    if (!bComesBack)
        device.faults("staysOfflineAfterRestart"_qs, true);
}

// What the page sends for the image when every entry of the tree is checked.
QByteArray expectedRequest()
{
    return QJsonDocument::fromJson(R"([{"deviceId": 2, "upgradeType": 1, "filePath": "", "reboot": 1,
        "deleteUpgradeFile": 1,
        "backPlane": [{"slotId": 0, "modelId": 12546, "sections": [{"code": 36, "timeout": 60},
                                                                   {"code": 20, "timeout": 60}]}],
        "mainControl": [{"slotId": 0, "modelId": 12545, "sections": [{"code": 81, "timeout": 60},
                                                                     {"code": 33, "timeout": 60}]}],
        "inputCard": [{"slotId": 0, "modelId": 42, "sections": [{"code": 17, "timeout": 60},
                                                                {"code": 33, "timeout": 60}]}],
        "outputCard": [{"slotId": 4, "modelId": 74, "sections": [{"code": 17, "timeout": 60},
                                                                 {"code": 34, "timeout": 60},
                                                                 {"code": 35, "timeout": 60}]}]}])")
        .toJson(QJsonDocument::Compact);
}

QString lastStatus(const RecordingCore &core)
{
    const QList<RecordingCore::StatusMessage> messages = core.statusMessages();
    return messages.isEmpty() ? QString() : messages.last().strText;
}

QColor lastStatusColor(const RecordingCore &core)
{
    const QList<RecordingCore::StatusMessage> messages = core.statusMessages();
    return messages.isEmpty() ? QColor() : messages.last().color;
}

bool hasStatusStartingWith(const RecordingCore &core, const QString &prefix)
{
    const QStringList texts = core.statusTexts();
    return std::any_of(
        texts.cbegin(), texts.cend(), [&prefix](const QString &text) { return text.startsWith(prefix); });
}

// A progress document of the fixture's device with the given rate and result for every section.
QByteArray progressDocument(int nResult, int nRate, int nSectionResult)
{
    const QByteArray section = QByteArray(R"({"code": %1, "rate": %2, "result": %3})")
                                   .replace("%2", QByteArray::number(nRate))
                                   .replace("%3", QByteArray::number(nSectionResult));
    const auto sections = [&section](std::initializer_list<int> codes) {
        QByteArrayList list;
        for (int nCode : codes)
            list.append(QByteArray(section).replace("%1", QByteArray::number(nCode)));
        return "[" + list.join(", ") + "]";
    };
    return QByteArray(R"([{"deviceId": 2, "result": )") + QByteArray::number(nResult)
        + R"(, "mainControl": [{"slotId": 0, "modelId": 12545, "sections": )" + sections({0x51, 0x21})
        + R"(}], "backPlane": [{"slotId": 0, "modelId": 12546, "sections": )" + sections({0x24, 0x14})
        + R"(}], "inputCard": [{"slotId": 0, "modelId": 42, "sections": )" + sections({0x11, 0x21})
        + R"(}], "outputCard": [{"slotId": 4, "modelId": 74, "sections": )" + sections({0x11, 0x22, 0x23})
        + "}]}]";
}

} // namespace

Q_DECLARE_METATYPE(SimulatorOptions)

class tst_FirmwareUpgradeNetwork : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void runEndsWhenTheDeviceIsBack_data();
    void runEndsWhenTheDeviceIsBack();
    void failedRun_data();
    void failedRun();
    void sectionFailureWaitsForTheDevicesEnd();
    void returnNotices_data();
    void returnNotices();
    void slowDeviceWithAGarbledReply();
    void imageGoneBeforeTheRun();

    void progressDocumentOnThePage_data();
    void progressDocumentOnThePage();
    void sectionBeingWrittenScrollsOnce();
    void answersThatAreNoProgressChangeNothing();
    void indicatorEndsFull();
    void deviceThatNeverFinishes();
    void runAfterAStuckOne();
    void machineUpdateWithoutTheTree();

    void loaderLinkDuringANetworkRun();
    void uploadProgressAfterTheUploadFailed();

private:
    // Loads the site, starts the device, shows the page and chooses the fixture's image.
    bool prepare(const SimulatorOptions &options, bool bComesBack = true);
    // The same with a device that answers the polls as scripted.
    bool prepareScripted(const QList<Answer> &polls);
    bool showPageWithImage();
    // Checks every entry of the tree and presses "Update"; answers the confirmation with Yes.
    void startRun(ModalAnswerer &answerer);
    void verifyReleased();
    NProgressBarCtr *barAt(const QString &path) const;
    // The run the page follows, a child of the page.
    NetworkRun &run() const;
    NDiamondsProgressCtr *indicator() const;
    QPushButton *updateButton() const;

    RecordingCore core;
    QTemporaryDir dir;
    QString imagePath;
    std::unique_ptr<SiteBuilder> pSite;
    std::unique_ptr<DeviceSim::Simulator> pDevice;
    std::unique_ptr<ScriptedDevice> pScripted;
    std::unique_ptr<FirmwareUpgrade> pPage;
};

void tst_FirmwareUpgradeNetwork::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<ControlStruct::ST_OperationRes>();
    imagePath = dir.filePath("nx200.img"_qs);
    QVERIFY(SimulatorFixture::writeImage(imagePath, imageSize));
}

void tst_FirmwareUpgradeNetwork::init()
{
    QVERIFY(QFile::exists(imagePath) || SimulatorFixture::writeImage(imagePath, imageSize));
}

void tst_FirmwareUpgradeNetwork::cleanup()
{
    pPage.reset();
    pDevice.reset();
    pScripted.reset();
    // The device's end fails what the client still had under way; that is no business of the
    // next test's page.
    QTest::qWait(200);
    Model::SiteFile::clear();
    pSite.reset();
    core.clear();
    OperationAdapter::instance()->setDeviceUpgradeStatus(false);
}

bool tst_FirmwareUpgradeNetwork::prepare(const SimulatorOptions &options, bool bComesBack)
{
    pSite = std::make_unique<SiteBuilder>();
    addNetworkProcessor(*pSite, bComesBack);
    if (!pSite->load())
        return false;
    pDevice = SimulatorFixture::start(options);
    if (!pDevice)
        return false;
    // As the host does: the simulated device restarts once the HTTP side reports the end.
    Model::SimulatedDevice *pSimulated = Model::SiteFile::simulatedDevices().first();
    connect(pDevice.get(), &DeviceSim::Simulator::sig_upgradeFinished, pSimulated,
        &Model::SimulatedDevice::restartAfterNetworkUpgrade);

    return showPageWithImage();
}

bool tst_FirmwareUpgradeNetwork::prepareScripted(const QList<Answer> &polls)
{
    pSite = std::make_unique<SiteBuilder>();
    addNetworkProcessor(*pSite, true);
    if (!pSite->load())
        return false;
    pScripted = std::make_unique<ScriptedDevice>();
    pScripted->setPollAnswers(polls);
    return pScripted->listen(deviceAddress) && showPageWithImage();
}

bool tst_FirmwareUpgradeNetwork::showPageWithImage()
{
    pPage = std::make_unique<FirmwareUpgrade>();
    OperationAdapter::instance()->setSilenceLimitMs(silenceMs);
    OperationAdapter::instance()->setPollIntervalMs(pollMs);
    PageSite::showAndActivate(*pPage);
    ModalAnswerer answerer;
    answerer.fillFileDialog(imagePath);
    pPage->slot_browsingFinished();
    return answerer.answered() && PageProbe::button(*pPage, "Machine Update"_qs)->isEnabled();
}

void tst_FirmwareUpgradeNetwork::startRun(ModalAnswerer &answerer)
{
    QTreeWidget *pTree = treeOf(*pPage);
    for (int i = 1; i < pTree->topLevelItemCount(); ++i) {
        if (checkOf(pTree->topLevelItem(i)) != QLatin1String("checked"))
            click(pTree, pTree->topLevelItem(i));
    }
    answerer.clickButton("Yes"_qs);
    updateButton()->click();
}

void tst_FirmwareUpgradeNetwork::verifyReleased()
{
    QVERIFY(!pPage->bUpgrading());
    QVERIFY(updateButton()->isEnabled());
    QVERIFY(PageProbe::deviceSelector(*pPage)->isEnabled());
    QVERIFY(core.isMainToolBarEnabled());
    QVERIFY(core.isNavigationFrameEnabled());
    QVERIFY(!OperationAdapter::instance()->deviceUpgradeStatus());
    QCOMPARE(qApp->property("Corvale").toBool(), false);
}

NetworkRun &tst_FirmwareUpgradeNetwork::run() const
{
    return *pPage->findChild<NetworkRun *>(QString(), Qt::FindDirectChildrenOnly);
}

NDiamondsProgressCtr *tst_FirmwareUpgradeNetwork::indicator() const
{
    return PageProbe::part<NDiamondsProgressCtr>(*pPage);
}

QPushButton *tst_FirmwareUpgradeNetwork::updateButton() const
{
    return PageProbe::button(*pPage, "Update"_qs);
}

NProgressBarCtr *tst_FirmwareUpgradeNetwork::barAt(const QString &path) const
{
    QTreeWidget *pTree = treeOf(*pPage);
    QTreeWidgetItem *pItem = entry(pTree, path);
    return pItem ? qobject_cast<NProgressBarCtr *>(
               pTree->itemWidget(pItem, FirmwareCfg::Constants::TREE_PROGRESS_COLUMN))
                 : nullptr;
}

void tst_FirmwareUpgradeNetwork::runEndsWhenTheDeviceIsBack_data()
{
    QTest::addColumn<int>("nResetPoll");
    QTest::newRow("every poll answered") << 0;
    // Refused polls are silence within its limit, not a failure: the device goes on writing.
    QTest::newRow("polls reset for a moment") << 2;
}

void tst_FirmwareUpgradeNetwork::runEndsWhenTheDeviceIsBack()
{
    QFETCH(int, nResetPoll);
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.restartMs = restartMs;
    options.resetPoll = nResetPoll;
    QVERIFY(prepare(options));
    ModalAnswerer answerer(15000);
    startRun(answerer);
    QVERIFY(pPage->bUpgrading());
    answerer.clickButton(QMessageBox::AcceptRole);

    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "update completed!"_qs, 15000);
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.records().size(), 2);
    QCOMPARE(answerer.text(), "update successed!"_qs);
    QCOMPARE(lastStatusColor(core), QColor(Qt::green));
    QVERIFY(!pPage->upgradeFailed());
    QVERIFY(hasStatusStartingWith(core, "Upload file progress: "_qs));
    // Polls reset for a moment may take every document before the end.
    QVERIFY(nResetPoll > 0 || hasStatusStartingWith(core, "Upgrade has been completed: "_qs));
    QVERIFY(core.statusTexts().contains("The device will restart, please wait!"_qs));
    verifyReleased();

    const QList<DeviceSim::UploadRecord> uploads = pDevice->uploads();
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(uploads.first().requestText).toJson(QJsonDocument::Compact),
        expectedRequest());
    QCOMPARE(uploads.first().part("file").sha256, SimulatorFixture::sha256(imagePath));
    QCOMPARE(indicator()->value(), 100);
    for (const QString &path : {"Main Controller/ARM"_qs, "Main Controller/Back-MCU"_qs,
             "HDMI Input/In1/FPGA"_qs, "RJ45 Output II/Out1/FPGA-B"_qs}) {
        QVERIFY2(barAt(path), qPrintable(path));
        QCOMPARE(barAt(path)->value(), 100.0);
    }
    // The host's notice is no one's to take: the device's answer said it is back.
    QVERIFY(!disconnect(OperationAdapter::instance(), &OperationAdapter::signal_NotifyCompletedApply,
        pPage.get(), &FirmwareUpgrade::slot_hideThisStateBar));
    // The device is back: the end of its restart window says nothing more.
    QTest::qWait(OperationAdapter::instance()->restartWindowMs() + run().silenceLimitMs() + 500);
    QCOMPARE(lastStatus(core), "update completed!"_qs);
    QVERIFY(!core.statusTexts().contains("The device did not come back after its restart!"_qs));
}

void tst_FirmwareUpgradeNetwork::failedRun_data()
{
    QTest::addColumn<SimulatorOptions>("options");
    QTest::addColumn<QString>("failure");

    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.uploadStatus = 500;
    QTest::newRow("upload refused") << options << "Upload file failed!"_qs;
    options = SimulatorFixture::options(deviceAddress);
    options.bUploadReset = true;
    QTest::newRow("connection reset during the upload") << options << "Upload file failed!"_qs;
    options = SimulatorFixture::options(deviceAddress);
    options.bUploadStall = true;
    QTest::newRow("device stops reading the upload") << options << "Upload file failed!"_qs;
    options = SimulatorFixture::options(deviceAddress);
    options.pollDelayMs = 600000;
    QTest::newRow("device accepts and never answers") << options << "Upgrade failed!"_qs;
}

void tst_FirmwareUpgradeNetwork::failedRun()
{
    QFETCH(SimulatorOptions, options);
    QFETCH(QString, failure);
    QVERIFY(prepare(options));
    ModalAnswerer answerer;
    startRun(answerer);

    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), failure, 10000);
    QCOMPARE(lastStatusColor(core), QColor(Qt::red));
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
    QCOMPARE(answerer.records().size(), 1);
    verifyReleased();
    QVERIFY(pPage->upgradeFailed());
    // The run has ended: no more polls go out and nothing later changes what the page says.
    const int nPolls = pDevice->pollTimes().size();
    QTest::qWait(4 * pollMs);
    QCOMPARE(pDevice->pollTimes().size(), nPolls);
    QCOMPARE(lastStatus(core), failure);
}

void tst_FirmwareUpgradeNetwork::sectionFailureWaitsForTheDevicesEnd()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.restartMs = restartMs;
    options.failSection = {"inputCard"_qs, 0x21, 40, -3};
    QVERIFY(prepare(options));
    ModalAnswerer answerer(15000);
    startRun(answerer);
    answerer.clickButton(QMessageBox::AcceptRole);

    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "update completed!"_qs, 15000);
    QCOMPARE(answerer.text(), "Upgrade failed!"_qs);
    QVERIFY(pPage->upgradeFailed());
    verifyReleased();
    QCOMPARE(barAt("HDMI Input/In1/FPGA"_qs)->value(), 40.0);
    QCOMPARE(barAt("RJ45 Output II/Out1/FPGA-B"_qs)->value(), 100.0);
}

// The device has done its upgrade and restarts; that it comes back is its own answer at its
// address, not the host's notice: a notice for it, or for another device, changes nothing, and
// a device that does not answer again is not upgraded.
void tst_FirmwareUpgradeNetwork::returnNotices_data()
{
    QTest::addColumn<bool>("bComesBack");
    QTest::addColumn<QStringList>("notices"); // "code ip serial", in the order they come

    QTest::newRow("the device answers again") << true << QStringList();
    QTest::newRow("the host says it is back, the device never answers")
        << false << QStringList {"9 127.0.0.15 NX-2"_qs, "9 127.0.0.14 NX-1"_qs};
    QTest::newRow("no notice, the device never answers") << false << QStringList();
}

void tst_FirmwareUpgradeNetwork::returnNotices()
{
    QFETCH(bool, bComesBack);
    QFETCH(QStringList, notices);
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.restartMs = restartMs;
    options.bNoComeback = !bComesBack;
    QVERIFY(prepare(options, bComesBack));
    ModalAnswerer answerer(15000);
    startRun(answerer);
    answerer.clickButton(QMessageBox::AcceptRole);
    QTRY_COMPARE_WITH_TIMEOUT(answerer.records().size(), 2, 15000);
    QCOMPARE(answerer.text(), "update successed!"_qs);
    verifyReleased();

    for (const QString &notice : notices) {
        const QStringList fields = notice.split(QLatin1Char(' '));
        OperationAdapter::instance()->notifyCompletedApply(
            {fields.at(0).toInt(), "back"_qs, fields.value(1), fields.value(2)});
    }
    const QString expected
        = bComesBack ? "update completed!"_qs : "The device did not come back after its restart!"_qs;
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), expected, 2 * restartMs + run().silenceLimitMs() + 6000);
    QCOMPARE(core.statusMessages().last().color, bComesBack ? QColor(Qt::green) : QColor(Qt::red));
    QCOMPARE(core.statusMessages().last().nTimeoutMs, 0);
    QCOMPARE(core.statusTexts().count("update completed!"_qs), bComesBack ? 1 : 0);
    QCOMPARE(pPage->upgradeFailed(), !bComesBack);
    QCOMPARE(run().outcome(), bComesBack ? NetworkRun::Outcome::Succeeded : NetworkRun::Outcome::NotBack);
    QVERIFY(!pPage->property("busy").toBool());
}

void tst_FirmwareUpgradeNetwork::slowDeviceWithAGarbledReply()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.restartMs = restartMs;
    options.pollDelayMs = 6 * pollMs;
    options.notJsonPoll = 1;
    QVERIFY(prepare(options));
    // The first document comes two polls and two delays after the upload, within the silence
    // limit.
    ModalAnswerer answerer(20000);
    startRun(answerer);
    answerer.clickButton(QMessageBox::AcceptRole);

    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "update completed!"_qs, 20000);
    QCOMPARE(answerer.text(), "update successed!"_qs);
    verifyReleased();
}

void tst_FirmwareUpgradeNetwork::imageGoneBeforeTheRun()
{
    QVERIFY(prepare(SimulatorFixture::options(deviceAddress)));
    QVERIFY(QFile::remove(imagePath));
    ModalAnswerer answerer;
    startRun(answerer);

    // Once the device has said it is not busy, the image is found gone; nothing is sent.
    QTRY_COMPARE(lastStatus(core), "Upload file failed!"_qs);
    QCOMPARE(lastStatusColor(core), QColor(Qt::red));
    verifyReleased();
    QTest::qWait(200);
    QVERIFY(pDevice->uploads().isEmpty());
}

void tst_FirmwareUpgradeNetwork::progressDocumentOnThePage_data()
{
    QTest::addColumn<int>("nRate");
    QTest::addColumn<int>("nShown");
    QTest::addColumn<int>("nArc");

    QTest::newRow("37") << 37 << 37 << 133;
    QTest::newRow("beyond 100") << 150 << 100 << 360;
    QTest::newRow("far beyond 100") << 1000000000 << 100 << 360;
    QTest::newRow("negative") << -40 << 0 << 0;
}

// The device's rates are shown within 0-100, on the status bar, the indicator and the bars.
void tst_FirmwareUpgradeNetwork::progressDocumentOnThePage()
{
    QFETCH(int, nRate);
    QFETCH(int, nShown);
    QFETCH(int, nArc);
    QVERIFY(prepareScripted({Answer::reply(progressDocument(1, nRate, 2))}));
    ModalAnswerer answerer;
    startRun(answerer);

    const QString status = QStringLiteral("Upgrade has been completed: %1%").arg(nShown);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), status, 5000);
    QCOMPARE(lastStatusColor(core), QColor(Qt::green));
    QCOMPARE(indicator()->value(), nShown);
    QCOMPARE(indicator()->arcAngle(), nArc);
    QCOMPARE(barAt("Main Controller/Back-FPGA"_qs)->value(), double(nShown));
    QCOMPARE(barAt("RJ45 Output II/Out1/MCU"_qs)->value(), double(nShown));
    QVERIFY(pPage->bUpgrading());
}

void tst_FirmwareUpgradeNetwork::sectionBeingWrittenScrollsOnce()
{
    // The device holds the poll after the first document until the test has scrolled.
    QVERIFY(prepareScripted({Answer::reply(progressDocument(1, 10, 2)), Answer::hold()}));
    pPage->resize(400, 150);
    QTreeWidget *pTree = treeOf(*pPage);
    ModalAnswerer answerer;
    startRun(answerer);

    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "Upgrade has been completed: 10%"_qs, 5000);
    // The sections being written were scrolled to, the last of them in the output card.
    QVERIFY(pTree->verticalScrollBar()->value() > 0);
    pTree->scrollToTop();
    const int nTop = pTree->verticalScrollBar()->value();
    QTRY_COMPARE(pScripted->pollCount(), 2);
    pScripted->releaseHeldPolls(progressDocument(1, 20, 2));
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "Upgrade has been completed: 20%"_qs, 5000);
    QCOMPARE(pTree->verticalScrollBar()->value(), nTop);
}

// Empty answers, text and documents without a whole-number result are no progress: they show
// nothing, and a device that sends only them is silent.
void tst_FirmwareUpgradeNetwork::answersThatAreNoProgressChangeNothing()
{
    QVERIFY(prepareScripted({Answer::reply(""), Answer::reply("busy"), Answer::reply("[]"),
        Answer::reply(R"([{"result": "0"}])"), Answer::reply(R"([{"deviceId": 2}])")}));
    ModalAnswerer answerer;
    startRun(answerer);

    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "Upgrade failed!"_qs, silenceMs + 5000);
    QCOMPARE(lastStatusColor(core), QColor(Qt::red));
    QVERIFY(!hasStatusStartingWith(core, "Upgrade has been completed: "_qs));
    QVERIFY(!core.statusTexts().contains("The device will restart, please wait!"_qs));
    QCOMPARE(indicator()->value(), 0);
    QVERIFY(pScripted->pollCount() >= 2);
    verifyReleased();
    QVERIFY(pPage->upgradeFailed());
}

// A device that reports 100 % several times before its end: the indicator stays full and ends
// full beside the success.
void tst_FirmwareUpgradeNetwork::indicatorEndsFull()
{
    QVERIFY(prepareScripted(
        {Answer::reply(progressDocument(1, 100, 1)), Answer::reply(progressDocument(1, 100, 1)),
            Answer::reply(progressDocument(1, 100, 1)), Answer::reply(progressDocument(0, 100, 0))}));
    ModalAnswerer answerer(10000);
    QList<int> shown;
    // After the page has shown each document.
    connect(&run(), &NetworkRun::progressReported, this, [&] { shown.append(indicator()->value()); });
    startRun(answerer);
    answerer.clickButton(QMessageBox::AcceptRole);

    QTRY_VERIFY_WITH_TIMEOUT(answerer.answered(), 10000);
    QCOMPARE(answerer.text(), "update successed!"_qs);
    QCOMPARE(indicator()->value(), 100);
    const int nFirstFull = shown.indexOf(100);
    QVERIFY(nFirstFull >= 0);
    for (int i = nFirstFull; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), 100);
}

// The request allows the device 60 s a section; a device that keeps saying it is at work is
// given up on after that and one silence limit, here with a section's minute shortened.
void tst_FirmwareUpgradeNetwork::deviceThatNeverFinishes()
{
    QVERIFY(prepareScripted({Answer::reply(progressDocument(1, 50, 1))}));
    constexpr int secondMs = 2;
    run().setTimeoutSecondMs(secondMs);
    ModalAnswerer answerer;
    startRun(answerer);

    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "Upgrade has been completed: 50%"_qs, 5000);
    const int nDeadlineMs = run().deadlineMs();
    QCOMPARE(nDeadlineMs, 9 * 60 * secondMs + silenceMs);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "Upgrade failed!"_qs, nDeadlineMs + 3000);
    QCOMPARE(lastStatusColor(core), QColor(Qt::red));
    verifyReleased();
    QVERIFY(pPage->upgradeFailed());
}

// The device holds every poll after it took the image; the operator tries again and the device,
// back to its senses, finishes.
void tst_FirmwareUpgradeNetwork::runAfterAStuckOne()
{
    QVERIFY(prepareScripted({Answer::hold()}));
    ModalAnswerer answerer;
    startRun(answerer);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "Upgrade failed!"_qs, silenceMs + 5000);
    QCOMPARE(pScripted->pollCount(), 1);
    QTRY_COMPARE(pScripted->openConnections(), 0);
    verifyReleased();

    pScripted->setPollAnswers({Answer::reply(progressDocument(0, 100, 0))});
    ModalAnswerer again(10000);
    again.clickButton("Yes"_qs);
    again.clickButton(QMessageBox::AcceptRole);
    updateButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(again.records().size(), 2, 10000);
    QCOMPARE(again.text(), "update successed!"_qs);
    QVERIFY(!pPage->upgradeFailed());
}

// "Machine Update" upgrades everything the image holds, whatever the tree showed or held
// checked before, and without the advanced setting the tree is not even shown.
void tst_FirmwareUpgradeNetwork::machineUpdateWithoutTheTree()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.restartMs = restartMs;
    QVERIFY(prepare(options));
    ModalAnswerer answerer(15000);
    answerer.clickButton("Yes"_qs);
    answerer.clickButton(QMessageBox::AcceptRole);
    PageProbe::button(*pPage, "Machine Update"_qs)->click();

    QTRY_COMPARE_WITH_TIMEOUT(answerer.records().size(), 2, 15000);
    QCOMPARE(answerer.text(), "update successed!"_qs);
    const QList<DeviceSim::UploadRecord> uploads = pDevice->uploads();
    QCOMPARE(uploads.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(uploads.first().requestText).toJson(QJsonDocument::Compact),
        expectedRequest());
}

// The loader's link belongs to loader runs: its loss and return while the device takes its image
// over HTTP neither end nor release the network run, which then ends with the device's verdict.
void tst_FirmwareUpgradeNetwork::loaderLinkDuringANetworkRun()
{
    // The device holds the poll after the first document while the link comes and goes.
    QVERIFY(prepareScripted({Answer::reply(progressDocument(1, 50, 1)), Answer::hold(),
        Answer::reply(progressDocument(0, 100, 0))}));
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    ModalAnswerer answerer(10000);
    startRun(answerer);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "Upgrade has been completed: 50%"_qs, 5000);

    emit pLoader->signal_ServerState(false);
    QCOMPARE(lastStatus(core), "Upgrade has been completed: 50%"_qs);
    QVERIFY(pPage->bUpgrading());
    QVERIFY(!PageProbe::deviceSelector(*pPage)->isEnabled());
    QCOMPARE(run().phase(), NetworkRun::Phase::Polling);
    emit pLoader->signal_ServerState(true);
    QVERIFY(pPage->bUpgrading());
    QVERIFY(!PageProbe::deviceSelector(*pPage)->isEnabled());
    QTRY_COMPARE(pScripted->pollCount(), 2);
    pScripted->releaseHeldPolls(progressDocument(1, 60, 1));

    answerer.clickButton(QMessageBox::AcceptRole);
    QTRY_VERIFY_WITH_TIMEOUT(answerer.records().size() == 2, 10000);
    QCOMPARE(answerer.text(), "update successed!"_qs);
    QVERIFY(!pPage->upgradeFailed());
    QCOMPARE(indicator()->value(), 100);
}

// Progress of an upload that has failed is no progress: the failure stays what the page says.
void tst_FirmwareUpgradeNetwork::uploadProgressAfterTheUploadFailed()
{
    SimulatorOptions options = SimulatorFixture::options(deviceAddress);
    options.uploadStatus = 500;
    QVERIFY(prepare(options));
    ModalAnswerer answerer;
    startRun(answerer);
    QTRY_COMPARE_WITH_TIMEOUT(lastStatus(core), "Upload file failed!"_qs, 10000);

    pPage->slot_OnUploadProgress(imageSize / 2, imageSize);
    QCOMPARE(lastStatus(core), "Upload file failed!"_qs);
    QCOMPARE(lastStatusColor(core), QColor(Qt::red));
    QVERIFY(pPage->upgradeFailed());
}

QTEST_MAIN(tst_FirmwareUpgradeNetwork)
#include "tst_firmwareupgrade_network.moc"
