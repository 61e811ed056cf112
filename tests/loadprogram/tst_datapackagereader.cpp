/*
 * Exercises the records a package description is read into, and the reader that fills them. Tests
 * write small XML descriptions into a temporary folder through writeXml() or PackageBuilder, read
 * them with DataPackageReader::read(), and compare names, values, parents and warnings of the
 * result. The copy tests go through Qt's property system, so a property added to a record is
 * covered without a change here. recordsKeepTheFormat() also loads the same file through the
 * generic serializer, whose object tree serves as the reference. Shared across tests are the
 * folder, a running file number and the list of captured warnings.
 */
#include <loadprogram/beforestartcmd.h>
#include <loadprogram/commandconfig.h>
#include <loadprogram/datapackage.h>
#include <loadprogram/datapackagereader.h>
#include <loadprogram/endsendcmd.h>
#include <loadprogram/fileinfo.h>
#include <loadprogram/moduledescription.h>
#include <utils/objectfactory.h>
#include <utils/serializetoxml.h>

#include <support/packagebuilder.h>

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using KQ::NLoad::CommandConfig;
using KQ::NLoad::DataPackage;
using KQ::NLoad::DataPackageReader;
using KQ::NLoad::FileInfo;

namespace {

QStringList commandNames(const QList<CommandConfig *> &commands)
{
    QStringList names;
    for (const CommandConfig *pCommand : commands)
        names.append(pCommand->cmdName());
    return names;
}

QStringList fileNames(const DataPackage &package)
{
    QStringList names;
    for (const FileInfo *pFile : package.files())
        names.append(pFile->fileName());
    return names;
}

// The name goes into the XML unescaped, so it has to be plain text without XML special characters.
QString command(const char *name)
{
    return QStringLiteral("<object class=\"CommandConfig\"><property name=\"CmdName\">%1</property></object>")
        .arg(QLatin1String(name));
}

// Nested objects passed as inner land after the FileName property. Name and inner are filled in by
// one arg() call, so a place marker inside inner would not be replaced by mistake.
QString fileEntry(const char *name, const QString &inner = {})
{
    return QStringLiteral("<object class=\"FileInfo\"><property name=\"FileName\">%1</property>%2</object>")
        .arg(QLatin1String(name), inner);
}

// The package's children are exactly its holders and files, and each holder's children exactly
// its commands: nothing of the loaded tree stays behind where a written description would carry it.
void verifyChildrenAreTheLists(const DataPackage &package)
{
    // Order matters in this list: the before-start holder, the end holder, then the files as the
    // package lists them. QObject keeps children in the order they were parented, and the list
    // comparison below is sensitive to it.
    QObjectList records {package.beforeStartCmd(), package.endSendCmd()};
    QList<const KQ::NLoad::CommandHolder *> holders {package.beforeStartCmd(), package.endSendCmd()};
    for (FileInfo *pFile : package.files()) {
        records.append(pFile);
        holders.append(pFile);
    }
    QCOMPARE(package.children(), records);
    for (const KQ::NLoad::CommandHolder *pHolder : holders) {
        QObjectList commands;
        for (CommandConfig *pCommand : pHolder->commands()) {
            commands.append(pCommand);
            // Commands are flat in the records, even where the description nests one command
            // inside another.
            QVERIFY(pCommand->children().isEmpty());
        }
        QCOMPARE(pHolder->children(), commands);
    }
}

// A value for each property the record's class declares, each one different from the field's
// default and from the others', so that a field left out of a copy shows.
void setDistinctValues(QObject &record)
{
    const QMetaObject *pMeta = record.metaObject();
    // Starting at propertyOffset() limits the loop to what the class itself declares; inherited
    // properties such as objectName lie below that index and are left alone.
    for (int i = pMeta->propertyOffset(); i < pMeta->propertyCount(); ++i) {
        const QMetaProperty property = pMeta->property(i);
        // The index makes numbers and texts distinct: an int property at index 3 gets 103, a text
        // one there gets "value 3". Booleans have one value besides false, so they get true.
        const QVariant value = property.userType() == QMetaType::Bool ? QVariant(true)
            : property.userType() == QMetaType::Int                   ? QVariant(100 + i)
                                                    : QVariant(QStringLiteral("value %1").arg(i));
        // QMetaProperty::write() returns false for a read-only property or a value it cannot
        // convert, and the property's name then appears in the failure message.
        QVERIFY2(property.write(&record, value), property.name());
    }
}

void compareProperties(const QObject &copy, const QObject &source)
{
    const QMetaObject *pMeta = source.metaObject();
    // Both objects must be of the same class, because the loop uses property indexes of the
    // source's metaobject to read from the copy.
    QCOMPARE(copy.metaObject(), pMeta);
    for (int i = pMeta->propertyOffset(); i < pMeta->propertyCount(); ++i)
        QVERIFY2(
            pMeta->property(i).read(&copy) == pMeta->property(i).read(&source), pMeta->property(i).name());
    // The name belongs to QObject and lies below the offset the loop starts at, so it needs its
    // own comparison.
    QCOMPARE(copy.objectName(), source.objectName());
}

// Global because a Qt message handler is a plain function and can't carry a capture; warningsOf()
// empties it before each load.
QStringList g_warnings;

// Messages of other types are dropped while this handler is installed, so only warnings enter the
// comparison.
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

// The warnings a load gives, in their order.
QStringList warningsOf(const std::function<void()> &load)
{
    g_warnings.clear();
    // The handler is swapped in just for the load and put back straight after it, so that later
    // messages go to the test framework's handler again.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    load();
    qInstallMessageHandler(previous);
    // Returned by value, so a caller can hold one load's warnings while the next call clears and
    // refills the global list.
    return g_warnings;
}

QVariantList propertyValues(const QObject &record)
{
    QVariantList values;
    const QMetaObject *pMeta = record.metaObject();
    // Counting from the end of QObject's own properties takes in those of any class between
    // QObject and the record, which propertyOffset() would skip. Only objectName is left out.
    for (int i = QObject::staticMetaObject.propertyCount(); i < pMeta->propertyCount(); ++i)
        values.append(pMeta->property(i).read(&record));
    return values;
}

// QObject can't be copied, so a record has to supply its own copy constructor and assignment, and
// either could leave out a field. Both are run on the same filled source, the assignment onto a
// freshly made record.
template<class Record> void checkCopies()
{
    Record source;
    setDistinctValues(source);
    const Record constructed(source);
    compareProperties(constructed, source);
    Record assigned;
    assigned = source;
    compareProperties(assigned, source);
}

} // namespace

class tst_DataPackageReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void freshRecords();
    void copyIsDeep();
    void copiesTakeEveryProperty_data();
    void copiesTakeEveryProperty();
    void assignmentReplacesEntries();
    void writtenTreeReadsBack();

    void goldenFiles_data();
    void goldenFiles();
    void holdersKeepTheirCommands();
    void nestedEntries();
    void unreadableDescription_data();
    void unreadableDescription();
    void descriptionPath_data();
    void descriptionPath();
    void recordsKeepTheFormat_data();
    void recordsKeepTheFormat();
    void nestedPackageBringsItsHolders();

private:
    // Writes a description whose root holds the given XML and gives its path.
    QString writeXml(const QString &body);
    // Writes a description whose root holds the given XML, and reads it.
    bool readXml(const QString &body, DataPackage &out);

    QTemporaryDir m_dir;
    // Raised before each use and shared by writeXml(), unreadableDescription() and
    // descriptionPath(), so that no two rows meet the same path. The row for a missing file
    // depends on this: its path must not exist yet.
    int m_nFile = 0;
};

void tst_DataPackageReader::initTestCase()
{
    // Test mode points QStandardPaths at separate test locations, which keeps the user's own
    // settings and data out of the run.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

// An empty path means the file could not be opened. The QFile closes when the function returns, so
// the content is on disk before a caller reads the path.
QString tst_DataPackageReader::writeXml(const QString &body)
{
    const QString path = m_dir.filePath(QStringLiteral("description%1.xml").arg(++m_nFile));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<object class=\"DataPackage\">%1</object>\n")
                   .arg(body)
                   .toUtf8());
    return path;
}

bool tst_DataPackageReader::readXml(const QString &body, DataPackage &out)
{
    const QString path = writeXml(body);
    return !path.isEmpty() && DataPackageReader::read(path, out);
}

void tst_DataPackageReader::freshRecords()
{
    const DataPackage package;
    QCOMPARE(package.objectName(), QStringLiteral("DataPackage"));
    QCOMPARE(package.moduleID(), QStringLiteral("0"));
    QVERIFY(package.version().isEmpty());
    QVERIFY(package.files().isEmpty());
    // Both holders exist from construction on, which lets the other tests call commands() on them
    // without a null check. These two checks come first because a failure returns before the
    // pointers are used.
    QVERIFY(package.beforeStartCmd());
    QVERIFY(package.endSendCmd());
    QVERIFY(package.beforeStartCmd()->commands().isEmpty());
    QVERIFY(package.endSendCmd()->commands().isEmpty());
    QCOMPARE(package.beforeStartCmd()->objectName(), QStringLiteral("BeforeStartCmd"));
    QCOMPARE(package.endSendCmd()->objectName(), QStringLiteral("EndSendCmd"));
    QCOMPARE(package.property("StepType").toInt(), 0);
    QCOMPARE(package.property("IsSupportFromScratch").toBool(), false);
    QCOMPARE(FileInfo().objectName(), QStringLiteral("FileInfo"));
    QCOMPARE(CommandConfig().objectName(), QStringLiteral("CommandConfig"));
}

void tst_DataPackageReader::copyIsDeep()
{
    // Held on the heap so that the source can be destroyed while its copies are still examined.
    auto pSource = std::make_unique<DataPackage>();
    QVERIFY(readXml(QStringLiteral("<property name=\"Version\">V3</property>"
                                   "<object class=\"BeforeStartCmd\">%1</object>"
                                   "<object class=\"EndSendCmd\">%2</object>%3%4")
                        .arg(command("Hello"), command("Bye"), fileEntry("a.bin", command("FileCmd")),
                            fileEntry("b.bin")),
        *pSource));
    verifyChildrenAreTheLists(*pSource);
    // Set after reading, as the description has no StepType; the 7 can reach the copies only from
    // the source object.
    pSource->setProperty("StepType", 7);

    const DataPackage constructed(*pSource);
    DataPackage assigned;
    assigned = *pSource;
    // With the source gone, a copy that still shared its files, holders or commands would be left
    // with dangling pointers in the checks below.
    pSource.reset();

    for (const DataPackage *pCopy : QList<const DataPackage *>({&constructed, &assigned})) {
        QCOMPARE(pCopy->version(), QStringLiteral("V3"));
        QCOMPARE(pCopy->property("StepType").toInt(), 7);
        QCOMPARE(fileNames(*pCopy), QStringList({QStringLiteral("a.bin"), QStringLiteral("b.bin")}));
        QCOMPARE(commandNames(pCopy->files().at(0)->commands()), QStringList(QStringLiteral("FileCmd")));
        QCOMPARE(commandNames(pCopy->beforeStartCmd()->commands()), QStringList(QStringLiteral("Hello")));
        QCOMPARE(commandNames(pCopy->endSendCmd()->commands()), QStringList(QStringLiteral("Bye")));
        // Ownership has to follow the copy: files and holders hang below the new package, and a
        // command below the new file, so that destroying the copy frees them.
        QCOMPARE(pCopy->files().at(0)->parent(), pCopy);
        QCOMPARE(pCopy->files().at(0)->commands().at(0)->parent(), pCopy->files().at(0));
        QCOMPARE(pCopy->beforeStartCmd()->parent(), pCopy);
    }
    // Two copies of one source must not share a file object either, as both would then claim to
    // own it.
    QVERIFY(constructed.files().at(0) != assigned.files().at(0));
}

void tst_DataPackageReader::copiesTakeEveryProperty_data()
{
    QTest::addColumn<int>("record");
    QTest::newRow("DataPackage") << 0;
    QTest::newRow("FileInfo") << 1;
    QTest::newRow("CommandConfig") << 2;
}

void tst_DataPackageReader::copiesTakeEveryProperty()
{
    QFETCH(int, record);
    // The row's number is the index into this array, so a further record type needs a row and an
    // entry at the same position.
    const std::function<void()> checks[]
        = {checkCopies<DataPackage>, checkCopies<FileInfo>, checkCopies<CommandConfig>};
    checks[record]();
}

void tst_DataPackageReader::assignmentReplacesEntries()
{
    DataPackage source;
    source.setModuleID(QStringLiteral("2B"));
    auto *pSourceFile = new FileInfo;
    pSourceFile->setFileName(QStringLiteral("new.bin"));
    source.addFile(pSourceFile);
    auto *pSourceCommand = new CommandConfig;
    pSourceCommand->setCmdName(QStringLiteral("New"));
    source.endSendCmd()->addCommand(pSourceCommand);

    DataPackage target;
    auto *pOldFile = new FileInfo;
    auto *pOldFileCommand = new CommandConfig;
    pOldFile->addCommand(pOldFileCommand);
    target.addFile(pOldFile);
    auto *pOldCommand = new CommandConfig;
    target.endSendCmd()->addCommand(pOldCommand);
    // A QPointer turns null when its object is deleted, which shows after the assignment that the
    // old entries were destroyed and not merely taken off the lists.
    const QPointer<FileInfo> oldFile(pOldFile);
    const QPointer<CommandConfig> oldFileCommand(pOldFileCommand);
    const QPointer<CommandConfig> oldCommand(pOldCommand);
    // The holders themselves outlive an assignment: their commands are replaced, while the object
    // stays the same, so a pointer to a holder remains valid.
    KQ::NLoad::EndSendCmd *pOwnHolder = target.endSendCmd();

    target = source;
    // Self-assignment must leave the content as it is. An operator that cleared the target before
    // copying would lose new.bin here, and the checks below would find empty lists.
    target = target;

    QVERIFY(oldFile.isNull());
    QVERIFY(oldFileCommand.isNull());
    QVERIFY(oldCommand.isNull());
    QCOMPARE(target.endSendCmd(), pOwnHolder);
    QCOMPARE(target.moduleID(), QStringLiteral("2B"));
    QCOMPARE(fileNames(target), QStringList(QStringLiteral("new.bin")));
    QCOMPARE(commandNames(target.endSendCmd()->commands()), QStringList(QStringLiteral("New")));
    // The target gets its own file object; the one made above still belongs to the source.
    QVERIFY(target.files().at(0) != pSourceFile);
    QVERIFY(target.beforeStartCmd()->commands().isEmpty());
}

void tst_DataPackageReader::writtenTreeReadsBack()
{
    PackageBuilder builder(m_dir.filePath(QStringLiteral("roundtrip")));
    // The module number is given as 0x1A and expected back as the text "1A": hexadecimal, upper
    // case and without a prefix. In the command list a bare name and a name with a wait time are
    // mixed, and 250 has to arrive at Erase, the second command.
    builder.addModule(QStringLiteral("Input"), 0x1A, QStringLiteral("V2.1.0"),
        {{"MCU", "mcu.bin", 10, "2.1.0"}, {"FPGA", "fpga.bin", 30}}, {"SoftWareHandshake", {"Erase", 250}},
        {"EndSpecialPack"});
    QVERIFY(builder.write());

    DataPackage package;
    QVERIFY(DataPackageReader::read(builder.descriptionPath(QStringLiteral("Input")), package));
    QCOMPARE(package.moduleID(), QStringLiteral("1A"));
    QCOMPARE(package.version(), QStringLiteral("V2.1.0"));
    QCOMPARE(fileNames(package), QStringList({QStringLiteral("mcu.bin"), QStringLiteral("fpga.bin")}));
    QCOMPARE(package.files().at(0)->fileLabel(), QStringLiteral("MCU"));
    QCOMPARE(package.files().at(0)->version(), QStringLiteral("2.1.0"));
    QCOMPARE(commandNames(package.beforeStartCmd()->commands()),
        QStringList({QStringLiteral("SoftWareHandshake"), QStringLiteral("Erase")}));
    QCOMPARE(package.beforeStartCmd()->commands().at(1)->waitTime(), 250);
    QCOMPARE(commandNames(package.endSendCmd()->commands()), QStringList(QStringLiteral("EndSpecialPack")));
}

// A file is left out when its name ends in exactly "_Golden.dat". The rows vary one thing at a
// time: nothing before the suffix, another letter case, and text after it.
void tst_DataPackageReader::goldenFiles_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("kept");

    QTest::newRow("golden image") << QStringLiteral("fpga_Golden.dat") << false;
    QTest::newRow("only the suffix") << QStringLiteral("_Golden.dat") << false;
    QTest::newRow("suffix in other case") << QStringLiteral("fpga_golden.dat") << true;
    QTest::newRow("suffix not at the end") << QStringLiteral("fpga_Golden.dat.bak") << true;
    QTest::newRow("plain file") << QStringLiteral("fpga.bin") << true;
}

void tst_DataPackageReader::goldenFiles()
{
    QFETCH(QString, fileName);
    QFETCH(bool, kept);

    DataPackage package;
    // An ordinary file goes first, so that a row also shows that leaving out the golden image does
    // not take its neighbour along.
    QVERIFY(readXml(fileEntry("mcu.bin") + fileEntry(fileName.toUtf8().constData()), package));
    QStringList expected(QStringLiteral("mcu.bin"));
    if (kept)
        expected.append(fileName);
    QCOMPARE(fileNames(package), expected);
}

void tst_DataPackageReader::holdersKeepTheirCommands()
{
    DataPackage package;
    // The end holder comes first in the XML on purpose: commands are assigned by the class of
    // their holder, not by its position in the file.
    QVERIFY(readXml(QStringLiteral("<object class=\"EndSendCmd\">%1%2</object>"
                                   "<object class=\"BeforeStartCmd\">%3%4%5</object>")
                        .arg(command("End1"), command("End2"), command("Before1"), command("Before2"),
                            command("Before3")),
        package));
    QCOMPARE(commandNames(package.beforeStartCmd()->commands()),
        QStringList({QStringLiteral("Before1"), QStringLiteral("Before2"), QStringLiteral("Before3")}));
    QCOMPARE(commandNames(package.endSendCmd()->commands()),
        QStringList({QStringLiteral("End1"), QStringLiteral("End2")}));
    QVERIFY(package.files().isEmpty());
    // Although the file has the holders the other way round, the package's children still start
    // with the before-start holder.
    verifyChildrenAreTheLists(package);
}

void tst_DataPackageReader::nestedEntries()
{
    // A file entry below another object counts for the package; a command below a child of a
    // file entry counts for that entry, in tree order (depth first).
    const QString deepCommand = QStringLiteral("<object class=\"CommandConfig\">"
                                               "<property name=\"CmdName\">Outer</property>%1</object>")
                                    .arg(command("Inner"));
    DataPackage package;
    // Three things are nested here: an end holder and hidden.bin sit inside the before-start
    // holder, and a command sits inside another command of outer.bin.
    QVERIFY(readXml(QStringLiteral("<object class=\"BeforeStartCmd\"><object class=\"EndSendCmd\">%1</object>"
                                   "%2</object>%3")
                        .arg(command("Deep"), fileEntry("hidden.bin"),
                            fileEntry("outer.bin", deepCommand + command("Last"))),
        package));
    QCOMPARE(fileNames(package), QStringList({QStringLiteral("hidden.bin"), QStringLiteral("outer.bin")}));
    QCOMPARE(commandNames(package.files().at(1)->commands()),
        QStringList({QStringLiteral("Outer"), QStringLiteral("Inner"), QStringLiteral("Last")}));
    // The end holder nested in the before-start holder is the package's end holder.
    QCOMPARE(commandNames(package.endSendCmd()->commands()), QStringList(QStringLiteral("Deep")));
    // Deep counts twice, because the before-start holder takes commands from its whole subtree,
    // including the nested end holder. As a QObject has one parent, the two holders must own
    // separate objects for it, which the next check confirms.
    QCOMPARE(commandNames(package.beforeStartCmd()->commands()), QStringList(QStringLiteral("Deep")));
    verifyChildrenAreTheLists(package);

    // A file entry inside another: the outer one has the inner one's commands too.
    DataPackage nested;
    QVERIFY(readXml(fileEntry("outer.bin", command("A") + fileEntry("inner.bin", command("B"))), nested));
    QCOMPARE(fileNames(nested), QStringList({QStringLiteral("outer.bin"), QStringLiteral("inner.bin")}));
    QCOMPARE(commandNames(nested.files().at(0)->commands()),
        QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // B is listed for the inner file as well, so it too exists once per file entry.
    QCOMPARE(commandNames(nested.files().at(1)->commands()), QStringList(QStringLiteral("B")));
    verifyChildrenAreTheLists(nested);
}

void tst_DataPackageReader::unreadableDescription_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("bFolder");

    // Empty content with bFolder false means that no file is created at all, so the path does not
    // exist.
    QTest::newRow("missing") << QByteArray() << false;
    // The version V9 stands ahead of the point where the XML breaks off, so a reader that filled
    // the package while parsing would leave it behind. The next two rows carry V9 for the same
    // reason.
    QTest::newRow("not well-formed") << QByteArray(
        "<object class=\"DataPackage\"><property name=\"Version\">V9")
                                     << false;
    QTest::newRow("other root") << QByteArray("<package><property name=\"Version\">V9</property></package>")
                                << false;
    // This XML is well-formed, yet a description that declares an entity is expected to be refused
    // as a whole.
    QTest::newRow("entity declared") << QByteArray(
        "<!DOCTYPE object [<!ENTITY v \"V9\">]><object class=\"DataPackage\"><property "
        "name=\"Version\">&v;</property>"
        "</object>") << false;
    QTest::newRow("a folder") << QByteArray() << true;
}

void tst_DataPackageReader::unreadableDescription()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, bFolder);

    const QString path = m_dir.filePath(QStringLiteral("unreadable%1.xml").arg(++m_nFile));
    if (bFolder) {
        QVERIFY(QDir().mkpath(path));
    } else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    DataPackage package;
    QString error;
    QVERIFY(!DataPackageReader::read(path, package, &error));
    // The message has to open with the path and a colon, so that it tells which description
    // failed.
    QVERIFY2(error.startsWith(path + QLatin1Char(':')), qPrintable(error));
    // After a failure the package must look freshly constructed, as in freshRecords(): module ID
    // "0", no version, no files and no commands.
    QCOMPARE(package.moduleID(), QStringLiteral("0"));
    QVERIFY(package.version().isEmpty());
    QVERIFY(package.files().isEmpty());
    QVERIFY(package.beforeStartCmd()->commands().isEmpty());
}

void tst_DataPackageReader::descriptionPath_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("expected");

    QTest::newRow("first by case-insensitive name")
        << QStringList({QStringLiteral("b.xml"), QStringLiteral("A.xml"), QStringLiteral("C.bin")})
        << QStringLiteral("A.xml");
    // By name a.XML would come ahead of z.xml, but its upper-case suffix rules it out.
    QTest::newRow("suffix is case-sensitive")
        << QStringList({QStringLiteral("a.XML"), QStringLiteral("z.xml")}) << QStringLiteral("z.xml");
    QTest::newRow("none") << QStringList({QStringLiteral("mcu.bin")}) << QString();
}

void tst_DataPackageReader::descriptionPath()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, expected);

    PackageBuilder builder(m_dir.filePath(QStringLiteral("listing%1").arg(++m_nFile)));
    // The content is a lone "x" and no XML, so the choice has to be made by file name alone,
    // without parsing.
    for (const QString &entry : entries)
        builder.addRawFile(QStringLiteral("Module/") + entry, QByteArrayLiteral("x"));
    QVERIFY(builder.write());
    const QString folder = builder.modulePath(QStringLiteral("Module"));
    const QString path = DataPackageReader::descriptionPath(folder);
    // With nothing to find, the path is empty, not the bare folder with a slash.
    QCOMPARE(path, expected.isEmpty() ? QString() : folder + QLatin1Char('/') + expected);
}

// The records are read with the rules of the serializer's format: for each description, the same
// warnings in the same order as the serializer loading the file into the records' objects, the
// same values for the package, and for every file found below it the same values and commands.
void tst_DataPackageReader::recordsKeepTheFormat_data()
{
    QTest::addColumn<QString>("body");

    QTest::newRow("every property") << QStringLiteral(
        "<property name=\"DeviceTypes\">VX</property><property name=\"Version\">V1</property>"
        "<property name=\"ModuleID\">2B</property><property name=\"IsSupportFromScratch\"> TRUE "
        "</property><property name=\"StepType\">-3</property>"
        "<object class=\"FileInfo\"><property name=\"IsSupportBroadcast\">1</property>"
        "<property name=\"IsMCUFile\">true</property><property name=\"IsFileAddrNoIncrease\">False"
        "</property><property name=\"Version\">2</property><property name=\"Remark\">r</property>"
        "<property name=\"FileName\">a.bin</property><property name=\"FileLabel\">MCU</property>"
        "<property name=\"Address\">+16</property><property name=\"ExtendNum\">4</property>"
        "<object class=\"CommandConfig\"><property name=\"CmdName\">C</property>"
        "<property name=\"Data\">00FF</property><property name=\"IsCommonCmd\">0</property>"
        "<property name=\"Address\">1</property><property name=\"WaitTime\">2</property>"
        "<property name=\"TimeOut\">3</property><property name=\"ExecuteTimes\">4</property>"
        "<property name=\"CmdFromNoneType\">5</property><property name=\"SpecialPackID\">6</property>"
        "</object></object>");
    // Among the values are 2147483648, one more than a 32-bit int can hold, digits followed by a
    // letter, empty elements, and a 7 between spaces. The row sets no expected results of its own:
    // whatever the serializer makes of them is what the reader must give.
    QTest::newRow("values that do not convert") << QStringLiteral(
        "<property name=\"StepType\">12x</property><property name=\"IsSupportFromScratch\">yes</property>"
        "<object class=\"FileInfo\"><property name=\"Address\">2147483648</property>"
        "<property name=\"IsMCUFile\"/><property name=\"ExtendNum\"> 7 </property></object>"
        "<object class=\"FileInfo\"><object class=\"CommandConfig\"><property name=\"WaitTime\">"
        "</property><property name=\"IsCommonCmd\">2</property></object></object>");
    QTest::newRow("properties no class declares") << QStringLiteral(
        "<property name=\"Colour\">red</property><property name=\"objectName\">x</property>"
        "<object class=\"BeforeStartCmd\"><property name=\"CmdName\">c</property></object>"
        "<object class=\"FileInfo\"><property name=\"CmdName\">c</property>"
        "<property name=\"objectName\">y</property></object>"
        "<object class=\"CommandConfig\"><property name=\"FileName\">f</property></object>");
    // One file entry lies below an object of an unknown class, another object has its class in
    // lower case and a third names none; kept.bin follows to show that reading goes on after them.
    QTest::newRow("unknown classes")
        << QStringLiteral(
               "<object class=\"Gadget\"><object class=\"FileInfo\"><property name=\"Colour\">x</property>"
               "</object></object><object class=\"fileinfo\"/><object/>")
            + fileEntry("kept.bin");
    // Version and file name come after child objects here, so a reader that settles a record's
    // values at its first child would miss them.
    QTest::newRow("properties after children") << QStringLiteral(
        "<object class=\"FileInfo\">%1<property name=\"FileName\">late.bin</property>"
        "<property name=\"Bad\">x</property></object><property name=\"Version\">V9</property>"
        "<property name=\"Bad\">x</property>")
                                                      .arg(command("First"));
    QTest::newRow("structure problems") << QStringLiteral(
        "<note/><property>x</property><object class=\"FileInfo\"><property name=\"FileName\">a<b/>"
        "</property></object>");
    QTest::newRow("nested package") << QStringLiteral(
        "<object class=\"DataPackage\"><property name=\"Version\">inner</property>"
        "<property name=\"StepType\">x</property>%1</object>")
                                           .arg(fileEntry("inner.bin", command("C")));
    // Files are nested in a file and in a command, and a golden image with its own command G lies
    // inside outer.bin. Although that image is left out of the list, its command still has to
    // count for outer.bin.
    QTest::newRow("files in files and commands")
        << fileEntry("outer.bin",
               command("A") + fileEntry("inner.bin", command("B")) + fileEntry("x_Golden.dat", command("G")))
            + QStringLiteral("<object class=\"CommandConfig\">%1</object>").arg(fileEntry("in-command.bin"));
}

void tst_DataPackageReader::recordsKeepTheFormat()
{
    QFETCH(QString, body);
    const QString path = writeXml(body);

    DataPackage tree;
    // This is the reference: the serializer builds the complete object tree from the same file,
    // using the reader's own factory, so that both know the same classes.
    const QStringList treeWarnings = warningsOf(
        [&] { QVERIFY(KQ::SerializeToXML().loadXml(&tree, path, DataPackageReader::factory())); });
    DataPackage package;
    const QStringList warnings = warningsOf([&] { QVERIFY(DataPackageReader::read(path, package)); });
    QCOMPARE(warnings, treeWarnings);
    QCOMPARE(propertyValues(package), propertyValues(tree));

    QList<const FileInfo *> treeFiles;
    // findChildren() searches the whole tree, a parent ahead of its children, and so gives nested
    // files in the order the package must list them. Golden images are filtered out by hand, since
    // the tree still contains them.
    for (const FileInfo *pFile : tree.findChildren<FileInfo *>()) {
        if (!pFile->fileName().endsWith(QLatin1String("_Golden.dat")))
            treeFiles.append(pFile);
    }
    // The count is checked first because a mismatch ends the test here; the loop below can then
    // use one index for both lists.
    QCOMPARE(package.files().size(), treeFiles.size());
    for (int i = 0; i < treeFiles.size(); ++i) {
        const FileInfo *pFile = package.files().at(i);
        QCOMPARE(propertyValues(*pFile), propertyValues(*treeFiles.at(i)));
        // Taken from the reference file's whole subtree, so commands in nested files and nested
        // commands are included, in tree order.
        const QList<CommandConfig *> treeCommands = treeFiles.at(i)->findChildren<CommandConfig *>();
        QCOMPARE(pFile->commands().size(), treeCommands.size());
        for (int j = 0; j < treeCommands.size(); ++j)
            QCOMPARE(propertyValues(*pFile->commands().at(j)), propertyValues(*treeCommands.at(j)));
    }

    // The overload that fills a ModuleDescription must give the same warnings, version and number
    // of files as the one that fills a DataPackage.
    KQ::NLoad::ModuleDescription description;
    QCOMPARE(warningsOf([&] { QVERIFY(DataPackageReader::read(path, description)); }), treeWarnings);
    QCOMPARE(description.version, package.version());
    QCOMPARE(description.files.size(), package.files().size());
}

// A package nested in the file comes with the two holders its records have from the start: the
// holder search meets those, empty, before a holder the file puts below them.
void tst_DataPackageReader::nestedPackageBringsItsHolders()
{
    DataPackage package;
    // Lost sits in an end holder below the nested package, and Before in a before-start holder
    // below a file entry. Neither holder is the first of its class that the search meets.
    QVERIFY(readXml(QStringLiteral("<object class=\"DataPackage\"><object class=\"EndSendCmd\">%1</object>"
                                   "</object><object class=\"FileInfo\"><object class=\"BeforeStartCmd\">%2"
                                   "</object></object>")
                        .arg(command("Lost"), command("Before")),
        package));
    QVERIFY(package.endSendCmd()->commands().isEmpty());
    QVERIFY(package.beforeStartCmd()->commands().isEmpty());
    QCOMPARE(package.files().size(), 1);
    // Before is missing from the package's holder but still belongs to the file, which collects
    // commands from everything below its entry.
    QCOMPARE(commandNames(package.files().at(0)->commands()), QStringList(QStringLiteral("Before")));
}

// Runs with a QCoreApplication and no GUI. The moc file has to be included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_DataPackageReader)
#include "tst_datapackagereader.moc"
