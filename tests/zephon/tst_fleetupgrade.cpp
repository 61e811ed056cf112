#include <support/hostprocess.h>
#include <support/simulatorfixture.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace FirmwareCfg::Constants;

namespace {
// ZEPHON_EXECUTABLE must be defined by the build as a string literal.
const QString zephon = QStringLiteral(ZEPHON_EXECUTABLE);

QString operator""_qs(const char *text, size_t nSize)
{
    return QString::fromUtf8(text, int(nSize));
}

// The site of this test program: network devices of one model on 127.0.0.61 to 127.0.0.63, one
// that refuses every upload; one of another model and one offline, neither offered. Their
// simulators run inside the host; no other test program listens on these addresses. The page's
// device NX-A has an input card in slot 0 and an output card in slot 4; NX-B the input card only.
struct SiteDevice
{
    QString sn;
    QString ip;
    int nModelId;
    bool bOnline;
    QJsonObject networkFaults;
    QJsonArray slotList;
};

QJsonObject slotOf(int nType, int nPos, int nModelId)
{
    return {{"type"_qs, nType}, {"pos"_qs, nPos}, {"modelId"_qs, nModelId}};
}

const QList<SiteDevice> &siteDevices()
{
    static const QJsonArray bothCards {slotOf(2, 0, 0x2A), slotOf(3, 4, 0x4A)};
    static const QList<SiteDevice> devices = {
        {"NX-A"_qs, "127.0.0.61"_qs, 0x3101, true, {}, bothCards},
        {"NX-B"_qs, "127.0.0.62"_qs, 0x3101, true, {}, {slotOf(2, 0, 0x2A)}},
        {"NX-C"_qs, "127.0.0.63"_qs, 0x3101, true, {{"uploadStatus"_qs, 500}}, bothCards},
        {"NX-OTHER"_qs, "127.0.0.64"_qs, 0x3201, true, {}, {}},
        {"NX-OFF"_qs, "127.0.0.65"_qs, 0x3101, false, {}, {}},
    };
    return devices;
}

// The group names of the cards of a request, in request order: "inputCard", "outputCard".
QStringList cardGroupsOf(const QJsonArray &requests)
{
    QStringList groups;
    const QJsonObject request = requests.first().toObject().value("request"_qs).toArray().first().toObject();
    for (const QString &group : {"inputCard"_qs, "outputCard"_qs}) {
        if (!request.value(group).toArray().isEmpty())
            groups.append(group);
    }
    return groups;
}

// What one run of the host left behind. An exit code of -1 and an empty report are the values
// before anything is read.
struct Session
{
    int nExitCode = -1;
    QString err;
    QJsonObject report;

    // Gives an empty object when the device has no row, so a check of its outcome then fails on an
    // empty string.
    QJsonObject fleetRow(const QString &sn) const
    {
        for (const QJsonValue &row : report.value("fleet"_qs).toArray()) {
            if (row.toObject().value("sn"_qs).toString() == sn)
                return row.toObject();
        }
        return {};
    }
    // An empty array can mean a device without requests or one absent from the report, so the
    // tests check the exit code before they rely on it.
    QJsonArray requests(const QString &sn) const
    {
        for (const QJsonValue &device : report.value("devices"_qs).toArray()) {
            if (device.toObject().value("sn"_qs).toString() == sn)
                return device.toObject().value("requests"_qs).toArray();
        }
        return {};
    }
    // Keeps the last 3000 characters of the error output, where the end of a failed run shows.
    QString describe() const { return QStringLiteral("exit %1\n%2").arg(nExitCode).arg(err.right(3000)); }
};

} // namespace

class tst_FleetUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyDeviceHasItsOutcome();
    void retryRunsOnlyTheFailedDevice();
    void offersOnlyOnlineDevicesOfTheModel_data();
    void offersOnlyOnlineDevicesOfTheModel();

private:
    bool writeSite();
    Session runSession(const QStringList &extraArguments) const;

    // Removed with its contents when the test object is destroyed.
    QTemporaryDir dir;
    QString imagePath;
    QString sitePath;
    QString reportPath;
};

void tst_FleetUpgrade::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    imagePath = dir.filePath("nx.img"_qs);
    reportPath = dir.filePath("report.json"_qs);
    QVERIFY(SimulatorFixture::writeImage(imagePath, 512 * 1024));
    QVERIFY(writeSite());
}

bool tst_FleetUpgrade::writeSite()
{
    QJsonArray devices;
    int nId = 2;
    for (const SiteDevice &device : siteDevices()) {
        devices.append(QJsonObject {{"description"_qs, "NX-200 "_qs + device.sn}, {"ip"_qs, device.ip},
            {"sn"_qs, device.sn}, {"id"_qs, nId++}, {"modelId"_qs, device.nModelId},
            {"online"_qs, device.bOnline}, {"active"_qs, device.sn == "NX-A"_qs},
            {"networkSimulator"_qs, true},
            {"config"_qs,
                QJsonObject {{"upgradeMode"_qs, 1}, {"controllerType"_qs, 1}, {"inputSlotCount"_qs, 4},
                    {"outputFirstSlot"_qs, 4}, {"outputSlotCount"_qs, 4}}},
            {"slots"_qs, device.slotList},
            {"faults"_qs, QJsonObject {{"network"_qs, device.networkFaults}}}});
    }
    const QJsonObject site {
        {"timing"_qs,
            QJsonObject {{"restartMs"_qs, 300}, {"sectionRate"_qs, 400}, {"pollIntervalMs"_qs, 50}}},
        {"devices"_qs, devices}};
    sitePath = dir.filePath("site.json"_qs);
    QFile file(sitePath);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(site).toJson()) > 0;
}

Session tst_FleetUpgrade::runSession(const QStringList &extraArguments) const
{
    // Without this, a host that writes no report would be judged by the report of the previous
    // test.
    QFile::remove(reportPath);
    // The extra arguments come after the device and the image, so --also and --upgrade act on a
    // page that has both.
    const QStringList arguments
        = QStringList {"--site"_qs, sitePath, "--mode"_qs, QLatin1String(FIRMWARE_MODE_ID), "--device"_qs,
              "NX-A"_qs, "--package"_qs, imagePath}
        + extraArguments + QStringList {"--report"_qs, reportPath, "--timeout"_qs, "120"_qs};
    const HostProcess host = HostProcess::run(zephon, arguments);
    Session session {host.nExitCode, host.err, {}};
    QFile report(reportPath);
    if (report.open(QIODevice::ReadOnly))
        session.report = QJsonDocument::fromJson(report.readAll()).object();
    return session;
}

// The page's device and two ticked ones, one of which refuses the upload: the healthy two are
// upgraded with the same image, each for the cards it has, the third fails on its own, and the
// session says the run failed.
void tst_FleetUpgrade::everyDeviceHasItsOutcome()
{
    const Session session
        = runSession({"--also"_qs, "NX-B"_qs, "--also"_qs, "NX-C"_qs, "--upgrade"_qs, "machine"_qs});
    QVERIFY2(session.nExitCode == 3, qPrintable(session.describe()));
    const QJsonArray boxes = session.report.value("messageBoxes"_qs).toArray();
    QCOMPARE(boxes.first().toObject().value("text"_qs).toString(), "Are you sure to upgrade 3 devices?"_qs);

    QCOMPARE(session.report.value("fleet"_qs).toArray().size(), 3);
    const QByteArray imageSha = SimulatorFixture::sha256(imagePath);
    for (const QString &sn : {"NX-A"_qs, "NX-B"_qs}) {
        QCOMPARE(session.fleetRow(sn).value("outcome"_qs).toString(), "succeeded"_qs);
        const QJsonArray requests = session.requests(sn);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().toObject().value("imageSha256"_qs).toString().toLatin1(), imageSha);
    }
    // NX-B has no output card: it is sent none, and its row says so.
    QCOMPARE(session.fleetRow("NX-A"_qs).value("reason"_qs).toString(), QString());
    QCOMPARE(cardGroupsOf(session.requests("NX-A"_qs)), (QStringList {"inputCard"_qs, "outputCard"_qs}));
    QCOMPARE(cardGroupsOf(session.requests("NX-B"_qs)), QStringList {"inputCard"_qs});
    const QString notFitted = session.fleetRow("NX-B"_qs).value("reason"_qs).toString();
    QVERIFY2(notFitted.startsWith("Not fitted, not sent: "_qs) && notFitted.endsWith(" Out1"_qs),
        qPrintable(notFitted));
    // Each device is sent its own id.
    QCOMPARE(session.requests("NX-B"_qs)
                 .first()
                 .toObject()
                 .value("request"_qs)
                 .toArray()
                 .first()
                 .toObject()
                 .value("deviceId"_qs),
        QJsonValue(3));
    const QJsonObject failed = session.fleetRow("NX-C"_qs);
    QCOMPARE(failed.value("ip"_qs).toString(), "127.0.0.63"_qs);
    QCOMPARE(failed.value("outcome"_qs).toString(), "failed"_qs);
    QVERIFY2(failed.value("reason"_qs).toString().contains("500"_qs),
        qPrintable(failed.value("reason"_qs).toString()));
    QCOMPARE(session.requests("NX-C"_qs).first().toObject().value("status"_qs).toInt(), 500);
    for (const QString &sn : {"NX-OTHER"_qs, "NX-OFF"_qs})
        QCOMPARE(session.requests(sn), QJsonArray());
}

// NX-C refuses the retry too, so it ends with 1 + 1 = 2 requests and the session still fails. The
// devices that succeeded stay at one request, which shows that the retry leaves them out.
void tst_FleetUpgrade::retryRunsOnlyTheFailedDevice()
{
    const Session session = runSession(
        {"--also"_qs, "NX-B"_qs, "--also"_qs, "NX-C"_qs, "--upgrade"_qs, "machine"_qs, "--retry-failed"_qs});
    QVERIFY2(session.nExitCode == 3, qPrintable(session.describe()));
    QCOMPARE(session.requests("NX-A"_qs).size(), 1);
    QCOMPARE(session.requests("NX-B"_qs).size(), 1);
    QCOMPARE(session.requests("NX-C"_qs).size(), 2);
    QCOMPARE(session.fleetRow("NX-C"_qs).value("outcome"_qs).toString(), "failed"_qs);
    QCOMPARE(session.fleetRow("NX-B"_qs).value("outcome"_qs).toString(), "succeeded"_qs);
}

// Each row is a serial number that --also must refuse. NX-A is online and of the right model, but
// --device has already chosen it.
void tst_FleetUpgrade::offersOnlyOnlineDevicesOfTheModel_data()
{
    QTest::addColumn<QString>("sn");
    QTest::newRow("another model") << "NX-OTHER"_qs;
    QTest::newRow("offline") << "NX-OFF"_qs;
    QTest::newRow("the page's own device") << "NX-A"_qs;
    QTest::newRow("unknown") << "NX-NONE"_qs;
}

void tst_FleetUpgrade::offersOnlyOnlineDevicesOfTheModel()
{
    QFETCH(QString, sn);
    const Session session = runSession({"--also"_qs, sn, "--upgrade"_qs, "machine"_qs});
    QVERIFY2(session.nExitCode == 2, qPrintable(session.describe()));
    QVERIFY2(session.err.contains("--also "_qs + sn), qPrintable(session.describe()));
    // One bad --also stops the whole session: even the valid NX-A is sent nothing.
    QCOMPARE(session.requests("NX-A"_qs), QJsonArray());
}

// No GUI application is needed here, since the pages and dialogs live in the host process.
QTEST_GUILESS_MAIN(tst_FleetUpgrade)
#include "tst_fleetupgrade.moc"
