#include <simulatorfixture.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(DeviceSim::SimulatorOptions)

using DeviceSim::SimulatorOptions;

namespace {

// The device of this test program; no other test program listens here.
const QString deviceAddress = QStringLiteral("127.0.0.13");

} // namespace

class tst_FwpkgUpload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void upload_data();
    void upload();
    void usageErrors_data();
    void usageErrors();

private:
    QTemporaryDir dir;
    QString imagePath;
    QString requestPath;
};

void tst_FwpkgUpload::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(dir.isValid());
    imagePath = dir.filePath(QStringLiteral("nx200.img"));
    QVERIFY(SimulatorFixture::writeImage(imagePath, 1 << 20));
    requestPath = dir.filePath(QStringLiteral("request.json"));
    QFile request(requestPath);
    QVERIFY(request.open(QIODevice::WriteOnly));
    QVERIFY(request.write(SimulatorFixture::requestDocument()) > 0);
}

void tst_FwpkgUpload::upload_data()
{
    QTest::addColumn<SimulatorOptions>("options");
    QTest::addColumn<QStringList>("extraArguments");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<bool>("bDeviceFinishes");

    const SimulatorOptions fast = SimulatorFixture::options(deviceAddress);
    SimulatorOptions failing = fast;
    failing.failSection = {QStringLiteral("inputCard"), 0x21, 40, -3};
    SimulatorOptions refusing = fast;
    refusing.uploadStatus = 500;
    SimulatorOptions resetting = fast;
    resetting.resetPoll = 1;
    SimulatorOptions endless = fast;
    endless.bNeverEnd = true;

    QTest::newRow("finished") << fast << QStringList() << 0 << QStringLiteral("100% finished") << true;
    QTest::newRow("failed section") << failing << QStringList() << 3
                                    << QStringLiteral("93% finished; failed: inputCard FPGA (result -3)")
                                    << true;
    QTest::newRow("upload answered 500") << refusing << QStringList() << 1 << QStringLiteral("") << false;
    QTest::newRow("poll reset") << resetting << QStringList() << 1
                                << QStringLiteral("upload accepted by 127.0.0.13") << false;
    QTest::newRow("never ends") << endless << QStringList {QStringLiteral("--timeout"), QStringLiteral("4")}
                                << 4 << QStringLiteral("99% upgrading") << false;
}

void tst_FwpkgUpload::upload()
{
    QFETCH(SimulatorOptions, options);
    QFETCH(QStringList, extraArguments);
    QFETCH(int, nExitCode);
    QFETCH(QString, lastLine);
    QFETCH(bool, bDeviceFinishes);
    const std::unique_ptr<DeviceSim::Simulator> pDevice = SimulatorFixture::start(options);
    QVERIFY(pDevice);
    QSignalSpy finished(pDevice.get(), &DeviceSim::Simulator::sig_upgradeFinished);

    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY),
        QStringList {QStringLiteral("upload"), QStringLiteral("--device"), deviceAddress,
            QStringLiteral("--request"), requestPath}
            + extraArguments + QStringList {imagePath});
    QVERIFY(fwpkg.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(fwpkg.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(fwpkg.readAllStandardError());
    QVERIFY2(fwpkg.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QVERIFY2(fwpkg.exitCode() == nExitCode, qPrintable(output + errors));

    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(lines.size() - 1), lastLine);
    QCOMPARE(errors.isEmpty(), nExitCode == 0 || nExitCode == 3);
    QCOMPARE(finished.count(), bDeviceFinishes ? 1 : 0);
    // The request document goes out as the file holds it.
    QCOMPARE(pDevice->uploads().size(), 1);
    QCOMPARE(pDevice->uploads().first().requestText, SimulatorFixture::requestDocument());
}

void tst_FwpkgUpload::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");

    const QString missing = dir.filePath(QStringLiteral("missing"));
    QTest::newRow("no device") << QStringList {QStringLiteral("--request"), requestPath, imagePath};
    QTest::newRow("no request") << QStringList {QStringLiteral("--device"), deviceAddress, imagePath};
    QTest::newRow("no image") << QStringList {
        QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), requestPath};
    QTest::newRow("missing image") << QStringList {
        QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), requestPath, missing};
    QTest::newRow("missing request") << QStringList {
        QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), missing, imagePath};
    QTest::newRow("request not JSON") << QStringList {
        QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), imagePath, imagePath};
    QTest::newRow("device no address") << QStringList {QStringLiteral("--device"), QStringLiteral("device-b"),
        QStringLiteral("--request"), requestPath, imagePath};
    QTest::newRow("timeout no number")
        << QStringList {QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), requestPath,
               QStringLiteral("--timeout"), QStringLiteral("soon"), imagePath};
}

// Nothing listens here: a usage error must end the command before anything is sent.
void tst_FwpkgUpload::usageErrors()
{
    QFETCH(QStringList, arguments);

    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY), QStringList {QStringLiteral("upload")} + arguments);
    QVERIFY(fwpkg.waitForFinished(30000));
    QCOMPARE(fwpkg.exitCode(), 2);
    QVERIFY(fwpkg.readAllStandardOutput().isEmpty());
    QVERIFY(fwpkg.readAllStandardError().startsWith("fwpkg upload: "));
}

QTEST_GUILESS_MAIN(tst_FwpkgUpload)
#include "tst_fwpkgupload.moc"
