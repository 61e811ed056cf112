#include <support/fulldisk.h>
#include <support/hostprocess.h>
#include <support/simulatorfixture.h>
#include <support/sitebuilder.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>

using namespace FirmwareCfg::Constants;

namespace {
const QString zephon = QStringLiteral(ZEPHON_EXECUTABLE);
// The network device of this test program; its simulator runs inside the host.
const QString deviceAddress = QStringLiteral("127.0.0.15");
const QString deviceSerial = QStringLiteral("NX-TEST");
constexpr int restartMs = 300;
// The host polls the device every 50 ms and gives a silent device up after 1.5 s.
constexpr int pollIntervalMs = 50;
constexpr int silenceLimitMs = 1500;

QString operator""_qs(const char *text, size_t nSize)
{
    return QString::fromUtf8(text, int(nSize));
}

// What the page sends for an Update of the entries checked from the start, on a device without
// cards: the main controller's entry carries the backplane's parts too.
QJsonArray updateRequest()
{
    // The numbers are decimal here and hexadecimal elsewhere: modelId 12545 is the 0x3101 of
    // writeSite(), and section code 33 is the 0x21 that faults_data() makes fail. deviceId 2 is
    // the site's "id". The comparison depends on the order of the sections but not on the order of
    // keys in an object.
    return QJsonDocument::fromJson(R"([{"deviceId": 2, "upgradeType": 1, "filePath": "", "reboot": 1,
        "deleteUpgradeFile": 1,
        "backPlane": [{"slotId": 0, "modelId": 12546, "sections": [{"code": 36, "timeout": 60},
                                                                   {"code": 20, "timeout": 60}]}],
        "mainControl": [{"slotId": 0, "modelId": 12545, "sections": [{"code": 81, "timeout": 60},
                                                                     {"code": 33, "timeout": 60}]}]}])")
        .array();
}

// An element without the key adds an empty string, so the list stays as long as the array.
QStringList texts(const QJsonArray &array, const QString &key)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list.append(value.toObject().value(key).toString());
    return list;
}

struct Session
{
    int nExitCode = -1;
    QString err;
    QJsonObject report;

    QStringList statusTexts() const { return texts(report.value("status"_qs).toArray(), "text"_qs); }
    QJsonObject lastStatus() const { return report.value("status"_qs).toArray().last().toObject(); }
    QStringList boxTexts() const { return texts(report.value("messageBoxes"_qs).toArray(), "text"_qs); }
    // Reads the first device alone, which is enough because writeSite() puts a single one in the
    // site.
    QJsonArray requests() const
    {
        return report.value("devices"_qs).toArray().first().toObject().value("requests"_qs).toArray();
    }
    QString describe() const { return QStringLiteral("exit %1\n%2").arg(nExitCode).arg(err.right(3000)); }
};

} // namespace

class tst_NetworkUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void faults_data();
    void faults();
    void imageGoneBeforeTheRun();
    void machineUpdateWithoutTheAdvancedSetting();
    void signalEndsTheSessionWithItsReport_data();
    void signalEndsTheSessionWithItsReport();
    void failedRunKeepsItsCodeWithoutReport();

private:
    QString writeSite(const QJsonObject &networkFaults, bool bComesBack, int nSectionRate = 400) const;
    QStringList sessionArguments(const QString &sitePath) const;
    Session readReport(int nExitCode, const QString &err) const;
    // Runs the host with its debug lines, handing what it has written on stderr so far to
    // onOutput each time it writes more, as a test that acts at a moment of the session.
    Session runFollowed(const QStringList &arguments,
        const std::function<void(QProcess &host, const QString &err)> &onOutput);

    QTemporaryDir dir;
    QString imagePath;
    QString reportPath;
};

void tst_NetworkUpgrade::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    imagePath = dir.filePath("nx.img"_qs);
    reportPath = dir.filePath("report.json"_qs);
}

void tst_NetworkUpgrade::init()
{
    QFile::remove(reportPath);
    // The image is written again when it is gone, as imageGoneBeforeTheRun() leaves it. Other runs
    // reuse it.
    QVERIFY(QFile::exists(imagePath) || SimulatorFixture::writeImage(imagePath, 512 * 1024));
}

QString tst_NetworkUpgrade::writeSite(
    const QJsonObject &networkFaults, bool bComesBack, int nSectionRate) const
{
    QJsonObject site {{"timing"_qs,
                          QJsonObject {{"restartMs"_qs, restartMs}, {"sectionRate"_qs, nSectionRate},
                              {"pollIntervalMs"_qs, pollIntervalMs}, {"silenceLimitMs"_qs, silenceLimitMs}}},
        {"devices"_qs,
            QJsonArray {QJsonObject {{"description"_qs, "NX-200 Test"_qs}, {"ip"_qs, deviceAddress},
                {"sn"_qs, deviceSerial}, {"id"_qs, 2}, {"modelId"_qs, 0x3101}, {"active"_qs, true},
                {"networkSimulator"_qs, true},
                {"config"_qs, QJsonObject {{"upgradeMode"_qs, 1}, {"controllerType"_qs, 1}}},
                {"faults"_qs,
                    QJsonObject {
                        {"network"_qs, networkFaults}, {"staysOfflineAfterRestart"_qs, !bComesBack}}}}}}};
    const QString path = dir.filePath("site.json"_qs);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(site).toJson()) < 0)
        return QString();
    return path;
}

// The order counts: the advanced setting and the image come before --upgrade, which starts the
// run. Two tests edit this list by searching for "--upgrade", "--advanced" and "checked", so those
// words must stay in it.
QStringList tst_NetworkUpgrade::sessionArguments(const QString &sitePath) const
{
    return {"--site"_qs, sitePath, "--mode"_qs, QLatin1String(FIRMWARE_MODE_ID), "--device"_qs, deviceSerial,
        "--advanced"_qs, "--package"_qs, imagePath, "--upgrade"_qs, "checked"_qs, "--report"_qs, reportPath,
        "--timeout"_qs, "120"_qs};
}

// Takes the exit code and error output as values because one test runs its own QProcess instead of
// HostProcess. Without a readable report the object stays empty.
Session tst_NetworkUpgrade::readReport(int nExitCode, const QString &err) const
{
    Session session {nExitCode, err, {}};
    QFile report(reportPath);
    if (report.open(QIODevice::ReadOnly))
        session.report = QJsonDocument::fromJson(report.readAll()).object();
    return session;
}

Session tst_NetworkUpgrade::runFollowed(
    const QStringList &arguments, const std::function<void(QProcess &host, const QString &err)> &onOutput)
{
    QProcess host;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM"_qs, "offscreen"_qs);
    environment.insert("QT_LOGGING_RULES"_qs, "*.debug=true"_qs);
    host.setProcessEnvironment(environment);
    QString err;
    connect(&host, &QProcess::readyReadStandardError, this, [&] {
        err += QString::fromLocal8Bit(host.readAllStandardError());
        onOutput(host, err);
    });
    // Nothing of these runs is for the user's history.
    host.start(zephon, QStringList {"--no-history"_qs} + arguments);
    if (!host.waitForStarted()
        || !QTest::qWaitFor([&] { return host.state() == QProcess::NotRunning; }, 60000)) {
        host.kill();
        host.waitForFinished();
        return readReport(-1, err);
    }
    return readReport(host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1, err);
}

void tst_NetworkUpgrade::faults_data()
{
    QTest::addColumn<QJsonObject>("networkFaults");
    QTest::addColumn<bool>("bComesBack");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("lastStatus");
    QTest::addColumn<int>("nUploadStatus");

    QTest::newRow("a section fails, the device finishes") << QJsonObject {{"failSection"_qs,
        QJsonObject {{"part"_qs, "mainControl"_qs}, {"code"_qs, 0x21}, {"atRate"_qs, 40}, {"result"_qs, -3}}}}
                                                          << true << 3 << "Upgrade failed!"_qs
                                                          << "update completed!"_qs << 200;
    // The backplane's sections come from the main controller's entry: a failure there is the run's
    // failure too, in its box as in its exit code.
    QTest::newRow("a backplane section fails") << QJsonObject {{"failSection"_qs,
        QJsonObject {{"part"_qs, "backPlane"_qs}, {"code"_qs, 0x24}, {"atRate"_qs, 40}, {"result"_qs, -3}}}}
                                               << true << 3 << "Upgrade failed!"_qs
                                               << "update completed!"_qs << 200;
    QTest::newRow("upload refused") << QJsonObject {{"uploadStatus"_qs, 500}} << true << 3 << QString()
                                    << "Upload file failed!"_qs << 500;
    QTest::newRow("connection reset during the upload")
        << QJsonObject {{"uploadReset"_qs, true}} << true << 3 << QString() << "Upload file failed!"_qs << 0;
    // Refused polls are silence, not a failure: the device goes on and finishes.
    QTest::newRow("polls reset for a moment")
        << QJsonObject {{"resetPoll"_qs, 2}} << true << 0 << "update successed!"_qs
        << "update completed!"_qs << 200;
    QTest::newRow("poll reply not JSON")
        << QJsonObject {{"notJsonPoll"_qs, 1}} << true << 0 << "update successed!"_qs
        << "update completed!"_qs << 200;
    // Slower than the polls' pace, well within the silence limit.
    QTest::newRow("slow device, 300 ms a poll")
        << QJsonObject {{"pollDelayMs"_qs, 6 * pollIntervalMs}} << true << 0 << "update successed!"_qs
        << "update completed!"_qs << 200;
    // It does not answer when asked for its state either: nothing is sent to it.
    QTest::newRow("device never answers a poll")
        << QJsonObject {{"pollDelayMs"_qs, 600000}} << true << 3 << QString() << "Upgrade failed!"_qs << -1;
    QTest::newRow("device stays offline after its restart")
        << QJsonObject() << false << 3 << "update successed!"_qs
        << "The device did not come back after its restart!"_qs << 200;
}

void tst_NetworkUpgrade::faults()
{
    QFETCH(QJsonObject, networkFaults);
    QFETCH(bool, bComesBack);
    QFETCH(int, nExitCode);
    QFETCH(QString, result);
    QFETCH(QString, lastStatus);
    QFETCH(int, nUploadStatus);
    const QString sitePath = writeSite(networkFaults, bComesBack);
    QVERIFY(!sitePath.isEmpty());

    const HostProcess host = HostProcess::run(zephon, sessionArguments(sitePath));
    const Session session = readReport(host.nExitCode, host.err);
    QVERIFY2(session.nExitCode == nExitCode, qPrintable(session.describe()));
    QCOMPARE(session.report.value("exitCode"_qs).toInt(-1), nExitCode);

    // The run's confirmation, then its result box when the device reached its end.
    QStringList boxes = {"Are you sure to upgrade?"_qs};
    if (!result.isEmpty())
        boxes.append(result);
    QCOMPARE(session.boxTexts(), boxes);
    QCOMPARE(session.lastStatus().value("text"_qs).toString(), lastStatus);
    const bool bFailure = lastStatus.contains("failed"_qs) || lastStatus.contains("did not"_qs);
    QCOMPARE(session.lastStatus().value("color"_qs).toString(), bFailure ? "#ff0000"_qs : "#00ff00"_qs);
    if (!result.isEmpty())
        QVERIFY(session.statusTexts().contains("The device will restart, please wait!"_qs));

    // What the device received, as the host's simulator of it saw it. The client sends an upload
    // again whose connection is reset before any answer.
    const QJsonArray requests = session.requests();
    QCOMPARE(requests.isEmpty(), nUploadStatus < 0);
    QVERIFY(requests.size() <= 1 || nUploadStatus == 0);
    for (const QJsonValue &value : requests) {
        const QJsonObject received = value.toObject();
        QCOMPARE(received.value("request"_qs).toArray(), updateRequest());
        QCOMPARE(received.value("status"_qs).toInt(-1), nUploadStatus);
        if (nUploadStatus == 200)
            QCOMPARE(
                received.value("imageSha256"_qs).toString().toLatin1(), SimulatorFixture::sha256(imagePath));
    }
}

// The image is read when it is chosen and sent when the run starts; it is gone in between.
void tst_NetworkUpgrade::imageGoneBeforeTheRun()
{
    const QString sitePath = writeSite(QJsonObject(), true);
    QVERIFY(!sitePath.isEmpty());
    QStringList arguments = sessionArguments(sitePath);
    // Clicks between the choice and the run give the test time to take the image away.
    const int nUpgrade = arguments.indexOf("--upgrade"_qs);
    for (int i = 0; i < 8; ++i)
        arguments = arguments.mid(0, nUpgrade) + QStringList {"--click"_qs, "Main Controller/ARM"_qs}
            + arguments.mid(nUpgrade);

    const Session session = runFollowed(arguments, [this](QProcess &, const QString &err) {
        // The page logs the modules it read from the image.
        if (err.contains("==============="_qs) && QFile::exists(imagePath))
            QVERIFY(QFile::remove(imagePath));
    });

    QVERIFY2(!QFile::exists(imagePath), qPrintable(session.describe()));
    QVERIFY2(session.nExitCode == 3, qPrintable(session.describe()));
    QCOMPARE(session.boxTexts(), QStringList {"Are you sure to upgrade?"_qs});
    QCOMPARE(session.lastStatus().value("text"_qs).toString(), "Upload file failed!"_qs);
    QCOMPARE(session.requests(), QJsonArray());
}

// The operator chooses the image and presses "Machine Update" at once; the tree is not even shown.
void tst_NetworkUpgrade::machineUpdateWithoutTheAdvancedSetting()
{
    const QString sitePath = writeSite(QJsonObject(), true);
    QVERIFY(!sitePath.isEmpty());
    QStringList arguments = sessionArguments(sitePath);
    arguments.removeOne("--advanced"_qs);
    // Replaces the value after --upgrade, so the run covers the whole device instead of the
    // checked entries.
    arguments.replace(arguments.indexOf("checked"_qs), "machine"_qs);

    const HostProcess host = HostProcess::run(zephon, arguments);
    const Session session = readReport(host.nExitCode, host.err);
    QVERIFY2(session.nExitCode == 0, qPrintable(session.describe()));
    QCOMPARE(session.boxTexts(), (QStringList {"Are you sure to upgrade?"_qs, "update successed!"_qs}));
    QCOMPARE(session.requests().size(), 1);
    // On a device without cards, a machine update sends the same request as an update of the
    // entries checked from the start.
    QCOMPARE(session.requests().first().toObject().value("request"_qs).toArray(), updateRequest());
}

void tst_NetworkUpgrade::signalEndsTheSessionWithItsReport_data()
{
    QTest::addColumn<int>("nSignal");
    QTest::addColumn<QString>("name");
    QTest::newRow("SIGTERM") << int(SIGTERM) << "SIGTERM"_qs;
    QTest::newRow("SIGINT") << int(SIGINT) << "SIGINT"_qs;
    QTest::newRow("SIGHUP") << int(SIGHUP) << "SIGHUP"_qs;
}

// A service manager, Ctrl+C or a closed terminal ends a session while the device is half way:
// the session ends as its time-out ends it, with the report of what happened and its own code.
void tst_NetworkUpgrade::signalEndsTheSessionWithItsReport()
{
    QFETCH(int, nSignal);
    QFETCH(QString, name);
    // 20 s a section: the run is under way for long.
    const QString sitePath = writeSite(QJsonObject(), true, 5);
    QVERIFY(!sitePath.isEmpty());
    bool bSignalled = false;
    const Session session = runFollowed(sessionArguments(sitePath), [&](QProcess &host, const QString &err) {
        // The page logs every answer of the device: the first is its state before the upload, a
        // second comes while it writes.
        if (err.count("Updata Schedule json"_qs) >= 2 && !bSignalled) {
            bSignalled = true;
            ::kill(pid_t(host.processId()), nSignal);
        }
    });
    QVERIFY2(session.nExitCode == 5, qPrintable(session.describe()));
    QVERIFY2(
        session.err.contains("The session was ended by %1"_qs.arg(name)), qPrintable(session.describe()));
    QCOMPARE(session.report.value("exitCode"_qs).toInt(-1), 5);
    QCOMPARE(session.report.value("interrupted"_qs).toBool(), true);
    QCOMPARE(session.requests().size(), 1);
}

// A run that fails on a disk without room for its report: the report's failure is said, and
// the exit code is still the run's.
void tst_NetworkUpgrade::failedRunKeepsItsCodeWithoutReport()
{
    const QString unavailable = FullDisk::unavailableReason();
    if (!unavailable.isEmpty())
        QSKIP(qPrintable(unavailable));
    const QString sitePath = writeSite(QJsonObject {{"uploadStatus"_qs, 500}}, true);
    QVERIFY(!sitePath.isEmpty());
    QStringList arguments = sessionArguments(sitePath);
    arguments.replace(arguments.indexOf(reportPath), "report.json"_qs);
    QTemporaryDir before;
    QTemporaryDir after;
    const FullDisk::Run run = FullDisk::run(before.path(), after.path(), zephon, arguments);
    QVERIFY2(run.nExitCode == 3, run.err.constData());
    QVERIFY2(run.err.contains("No space left on device"), run.err.constData());
    QVERIFY(!QFileInfo::exists(QDir(after.path()).filePath("report.json"_qs)));
}

QTEST_GUILESS_MAIN(tst_NetworkUpgrade)
#include "tst_networkupgrade.moc"
