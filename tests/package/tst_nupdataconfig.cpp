/*
 * Writes upgrade packages and controller images to a temporary folder and checks the modules that
 * NUpdataConfig reads from them. A package is a folder whose PackageCfg.xml names module folders,
 * each with an XML description; setUpdatePath() reads it. An image starts with a length field and
 * a Base64 JSON header; setArmUpdatePath() reads that and also fills in two controller ids. The
 * index tests share one package built in initTestCase() and rewrite only its index, while the
 * other tests build files of their own. Expected log messages are registered before the read that
 * causes them, since Qt Test matches only messages that come afterwards.
 */
#include <firmwarecfg/logic/nupdataconfig.h>
#include <support/packagebuilder.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <limits>

using namespace FirmwareCfg::Internal;
using KQ::NCDEFINE::enum_ProgramType;
using Types = QList<enum_ProgramType>;

// Allows a list of program types to be a column of the controller table and to be fetched from it.
Q_DECLARE_METATYPE(Types)

namespace {

// Converts at run time from UTF-8. The length comes from the literal itself, so the text is not
// cut at a zero character.
QString operator""_qs(const char *text, size_t nSize)
{
    return QString::fromUtf8(text, int(nSize));
}

// Wraps the given properties in a complete description with two empty command objects. The
// argument goes in as raw XML without escaping, so a caller can place any markup there.
QByteArray description(const QByteArray &packageProperties)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<object class=\"DataPackage\">" + packageProperties
        + "<object class=\"BeforeStartCmd\"/><object class=\"EndSendCmd\"/></object>\n";
}

// Gives the four bytes that open an image, lowest byte first: 300 becomes 2C 01 00 00. The array
// may start uninitialized because the conversion overwrites all four bytes.
QByteArray lengthField(qint32 nLength)
{
    QByteArray field(4, Qt::Uninitialized);
    qToLittleEndian(nLength, field.data());
    return field;
}

// The header object is the single element of an array, written without spaces and then Base64
// encoded. Lengths in the images count these encoded characters, not the JSON bytes.
QByteArray headerText(const QJsonObject &header)
{
    return QJsonDocument(QJsonArray {header}).toJson(QJsonDocument::Compact).toBase64();
}

// Builds one card entry with a section per code, in the order given. An empty list of codes still
// gives a sections array, just an empty one.
QJsonObject card(int nModelId, const QList<int> &codes)
{
    QJsonArray sections;
    for (const int nCode : codes)
        sections.append(QJsonObject {{QStringLiteral("code"), nCode}});
    return {{QStringLiteral("modelId"), nModelId}, {QStringLiteral("sections"), sections}};
}

// Cuts the package path and the slash after it from each model's path: with the package at
// /tmp/x/package, 14 characters, mid(15) turns /tmp/x/package/A into A. What remains is the folder
// as the reader kept it, so "C/../A" stays visible as such.
QStringList folderNames(const QList<UpDataModel> &models, const QString &packagePath)
{
    QStringList names;
    for (const UpDataModel &model : models)
        names.append(model.path.mid(packagePath.size() + 1));
    return names;
}

// Types and labels are parallel lists, where the same position stands for the same file. A failing
// comparison returns only from this helper, but Qt Test still records the failure for the running
// test.
void verifyInStep(const QList<UpDataModel> &models)
{
    for (const UpDataModel &model : models)
        QCOMPARE(model.programTypes.size(), model.labels.size());
}

} // namespace

class tst_NUpdataConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void indexEntries_data();
    void indexEntries();
    void repeatedFolders_data();
    void repeatedFolders();
    void moduleIds_data();
    void moduleIds();
    void labelsAndTypes_data();
    void labelsAndTypes();
    void descriptionChoice_data();
    void descriptionChoice();
    void duplicateModelIds();
    void badPackageAfterGood_data();
    void badPackageAfterGood();

    void headerLength_data();
    void headerLength();
    void headerBeyondTheLimit();
    void controllerSections_data();
    void controllerSections();
    void cardModules();
    void imageVersions();
    void fileVersions();
    void fileSizes();
    void sectionName_data();
    void sectionName();
    void sectionLabel_data();
    void sectionLabel();

private:
    QString writeImage(const QByteArray &content);
    // A folder of its own for the current data row.
    QString rowFolder(const char *area) const
    {
        // The data tag keeps the rows apart on disk. This works only while a data row is running,
        // and a tag used here must not contain a slash, or it would name a nested folder.
        return m_dir.filePath(
            QLatin1String(area) + QLatin1Char('/') + QLatin1String(QTest::currentDataTag()));
    }
    void writeIndex(const QByteArray &body);

    QTemporaryDir m_dir;
    // The package shared by the index tests. Its modules stay as initTestCase() made them;
    // PackageCfg.xml is replaced by each row.
    QString m_packagePath;
};

void tst_NUpdataConfig::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    m_packagePath = m_dir.filePath(QStringLiteral("package"));

    // Modules the index tables below pick from; PackageCfg.xml is written per row.
    PackageBuilder package(m_packagePath);
    package.addModule(
        QStringLiteral("A"), 0x1A, QStringLiteral("V1"), {{"MCU", "a.bin", 16}, {"FPGA", "a.rbf", 16}});
    package.addModule(QStringLiteral("B"), 0x1B, QStringLiteral("V2"), {{"MCU", "b.bin", 16}});
    package.addModule(QStringLiteral("C"), 0x3A, QStringLiteral("V3"), {{"FPGA_A", "c.rbf", 16}});
    package.addRawFile(QStringLiteral("NoDescription/mcu.bin"), "firmware");
    package.addRawFile(QStringLiteral("Broken/Broken.xml"), "<object class=\"DataPackage\"><property");
    package.addRawFile(QStringLiteral("External/External.xml"),
        "<!DOCTYPE object [<!ENTITY id SYSTEM \"file:///etc/hostname\">]>\n"
            + description("<property name=\"ModuleID\">&id;</property>"));
    package.addRawFile(QStringLiteral("XmlFolder/a.xml/mcu.bin"), "firmware");
    package.addRawFile(
        QStringLiteral("XmlFolder/b.xml"), description("<property name=\"ModuleID\">1A</property>"));
    package.addRawFile(QStringLiteral("LinkedDescription/mcu.bin"), "firmware");
    QVERIFY(package.write());
    // A sibling of the package with a complete module in it. Entries such as ../outside/X thus
    // lead to something readable, and a refusal cannot come from a missing folder.
    PackageBuilder outside(m_dir.filePath(QStringLiteral("outside")));
    outside.addModule(QStringLiteral("X"), 0x99, QStringLiteral("V9"), {{"MCU", "x.bin", 16}});
    QVERIFY(outside.write());

    // Links out of the package, and one back to its own folder.
    QVERIFY(
        QFile::link(outside.modulePath(QStringLiteral("X")), m_packagePath + QLatin1String("/LinkedOut")));
    // Resolves to the package folder itself, which is no module folder although it lies within the
    // package.
    QVERIFY(QFile::link(QStringLiteral("."), m_packagePath + QLatin1String("/LinkedRoot")));
    // Here the folder is real and only its description is a link to the outside. The file added to
    // LinkedDescription above is what makes the folder exist by now.
    QVERIFY(QFile::link(outside.descriptionPath(QStringLiteral("X")),
        m_packagePath + QLatin1String("/LinkedDescription/X.xml")));
    // The target is relative to the folder that holds the link, so this leads to module A inside
    // the package.
    QVERIFY(QFile::link(QStringLiteral("A"), m_packagePath + QLatin1String("/LinkedInside")));
}

// Replaces the whole index with the given raw XML between the root tags. The file is flushed and
// closed when the QFile goes out of scope, so it is complete before a reader opens it.
void tst_NUpdataConfig::writeIndex(const QByteArray &body)
{
    QFile index(m_packagePath + QLatin1String("/PackageCfg.xml"));
    QVERIFY(index.open(QIODevice::WriteOnly | QIODevice::Truncate));
    index.write("<?xml version=\"1.0\"?>\n<ArrayOfString>" + body + "</ArrayOfString>\n");
}

// The folders column lists the modules expected, in index order and spelled as in the index. The
// last column holds the text by which each warning is recognized, which is normally the entry
// itself.
void tst_NUpdataConfig::indexEntries_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("warnedEntries");

    QTest::newRow("index order, missing folder skipped")
        << QByteArray("<string>C</string><string>Missing</string><string>A</string>")
        << QStringList {"C"_qs, "A"_qs} << QStringList {"Missing"_qs};
    // Only string elements directly below the root count, and one inside a group is passed over
    // without a warning. The B entry shows that reading goes on after it.
    QTest::newRow("nested string not read")
        << QByteArray("<group><string>A</string></group><string>B</string>") << QStringList {"B"_qs}
        << QStringList {};
    QTest::newRow("wrongly cased element not read")
        << QByteArray("<String>A</String><STRING>C</STRING><string>B</string>") << QStringList {"B"_qs}
        << QStringList {};
    QTest::newRow("other children and comments ignored")
        << QByteArray("<!-- A --><name>A</name>text<string>B</string>") << QStringList {"B"_qs}
        << QStringList {};
    // The leading space stays part of the name, so " A" names a folder that does not exist instead
    // of module A.
    QTest::newRow("text not trimmed") << QByteArray("<string> A</string><string>B</string>")
                                      << QStringList {"B"_qs} << QStringList {" A"_qs};
    QTest::newRow("folder without description names no module")
        << QByteArray("<string>NoDescription</string><string>A</string>") << QStringList {"A"_qs}
        << QStringList {"NoDescription"_qs};
    // The second entry starts with an existing folder, but it reduces to ../outside/X and so
    // leaves the package as well.
    QTest::newRow("climbing out of the package")
        << QByteArray("<string>../outside/X</string><string>A/../../outside/X</string><string>..</string>"
                      "<string>B</string>")
        << QStringList {"B"_qs} << QStringList {"../outside/X"_qs, "A/../../outside/X"_qs, ".."_qs};
    // Refused for being absolute, even though the path leads to module A within the package.
    QTest::newRow("absolute entry") << QByteArray("<string>") + m_packagePath.toUtf8()
            + "/A</string><string>B</string>"
                                    << QStringList {"B"_qs} << QStringList {m_packagePath + "/A"_qs};
    // What counts is where the path ends up. The model still keeps the spelling of the index and
    // is not shortened to A.
    QTest::newRow("climbing back in stays inside")
        << QByteArray("<string>C/../A</string>") << QStringList {"C/../A"_qs} << QStringList {};
    // All four entries resolve to the package folder itself: "A/.." goes down one level and up
    // again.
    QTest::newRow("empty, dot and root entries name no module") << QByteArray(
        "<string></string><string>.</string><string>./</string><string>A/..</string>"
        "<string>B</string>") << QStringList {"B"_qs} << QStringList {""_qs, "."_qs, "./"_qs, "A/.."_qs};
    QTest::newRow("description that does not read")
        << QByteArray("<string>Broken</string><string>External</string><string>B</string>")
        << QStringList {"B"_qs} << QStringList {"Broken"_qs, "External"_qs};
    // The folder a.xml sorts before the file b.xml and is taken as the description. It cannot be
    // read as one, and the reader does not fall back to b.xml. The warning names the path of the
    // chosen description rather than just the entry.
    QTest::newRow("folder named like a description comes first")
        << QByteArray("<string>XmlFolder</string>") << QStringList {} << QStringList {"XmlFolder/a.xml"_qs};
    // Three ways out of the module area: a module folder that lies outside, a link back to the
    // package root, and a real folder whose description lies outside. Plain path arithmetic would
    // accept all of them, so the links have to be resolved.
    QTest::newRow("links out of the package")
        << QByteArray(
               "<string>LinkedOut</string><string>LinkedRoot</string><string>LinkedDescription</string>"
               "<string>B</string>")
        << QStringList {"B"_qs} << QStringList {"LinkedOut"_qs, "LinkedRoot"_qs, "LinkedDescription"_qs};
    // A link is accepted as long as its target stays within the package, and the module goes by
    // the name of the link.
    QTest::newRow("link inside the package")
        << QByteArray("<string>LinkedInside</string>") << QStringList {"LinkedInside"_qs} << QStringList {};
}

// A registered message that never arrives fails the row, so the column states warnings that have
// to come and not merely ones that may.
void tst_NUpdataConfig::indexEntries()
{
    QFETCH(QByteArray, index);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, warnedEntries);
    writeIndex(index);

    // Every entry that names no module is named in a warning.
    for (const QString &entry : warnedEntries)
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression(QRegularExpression::escape(entry) + ".*no module for it"_qs));
    NUpdataConfig reader;
    QVERIFY(reader.setUpdatePath(m_packagePath));
    QCOMPARE(folderNames(reader.getModels(), m_packagePath), folders);
    verifyInStep(reader.getModels());
}

void tst_NUpdataConfig::repeatedFolders_data()
{
    QTest::addColumn<QByteArray>("index");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("warnings");

    // "./A/" and "C/../A" both reduce to A, which makes three namings of A and two of B. The first
    // naming decides the position and the spelling kept, and each folder gets one warning with its
    // total.
    QTest::newRow("spelled differently")
        << QByteArray("<string>A</string><string>B</string><string>./A/</string><string>C/../A</string>"
                      "<string>B</string>")
        << QStringList {"A"_qs, "B"_qs}
        << QStringList {"the folder \"A\" is named 3 times; its module is read once"_qs,
               "the folder \"B\" is named 2 times; its module is read once"_qs};
    // Such an index once took minutes and gigabytes: a module per naming.
    QByteArray many;
    // At 18 characters an entry, this makes an index of 5.4 million characters.
    for (int i = 0; i < 300000; ++i)
        many += "<string>A</string>";
    QTest::newRow("300 000 times")
        << many + "<string>B</string>" << QStringList {"A"_qs, "B"_qs}
        << QStringList {"the folder \"A\" is named 300000 times; its module is read once"_qs};
}

// The warning texts are escaped and matched as a pattern, so they may stand anywhere within the
// logged message.
void tst_NUpdataConfig::repeatedFolders()
{
    QFETCH(QByteArray, index);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, warnings);
    writeIndex(index);

    for (const QString &warning : warnings)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
    NUpdataConfig reader;
    QVERIFY(reader.setUpdatePath(m_packagePath));
    QCOMPARE(folderNames(reader.getModels(), m_packagePath), folders);
}

// The id is read as hexadecimal without a prefix: "1A" is 16 + 10 = 26. "2101" looks decimal but
// means 0x2101, which is 8449. A missing or unreadable id gives 0, the same as a written zero, and
// the module is kept all the same.
void tst_NUpdataConfig::moduleIds_data()
{
    QTest::addColumn<QByteArray>("descriptionXml");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<QString>("version");

    QTest::newRow("hex 1A") << description("<property name=\"ModuleID\">1A</property>"
                                           "<property name=\"Version\">V2.1</property>")
                            << 26 << "V2.1";
    QTest::newRow("hex 2101") << description("<property name=\"ModuleID\">2101</property>") << 0x2101 << "";
    QTest::newRow("zero") << description("<property name=\"ModuleID\">0</property>") << 0 << "";
    QTest::newRow("missing") << description("<property name=\"Version\">V3</property>") << 0 << "V3";
    QTest::newRow("not hex") << description("<property name=\"ModuleID\">G7</property>") << 0 << "";
}

void tst_NUpdataConfig::moduleIds()
{
    QFETCH(QByteArray, descriptionXml);
    QFETCH(int, modelId);
    QFETCH(QString, version);

    PackageBuilder package(rowFolder("ids"));
    package.addIndexEntry(QStringLiteral("M"));
    package.addRawFile(QStringLiteral("M/M.xml"), descriptionXml);
    QVERIFY(package.write());

    NUpdataConfig reader;
    QVERIFY(reader.setUpdatePath(package.path()));
    QCOMPARE(reader.getModels().size(), 1);
    QCOMPARE(reader.getModels().first().modelId, modelId);
    QCOMPARE(reader.getModels().first().version, version);
    // Holds for the rows with id 0 too: a module without a usable id can still be looked up, under
    // 0.
    QCOMPARE(reader.getModulePath(modelId), package.modulePath(QStringLiteral("M")));
}

// The type is looked up by the label exactly as written, while the label shown has its underscores
// turned into hyphens. An unknown spelling gives type 19 and is no error.
void tst_NUpdataConfig::labelsAndTypes_data()
{
    QTest::addColumn<QByteArray>("fileLabel");
    QTest::addColumn<int>("programType");
    QTest::addColumn<QString>("label");

    QTest::newRow("MCU") << QByteArray("MCU") << 0 << "MCU";
    QTest::newRow("Back_MCU") << QByteArray("Back_MCU") << 1 << "Back-MCU";
    QTest::newRow("FPGA_A") << QByteArray("FPGA_A") << 14 << "FPGA-A";
    QTest::newRow("FPGA_VS4_2") << QByteArray("FPGA_VS4_2") << 12 << "FPGA-VS4-2";
    QTest::newRow("ImageLib") << QByteArray("ImageLib") << 8 << "ImageLib";
    QTest::newRow("ARM") << QByteArray("ARM") << 16 << "ARM";
    // This row and the next end with the same visible label but different types, 17 and 19,
    // because only the hyphenated spelling is known. The type therefore cannot be derived from the
    // visible label.
    QTest::newRow("Back-FPGA with hyphen") << QByteArray("Back-FPGA") << 17 << "Back-FPGA";
    QTest::newRow("Back_FPGA with underscore") << QByteArray("Back_FPGA") << 19 << "Back-FPGA";
    QTest::newRow("wrong case") << QByteArray("mcu") << 19 << "mcu";
    QTest::newRow("empty") << QByteArray() << 19 << "";
}

void tst_NUpdataConfig::labelsAndTypes()
{
    QFETCH(QByteArray, fileLabel);
    QFETCH(int, programType);
    QFETCH(QString, label);

    // A golden file before and after: left out, so the tested label stays the only entry.
    PackageBuilder package(rowFolder("labels"));
    package.addModule(QStringLiteral("M"), 0x1A, QStringLiteral("V1"),
        {{"FPGA", "FPGA_Golden.dat", 8}, {QString::fromLatin1(fileLabel), QStringLiteral("f.bin"), 8},
            {"MCU", "MCU_Golden.dat", 8}});
    QVERIFY(package.write());

    NUpdataConfig reader;
    QVERIFY(reader.setUpdatePath(package.path()));
    const UpDataModel model = reader.getModel(0x1A);
    // The lists hold exactly one entry, which also proves that neither golden file left a type or
    // a label behind.
    QCOMPARE(model.programTypes, Types {enum_ProgramType(programType)});
    QCOMPARE(model.labels, QStringList {label});
}

// In plain character order B.xml would come before a.xml, so the first row fails if the names are
// sorted with regard to case. In the last row a.XML would sort first, but its suffix keeps it from
// being a candidate at all.
void tst_NUpdataConfig::descriptionChoice_data()
{
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("secondName");

    // The module reads firstName's description (model 1A), never secondName's (model 1B).
    QTest::newRow("sorted without regard to case") << "a.xml"
                                                   << "B.xml";
    QTest::newRow("upper case sorts with lower") << "A.xml"
                                                 << "b.xml";
    QTest::newRow("suffix is case-sensitive") << "z.xml"
                                              << "a.XML";
}

void tst_NUpdataConfig::descriptionChoice()
{
    QFETCH(QString, firstName);
    QFETCH(QString, secondName);

    PackageBuilder package(rowFolder("choice"));
    package.addIndexEntry(QStringLiteral("M"));
    package.addRawFile(
        QStringLiteral("M/") + firstName, description("<property name=\"ModuleID\">1A</property>"));
    package.addRawFile(
        QStringLiteral("M/") + secondName, description("<property name=\"ModuleID\">1B</property>"));
    QVERIFY(package.write());

    NUpdataConfig reader;
    QVERIFY(reader.setUpdatePath(package.path()));
    QCOMPARE(reader.getModels().size(), 1);
    QCOMPARE(reader.getModels().first().modelId, 0x1A);
}

// Both modules stay in the list, but a lookup by id gives the later one. Version, labels and path
// all have to come from that same module and not be mixed.
void tst_NUpdataConfig::duplicateModelIds()
{
    PackageBuilder package(m_dir.filePath(QStringLiteral("duplicates")));
    package.addModule(QStringLiteral("First"), 0x1A, QStringLiteral("V1"), {{"MCU", "mcu.bin", 8}});
    package.addModule(QStringLiteral("Second"), 0x1A, QStringLiteral("V2"),
        {{"MCU", "mcu.bin", 8}, {"FPGA", "fpga.bin", 8}});
    QVERIFY(package.write());

    NUpdataConfig reader;
    QVERIFY(reader.setUpdatePath(package.path()));
    QCOMPARE(reader.getModels().size(), 2);
    QVERIFY(reader.containsModule(0x1A));
    QCOMPARE(reader.getModel(0x1A).version, QStringLiteral("V2"));
    QCOMPARE(reader.getModel(0x1A).labels, (QStringList {"MCU"_qs, "FPGA"_qs}));
    QCOMPARE(reader.getModulePath(0x1A), package.modulePath(QStringLiteral("Second")));

    // An unknown id gives an empty model with id 0 instead of an error. As 0 can also be the id of
    // a module that was read, containsModule() is the way to tell the two apart.
    QVERIFY(!reader.containsModule(0x1B));
    QCOMPARE(reader.getModel(0x1B).modelId, 0);
    QVERIFY(reader.getModel(0x1B).labels.isEmpty());
    QVERIFY(reader.getModulePath(0x1B).isEmpty());
}

// Each row is a package that must be refused after a good one was read. The number pairs in the
// warnings are line and column of the place where reading stopped.
void tst_NUpdataConfig::badPackageAfterGood_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("index");
    // What the warning says after the index path; empty for none.
    QTest::addColumn<QString>("warning");

    QTest::newRow("no such folder") << "bad-missing" << QByteArray() << "";
    QTest::newRow("no index") << "bad-noindex" << QByteArray() << "";
    // The text is 15 + 8 + 1 + 9 = 33 characters long, so the error stands at its very end, where
    // the root's closing tag is missing.
    QTest::newRow("index not well-formed") << "bad-broken" << QByteArray("<ArrayOfString><string>A</string>")
                                           << ":1:33: Premature end of document.";
    QTest::newRow("index empty") << "bad-empty" << QByteArray("") << ":1:0: Premature end of document.";
    // An opening tag takes three characters, so column 771 is the end of the 257th one. Reading
    // stops at the first level beyond 256 and does not go through all 50 000.
    QTest::newRow("index nested 50 000 levels")
        << "bad-deep" << QByteArray("<a>").repeated(50000) + QByteArray("</a>").repeated(50000)
        << ":1:771: elements are nested deeper than 256 levels";
    // Expanded, the references would make 50 000 times 50 000, or 2.5 billion, characters. Column
    // 50029 is the end of the document type: 25 characters before the entity's text, 50 000 of
    // text and 4 after it. The refusal thus comes before the first reference is reached.
    QTest::newRow("index expanding an entity")
        << "bad-entity"
        << "<!DOCTYPE a [<!ENTITY e \"" + QByteArray(50000, 'x') + "\">]><a>"
            + QByteArray("&e;").repeated(50000) + "</a>"
        << ":1:50029: the document declares entities, which are not allowed";
    // The link leads to the index of the shared package, which reads well on its own. Only its
    // place outside the folder can be the reason for the refusal.
    QTest::newRow("index linked from outside")
        << "bad-linked" << QByteArray() << " resolves outside the package folder";
}

void tst_NUpdataConfig::badPackageAfterGood()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, index);
    QFETCH(QString, warning);

    const QString badPath = m_dir.filePath(folder);
    // The folder name selects the setup. A missing package gets no folder, one without an index
    // gets an empty folder, the linked one gets a link, and the others get the index bytes of the
    // row, written as they are.
    if (folder != QLatin1String("bad-missing")) {
        QVERIFY(QDir().mkpath(badPath));
        if (folder == QLatin1String("bad-linked")) {
            QVERIFY(QFile::link(m_packagePath + QLatin1String("/PackageCfg.xml"),
                badPath + QLatin1String("/PackageCfg.xml")));
        } else if (folder != QLatin1String("bad-noindex")) {
            QFile file(badPath + QLatin1String("/PackageCfg.xml"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(index);
        }
    }
    // This index is also the target of the link in the last row, so it has to be in place before
    // badPath is read.
    writeIndex("<string>A</string>");

    NUpdataConfig reader;
    // The good package goes first on purpose. Only then do the checks at the end prove that a
    // failed read clears the earlier modules instead of leaving them in place.
    QVERIFY(reader.setUpdatePath(m_packagePath));
    QVERIFY(reader.containsModule(0x1A));
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QRegularExpression::escape(badPath + "/PackageCfg.xml"_qs + warning)));
    QVERIFY(!reader.setUpdatePath(badPath));
    QVERIFY(reader.getModels().isEmpty());
    QVERIFY(!reader.containsModule(0x1A));
}

// Returns an empty string when the image could not be written in full, which the callers can check
// before they read it. The name comes from the data tag; a test without data rows has none, so
// such tests share one file name and each truncates what the last one left.
QString tst_NUpdataConfig::writeImage(const QByteArray &content)
{
    const QString path
        = m_dir.filePath(QStringLiteral("image-%1.img").arg(QString::fromLatin1(QTest::currentDataTag())));
    QFile image(path);
    if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate) || image.write(content) != content.size())
        return QString();
    return path;
}

// Two kinds of failure are kept apart. bHeaderError marks images refused for the length field
// itself; a row with neither that flag nor a module has an acceptable length but content that does
// not serve as a header.
void tst_NUpdataConfig::headerLength_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<int>("modules");
    QTest::addColumn<bool>("bHeaderError");

    // Longer than 255 bytes, so that the length's byte order matters.
    const QByteArray header = headerText({{QStringLiteral("version"), QString(300, QLatin1Char('v'))},
        {QStringLiteral("inputCard"), QJsonArray {card(0x1A, {0x11})}}});
    // Payload bytes that are Base64 digits themselves: a reader that reads past the header
    // decodes them into the JSON and fails.
    const QByteArray payload = "QUFBQUFB";

    QTest::newRow("length covers the header exactly")
        << lengthField(header.size()) + header + payload << 1 << false;
    // The four extra characters come from the payload and end up in the decoded text.
    QTest::newRow("length beyond the header")
        << lengthField(header.size() + 4) + header + payload << 0 << false;
    // The length equals the size of the whole file, field included, and so is four more than what
    // follows the field. That is still accepted: the read ends with the file and the header is
    // complete.
    QTest::newRow("length up to the file size") << lengthField(header.size() + 4) + header << 1 << false;
    // The bytes 00 00 01 00 are 65536 with the lowest byte first, far more than the file holds.
    QTest::newRow("65536 in a small file") << QByteArray::fromHex("00000100") + header << 0 << true;
    // Four FF bytes read as -1, and the next row's 00 00 00 80 as -2147483648. Both have to be
    // refused before they are used as a size.
    QTest::newRow("negative as signed") << QByteArray::fromHex("ffffffff") + header << 0 << true;
    QTest::newRow("high bit set") << QByteArray::fromHex("00000080") + header << 0 << true;
    // Only two bytes, so the field itself cannot be read in full.
    QTest::newRow("shorter than the length field") << QByteArray::fromHex("1000") << 0 << true;
    QTest::newRow("empty file") << QByteArray() << 0 << true;
    QTest::newRow("header not Base64 JSON") << lengthField(8) + "not json" << 0 << false;
    QTest::newRow("header an empty array") << lengthField(4) + QByteArray("[]").toBase64() << 0 << false;
    QTest::newRow("header an object") << lengthField(8) + QByteArray("{\"a\":1}").toBase64() << 0 << false;
}

// A length within a file that large would be read into memory; it is refused before.
void tst_NUpdataConfig::headerBeyondTheLimit()
{
    const QString path = writeImage(lengthField(std::numeric_limits<qint32>::max()) + "W3t9XQ==");
    QVERIFY(!path.isEmpty());
    QFile image(path);
    // The file is made long enough to hold the claimed length after the field, so a check against
    // the file size alone would let it pass and only the 16 MiB limit can refuse it. The cast
    // comes before the addition because the largest qint32 plus 4 does not fit an int.
    QVERIFY(image.resize(qint64(std::numeric_limits<qint32>::max()) + 4));

    QTest::ignoreMessage(QtWarningMsg,
        qPrintable(
            QStringLiteral("image %1: the header length 2147483647 exceeds the limit of 16 MiB").arg(path)));
    NUpdataConfig reader;
    int nMainId = 7;
    int nBackId = 9;
    QVERIFY(reader.setArmUpdatePath(path, nMainId, nBackId).isEmpty());
    QCOMPARE(nMainId, 7);
}

void tst_NUpdataConfig::headerLength()
{
    QFETCH(QByteArray, image);
    QFETCH(int, modules);
    QFETCH(bool, bHeaderError);
    const QString path = writeImage(image);
    QVERIFY(!path.isEmpty());
    // Each failing row has its own debug message, which has to match as a whole, including the two
    // spaces in the second one. Rows that read a module expect neither.
    if (bHeaderError)
        QTest::ignoreMessage(
            QtDebugMsg, qPrintable(QStringLiteral("read file %1 json data header error!").arg(path)));
    else if (modules == 0)
        QTest::ignoreMessage(QtDebugMsg, "json data  error!");

    NUpdataConfig reader;
    int nMainId = 7;
    int nBackId = 9;
    QCOMPARE(reader.setArmUpdatePath(path, nMainId, nBackId).size(), modules);
    QCOMPARE(reader.getModels().size(), modules);
    // The 7 and 9 are start values that must survive. Even the rows that do give a module have
    // only an input card in the header, and the ids are written for controllers alone.
    QCOMPARE(nMainId, 7);
    QCOMPARE(nBackId, 9);
}

// The expected numbers are the raw values of the program types. An id of -1 means that the header
// had no such controller, as the test starts both ids with that value.
void tst_NUpdataConfig::controllerSections_data()
{
    QTest::addColumn<QJsonObject>("header");
    QTest::addColumn<Types>("types");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("modelId");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("mainId");
    QTest::addColumn<int>("backId");

    const QString mainControl = QStringLiteral("mainControl");
    const QString backPlane = QStringLiteral("backPlane");
    using P = enum_ProgramType;
    QTest::newRow("FPGA and ARM") << QJsonObject {{mainControl, QJsonArray {card(0x3101, {0x21, 0x51})}}}
                                  << Types {P(13), P(16)} << QStringList {"FPGA"_qs, "ARM"_qs} << 0x3101 << ""
                                  << 0x3101 << -1;
    // Code 0x30 has a name on a card but none on the main controller. As the first section it
    // gives type 19 and an empty label.
    QTest::newRow("unnamed first code")
        << QJsonObject {{mainControl, QJsonArray {card(0x3101, {0x30})}}} << Types {P(19)}
        << QStringList {""_qs} << 0x3101 << "" << 0x3101 << -1;
    // The same code after a named section takes over that section's type and label, so the result
    // depends on the order of the sections.
    QTest::newRow("unnamed code repeats FPGA")
        << QJsonObject {{mainControl, QJsonArray {card(0x3101, {0x21, 0x30})}}} << Types {P(13), P(13)}
        << QStringList {"FPGA"_qs, "FPGA"_qs} << 0x3101 << "" << 0x3101 << -1;
    // The backplane's sections are appended to the main controller's model, which keeps 0x3101 as
    // its id. The backplane's own id, 0x3102, comes out only through the second output argument.
    QTest::newRow("backplane joins the main module")
        << QJsonObject {{mainControl, QJsonArray {card(0x3101, {0x51})}},
               {backPlane, QJsonArray {card(0x3102, {0x14, 0x24})}}}
        << Types {P(16), P(1), P(17)} << QStringList {"ARM"_qs, "Back-MCU"_qs, "Back-FPGA"_qs} << 0x3101 << ""
        << 0x3101 << 0x3102;
    // Without a main controller there is still one model for the backplane's sections, but its
    // modelId stays 0.
    QTest::newRow("backplane alone") << QJsonObject {{backPlane, QJsonArray {card(0x3102, {0x24, 0x14})}}}
                                     << Types {P(17), P(1)} << QStringList {"Back-FPGA"_qs, "Back-MCU"_qs}
                                     << 0 << "" << -1 << 0x3102;
    // The sections of both entries are collected in one model, while the id of the later entry
    // replaces the earlier one.
    QTest::newRow("last controller entry wins")
        << QJsonObject {{mainControl, QJsonArray {card(0x3101, {0x51}), card(0x3201, {0x21})}}}
        << Types {P(16), P(13)} << QStringList {"ARM"_qs, "FPGA"_qs} << 0x3201 << "" << 0x3201 << -1;
}

void tst_NUpdataConfig::controllerSections()
{
    QFETCH(QJsonObject, header);
    QFETCH(Types, types);
    QFETCH(QStringList, labels);
    QFETCH(int, modelId);
    QFETCH(QString, version);
    QFETCH(int, mainId);
    QFETCH(int, backId);
    const QByteArray text = headerText(header);
    const QString path = writeImage(lengthField(text.size()) + text + "payload");

    NUpdataConfig reader;
    int nMainId = -1;
    int nBackId = -1;
    const QList<UpDataModel> models = reader.setArmUpdatePath(path, nMainId, nBackId);
    // Controllers always come out as one model here, however many entries the header has. Its path
    // is empty, since an image has no module folder.
    QCOMPARE(models.size(), 1);
    QCOMPARE(models.first().programTypes, types);
    QCOMPARE(models.first().labels, labels);
    QCOMPARE(models.first().modelId, modelId);
    QCOMPARE(models.first().version, version);
    QVERIFY(models.first().path.isEmpty());
    QCOMPARE(nMainId, mainId);
    QCOMPARE(nBackId, backId);
}

// Unlike controllers, each card becomes a model of its own, input cards ahead of output cards.
void tst_NUpdataConfig::cardModules()
{
    const QByteArray text
        = headerText({{QStringLiteral("inputCard"), QJsonArray {card(0x2A, {0x11, 0x35}), card(0x2B, {})}},
            {QStringLiteral("outputCard"), QJsonArray {card(0x4A, {0x13, 0x22, 0x12})}}});
    const QString path = m_dir.filePath(QStringLiteral("cards.img"));
    QFile image(path);
    QVERIFY(image.open(QIODevice::WriteOnly));
    image.write(lengthField(text.size()) + text + "payload");
    // Closed by hand because the QFile stays in scope during the read, and its buffered bytes
    // might otherwise not be in the file yet.
    image.close();

    NUpdataConfig reader;
    int nMainId = 7;
    int nBackId = 9;
    const QList<UpDataModel> models = reader.setArmUpdatePath(path, nMainId, nBackId);
    QCOMPARE(nMainId, 7);
    QCOMPARE(nBackId, 9);
    QCOMPARE(models.size(), 3);
    using P = enum_ProgramType;
    QCOMPARE(models.at(0).modelId, 0x2A);
    // 0x11 gives type 0, MCU. 0x35 gives type 8, ImageLib, by its upper digit 3.
    QCOMPARE(models.at(0).programTypes, (Types {P(0), P(8)}));
    QCOMPARE(models.at(0).labels, (QStringList {"MCU"_qs, "ImageLib"_qs}));
    QCOMPARE(models.at(1).modelId, 0x2B);
    // A card without sections is still listed, with empty lists.
    QVERIFY(models.at(1).programTypes.isEmpty());
    QCOMPARE(models.at(2).modelId, 0x4A);
    // 0x13 has no name and keeps its place with type 19 and an empty label, so the later entries
    // do not move up.
    QCOMPARE(models.at(2).programTypes, (Types {P(19), P(14), P(18)}));
    QCOMPARE(models.at(2).labels, (QStringList {""_qs, "FPGA-A"_qs, "MCU-Core"_qs}));
    for (const UpDataModel &model : models) {
        QVERIFY(model.path.isEmpty());
        QCOMPARE(model.version, QStringLiteral(""));
    }
    QVERIFY(reader.containsModule(0x4A));
    QVERIFY(reader.getModulePath(0x4A).isEmpty());
}

// What the header says of versions is kept as it stands: a card's for its module, a section's for its
// component; the image's own version is no card's.
void tst_NUpdataConfig::imageVersions()
{
    QJsonObject main = card(0x3101, {0x51});
    main.insert(QStringLiteral("version"), QStringLiteral("V5.2.0"));
    QJsonObject input = card(0x2A, {0x11, 0x21});
    // Qt's JSON values are copies. The changed section has to be put back into the array, and the
    // array back into the card, or the header would go out without the version.
    QJsonArray sections = input.value(QStringLiteral("sections")).toArray();
    QJsonObject mcu = sections.at(0).toObject();
    mcu.insert(QStringLiteral("version"), QStringLiteral("V2.4.1"));
    sections.replace(0, mcu);
    input.insert(QStringLiteral("sections"), sections);
    const QByteArray text = headerText({{QStringLiteral("version"), QStringLiteral("V9.9")},
        {QStringLiteral("mainControl"), QJsonArray {main}},
        {QStringLiteral("inputCard"), QJsonArray {input}}});
    const QString path = writeImage(lengthField(text.size()) + text + "payload");

    NUpdataConfig reader;
    int nMainId = -1;
    int nBackId = -1;
    const QList<UpDataModel> models = reader.setArmUpdatePath(path, nMainId, nBackId);
    QCOMPARE(models.size(), 2);
    // The controller's model comes first, although QJsonObject sorts its keys and so writes
    // inputCard ahead of mainControl. The order of the models does not follow the order in the
    // header.
    QCOMPARE(models.at(0).version, QStringLiteral("V5.2.0"));
    QCOMPARE(models.at(0).versions, QStringList {QString()});
    QVERIFY(models.at(1).version.isEmpty());
    // The list has one entry per section, empty where the section names no version, so that
    // positions match those of the labels.
    QCOMPARE(models.at(1).versions, (QStringList {"V2.4.1"_qs, QString()}));
    QCOMPARE(models.at(1).versionOf(QStringLiteral("MCU")), QStringLiteral("V2.4.1"));
    // FPGA is a section without a version and FPGA-A is no section at all. versionOf() answers
    // both with an empty string.
    QVERIFY(models.at(1).versionOf(QStringLiteral("FPGA")).isEmpty());
    QVERIFY(models.at(1).versionOf(QStringLiteral("FPGA-A")).isEmpty());
}

// A label of two files takes the first file's version.
void tst_NUpdataConfig::fileVersions()
{
    PackageBuilder package(m_dir.filePath(QStringLiteral("versions")));
    package.addModule(QStringLiteral("Main"), 0x1A, QStringLiteral("V2.1.0"),
        {{"MCU", "mcu.bin", 8, "2.1.0"}, {"FPGA", "fpga.rbf", 8, "3.0.1"}, {"FPGA", "fpga_b.rbf", 8, "3.0.0"},
            {"Back_MCU", "back.bin", 8}});
    QVERIFY(package.write());

    NUpdataConfig reader;
    QVERIFY(reader.setUpdatePath(package.path()));
    const UpDataModel module = reader.getModel(0x1A);
    QCOMPARE(module.version, QStringLiteral("V2.1.0"));
    // Both FPGA files keep their own entry here; only versionOf() settles on the first of them.
    QCOMPARE(module.versions, (QStringList {"2.1.0"_qs, "3.0.1"_qs, "3.0.0"_qs, QString()}));
    QCOMPARE(module.versionOf(QStringLiteral("FPGA")), QStringLiteral("3.0.1"));
    // Lookups use the visible label with the hyphen, not the Back_MCU of the description. This
    // file has no version, and ARM below has no file; the answer is empty for both.
    QVERIFY(module.versionOf(QStringLiteral("Back-MCU")).isEmpty());
    QVERIFY(module.versionOf(QStringLiteral("ARM")).isEmpty());
}

// Each file's size as a stat of its path gives it: below the module folder, through a link, or
// 0 where there is no file.
void tst_NUpdataConfig::fileSizes()
{
    PackageBuilder package(m_dir.filePath(QStringLiteral("sizes")));
    package.addModule(QStringLiteral("Main"), 0x1A, QStringLiteral("V1"),
        {{"MCU", "mcu.bin", 24}, {"FPGA", "sub/fpga.rbf", 40}, {"FPGA_A", "linked.rbf", 8},
            {"FPGA_B", "gone.rbf", 8}, {"ImageLib", "../Other/image.bin", 8}});
    package.addModule(QStringLiteral("Other"), 0x1B, QStringLiteral("V1"), {{"ImageLib", "image.bin", 56}});
    QVERIFY(package.write());
    const QString folder = package.modulePath(QStringLiteral("Main"));
    // The files are changed after the package is written, so the description still states what it
    // did before and only the disk differs.
    QVERIFY(QFile::remove(folder + QStringLiteral("/linked.rbf")));
    QVERIFY(QFile::link(QStringLiteral("mcu.bin"), folder + QStringLiteral("/linked.rbf")));
    QVERIFY(QFile::remove(folder + QStringLiteral("/gone.rbf")));

    NUpdataConfig reader;
    QVERIFY(reader.setUpdatePath(package.path()));
    const UpDataModel module = reader.getModel(0x1A);
    // The link gives the 24 bytes of its target, mcu.bin, instead of the 8 declared for it. The
    // removed file keeps its place with 0, and the last entry gives the 56 bytes of the file in
    // the folder of module Other.
    QCOMPARE(module.sizes, (QList<qint64> {24, 40, 24, 0, 56}));
    QCOMPARE(module.sizeOf(QStringLiteral("FPGA")), 40);
}

// Only the lowest byte of a code counts: 0x711 is read as 0x11. In these rows the upper digits 3
// and 4 alone decide for ImageLib and FontLib, while for MCU and FPGA the lower digit picks the
// variant. The names carry underscores, as the labels in a package description do.
void tst_NUpdataConfig::sectionName_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");

    QTest::newRow("0x11") << 0x11 << "MCU";
    QTest::newRow("0x12") << 0x12 << "MCU_Core";
    QTest::newRow("0x13") << 0x13 << "";
    QTest::newRow("0x14") << 0x14 << "Back_MCU";
    QTest::newRow("0x21") << 0x21 << "FPGA";
    QTest::newRow("0x22") << 0x22 << "FPGA_A";
    QTest::newRow("0x23") << 0x23 << "FPGA_B";
    // The names here do not depend on a group, so codes that mean something only on a controller
    // come back empty. sectionLabel() covers those.
    QTest::newRow("0x24 only on the backplane") << 0x24 << "";
    QTest::newRow("0x30") << 0x30 << "ImageLib";
    QTest::newRow("0x3F") << 0x3F << "ImageLib";
    QTest::newRow("0x4A") << 0x4A << "FontLib";
    QTest::newRow("0x51 only on the main controller") << 0x51 << "";
    QTest::newRow("higher bits ignored") << 0x711 << "MCU";
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("negative") << -1 << "";
}

void tst_NUpdataConfig::sectionName()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(NUpdataConfig::sectionName(code), name);
}

// The group decides how a code is read, and the result is the visible label with hyphens. The same
// 0x51 is ARM on the main controller and nothing on an output card.
void tst_NUpdataConfig::sectionLabel_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("label");

    QTest::newRow("main controller ARM") << "mainControl" << 0x51 << "ARM";
    QTest::newRow("main controller FPGA") << "mainControl" << 0x21 << "FPGA";
    QTest::newRow("main controller, a card's code") << "mainControl" << 0x11 << "";
    QTest::newRow("backplane MCU") << "backPlane" << 0x14 << "Back-MCU";
    QTest::newRow("backplane FPGA") << "backPlane" << 0x24 << "Back-FPGA";
    // Controllers compare the whole code. Cut to its lowest byte, 0x114 would be 0x14 and give
    // Back-MCU, as a card's code would be cut.
    QTest::newRow("backplane, higher bits count") << "backPlane" << 0x114 << "";
    QTest::newRow("input card by nibbles") << "inputCard" << 0x22 << "FPGA-A";
    QTest::newRow("output card core MCU") << "outputCard" << 0x12 << "MCU-Core";
    QTest::newRow("card, a controller's code") << "outputCard" << 0x51 << "";
}

void tst_NUpdataConfig::sectionLabel()
{
    QFETCH(QString, group);
    QFETCH(int, code);
    QFETCH(QString, label);
    QCOMPARE(NUpdataConfig::sectionLabel(group, code), label);
}

QTEST_GUILESS_MAIN(tst_NUpdataConfig)
#include "tst_nupdataconfig.moc"
