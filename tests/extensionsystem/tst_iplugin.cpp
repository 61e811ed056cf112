/*
 * Checks how a plug-in installs a translation catalogue and how long the catalogue stays in
 * effect. A small plug-in class makes the installing method callable, and the effect is measured
 * by translating one fixed word through the application. One test runs through combinations of
 * folder, catalogue and language. The other installs repeatedly on a single plug-in and counts the
 * translators it owns.
 */
#include <extensionsystem/iplugin.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTest>
#include <QTranslator>

// The using declaration makes installTranslator public here, so the tests can call it directly.
// The overrides do nothing and are never called by these tests.
class TranslatingPlugin : public KQ::ExtensionSystem::IPlugin
{
public:
    using IPlugin::installTranslator;

    bool initialize(const QStringList &, QString *) override { return true; }
    void extensionsInitialized() override { }
};

class tst_IPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installTranslator_data();
    void installTranslator();
    void replacesOwnCatalogue();

private:
    // The text is looked up anew at each call, so the result follows the translators installed at
    // that moment. With none that matches, translate returns the source text "Hello".
    static QString hello() { return QCoreApplication::translate("tst_IPlugin", "Hello"); }
};

void tst_IPlugin::initTestCase()
{
    // Test mode redirects the standard writable locations, which keeps the user's own settings and
    // data out of the run.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_IPlugin::installTranslator_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("installed");

    const QString dir = QStringLiteral(TEST_CATALOGUE_DIR);
    const QString catalogue = QStringLiteral("tst_iplugin");
    QTest::newRow("present") << dir << catalogue << QStringLiteral("de") << true;
    // The request for de_CH is met by the de catalogue, so the regional part may be dropped when
    // no closer match exists.
    QTest::newRow("regional language falls back") << dir << catalogue << QStringLiteral("de_CH") << true;
    QTest::newRow("language missing") << dir << catalogue << QStringLiteral("fr") << false;
    QTest::newRow("catalogue missing")
        << dir << QStringLiteral("firmwarecfg") << QStringLiteral("de") << false;
    QTest::newRow("folder missing") << dir + QStringLiteral("/absent") << catalogue << QStringLiteral("de")
                                    << false;
    QTest::newRow("no language") << dir << catalogue << QString() << false;
}

void tst_IPlugin::installTranslator()
{
    QFETCH(QString, path);
    QFETCH(QString, catalogue);
    QFETCH(QString, language);
    QFETCH(bool, installed);

    {
        TranslatingPlugin plugin;
        QCOMPARE(plugin.installTranslator(path, catalogue, language), installed);
        QCOMPARE(hello(), installed ? QStringLiteral("Hallo") : QStringLiteral("Hello"));
    }
    // The catalogue goes with the plug-in that installed it.
    QCOMPARE(hello(), QStringLiteral("Hello"));
}

void tst_IPlugin::replacesOwnCatalogue()
{
    const QString dir = QStringLiteral(TEST_CATALOGUE_DIR);
    TranslatingPlugin plugin;
    QVERIFY(plugin.installTranslator(dir, QStringLiteral("tst_iplugin"), QStringLiteral("de")));
    // Installing the same catalogue again succeeds and replaces the first translator, so the
    // plug-in still has one child translator instead of two.
    QVERIFY(plugin.installTranslator(dir, QStringLiteral("tst_iplugin"), QStringLiteral("de")));
    QCOMPARE(plugin.findChildren<QTranslator *>().size(), 1);

    // A failed switch keeps the catalogue that works.
    QVERIFY(!plugin.installTranslator(dir, QStringLiteral("tst_iplugin"), QStringLiteral("fr")));
    QCOMPARE(plugin.findChildren<QTranslator *>().size(), 1);
    QCOMPARE(hello(), QStringLiteral("Hallo"));
}

QTEST_GUILESS_MAIN(tst_IPlugin)
#include "tst_iplugin.moc"
