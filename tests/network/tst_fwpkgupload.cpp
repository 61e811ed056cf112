#include <support/simulatorfixture.h>

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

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
    void terminalShowsOneUpdatingLine();
    void usageErrors_data();
    void usageErrors();

private:
    QStringList uploadArguments() const
    {
        return {QStringLiteral("upload"), QStringLiteral("--device"), deviceAddress,
            QStringLiteral("--request"), requestPath};
    }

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
    QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
}

void tst_FwpkgUpload::upload_data()
{
    QTest::addColumn<SimulatorOptions>("options");
    QTest::addColumn<QStringList>("extraArguments");
    QTest::addColumn<int>("nExitCode");
    QTest::addColumn<QString>("lastLine");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("bDeviceFinishes");

    const SimulatorOptions fast = SimulatorFixture::options(deviceAddress);
    const auto failing = [&fast](const char *part, int nCode) {
        SimulatorOptions options = fast;
        options.failSection = {QLatin1String(part), nCode, 40, -3};
        return options;
    };
    const auto answering = [&fast](int nStatus) {
        SimulatorOptions options = fast;
        options.uploadStatus = nStatus;
        return options;
    };
    SimulatorOptions resetting = fast;
    resetting.resetPoll = 1;
    SimulatorOptions endless = fast;
    endless.bNeverEnd = true;
    SimulatorOptions stalling = fast;
    stalling.bUploadStall = true;
    SimulatorOptions mute = fast;
    mute.pollDelayMs = 60000;
    // Shorter than the polls' pace would be of no use; a test need not wait the full 30 s.
    const QStringList shortSilence {QStringLiteral("--silence-limit-ms"), QStringLiteral("2500")};
    const QString accepted = QStringLiteral("upload accepted by 127.0.0.13");
    const QString sent = QStringLiteral("upload 100%");

    QTest::newRow("finished") << fast << QStringList() << 0 << "100% finished" << QString() << true;
    QTest::newRow("failed card section")
        << failing("inputCard", 0x21) << QStringList() << 3
        << "93% finished; failed: inputCard FPGA (result -3)" << QString() << true;
    QTest::newRow("failed ARM section")
        << failing("mainControl", 0x51) << QStringList() << 3
        << "93% finished; failed: mainControl ARM (result -3)" << QString() << true;
    QTest::newRow("failed Back-FPGA section")
        << failing("backPlane", 0x24) << QStringList() << 3
        << "93% finished; failed: backPlane Back-FPGA (result -3)" << QString() << true;
    QTest::newRow("upload answered 500")
        << answering(500) << QStringList() << 1 << sent
        << "127.0.0.13 did not accept the upload: status 500: upload refused" << false;
    QTest::newRow("upload answered 404")
        << answering(404) << QStringList() << 1 << sent
        << "127.0.0.13 did not accept the upload: status 404: upload refused" << false;
    QTest::newRow("upload answered 204") << answering(204) << QStringList() << 1 << sent
                                         << "127.0.0.13 did not accept the upload: status 204" << false;
    QTest::newRow("upload answered 302")
        << answering(302) << QStringList() << 1 << sent
        << "127.0.0.13 did not accept the upload: status 302: upload refused" << false;
    QTest::newRow("poll reset") << resetting << QStringList() << 1 << accepted
                                << "a progress poll to 127.0.0.13 failed" << false;
    QTest::newRow("never ends") << endless << QStringList {QStringLiteral("--timeout"), QStringLiteral("4")}
                                << 4 << "99% upgrading"
                                << "the device did not finish within 4 s" << false;
    QTest::newRow("upload never answered")
        << stalling << shortSilence << 1 << QString() << "no answer from 127.0.0.13 for 2 s" << false;
    QTest::newRow("polls never answered, despite a long timeout")
        << mute << shortSilence + QStringList {QStringLiteral("--timeout"), QStringLiteral("600")} << 1
        << accepted << "no answer from 127.0.0.13 for 2 s" << false;
}

void tst_FwpkgUpload::upload()
{
    QFETCH(SimulatorOptions, options);
    QFETCH(QStringList, extraArguments);
    QFETCH(int, nExitCode);
    QFETCH(QString, lastLine);
    QFETCH(QString, error);
    QFETCH(bool, bDeviceFinishes);
    const std::unique_ptr<DeviceSim::Simulator> pDevice = SimulatorFixture::start(options);
    QVERIFY(pDevice);
    QSignalSpy finished(pDevice.get(), &DeviceSim::Simulator::sig_upgradeFinished);

    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY), uploadArguments() + extraArguments + QStringList {imagePath});
    QVERIFY(fwpkg.waitForFinished(30000));
    const QString output = QString::fromLocal8Bit(fwpkg.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(fwpkg.readAllStandardError());
    QVERIFY2(fwpkg.exitStatus() == QProcess::NormalExit, qPrintable(errors));
    QVERIFY2(fwpkg.exitCode() == nExitCode, qPrintable(output + errors));

    // One line per change, none repeated.
    const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lastLine.isEmpty())
        QCOMPARE(lines.value(lines.size() - 1), lastLine);
    for (int i = 1; i < lines.size(); ++i)
        QVERIFY2(lines.at(i) != lines.at(i - 1), qPrintable(output));
    if (error.isEmpty())
        QVERIFY2(errors.isEmpty(), qPrintable(errors));
    else
        QVERIFY2(errors.contains(QStringLiteral("fwpkg upload: ") + error), qPrintable(errors));
    if (bDeviceFinishes)
        QVERIFY(finished.count() == 1 || finished.wait(5000));
    QCOMPARE(finished.count(), bDeviceFinishes ? 1 : 0);
    // The request document goes out as the file holds it.
    QCOMPARE(pDevice->uploads().size(), options.bUploadStall ? 0 : 1);
    if (!options.bUploadStall)
        QCOMPARE(pDevice->uploads().first().requestText, SimulatorFixture::requestDocument());
}

// On a terminal the progress is one line written over in place.
void tst_FwpkgUpload::terminalShowsOneUpdatingLine()
{
    const std::unique_ptr<DeviceSim::Simulator> pDevice
        = SimulatorFixture::start(SimulatorFixture::options(deviceAddress));
    QVERIFY(pDevice);
    QStringList command {QStringLiteral(FWPKG_BINARY)};
    command += uploadArguments() + QStringList {imagePath};
    for (QString &word : command)
        word = QLatin1Char('\'') + word + QLatin1Char('\'');

    // script(1) runs the command on a pseudo-terminal of its own.
    QProcess terminal;
    terminal.start(QStringLiteral("script"),
        {QStringLiteral("-qefc"), command.join(QLatin1Char(' ')), QStringLiteral("/dev/null")});
    QVERIFY(terminal.waitForFinished(30000));
    QCOMPARE(terminal.exitCode(), 0);
    const QByteArray output = terminal.readAllStandardOutput();
    QVERIFY2(output.contains("\rupload 100%\x1b[K"), output.constData());
    QVERIFY2(output.contains("\r100% finished\x1b[K\r\n"), output.constData());
    // The upload's line, the accepted one and the device's line.
    QCOMPARE(output.count('\n'), 3);
}

void tst_FwpkgUpload::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const QString missing = dir.filePath(QStringLiteral("missing"));
    const QStringList device {
        QStringLiteral("--device"), deviceAddress, QStringLiteral("--request"), requestPath};
    QTest::newRow("no device") << QStringList {QStringLiteral("--request"), requestPath, imagePath}
                               << QString();
    QTest::newRow("no request") << QStringList {QStringLiteral("--device"), deviceAddress, imagePath}
                                << QString();
    QTest::newRow("no image") << device << QString();
    QTest::newRow("missing image") << device + QStringList {missing}
                                   << missing + QStringLiteral(": does not exist");
    // A FIFO or a device once blocked the command for ever, a folder failed with "Unknown error".
    QTest::newRow("image a folder") << device + QStringList {dir.path()}
                                    << dir.path() + QStringLiteral(": is a folder, not a file");
    QTest::newRow("image a FIFO") << device + QStringList {dir.filePath(QStringLiteral("fifo"))}
                                  << QStringLiteral("fifo: is a FIFO (named pipe), not a regular file");
    QTest::newRow("image a device node")
        << device + QStringList {QStringLiteral("/dev/zero")}
        << QStringLiteral("/dev/zero: is a character device, not a regular file");
    QTest::newRow("missing request") << QStringList {QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--request"), missing, imagePath}
                                     << QString();
    QTest::newRow("request not JSON") << QStringList {QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--request"), imagePath, imagePath}
                                      << QString();
    QTest::newRow("device no address") << QStringList {QStringLiteral("--device"), QStringLiteral("device-b"),
        QStringLiteral("--request"), requestPath, imagePath}
                                       << QString();
    QTest::newRow("timeout no number") << QStringList {QStringLiteral("--device"), deviceAddress,
        QStringLiteral("--request"), requestPath, QStringLiteral("--timeout"), QStringLiteral("soon"),
        imagePath} << QString();
}

// Nothing listens here: a usage error must end the command before anything is sent.
void tst_FwpkgUpload::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    QProcess fwpkg;
    fwpkg.start(QStringLiteral(FWPKG_BINARY), QStringList {QStringLiteral("upload")} + arguments);
    QVERIFY(fwpkg.waitForFinished(30000));
    QCOMPARE(fwpkg.exitCode(), 2);
    QVERIFY(fwpkg.readAllStandardOutput().isEmpty());
    const QString err = QString::fromLocal8Bit(fwpkg.readAllStandardError());
    QVERIFY2(err.startsWith(QLatin1String("fwpkg upload: ")), qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
}

QTEST_GUILESS_MAIN(tst_FwpkgUpload)
#include "tst_fwpkgupload.moc"
