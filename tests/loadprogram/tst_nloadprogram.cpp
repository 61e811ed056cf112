/*
 * Runs whole firmware transfers through NLoadprogram against a fake device held in memory, and
 * checks the order of its signals, its progress records and what it tells the device. Before each
 * test, init() builds a new package on disk and a new loader wired to the cleared fake. update()
 * checks the package and starts the transfer; the rest runs from the event loop, so tests attach
 * their Recorder before update() and then wait for isRunning() to turn false. Data-driven tests
 * cover refused packages, injected faults, time-outs and files changed between the check and the
 * sending.
 */
#include <loadprogram/fileinfo.h>
#include <loadprogram/iloadtarget.h>
#include <loadprogram/nloadprogram.h>

#include <support/packagebuilder.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using KQ::Load::LoadFaults;
using KQ::Load::NLoadprogram;
using namespace KQ::NCDEFINE;

// QFETCH and addColumn carry LoadFaults inside a QVariant, which needs the type declared as a
// metatype. The macro specialises a Qt template, so it has to stay outside the anonymous
// namespace.
Q_DECLARE_METATYPE(KQ::Load::LoadFaults)

namespace {

// Serves both logs of FakeTarget. An entry in queries leaves nType at 0 and strVersion empty,
// since a fault query carries neither.
struct Written
{
    QString strDevice;
    int nModelId = 0;
    quint8 nSubCard = 0;
    int nType = 0;
    QString strVersion;
};

// The device side as the loader sees it, recording what it is told.
class FakeTarget : public KQ::Load::ILoadTarget
{
public:
    LoadFaults faultsFor(const QString &deviceText, int modelId, quint8 subCardIndex) const override
    {
        // The interface makes this call const, so queries is mutable to let it be logged here.
        queries.append({deviceText, modelId, subCardIndex, 0, {}});
        return stFaults;
    }
    int bytesPerSecond() const override { return nRate; }
    int defaultTimeOut() const override { return nTimeOut; }
    void setLinkOnline(bool online) override { linkStates.append(online); }
    void componentWritten(const QString &deviceText, int modelId, quint8 subCardIndex, enum_ProgramType type,
        const QString &version) override
    {
        written.append({deviceText, modelId, subCardIndex, type, version});
    }
    void dataReceived(const QString &fileLabel, const QByteArray &data) override
    {
        // Chunks are joined per label in order of arrival, so a test can compare the result byte
        // for byte with the file on disk.
        received[fileLabel] += data;
    }
    void transferEnded(const KQ::Load::LoadTransfer &transfer) override { transfers.append(transfer); }

    // Left at its defaults, this injects no fault and the transfer succeeds; tests set single
    // members before update().
    LoadFaults stFaults;
    int nRate = 100000;
    // 0 means the device names no time-out of its own, and the loader then falls back on its
    // default.
    int nTimeOut = 0;
    mutable QList<Written> queries;
    QList<bool> linkStates;
    QList<Written> written;
    QList<KQ::Load::LoadTransfer> transfers;
    QHash<QString, QByteArray> received;
};

// Every signal of the loader in order; a run of progress records shows as one event per file.
class Recorder : public QObject
{
public:
    // Each connection has this object as its context, so the connections end with the Recorder. A
    // local Recorder can therefore go out of scope while the loader lives on as a member of the
    // test class.
    explicit Recorder(NLoadprogram &loader)
    {
        connect(&loader, &NLoadprogram::signal_updateStepChanged, this,
            [this](const KQ::NLoad::COMMANDCONFIG &st) {
                add(QLatin1String("step:") + st.cmdConfig.cmdName());
            });
        connect(&loader, &NLoadprogram::signal_updateSpecialPackeCommand, this,
            [this](const KQ::NLoad::COMMANDCONFIG &st) {
                add(QLatin1String("special:") + st.cmdConfig.cmdName());
            });
        connect(&loader, &NLoadprogram::signal_ServerState, this,
            [this](bool bOnline) { add(QStringLiteral("server:%1").arg(bOnline)); });
        // The wait arrives as the package states it, not as scaled: with a time scale of 0.01 the
        // Erase command still shows as delayBegin:100.
        connect(&loader, &NLoadprogram::signal_delayBegin, this,
            [this](int nWait) { add(QStringLiteral("delayBegin:%1").arg(nWait)); });
        connect(&loader, &NLoadprogram::signal_delayEnd, this, [this] { add(QStringLiteral("delayEnd")); });
        connect(&loader, &NLoadprogram::signal_upDataResult, this,
            [this](bool bOk) { add(QStringLiteral("result:%1").arg(bOk)); });
        connect(&loader, &NLoadprogram::signal_upDatePercent, this, [this](const st_updataProcess &st) {
            const QString event = QStringLiteral("file:%1").arg(st.nFileIndex);
            // Only neighbouring repeats are merged. Records for file 0, 0, 1 give file:0, file:1,
            // but another event in between would make file:0 appear a second time. The full list
            // stays in records.
            if (events.isEmpty() || events.constLast() != event)
                add(event);
            records.append(st);
        });
    }

    // The last progress record of each program type.
    QMap<int, st_updataProcess> lastByType() const
    {
        // insert() replaces an earlier value under the same key, so walking the records in order
        // leaves the latest one for each type.
        QMap<int, st_updataProcess> last;
        for (const st_updataProcess &st : records)
            last.insert(st.nProgramType, st);
        return last;
    }

    QStringList events;
    QList<st_updataProcess> records;

private:
    void add(const QString &event) { events.append(event); }
};

// The order matters: tests expect file index 0 to be the MCU and 1 the FPGA.
const QList<enum_ProgramType> McuAndFpga = {en_Mcu, en_FPGA};
using SizeMap = QMap<int, int>;

} // namespace

class tst_NLoadprogram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void transferSequence();
    void packagesAndTotals();
    void emptyPathNamesNoPackage();
    void withoutTarget();
    void refused_data();
    void refused();
    void faults_data();
    void faults();
    void silentDevice_data();
    void silentDevice();
    void fileShrinksDuringTransfer();
    void abortDuringRestart();
    void writesOnlyTheCheckedFiles_data();
    void writesOnlyTheCheckedFiles();

private:
    QString inputPath() const { return m_pBuilder->modulePath(QStringLiteral("Input")); }

    // Shared by all tests, with one numbered package folder for each; the whole tree is deleted
    // when the test object goes.
    QTemporaryDir m_dir;
    std::unique_ptr<PackageBuilder> m_pBuilder;
    std::unique_ptr<NLoadprogram> m_pLoader;
    FakeTarget m_target;
    int m_nPackage = 0;
};

void tst_NLoadprogram::initTestCase()
{
    // Sends QStandardPaths to test locations, so nothing the loader may store lands among the
    // user's real settings and data.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

// A fresh package per test: tests may damage it.
void tst_NLoadprogram::init()
{
    m_pBuilder
        = std::make_unique<PackageBuilder>(m_dir.filePath(QStringLiteral("package%1").arg(++m_nPackage)));
    // The later tests rest on these numbers: MCU 1000 and FPGA 3000 bytes make the usual transfer
    // of 4000. Only the MCU entry has a version of its own, and the golden image shares the FPGA
    // label so that its exclusion can be checked.
    m_pBuilder->addModule(QStringLiteral("Input"), 0x1A, QStringLiteral("V2.1.0"),
        {{"MCU", "mcu.bin", 1000, "2.1.0"}, {"FPGA", "fpga.bin", 3000}, {"FPGA", "fpga_Golden.dat", 500},
            {"FontLib", "font.bin", 700}},
        {"SoftWareHandshake", {"Erase", 100}}, {"EndSpecialPack"});
    QVERIFY(m_pBuilder->write());

    // Assignment clears the logs and faults left by the previous test but keeps the address of
    // m_target, which setTarget() hands to the loader below.
    m_target = FakeTarget();
    m_pLoader = std::make_unique<NLoadprogram>();
    m_pLoader->setTarget(&m_target);
    // Shortens the simulated pauses to a hundredth. Time-outs are not scaled, as silentDevice()
    // checks.
    m_pLoader->setTimeScale(0.01);
    // The model id 0x1A has to agree in the module, this device list and the sub-card setting; the
    // name Dev-A and index 3 are then expected back in each call on the target.
    m_pLoader->setUpdataDevList({{0, QStringLiteral("Dev-A"), 0x1A}});
    m_pLoader->setSendSubCarIndex(0x1A, 3);
}

void tst_NLoadprogram::transferSequence()
{
    m_target.nRate = 25600; // 512-byte chunks: several records per file
    Recorder recorder(*m_pLoader);
    QVERIFY(m_pLoader->update(inputPath(), McuAndFpga));
    // update() itself emits nothing. Tests rely on this when they alter files after it returns and
    // before the event loop runs.
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(m_pLoader->isRunning());

    QTRY_VERIFY(!m_pLoader->isRunning());
    // A special command is announced twice, as step and as special, and then takes the link down
    // and up again. Erase is a plain command with a delay, so it gives delayBegin and delayEnd and
    // leaves the link alone.
    QCOMPARE(recorder.events,
        QStringList({QStringLiteral("step:SoftWareHandshake"), QStringLiteral("special:SoftWareHandshake"),
            QStringLiteral("server:0"), QStringLiteral("server:1"), QStringLiteral("step:Erase"),
            QStringLiteral("delayBegin:100"), QStringLiteral("delayEnd"), QStringLiteral("file:0"),
            QStringLiteral("file:1"), QStringLiteral("step:EndSpecialPack"),
            QStringLiteral("special:EndSpecialPack"), QStringLiteral("server:0"), QStringLiteral("server:1"),
            QStringLiteral("result:1")}));

    const QList<int> sizes = {1000, 3000};
    const QList<int> types = {en_Mcu, en_FPGA};
    QMap<int, int> lastSent;
    for (const st_updataProcess &st : qAsConst(recorder.records)) {
        QCOMPARE(st.nFileCount, 2);
        QCOMPARE(st.nErrorCode, 0);
        QCOMPARE(st.nProgramType, types.at(st.nFileIndex));
        // value() yields 0 for a file not seen yet, so even the first record of a file must report
        // at least one byte.
        QVERIFY2(st.nSendLength > lastSent.value(st.nFileIndex), "sent length must grow");
        QCOMPARE(st.dPercent, st.nSendLength * 100.0 / sizes.at(st.nFileIndex));
        lastSent.insert(st.nFileIndex, st.nSendLength);
    }
    // Guards against a rate so high that each file goes in one piece. In chunks of 512 bytes, 1000
    // bytes need two records and 3000 need six.
    QVERIFY(recorder.records.size() > 3);
    QCOMPARE(lastSent, (SizeMap {{0, 1000}, {1, 3000}}));
    QCOMPARE(recorder.records.constLast().dPercent, 100.0);

    // The faults are asked for once per transfer, not once per file.
    QCOMPARE(m_target.queries.size(), 1);
    QCOMPARE(m_target.queries.at(0).strDevice, QStringLiteral("Dev-A"));
    QCOMPARE(m_target.queries.at(0).nModelId, 0x1A);
    QCOMPARE(int(m_target.queries.at(0).nSubCard), 3);
    // Two special commands, each with one restart, make two pairs of offline and online.
    QCOMPARE(m_target.linkStates, QList<bool>({false, true, false, true}));
    QCOMPARE(m_target.written.size(), 2);
    QCOMPARE(m_target.written.at(0).nType, int(en_Mcu));
    QCOMPARE(m_target.written.at(0).strVersion, QStringLiteral("2.1.0"));
    QCOMPARE(m_target.written.at(1).nType, int(en_FPGA));
    // The FPGA entry names no version, so the version of the module is reported in its place,
    // while the MCU above keeps its own 2.1.0.
    QCOMPARE(m_target.written.at(1).strVersion, QStringLiteral("V2.1.0"));
    QCOMPARE(m_target.written.at(1).strDevice, QStringLiteral("Dev-A"));
    QCOMPARE(int(m_target.written.at(1).nSubCard), 3);
    QCOMPARE(m_target.transfers.size(), 1);
    const KQ::Load::LoadTransfer &transfer = m_target.transfers.at(0);
    QCOMPARE(transfer.strDevice, QStringLiteral("Dev-A"));
    QCOMPARE(transfer.nModelId, 0x1A);
    QCOMPARE(int(transfer.nSubCardIndex), 3);
    QCOMPARE(transfer.types, McuAndFpga);
    QVERIFY(transfer.bResult);
}

void tst_NLoadprogram::packagesAndTotals()
{
    const QString missing = m_pBuilder->modulePath(QStringLiteral("Missing"));
    // The keys belong to the caller and come back unchanged, gaps included. A module that does not
    // exist still gets its entry, with the path kept and no files.
    const auto packages = m_pLoader->getUpdateListMapDataPackages(
        {{0, {inputPath(), McuAndFpga}}, {1, {inputPath(), {en_FontData}}}, {4, {missing, {en_Mcu}}}});

    QCOMPARE(packages.keys(), QList<int>({0, 1, 4}));
    const KQ::NLoad::DataPackage &both = packages.value(0).second;
    QCOMPARE(packages.value(0).first, inputPath());
    QCOMPARE(both.files().size(), 2); // the golden FPGA image is not sent
    QCOMPARE(both.files().at(0)->fileName(), QStringLiteral("mcu.bin"));
    QCOMPARE(both.files().at(1)->fileName(), QStringLiteral("fpga.bin"));
    QCOMPARE(both.version(), QStringLiteral("V2.1.0"));
    QCOMPARE(m_pLoader->getFileTotalMap(inputPath(), both), (SizeMap {{0, 1000}, {1, 3000}}));
    QCOMPARE(m_pLoader->getFileTotal(inputPath(), both), 4000);

    const KQ::NLoad::DataPackage &font = packages.value(1).second;
    // The map is keyed by position within the package, not by program type, so the font file sent
    // alone has index 0.
    QCOMPARE(m_pLoader->getFileTotalMap(inputPath(), font), (SizeMap {{0, 700}}));

    QCOMPARE(packages.value(4).first, missing);
    QVERIFY(packages.value(4).second.files().isEmpty());
    QCOMPARE(m_pLoader->getFileTotal(missing, packages.value(4).second), 0);
}

// An empty module path is no module, even when the working directory holds one.
void tst_NLoadprogram::emptyPathNamesNoPackage()
{
    // The working directory belongs to the whole process, and a failing QVERIFY or QCOMPARE leaves
    // the function at once. All results are therefore collected first and compared only after the
    // directory is restored.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(inputPath()));
    const auto packages = m_pLoader->getUpdateListMapDataPackages({{0, {QString(), McuAndFpga}}});
    const KQ::NLoad::DataPackage &fromEmpty = packages.value(0).second;
    // A package with two real files, so that the size calls below have file names to look up.
    // Joined to an empty path, mcu.bin would be found in the current directory and give 1000
    // instead of 0.
    const KQ::NLoad::DataPackage fromFolder
        = m_pLoader->getUpdateListMapDataPackages({{0, {inputPath(), McuAndFpga}}}).value(0).second;
    const SizeMap emptySizes = m_pLoader->getFileTotalMap(QString(), fromFolder);
    const int nEmptyTotal = m_pLoader->getFileTotal(QString(), fromFolder);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("module folder missing")));
    const bool bStarted = m_pLoader->update(QString(), McuAndFpga);
    QVERIFY(QDir::setCurrent(previous));

    QVERIFY(fromEmpty.files().isEmpty());
    QCOMPARE(fromFolder.files().size(), 2);
    // The files keep their entries with size 0; they are not dropped from the map.
    QCOMPARE(emptySizes, (SizeMap {{0, 0}, {1, 0}}));
    QCOMPARE(nEmptyTotal, 0);
    QVERIFY(!bStarted);
    QVERIFY(!m_pLoader->isRunning());
}

void tst_NLoadprogram::withoutTarget()
{
    m_pLoader->setTarget(nullptr);
    // With no target there is nobody to ask for a rate, so the loader uses its own setting.
    m_pLoader->setBytesPerSecond(1000000);
    QSignalSpy result(m_pLoader.get(), &NLoadprogram::signal_upDataResult);
    QSignalSpy percent(m_pLoader.get(), &NLoadprogram::signal_upDatePercent);
    QVERIFY(m_pLoader->update(inputPath(), {en_FontData}));
    QTRY_COMPARE(result.count(), 1);
    QCOMPARE(result.at(0).at(0).toBool(), true);
    QCOMPARE(percent.constLast().at(0).value<st_updataProcess>().nSendLength, 700);
    // The fake still exists but must not be reached once the target is set to null.
    QVERIFY(m_target.queries.isEmpty());
}

void tst_NLoadprogram::refused_data()
{
    QTest::addColumn<QString>("module");
    // File name for the MCU entry of the extra module Evil; empty means that module is not built.
    // The marker <absolute> stands for a path known only at run time, which refused() fills in.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("refusedByDevice");
    // A regular expression, matched against the warning that update() must print.
    QTest::addColumn<QString>("warning");

    QTest::newRow("missing module folder")
        << QStringLiteral("Missing") << QString() << false << QStringLiteral("module folder missing");
    QTest::newRow("no description") << QStringLiteral("Bare") << QString() << false
                                    << QStringLiteral("description missing");
    QTest::newRow("unreadable description") << QStringLiteral("Broken") << QString() << false
                                            << QStringLiteral("description missing or unreadable");
    QTest::newRow("missing firmware file")
        << QStringLiteral("Input") << QString() << false << QStringLiteral("firmware file missing.*mcu.bin");
    QTest::newRow("absolute file name") << QStringLiteral("Evil") << QStringLiteral("<absolute>") << false
                                        << QStringLiteral("leaves the module folder.*outside.bin");
    QTest::newRow("file name leaving the folder")
        << QStringLiteral("Evil") << QStringLiteral("../outside.bin") << false
        << QStringLiteral("leaves the module folder.*\\.\\./outside.bin");
    // The folder name Evil2 begins with Evil, so comparing the two paths as plain text prefixes
    // would wrongly count this file as inside the module.
    QTest::newRow("file name leaving and re-entering")
        << QStringLiteral("Evil") << QStringLiteral("../Evil2/mcu.bin") << false
        << QStringLiteral("leaves the module folder");
    // Here the name itself stays within the folder; only following the link shows that the content
    // lies elsewhere.
    QTest::newRow("firmware file linked out of the folder")
        << QStringLiteral("LinkedFile") << QString() << false
        << QStringLiteral("resolves outside the module folder.*LinkedFile/mcu.bin");
    QTest::newRow("description linked out of the folder")
        << QStringLiteral("LinkedDescription") << QString() << false
        << QStringLiteral("resolves outside the module folder.*LinkedDescription/Input.xml");
    QTest::newRow("device refuses") << QStringLiteral("Input") << QString() << true
                                    << QStringLiteral("refused the package");
}

void tst_NLoadprogram::refused()
{
    QFETCH(QString, module);
    QFETCH(QString, fileName);
    QFETCH(bool, refusedByDevice);
    QFETCH(QString, warning);

    m_pBuilder->addRawFile(QStringLiteral("Bare/mcu.bin"), QByteArrayLiteral("x"));
    m_pBuilder->addRawFile(QStringLiteral("Broken/Broken.xml"), QByteArrayLiteral("<object class="));
    const QString outside = m_dir.filePath(QStringLiteral("outside.bin"));
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(outside).open(QIODevice::WriteOnly);
    if (!fileName.isEmpty()) {
        m_pBuilder->addModule(QStringLiteral("Evil"), 0x1A, QStringLiteral("V1"),
            {{QStringLiteral("MCU"), fileName == QLatin1String("<absolute>") ? outside : fileName, 10}});
    }
    if (module == QLatin1String("LinkedFile"))
        m_pBuilder->addModule(module, 0x1A, QStringLiteral("V1"), {{"MCU", "mcu.bin", 10}});
    if (module == QLatin1String("LinkedDescription"))
        m_pBuilder->addRawFile(QStringLiteral("LinkedDescription/mcu.bin"), QByteArrayLiteral("x"));
    // Writes the modules added above. The removals and links have to come after it, since they
    // alter the files it puts on disk.
    QVERIFY(m_pBuilder->write());
    // Two rows use the module Input. Only the one for the missing file loses mcu.bin; for the
    // other the package must stay complete, so that the refusal comes from the device.
    if (module == QLatin1String("Input") && !refusedByDevice)
        QVERIFY(QFile::remove(m_pBuilder->modulePath(module) + QStringLiteral("/mcu.bin")));
    if (module == QLatin1String("LinkedFile")) {
        // QFile::link() does not replace an existing file, so the real one has to go first.
        QVERIFY(QFile::remove(m_pBuilder->modulePath(module) + QStringLiteral("/mcu.bin")));
        QVERIFY(QFile::link(outside, m_pBuilder->modulePath(module) + QStringLiteral("/mcu.bin")));
    }
    if (module == QLatin1String("LinkedDescription"))
        QVERIFY(QFile::link(m_pBuilder->descriptionPath(QStringLiteral("Input")),
            m_pBuilder->modulePath(module) + QStringLiteral("/Input.xml")));
    m_target.stFaults.refusePackage = refusedByDevice;

    Recorder recorder(*m_pLoader);
    // Has to be registered before update(), which prints the warning. It also turns the warning
    // into a requirement, because QtTest fails a test whose expected message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QVERIFY(!m_pLoader->update(m_pBuilder->modulePath(module), McuAndFpga));
    QVERIFY(!m_pLoader->isRunning());
    // Gives queued signals a chance to arrive, so that the empty event list covers late ones too.
    QCoreApplication::processEvents();
    QVERIFY(recorder.events.isEmpty());
    QVERIFY(m_target.transfers.isEmpty());
}

void tst_NLoadprogram::faults_data()
{
    QTest::addColumn<LoadFaults>("faults");
    // Compared with the tail of the event list only, as the events before it are the same as in a
    // normal transfer.
    QTest::addColumn<QStringList>("lastEvents");
    QTest::addColumn<double>("mcuPercent");
    QTest::addColumn<double>("fpgaPercent"); // -1: FPGA never started
    QTest::addColumn<int>("errorCode");

    const QStringList failed = {QStringLiteral("result:0")};
    LoadFaults mcuFails;
    // failAtPercent counts within the file of this type: 50% of the MCU's 1000 bytes. The link and
    // stall percentages further down count over the whole transfer.
    mcuFails.failProgramType = en_Mcu;
    mcuFails.failAtPercent = 50;
    mcuFails.failErrorCode = -5;
    QTest::newRow("MCU fails at 50%") << mcuFails << failed << 50.0 << -1.0 << -5;

    LoadFaults fpgaFailsAtOnce;
    fpgaFailsAtOnce.failProgramType = en_FPGA;
    // The FPGA still gets a record at 0%, which carries the error. No code is set here, so the
    // expected -2 is the default of the fault.
    fpgaFailsAtOnce.failAtPercent = 0;
    QTest::newRow("FPGA fails at its start") << fpgaFailsAtOnce << failed << 100.0 << 0.0 << -2;

    LoadFaults otherType;
    // This type is not part of the transfer, so the fault never fires and the result stays good.
    otherType.failProgramType = en_ImageData;
    otherType.failAtPercent = 10;
    QTest::newRow("fault for a type not sent")
        << otherType << QStringList {QStringLiteral("result:1")} << 100.0 << 100.0 << 0;

    LoadFaults resultFalse;
    // All bytes go out and no record has an error code; only the final result reports the failure.
    resultFalse.resultFalse = true;
    QTest::newRow("result false") << resultFalse << failed << 100.0 << 100.0 << 0;

    // The link drops at 60% of 4000 bytes: the MCU's 1000 and 1400 of the FPGA's 3000.
    const QStringList linkLostThenFailed = {QStringLiteral("server:0"), QStringLiteral("result:0")};
    LoadFaults linkLost;
    linkLost.linkLostAtPercent = 60;
    QTest::newRow("link lost at 60%") << linkLost << linkLostThenFailed << 100.0 << 1400 * 100.0 / 3000 << 0;

    LoadFaults linkLostAtEnd;
    // 25% of 4000 is 1000, exactly where the MCU file ends. The drop takes effect before the next
    // file starts, so the MCU reads 100% and the FPGA has no record.
    linkLostAtEnd.linkLostAtPercent = 25;
    QTest::newRow("link lost at a file's end") << linkLostAtEnd << linkLostThenFailed << 100.0 << -1.0 << 0;

    LoadFaults beyondTheEnd;
    // Turned into a byte position this is about 4e301, far outside an int. It must count as never
    // reached and not wrap round to some position within the transfer.
    beyondTheEnd.stallAtPercent = 1e300;
    QTest::newRow("stall beyond 100%")
        << beyondTheEnd << QStringList {QStringLiteral("result:1")} << 100.0 << 100.0 << 0;

    // The device stops at 30%, and the loader gives up with a time-out on the file it was sending.
    LoadFaults stall;
    // 30% of 4000 is 1200 bytes: all 1000 of the MCU and 200 of the FPGA's 3000, about 6.67%.
    stall.stallAtPercent = 30;
    QTest::newRow("stall at 30%") << stall
                                  << QStringList {QStringLiteral("file:1"), QStringLiteral("result:0")}
                                  << 100.0 << 200 * 100.0 / 3000 << int(NLoadprogram::TimeOutErrorCode);
}

void tst_NLoadprogram::faults()
{
    QFETCH(LoadFaults, faults);
    QFETCH(QStringList, lastEvents);
    QFETCH(double, mcuPercent);
    QFETCH(double, fpgaPercent);
    QFETCH(int, errorCode);

    m_target.stFaults = faults;
    // Keeps the stall row short; the other rows end before it matters.
    m_target.nTimeOut = 20;
    m_pLoader->setTimeScale(0.001);
    Recorder recorder(*m_pLoader);
    QSignalSpy result(m_pLoader.get(), &NLoadprogram::signal_upDataResult);
    QVERIFY(m_pLoader->update(inputPath(), McuAndFpga));

    QTRY_VERIFY(!m_pLoader->isRunning());
    QCOMPARE(recorder.events.mid(recorder.events.size() - lastEvents.size()), lastEvents);
    QCOMPARE(result.count(), 1);

    const QMap<int, st_updataProcess> last = recorder.lastByType();
    QCOMPARE(last.value(en_Mcu).dPercent, mcuPercent);
    QCOMPARE(last.contains(en_FPGA), fpgaPercent >= 0);
    if (fpgaPercent >= 0)
        QCOMPARE(last.value(en_FPGA).dPercent, fpgaPercent);
    QCOMPARE(recorder.records.constLast().nErrorCode, errorCode);
    const bool bSucceeded = lastEvents.constLast() == QLatin1String("result:1");
    // Files are reported as written all together or not at all. When the FPGA fails, the MCU is
    // not reported either, although it reached 100%.
    QCOMPARE(m_target.written.size(), bSucceeded ? 2 : 0);
    QCOMPARE(m_target.transfers.size(), 1);
    QCOMPARE(m_target.transfers.at(0).bResult, bSucceeded);
    // Waits a little longer to show that a transfer ends with one result and no second one
    // follows.
    QVERIFY(!result.wait(50));

    // Whatever the end, the loader is free for the next transfer.
    m_target.stFaults = LoadFaults();
    QVERIFY(m_pLoader->update(inputPath(), {en_FontData}));
    QTRY_COMPARE(result.count(), 2);
    QVERIFY(result.at(1).at(0).toBool());
}

void tst_NLoadprogram::silentDevice_data()
{
    // With this set, the device goes offline at the first restart and never comes back; otherwise
    // it stalls halfway through the file.
    QTest::addColumn<bool>("staysOffline");
    QTest::addColumn<int>("commandTimeOut");
    QTest::addColumn<int>("targetTimeOut");
    QTest::addColumn<int>("expectedTimeOut"); // 0: longer than the test waits

    QTest::newRow("stall, the device's time-out") << false << 0 << 150 << 150;
    // The command's 400 ms is used although the device names a shorter 50. The order is the
    // command, then the device, then the loader's default, with 0 meaning not given.
    QTest::newRow("stall, the command's time-out wins") << false << 400 << 50 << 400;
    QTest::newRow("stall, the loader's default") << false << 0 << 0 << 0;
    QTest::newRow("no return from a restart") << true << 0 << 150 << 150;
}

void tst_NLoadprogram::silentDevice()
{
    QFETCH(bool, staysOffline);
    QFETCH(int, commandTimeOut);
    QFETCH(int, targetTimeOut);
    QFETCH(int, expectedTimeOut);

    // The third value of Erase is the command's time-out. Half of the 2000-byte file gives the
    // 1000 bytes checked at the end.
    m_pBuilder->addModule(QStringLiteral("Slow"), 0x1A, QStringLiteral("V2"), {{"MCU", "mcu.bin", 2000}},
        {{"SoftWareHandshake"}, {"Erase", 0, commandTimeOut}});
    QVERIFY(m_pBuilder->write());
    // A negative percentage switches the stall off.
    m_target.stFaults.stallAtPercent = staysOffline ? -1 : 50;
    m_target.stFaults.staysOfflineAfterRestart = staysOffline;
    m_target.nTimeOut = targetTimeOut;
    // Shrinks the pauses only. The elapsed time checked below shows that the time-out still runs
    // at its full length.
    m_pLoader->setTimeScale(0.001);
    Recorder recorder(*m_pLoader);
    QSignalSpy result(m_pLoader.get(), &NLoadprogram::signal_upDataResult);
    QElapsedTimer elapsed;
    elapsed.start();
    QVERIFY(m_pLoader->update(m_pBuilder->modulePath(QStringLiteral("Slow")), {en_Mcu}));

    // 600 ms is longer than any time-out named in the other rows, so a loader still running after
    // it has not taken one of those. abort() then ends the transfer, which would otherwise keep
    // waiting.
    if (expectedTimeOut == 0) {
        QVERIFY(!result.wait(600));
        QVERIFY(m_pLoader->isRunning());
        m_pLoader->abort();
        return;
    }
    // Placed after the early return, because no warning comes in that row and an expected message
    // that stays away fails the test.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("did not answer within %1 ms").arg(expectedTimeOut)));
    QTRY_COMPARE_WITH_TIMEOUT(result.count(), 1, expectedTimeOut + 5000);
    QVERIFY(elapsed.elapsed() >= expectedTimeOut);
    QCOMPARE(result.at(0).at(0).toBool(), false);
    QVERIFY(!m_pLoader->isRunning());
    if (staysOffline) {
        // Nothing was sent; the device is left offline.
        QVERIFY(recorder.records.isEmpty());
        QCOMPARE(m_target.linkStates, QList<bool>({false}));
    } else {
        const st_updataProcess last = recorder.records.constLast();
        QCOMPARE(last.nErrorCode, int(NLoadprogram::TimeOutErrorCode));
        QCOMPARE(last.nSendLength, 1000);
        QCOMPARE(last.dPercent, 50.0);
    }
}

void tst_NLoadprogram::fileShrinksDuringTransfer()
{
    Recorder recorder(*m_pLoader);
    QVERIFY(m_pLoader->update(inputPath(), McuAndFpga));
    // The package has passed its check with 3000 bytes, and no chunk has gone out yet. The MCU
    // file is still sent normally, and reading fails once the FPGA's turn comes.
    QFile fpga(inputPath() + QStringLiteral("/fpga.bin"));
    QVERIFY(fpga.resize(100));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot read.*fpga.bin")));
    QTRY_VERIFY(!m_pLoader->isRunning());
    QCOMPARE(recorder.events.constLast(), QStringLiteral("result:0"));
    QCOMPARE(recorder.records.constLast().nFileIndex, 1);
    QCOMPARE(recorder.records.constLast().nErrorCode, -8);
    // The MCU file went through completely, yet nothing counts as written, because the transfer as
    // a whole failed.
    QVERIFY(m_target.written.isEmpty());
}

// Each file of the module as the package check found it, by absolute path.
static QHash<QString, QByteArray> checkedDigests(const QString &modulePath)
{
    QHash<QString, QByteArray> digests;
    // Without the Subdirectories flag only files directly in the module folder are listed, the
    // description among them.
    QDirIterator it(modulePath, QDir::Files);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened gets no entry, and so counts as one the check never saw.
        if (file.open(QIODevice::ReadOnly))
            digests.insert(QDir::cleanPath(QFileInfo(file.fileName()).absoluteFilePath()),
                QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
    }
    return digests;
}

// What the device is given is what was checked, or the item fails naming the file before the
// device completes anything of it: a swap after update() is caught at the file's last bytes, a
// description or file the check never saw before anything is sent.
void tst_NLoadprogram::writesOnlyTheCheckedFiles_data()
{
    // Selects what the test alters after the digests are taken; empty alters nothing.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("bStarts");
    QTest::addColumn<QString>("refusedFile");

    QTest::newRow("as checked") << QString() << true << QString();
    QTest::newRow("firmware file replaced by one of the same length once the transfer runs")
        << "swap" << true << "mcu.bin";
    QTest::newRow("a description sorting first, naming an unlisted file")
        << "description" << false << "A.xml";
    QTest::newRow("the description names a file the check never saw") << "unlisted" << false << "mcu.bin";
}

void tst_NLoadprogram::writesOnlyTheCheckedFiles()
{
    QFETCH(QString, change);
    QFETCH(bool, bStarts);
    QFETCH(QString, refusedFile);

    const QString mcuPath = inputPath() + QStringLiteral("/mcu.bin");
    QFile mcu(mcuPath);
    QVERIFY(mcu.open(QIODevice::ReadOnly));
    const QByteArray checkedMcu = mcu.readAll();
    mcu.close();
    // The digests are taken before any change below and handed over before update(), so they
    // describe the untouched module.
    m_pLoader->setCheckedFiles(checkedDigests(inputPath()));
    if (change == QLatin1String("description")) {
        // The copy is missing from the digests and sorts ahead of Input.xml, so the loader meets
        // it first and refuses to start.
        QVERIFY(QFile::copy(
            m_pBuilder->descriptionPath(QStringLiteral("Input")), inputPath() + QStringLiteral("/A.xml")));
    } else if (change == QLatin1String("unlisted")) {
        QHash<QString, QByteArray> digests = checkedDigests(inputPath());
        // The key has to be built just as in checkedDigests(). remove() returns the number of
        // entries removed, so a key in another form fails here instead of leaving the digests
        // whole.
        QVERIFY(digests.remove(QDir::cleanPath(QFileInfo(mcuPath).absoluteFilePath())));
        m_pLoader->setCheckedFiles(digests);
    }
    m_target.nRate = 25600;
    Recorder recorder(*m_pLoader);
    QCOMPARE(m_pLoader->update(inputPath(), McuAndFpga), bStarts);
    if (change == QLatin1String("swap")) {
        // QSaveFile writes to a temporary file and puts it in place at commit(), so the path leads
        // to a new file in one step. The length stays the same, which leaves only the content to
        // give the swap away.
        QSaveFile other(mcuPath);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write(QByteArray(checkedMcu.size(), 'x'));
        QVERIFY(other.commit());
    }
    QTRY_VERIFY(!m_pLoader->isRunning());

    // For the unchanged package refusedFile() is empty, and so is its file name.
    QCOMPARE(QFileInfo(m_pLoader->refusedFile()).fileName(), refusedFile);
    if (!bStarts) {
        QVERIFY(m_target.transfers.isEmpty());
        QVERIFY(m_target.received.isEmpty());
        return;
    }
    QCOMPARE(m_target.transfers.size(), 1);
    const bool bWhole = refusedFile.isEmpty();
    QCOMPARE(m_target.transfers.first().bResult, bWhole);
    QCOMPARE(m_target.written.isEmpty(), !bWhole);
    // Whatever of the file reached the device, it is never the whole of another file.
    QVERIFY(m_target.received.value(QStringLiteral("MCU")).size() <= checkedMcu.size());
    // Checks both directions: an unchanged file arrives complete and identical, and a swapped one
    // never matches the checked content.
    QCOMPARE(m_target.received.value(QStringLiteral("MCU")) == checkedMcu, bWhole);
    if (!bWhole)
        QCOMPARE(recorder.records.constLast().nErrorCode, NLoadprogram::ChangedErrorCode);
}

void tst_NLoadprogram::abortDuringRestart()
{
    m_pLoader->setTimeScale(10); // a restart pause long enough to be caught in
    Recorder recorder(*m_pLoader);
    QVERIFY(m_pLoader->update(inputPath(), McuAndFpga));
    // Waits until the link is down, so that abort() falls inside the restart.
    QTRY_VERIFY(recorder.events.contains(QStringLiteral("server:0")));

    m_pLoader->abort();
    QVERIFY(!m_pLoader->isRunning());
    // abort() brings the link back up itself, so the device is not left marked offline, and it
    // emits no result after that.
    QCOMPARE(recorder.events.constLast(), QStringLiteral("server:1"));
    QCOMPARE(m_target.linkStates, QList<bool>({false, true}));

    // The loader is free again for the next transfer.
    m_pLoader->setTimeScale(0.01);
    QVERIFY(m_pLoader->update(inputPath(), {en_FontData}));
    QTRY_VERIFY(!m_pLoader->isRunning());
}

// Supplies a main() with a QCoreApplication, enough for the event loop and timers without a
// display. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_NLoadprogram)
#include "tst_nloadprogram.moc"
