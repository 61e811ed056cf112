/*
 * Feeds small XML documents to PackageIndexReader::read and checks the entries it returns or the
 * exact error text. Each data row is written to a fresh file in one temporary folder by write(),
 * and the test then reads that path back. Accepted and refused documents have separate tables,
 * because a refusal must also empty the caller's list.
 */
#include <firmwarecfg/logic/packageindexreader.h>

#include <utils/xmlinput.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using FirmwareCfg::Internal::PackageIndexReader;

class tst_PackageIndexReader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entries_data();
    void entries();
    void oneFolderNamedAMillionTimes();
    void refused_data();
    void refused();

private:
    QString write(const QByteArray &content);

    QTemporaryDir m_dir;
    int m_nFile = 0;
};

void tst_PackageIndexReader::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

QString tst_PackageIndexReader::write(const QByteArray &content)
{
    // The counter goes up before use, so the first file is index1.xml and no row reads a file left
    // by an earlier one.
    const QString path = m_dir.filePath(QStringLiteral("index%1.xml").arg(++m_nFile));
    QFile file(path);
    // A short write counts as failure too, and callers take the empty path as the sign of it. On
    // success the file is closed on return, so its content is flushed before the reader opens it.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

void tst_PackageIndexReader::entries_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("in document order") << QByteArray("<a><string>B</string><string>A</string></a>")
                                       << QStringList {QStringLiteral("B"), QStringLiteral("A")};
    // Duplicates are found by text and not by resolved path: the second B is dropped, while ./B
    // stays an entry of its own.
    QTest::newRow("each text once, where first given")
        << QByteArray("<a><string>B</string><string>A</string><string>B</string><string>./B</string></a>")
        << QStringList {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("./B")};
    QTest::newRow("only direct children named string")
        << QByteArray("<a><g><string>X</string></g><String>Y</String><string>A</string></a>")
        << QStringList {QStringLiteral("A")};
    QTest::newRow("text below an entry")
        << QByteArray("<a><string>A<i>B</i>C</string></a>") << QStringList {QStringLiteral("ABC")};
    // &#66; is the character B, so the pieces A, &, B and <C> join into one text.
    QTest::newRow("predefined entities, character references and CDATA") << QByteArray(
        "<a><string>A&amp;&#66;<![CDATA[<C>]]></string></a>") << QStringList {QStringLiteral("A&B<C>")};
    QTest::newRow("blanks kept, empty entry") << QByteArray("<a><string> A </string><string/></a>")
                                              << QStringList {QStringLiteral(" A "), QString()};
    QTest::newRow("document type without entities")
        << QByteArray("<!DOCTYPE a SYSTEM \"index.dtd\"><a><string>A</string></a>")
        << QStringList {QStringLiteral("A")};
    // The root is one level and the b elements add MaxDepth - 1, which makes exactly MaxDepth.
    QTest::newRow("nested to the limit")
        << QByteArray("<a><string>A</string>") + QByteArray("<b>").repeated(KQ::XmlInput::MaxDepth - 1)
            + QByteArray("</b>").repeated(KQ::XmlInput::MaxDepth - 1) + "</a>"
        << QStringList {QStringLiteral("A")};
}

void tst_PackageIndexReader::entries()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, entries);
    const QString path = write(content);
    QVERIFY(!path.isEmpty());

    QStringList read;
    QString error;
    QVERIFY2(PackageIndexReader::read(path, &read, &error), qPrintable(error));
    QCOMPARE(read, entries);
}

// An index of 16 MB that names one folder 883 006 times is one entry, counted.
void tst_PackageIndexReader::oneFolderNamedAMillionTimes()
{
    // Each naming takes 18 bytes, so the file has 883006 * 18 + 25 = 15 894 133 bytes and stays
    // below the 16 MiB limit.
    constexpr int nNamings = 883006;
    const QString path
        = write("<PackageCfg>" + QByteArray("<string>A</string>").repeated(nNamings) + "</PackageCfg>");
    QVERIFY(!path.isEmpty());
    QStringList read;
    QHash<QString, int> namings;
    QString error;
    QVERIFY2(PackageIndexReader::read(path, &read, &error, &namings), qPrintable(error));
    QCOMPARE(read, QStringList {QStringLiteral("A")});
    // The extra parentheses keep the preprocessor from splitting the braced value at its commas.
    QCOMPARE(namings, (QHash<QString, int> {{QStringLiteral("A"), nNamings}}));
}

void tst_PackageIndexReader::refused_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("error");

    QTest::newRow("not well-formed") << QByteArray("<a><string>A</string>")
                                     << QStringLiteral(":1:21: Premature end of document.");
    QTest::newRow("empty") << QByteArray("") << QStringLiteral(":1:0: Premature end of document.");
    // With 257 start tags of three characters each, the tag that goes too deep ends at column 771.
    QTest::newRow("nested one level too deep")
        << QByteArray("<b>").repeated(KQ::XmlInput::MaxDepth + 1)
            + QByteArray("</b>").repeated(KQ::XmlInput::MaxDepth + 1)
        << QStringLiteral(":1:771: elements are nested deeper than 256 levels");
    // Column 30 is the end of the document type, so the refusal comes before the reference in the
    // root is reached.
    QTest::newRow("entity declared") << QByteArray(
        "<!DOCTYPE a [<!ENTITY e \"A\">]><a><string>&e;</string></a>")
                                     << QStringLiteral(
                                            ":1:30: the document declares entities, which are not allowed");
    QTest::newRow("entity of an external document type")
        << QByteArray("<!DOCTYPE a SYSTEM \"index.dtd\"><a><string>&e;</string></a>")
        << QStringLiteral(":1:45: reference to the undeclared entity \"e\"");
    // Trailing blanks keep the document well-formed, so its size is the sole reason to refuse it.
    QTest::newRow("larger than 16 MiB") << QByteArray("<a/>").leftJustified(KQ::XmlInput::MaxFileSize + 1,
        ' ') << QStringLiteral(": the file is larger than the limit of 16 MiB");
}

void tst_PackageIndexReader::refused()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    const QString path = write(content);
    QVERIFY(!path.isEmpty());

    // The list starts filled to show that a failed read clears it.
    QStringList read {QStringLiteral("left over")};
    QString reason;
    QVERIFY(!PackageIndexReader::read(path, &read, &reason));
    QCOMPARE(reason, path + error);
    QVERIFY(read.isEmpty());
}

QTEST_GUILESS_MAIN(tst_PackageIndexReader)
#include "tst_packageindexreader.moc"
