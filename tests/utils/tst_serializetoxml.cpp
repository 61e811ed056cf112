/*
 * Checks that SerializeToXML writes a tree of QObjects to XML and builds it again. Loading fills a
 * root object supplied by the caller from its declared properties and creates the children through
 * an ObjectFactory, which initTestCase fills with the classes of Records. The tests separate two
 * kinds of trouble: a broken file fails the load and leaves the root untouched, while a bad part
 * is skipped with a warning and the rest still loads. Most of the tests write their input into one
 * temporary folder, under a new file name each time. Saving is tested through a round trip and
 * through failures that must leave an existing file intact.
 */
#include <utils/id.h>
#include <utils/objectfactory.h>
#include <utils/serializetoxml.h>
#include <utils/xmlinput.h>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace Records {

// A record with one property for each value type the tests convert: QString, bool, int, uint and
// Id. Derived has no setter, so it can be neither loaded nor saved, which the tests use as the
// read-only case.
class Package : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Version MEMBER m_version)
    Q_PROPERTY(QString ModuleID MEMBER m_moduleId)
    Q_PROPERTY(bool IsSupportFromScratch MEMBER m_bFromScratch)
    Q_PROPERTY(int StepType MEMBER m_nStepType)
    Q_PROPERTY(uint Size MEMBER m_nSize)
    Q_PROPERTY(KQ::Utils::Id Kind MEMBER m_kind)
    Q_PROPERTY(QString Derived READ derived)

public:
    Package() { setObjectName(QStringLiteral("Package")); }
    QString derived() const { return m_version + m_moduleId; }

    // The starting values are unlike what the rows load, so a test can tell a property that was
    // left alone ("initial", 7) from one that was set.
    QString m_version = QStringLiteral("initial");
    QString m_moduleId = QStringLiteral("0");
    bool m_bFromScratch = false;
    int m_nStepType = 7;
    uint m_nSize = 0;
    KQ::Utils::Id m_kind;
};

// A class without properties of its own, used for nesting and as a child that must survive while
// its neighbours are skipped.
class Holder : public QObject
{
    Q_OBJECT

public:
    Holder() { setObjectName(QStringLiteral("Holder")); }
};

// The leaf of the test trees. Package does not share its properties, so a Command description
// loaded into a Package shows which class decides what is valid.
class Command : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString CmdName MEMBER m_cmdName)
    Q_PROPERTY(bool IsCommonCmd MEMBER m_bCommon)
    Q_PROPERTY(int Address MEMBER m_nAddress)

public:
    Command() { setObjectName(QStringLiteral("Command")); }

    QString m_cmdName;
    bool m_bCommon = false;
    int m_nAddress = 0;
};

} // namespace Records

namespace {

// Global because a Qt message handler is a plain function and cannot carry an object with it.
QStringList g_warnings;

// While installed, it takes the place of the current handler: warnings are collected in the order
// they arrive and other messages are dropped.
void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

} // namespace

using Records::Command;
using Records::Holder;
using Records::Package;

class tst_SerializeToXML : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other tests, which rely on the classes registered here.
    void initTestCase();
    void loadsDescription();
    void convertsValues_data();
    void convertsValues();
    void roundTrip();
    void rejectsBrokenFiles_data();
    void rejectsBrokenFiles();
    void skipsBadParts_data();
    void skipsBadParts();
    void warningsFollowTheTree_data();
    void warningsFollowTheTree();
    void saveFailures_data();
    void saveFailures();

private:
    QString writeFile(const QByteArray &content);

    QTemporaryDir m_dir;
    KQ::Serializer::ObjectFactory m_factory;
    // Numbers the files from writeFile; it is never reset, so rows do not overwrite each other's
    // input.
    int m_nFiles = 0;
};

void tst_SerializeToXML::initTestCase()
{
    // Points QStandardPaths at test locations, so that nothing touches the user's real folders.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    // The names are the ones used in the class attributes, without the namespace Records. Gadget
    // is left out on purpose, as the unknown class of later tests.
    m_factory.registerClass<Package>(QStringLiteral("Package"));
    m_factory.registerClass<Holder>(QStringLiteral("Holder"));
    m_factory.registerClass<Command>(QStringLiteral("Command"));
}

QString tst_SerializeToXML::writeFile(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("file%1.xml").arg(++m_nFiles));
    QFile file(path);
    // qFatal ends the program, because the QVERIFY macros return without a value and cannot be
    // used in a function that returns a string. The file is closed when it goes out of scope, so
    // the content is on disk before the caller uses the path.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_SerializeToXML::loadsDescription()
{
    // The raw string begins right at the XML declaration, since XML allows nothing before it, not
    // even a line break.
    const QString path = writeFile(R"(<?xml version="1.0" encoding="UTF-8"?>
<object class="Package">
  <property name="Version">V2.1.0</property>
  <property name="ModuleID">1A</property>
  <property name="IsSupportFromScratch">TRUE</property>
  <object class="Holder">
    <object class="Command"><property name="CmdName">SoftWareHandshake</property></object>
    <object class="Command">
      <property name="CmdName">Erase</property>
      <property name="Address">-16</property>
    </object>
  </object>
  <object class="Holder"/>
  <object class="Command">
    <property name="CmdName">Größe &amp; Zeit</property>
    <property name="IsCommonCmd">1</property>
  </object>
</object>
)");
    Package root;
    KQ::SerializeToXML serializer;
    QVERIFY2(serializer.loadXml(&root, path, m_factory), qPrintable(serializer.errorString()));
    QVERIFY(serializer.errorString().isEmpty());

    QCOMPARE(root.m_version, QStringLiteral("V2.1.0"));
    QCOMPARE(root.m_moduleId, QStringLiteral("1A"));
    QVERIFY(root.m_bFromScratch);
    // StepType is not in the file and keeps its starting value.
    QCOMPARE(root.m_nStepType, 7);
    QCOMPARE(root.objectName(), QStringLiteral("Package"));

    // Children must appear in the order of the file, because the checks below address them by
    // index.
    const QObjectList children = root.children();
    QCOMPARE(children.size(), 3);
    auto *pFirstHolder = qobject_cast<Holder *>(children.at(0));
    QVERIFY(pFirstHolder);
    QVERIFY(qobject_cast<Holder *>(children.at(1)));
    QVERIFY(children.at(1)->children().isEmpty());
    auto *pTopCommand = qobject_cast<Command *>(children.at(2));
    QVERIFY(pTopCommand);
    // Both the UTF-8 letters and the escaped ampersand must come back as plain characters.
    QCOMPARE(pTopCommand->m_cmdName, QStringLiteral("Größe & Zeit"));
    QVERIFY(pTopCommand->m_bCommon);
    QCOMPARE(pTopCommand->objectName(), QStringLiteral("Command"));

    QCOMPARE(pFirstHolder->children().size(), 2);
    auto *pHandshake = qobject_cast<Command *>(pFirstHolder->children().at(0));
    auto *pErase = qobject_cast<Command *>(pFirstHolder->children().at(1));
    QVERIFY(pHandshake && pErase);
    QCOMPARE(pHandshake->m_cmdName, QStringLiteral("SoftWareHandshake"));
    // The first command has no Address in the file, so the constructor's 0 remains.
    QCOMPARE(pHandshake->m_nAddress, 0);
    QCOMPARE(pErase->m_cmdName, QStringLiteral("Erase"));
    QCOMPARE(pErase->m_nAddress, -16);
}

void tst_SerializeToXML::convertsValues_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QVariant>("expected");

    // Blanks belong to a string's value, whereas the int row further down shows them ignored
    // around a number.
    QTest::newRow("string kept as written")
        << QByteArray("Version") << QByteArray("  a b ") << QVariant(QStringLiteral("  a b "));
    QTest::newRow("empty string") << QByteArray("Version") << QByteArray() << QVariant(QString());
    QTest::newRow("int with plus") << QByteArray("StepType") << QByteArray("+5") << QVariant(5);
    // The smallest int is cast from a 64-bit literal, because 2147483648 without the minus does
    // not fit an int.
    QTest::newRow("int with minus") << QByteArray("StepType") << QByteArray("-2147483648")
                                    << QVariant(int(-2147483648LL));
    QTest::newRow("int among blanks") << QByteArray("StepType") << QByteArray("\n 12 \n") << QVariant(12);
    QTest::newRow("unsigned") << QByteArray("Size") << QByteArray("4294967295") << QVariant(4294967295U);
    QTest::newRow("bool false any case")
        << QByteArray("IsSupportFromScratch") << QByteArray("False") << QVariant(false);
    QTest::newRow("bool one") << QByteArray("IsSupportFromScratch") << QByteArray("1") << QVariant(true);
    QTest::newRow("id") << QByteArray("Kind") << QByteArray("Firmwarecfg")
                        << QVariant::fromValue(KQ::Utils::Id("Firmwarecfg"));
}

void tst_SerializeToXML::convertsValues()
{
    QFETCH(QByteArray, property);
    QFETCH(QByteArray, text);
    QFETCH(QVariant, expected);

    // The text goes into the XML as it stands, so a row with markup characters would have to
    // escape them itself.
    const QString path = writeFile(
        "<object class=\"Package\"><property name=\"" + property + "\">" + text + "</property></object>");
    Package root;
    // Starts the flag at the opposite of what is expected. Without this the False row would pass
    // even if nothing were written, as the flag is false from the start.
    root.m_bFromScratch = !expected.toBool();
    QVERIFY(KQ::SerializeToXML().loadXml(&root, path, m_factory));
    QCOMPARE(root.property(property.constData()), expected);
}

void tst_SerializeToXML::roundTrip()
{
    Package original;
    // Covers what is easily lost on the way: outer blanks, markup characters, quotes and a
    // non-ASCII letter.
    original.m_version = QStringLiteral(" <V3> & \"ü\" ");
    original.m_moduleId = QStringLiteral("2F");
    original.m_bFromScratch = true;
    original.m_nStepType = -3;
    original.m_kind = KQ::Utils::Id("Firmwarecfg");
    auto *pHolder = new Holder;
    // The parent owns the child from here on. original lives on the stack and deletes the whole
    // tree when the test ends, also after a failed check.
    pHolder->setParent(&original);
    auto *pCommand = new Command;
    pCommand->m_cmdName = QStringLiteral("Reset\nnow");
    pCommand->m_nAddress = 4096;
    pCommand->setParent(pHolder);
    auto *pSecond = new Command;
    // An object name that differs from the class name shows below that the file records the class:
    // the object comes back as a Command named Command.
    pSecond->setObjectName(QStringLiteral("renamed"));
    pSecond->setParent(&original);

    const QString path = m_dir.filePath(QStringLiteral("roundtrip.xml"));
    KQ::SerializeToXML serializer;
    QVERIFY2(serializer.saveXml(&original, path), qPrintable(serializer.errorString()));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    // The output is indented by two spaces per level.
    QVERIFY(saved.contains("\n  <property name=\"Version\">"));
    // The letter is stored as UTF-8 bytes and not as a character reference.
    QVERIFY(saved.contains(QStringLiteral("ü").toUtf8()));
    // The class is written without its namespace, which matches the names registered with the
    // factory.
    QVERIFY(saved.contains("<object class=\"Holder\">"));
    // Neither the object name nor a property without a setter is saved; loading would only warn
    // about them.
    QVERIFY(!saved.contains("objectName"));
    QVERIFY(!saved.contains("Derived"));

    // A fresh object, so every value compared below has come through the file.
    Package loaded;
    QVERIFY2(serializer.loadXml(&loaded, path, m_factory), qPrintable(serializer.errorString()));
    QCOMPARE(loaded.m_version, original.m_version);
    QCOMPARE(loaded.m_moduleId, original.m_moduleId);
    QCOMPARE(loaded.m_bFromScratch, true);
    QCOMPARE(loaded.m_nStepType, -3);
    QCOMPARE(loaded.m_kind, KQ::Utils::Id("Firmwarecfg"));
    QCOMPARE(loaded.children().size(), 2);
    auto *pLoadedHolder = qobject_cast<Holder *>(loaded.children().at(0));
    QVERIFY(pLoadedHolder);
    QCOMPARE(pLoadedHolder->children().size(), 1);
    auto *pLoadedCommand = qobject_cast<Command *>(pLoadedHolder->children().at(0));
    QVERIFY(pLoadedCommand);
    QCOMPARE(pLoadedCommand->m_cmdName, QStringLiteral("Reset\nnow"));
    QCOMPARE(pLoadedCommand->m_nAddress, 4096);
    auto *pLoadedSecond = qobject_cast<Command *>(loaded.children().at(1));
    QVERIFY(pLoadedSecond);
    QCOMPARE(pLoadedSecond->objectName(), QStringLiteral("Command"));
}

void tst_SerializeToXML::rejectsBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expectedError");

    // Builds a chain of nDepth nested Holder objects that is well formed, so depth is the only
    // thing wrong with it.
    const auto nested = [](int nDepth) {
        return QByteArray("<object class=\"Holder\">").repeated(nDepth)
            + QByteArray("</object>").repeated(nDepth);
    };
    // 50 KB expanded 50 000 times would be 2.5 GB.
    const QByteArray expanding = "<!DOCTYPE object [<!ENTITY big \"" + QByteArray(50000, 'x')
        + "\">]>\n<object class=\"Package\"><property name=\"Version\">" + QByteArray("&big;").repeated(50000)
        + "</property></object>";

    // A null array means that no file is written at all, while QByteArray("") in the next row is
    // empty but not null and gives an empty file.
    QTest::newRow("missing file") << QByteArray() << QStringLiteral(": cannot open the file: ");
    QTest::newRow("empty file") << QByteArray("") << QStringLiteral(":1:0: ");
    QTest::newRow("unclosed element") << QByteArray("<object class=\"Package\">\n"
                                                    "  <property name=\"Version\">V1</property>\n"
                                                    "  <object class=\"Holder\">\n"
                                                    "</object>\n")
                                      << QStringLiteral(":5:0: ");
    // The column counts up to the end of the offending tag: 2 blanks, 25 characters of start tag,
    // 2 of text and 11 of end tag make 40.
    QTest::newRow("mismatched tag") << QByteArray("<object class=\"Package\">\n"
                                                  "  <property name=\"Version\">V1</propertx>\n"
                                                  "</object>\n")
                                    << QStringLiteral(":2:40: ");
    QTest::newRow("wrong root") << QByteArray("<package class=\"Package\"/>")
                                << QStringLiteral(":1:26: the root element is <package>, expected <object>");
    QTest::newRow("second root") << QByteArray("<object class=\"Package\"/>\n<object/>")
                                 << QStringLiteral(":2:9: Extra content");
    // One level more than allowed, which tests the limit itself; the next row goes far beyond it
    // and must give the same message.
    QTest::newRow("too deep") << nested(KQ::XmlInput::MaxDepth
        + 1) << QStringLiteral(": objects are nested deeper than %1 levels").arg(KQ::XmlInput::MaxDepth);
    QTest::newRow("50 000 levels") << nested(
        50000) << QStringLiteral(": objects are nested deeper than %1 levels").arg(KQ::XmlInput::MaxDepth);
    // The position is the end of the document type: 32 characters before the entity's text, 50000
    // of text and 4 after it make 50036. The load thus stops before the first reference is
    // expanded.
    QTest::newRow("entity expanded 50 000 times")
        << expanding << QStringLiteral(":1:50036: the document declares entities, which are not allowed");
    QTest::newRow("external entity") << QByteArray(
        "<!DOCTYPE object [<!ENTITY ext SYSTEM \"file:///etc/hostname\">]>\n"
        "<object class=\"Package\"><property name=\"Version\">&ext;</property></object>")
                                     << QStringLiteral(
                                            ": the document declares entities, which are not allowed");
    // Nothing is declared in the document itself, so the ban on declarations does not apply; the
    // load fails at the reference, whose last character is in column 54.
    QTest::newRow("entity of an external document type")
        << QByteArray("<!DOCTYPE object SYSTEM \"package.dtd\">\n"
                      "<object class=\"Package\"><property name=\"Version\">&ext;</property></object>")
        << QStringLiteral(":2:54: reference to the undeclared entity \"ext\"");
    // Padding a valid document with blanks to one byte over the limit leaves its size as the only
    // reason to refuse it.
    QTest::newRow("larger than 16 MiB")
        << QByteArray("<object class=\"Package\"/>").leftJustified(KQ::XmlInput::MaxFileSize + 1, ' ')
        << QStringLiteral(": the file is larger than the limit of 16 MiB");
}

void tst_SerializeToXML::rejectsBrokenFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expectedError);

    const QString path = content.isNull() ? m_dir.filePath(QStringLiteral("absent.xml")) : writeFile(content);
    Package root;
    KQ::SerializeToXML serializer;
    // The failure must also be logged with the path: ignoreMessage fails the test if no such
    // warning comes. The path is escaped because its dots would otherwise match any character.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(path)));
    QVERIFY(!serializer.loadXml(&root, path, m_factory));

    QVERIFY2(serializer.errorString().startsWith(path), qPrintable(serializer.errorString()));
    QVERIFY2(serializer.errorString().contains(expectedError), qPrintable(serializer.errorString()));
    // A failed load must not change the root, even where good properties come before the break, as
    // in the unclosed element row.
    QCOMPARE(root.m_version, QStringLiteral("initial"));
    QVERIFY(root.children().isEmpty());
}

void tst_SerializeToXML::skipsBadParts_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("stepType");
    QTest::addColumn<int>("childCount");

    // The Command inside the unknown Gadget goes with it, while the Holder before it and the
    // Version after it still load. The position is the end of Gadget's start tag: 2 + 23 = 25.
    QTest::newRow("unknown class with subtree")
        << QByteArray("<object class=\"Package\">\n"
                      "  <object class=\"Holder\"/>\n"
                      "  <object class=\"Gadget\"><object class=\"Command\"/></object>\n"
                      "  <property name=\"Version\">V2</property>\n"
                      "</object>")
        << QStringLiteral(":3:25: unknown class \"Gadget\"") << QStringLiteral("V2") << 7 << 1;
    QTest::newRow("object without class")
        << QByteArray("<object class=\"Package\"><object/></object>") << QStringLiteral("unknown class \"\"")
        << QStringLiteral("initial") << 7 << 0;
    // The bad number leaves StepType at 7, and the property after it is still read.
    QTest::newRow("unconvertible int")
        << QByteArray("<object class=\"Package\">\n<property name=\"StepType\">12x</property>"
                      "<property name=\"Version\">V2</property></object>")
        << QStringLiteral(":2:26: \"12x\" is no valid value for property \"StepType\"")
        << QStringLiteral("V2") << 7 << 0;
    // One more than the largest int: the value is refused and neither wrapped nor clamped.
    QTest::newRow("int out of range")
        << QByteArray("<object class=\"Package\"><property name=\"StepType\">2147483648</property></object>")
        << QStringLiteral("\"2147483648\" is no valid value") << QStringLiteral("initial") << 7 << 0;
    QTest::newRow("negative unsigned")
        << QByteArray("<object class=\"Package\"><property name=\"Size\">-1</property></object>")
        << QStringLiteral("\"-1\" is no valid value for property \"Size\"") << QStringLiteral("initial") << 7
        << 0;
    QTest::newRow("bool word") << QByteArray(
        "<object class=\"Package\"><property name=\"IsSupportFromScratch\">yes</property></object>")
                               << QStringLiteral("\"yes\" is no valid value") << QStringLiteral("initial")
                               << 7 << 0;
    QTest::newRow("undeclared property")
        << QByteArray("<object class=\"Package\"><property name=\"Colour\">red</property></object>")
        << QStringLiteral("class \"Package\" has no property \"Colour\"") << QStringLiteral("initial") << 7
        << 0;
    QTest::newRow("read-only property")
        << QByteArray("<object class=\"Package\"><property name=\"Derived\">x</property></object>")
        << QStringLiteral("no valid value for property \"Derived\"") << QStringLiteral("initial") << 7 << 0;
    QTest::newRow("object name") << QByteArray(
        "<object class=\"Package\"><property name=\"objectName\">other</property></object>")
                                 << QStringLiteral("property \"objectName\" is not part of the format")
                                 << QStringLiteral("initial") << 7 << 0;
    // The property is dropped as a whole; the text around the element is not joined to V3.
    QTest::newRow("property holding elements")
        << QByteArray("<object class=\"Package\"><property name=\"Version\">V<b/>3</property></object>")
        << QStringLiteral("property \"Version\" holds elements") << QStringLiteral("initial") << 7 << 0;
    // The Holder inside the unknown element is skipped with it, hence no children.
    QTest::newRow("unknown element") << QByteArray(
        "<object class=\"Package\"><comment><object class=\"Holder\"/></comment></object>")
                                     << QStringLiteral("unknown element <comment> skipped")
                                     << QStringLiteral("initial") << 7 << 0;
    // A root of another class is only a warning. The properties are matched against the object
    // being filled, so StepType is set to 3 although Command has no such property.
    QTest::newRow("root of another class")
        << QByteArray("<object class=\"Command\"><property name=\"StepType\">3</property></object>")
        << QStringLiteral("the file describes a \"Command\", loading it into a \"Package\"")
        << QStringLiteral("initial") << 3 << 0;
}

void tst_SerializeToXML::skipsBadParts()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    QFETCH(QString, version);
    QFETCH(int, stepType);
    QFETCH(int, childCount);

    const QString path = writeFile(content);
    Package root;
    // The position stands between path and text, which the .* skips. The warning must really
    // appear, or the test fails.
    QTest::ignoreMessage(QtWarningMsg,
        QRegularExpression(
            QRegularExpression::escape(path) + QStringLiteral(".*") + QRegularExpression::escape(warning)));
    KQ::SerializeToXML serializer;
    QVERIFY(serializer.loadXml(&root, path, m_factory));
    QCOMPARE(root.m_version, version);
    QCOMPARE(root.m_nStepType, stepType);
    QCOMPARE(root.children().size(), childCount);
    // Every Command below a root in the table sits inside a skipped part, so none may turn up at
    // any depth.
    QVERIFY(root.findChildren<Command *>().isEmpty());
    QCOMPARE(root.objectName(), QStringLiteral("Package"));
}

// Problems of the content are told once the whole file has read, in the order of the tree (the
// root's class, an object's properties, then its children), whatever their order in the file;
// a file that turns out to be broken tells none of them. Problems of the structure are told as
// they are found.
void tst_SerializeToXML::warningsFollowTheTree_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QStringList>("warnings");

    // The note element is a problem of the structure, so it is told first in both rows, although
    // it is the last element before the varying end.
    const QStringList structure {QStringLiteral("unknown element <note> skipped")};
    QTest::newRow("read to the end") << QByteArray("</object>")
                                     << structure
            + QStringList {QStringLiteral("the file describes a \"Holder\", loading it into a \"Package\""),
                QStringLiteral("class \"Package\" has no property \"Colour\""),
                QStringLiteral("\"bad\" is no valid value for property \"StepType\""),
                QStringLiteral("\"x\" is no valid value for property \"Address\""),
                QStringLiteral("unknown class \"Gadget\"")};
    // Opening another object instead of closing the root leaves both open, so the file ends too
    // early and the content warnings stay untold.
    QTest::newRow("broken further down") << QByteArray("<object class=\"Holder\">")
                                         << structure + QStringList {QStringLiteral("Premature end")};
}

void tst_SerializeToXML::warningsFollowTheTree()
{
    QFETCH(QByteArray, end);
    QFETCH(QStringList, warnings);

    // The order in the file differs from the tree's on purpose: the bad Address comes first here
    // but is told after the root's own properties. The Colour inside Gadget gets no warning of its
    // own, since the unknown class is skipped whole.
    const QString path
        = writeFile("<object class=\"Holder\">\n"
                    "  <object class=\"Holder\">\n"
                    "    <object class=\"Command\"><property name=\"Address\">x</property></object>\n"
                    "  </object>\n"
                    "  <object class=\"Gadget\"><property name=\"Colour\">red</property></object>\n"
                    "  <property name=\"Colour\">red</property>\n"
                    "  <property name=\"StepType\">bad</property>\n"
                    "  <note/>\n"
            + end);
    Package root;
    // The list is global and still holds the warnings of the row before.
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    // The result is not checked, because one row loads and the other fails; only the warnings
    // matter here.
    KQ::SerializeToXML().loadXml(&root, path, m_factory);
    // The handler goes back before the checks, since a failed check leaves the function at once
    // and would keep it installed.
    qInstallMessageHandler(previous);

    // Comparing the sizes first keeps the index in the loop within both lists.
    QCOMPARE(g_warnings.size(), warnings.size());
    for (int i = 0; i < warnings.size(); ++i) {
        QVERIFY2(g_warnings.at(i).startsWith(path), qPrintable(g_warnings.at(i)));
        QVERIFY2(g_warnings.at(i).contains(warnings.at(i)), qPrintable(g_warnings.at(i)));
    }
}

void tst_SerializeToXML::saveFailures_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expectedError");

    QTest::newRow("folder missing") << QStringLiteral("no/such/folder/out.xml") << QStringLiteral("V1")
                                    << QStringLiteral("cannot write the file");
    // XML 1.0 has no way to write the character U+0001, not even as a reference, so the save must
    // fail instead of producing a file that cannot be read.
    QTest::newRow("control character") << QStringLiteral("kept.xml") << QStringLiteral("V\x01")
                                       << QStringLiteral("holds characters that XML cannot carry");
}

void tst_SerializeToXML::saveFailures()
{
    QFETCH(QString, fileName);
    QFETCH(QString, version);
    QFETCH(QString, expectedError);

    const QString path = m_dir.filePath(fileName);
    // Begins without a file, so that what lies there later comes from this test.
    QFile::remove(path);
    Package good;
    KQ::SerializeToXML serializer;
    const bool bFolderExists = QFileInfo(path).dir().exists();
    // Puts a good file in place for the failing save to endanger. Where the folder is missing this
    // cannot work, so the step and the final check are left out together.
    if (bFolderExists)
        QVERIFY(serializer.saveXml(&good, path));

    Package bad;
    bad.m_version = version;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(expectedError)));
    // The save must report failure in three ways: the return value, a logged warning and an error
    // string that begins with the path.
    QVERIFY(!serializer.saveXml(&bad, path));
    QVERIFY2(serializer.errorString().startsWith(path), qPrintable(serializer.errorString()));
    QVERIFY2(serializer.errorString().contains(expectedError), qPrintable(serializer.errorString()));

    // The file that was there before the failed save is still whole.
    if (bFolderExists) {
        Package reloaded;
        QVERIFY(serializer.loadXml(&reloaded, path, m_factory));
        QCOMPARE(reloaded.m_version, QStringLiteral("initial"));
    }
}

QTEST_GUILESS_MAIN(tst_SerializeToXML)
#include "tst_serializetoxml.moc"
