/*
 * Checks the translation catalogues (.ts files) in two ways, with one data row per file. The first
 * test runs lupdate on a copy and compares the entries before and after, which shows whether the
 * catalogue still matches the sources. The second looks at each entry for missing translations and
 * differing placeholders. Both read the XML through readCatalogue() and name an entry by
 * Message::key().
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {
const QString projectDir = QStringLiteral(PROJECT_SOURCE_DIR);

// The folder whose sources each catalogue covers, as the translations' lupdate targets have it.
const QMap<QString, QString> catalogueSources {
    {QStringLiteral("firmwarecfg"), QStringLiteral("src/plugins/firmwarecfg")},
    {QStringLiteral("zephon"), QStringLiteral("src/app/zephon")},
};

// One entry of a catalogue. Context, source and comment together identify it; the translations and
// the unfinished mark are not part of key().
struct Message
{
    QString context;
    QString source;
    QString comment;
    QStringList translations; // one per numerus form, or the one translation
    bool bUnfinished = false;

    QString key() const
    {
        const QString disambiguation = comment.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(comment);
        // For example MainWindow: "Open" (menu). The three texts go in with one arg() call because
        // a source may itself hold "%1": with chained calls, the next text would land inside it.
        return QStringLiteral("%1: \"%2\"%3").arg(context, source, disambiguation);
    }
};

// The text of a translation element, or its numerus forms when it has them.
QStringList readTranslation(QXmlStreamReader &reader)
{
    QStringList forms;
    QString text;
    // Expects the reader on the translation's start tag and leaves it on the end tag, so that
    // readCatalogue() can go on from there. White space between numerus forms lands in text, which
    // is dropped as soon as there is a form.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("translation"))
            break;
        if (reader.isStartElement() && reader.name() == QLatin1String("numerusform"))
            forms.append(reader.readElementText());
        else if (reader.isCharacters())
            text += reader.text();
    }
    // An empty element gives a list with one empty string, not an empty list, so
    // everyEntryTranslated() has something to report.
    return forms.isEmpty() ? QStringList {text} : forms;
}

// *pError is written only on failure, so the caller passes in an empty string and tests it
// afterwards. After an XML error the entries read so far are still returned; the error has to be
// checked before they are used.
QList<Message> readCatalogue(const QString &path, QString *pError)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *pError = file.errorString();
        return {};
    }
    QList<Message> messages;
    QXmlStreamReader reader(&file);
    QString context;
    Message message;
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const QStringRef name = reader.name();
        if (name == QLatin1String("context")) {
            context.clear();
        } else if (name == QLatin1String("name")) {
            // The context name stands before its messages and holds for all of them until the next
            // context.
            context = reader.readElementText();
        } else if (name == QLatin1String("message")) {
            // Starts from a fresh entry, so that a message without a comment does not inherit the
            // previous one's.
            message = Message {context, {}, {}, {}, false};
        } else if (name == QLatin1String("source")) {
            message.source = reader.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = reader.readElementText();
        } else if (name == QLatin1String("translation")) {
            message.bUnfinished
                = reader.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            message.translations = readTranslation(reader);
            // The entry is stored at its translation, which relies on source and comment coming
            // before it. A message without a translation element is not stored.
            messages.append(message);
        }
    }
    if (reader.hasError())
        *pError = reader.errorString();
    return messages;
}

// Entries with the same key fall together into one.
QSet<QString> keys(const QList<Message> &messages)
{
    QSet<QString> set;
    for (const Message &message : messages)
        set.insert(message.key());
    return set;
}

QStringList placeholders(const QString &text)
{
    static const QRegularExpression placeholder(QStringLiteral("%(?:L?[0-9]+|n)"));
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    // Sorted and without repeats, so word order and repetition may differ between languages: "%2
    // of %1, %1" gives %1 and %2. "%L1" and "%1" count as different.
    found.sort();
    found.removeDuplicates();
    return found;
}
} // namespace

class tst_Catalogues : public QObject
{
    Q_OBJECT

private slots:
    void catalogueMatchesSources_data();
    void catalogueMatchesSources();
    void everyEntryTranslated_data();
    void everyEntryTranslated();

private:
    void addCatalogueRows();
};

void tst_Catalogues::addCatalogueRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sources");
    const QDir translations(projectDir + QStringLiteral("/translations"));
    for (const QString &fileName :
        translations.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name)) {
        // The part before the first underscore names the catalogue, so "zephon_de.ts" gives
        // "zephon".
        const QString catalogue = fileName.section(QLatin1Char('_'), 0, 0);
        // A catalogue missing from catalogueSources fails here instead of going unchecked. The
        // macro returns from this helper, so no rows follow it.
        QVERIFY2(catalogueSources.contains(catalogue), qPrintable(fileName));
        QTest::newRow(qPrintable(fileName)) << translations.filePath(
            fileName) << projectDir + QLatin1Char('/') + catalogueSources.value(catalogue);
    }
}

void tst_Catalogues::catalogueMatchesSources_data()
{
    addCatalogueRows();
}

// lupdate on a copy of the catalogue adds what the sources have and the catalogue lacks, and
// drops what the sources no longer have; the copy must come out with the same entries.
void tst_Catalogues::catalogueMatchesSources()
{
    QFETCH(QString, path);
    QFETCH(QString, sources);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QFileInfo(path).fileName());
    // lupdate rewrites the file it is given, so it gets the copy and the project's own catalogue
    // stays as it is.
    QVERIFY(QFile::copy(path, copy));

    QProcess lupdate;
    lupdate.start(QStringLiteral(LUPDATE_EXECUTABLE),
        {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
            QStringLiteral("none"), sources, QStringLiteral("-ts"), copy});
    // Waits up to two minutes. It also returns false when the program could not be started, so the
    // exit code is read only after a real run.
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);

    QString error;
    const QSet<QString> committed = keys(readCatalogue(path, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QSet<QString> updated = keys(readCatalogue(copy, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Entries only in the updated copy are missing from the catalogue; those only in the committed
    // file have vanished from the sources. A QSet has no fixed order, so both are sorted to keep
    // the message the same from run to run.
    QStringList missing = (updated - committed).values();
    QStringList vanished = (committed - updated).values();
    missing.sort();
    vanished.sort();
    QVERIFY2(missing.isEmpty(),
        qPrintable(QStringLiteral("not in the catalogue: ") + missing.join(QStringLiteral(" | "))));
    QVERIFY2(vanished.isEmpty(),
        qPrintable(QStringLiteral("no longer in the sources: ") + vanished.join(QStringLiteral(" | "))));
}

void tst_Catalogues::everyEntryTranslated_data()
{
    addCatalogueRows();
}

void tst_Catalogues::everyEntryTranslated()
{
    QFETCH(QString, path);
    QString error;
    const QList<Message> messages = readCatalogue(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Without this, a catalogue with no entries would pass, as the loop would find nothing to
    // object to.
    QVERIFY(!messages.isEmpty());
    // Faults are collected and reported together, so one run lists every entry that needs work.
    QStringList faults;
    for (const Message &message : messages) {
        const QString where = message.key();
        if (message.bUnfinished)
            faults.append(where + QStringLiteral(" is unfinished"));
        // Each numerus form is checked by itself, so with "%n file(s)" as the source, a singular
        // form that leaves out %n is reported.
        for (const QString &translation : message.translations) {
            if (translation.isEmpty())
                faults.append(where + QStringLiteral(" has an empty translation"));
            else if (placeholders(translation) != placeholders(message.source))
                faults.append(
                    where + QStringLiteral(" has other placeholders: \"") + translation + QLatin1Char('"'));
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// Creates a QCoreApplication and no GUI application, so the test runs without a display.
QTEST_GUILESS_MAIN(tst_Catalogues)
#include "tst_catalogues.moc"
