/*
 * Checks the built firmwarecfg library from outside, first by its embedded metadata and then by
 * running it under a real PluginManager. The second test needs a strict order: the recording core
 * and a loaded site come first, then the plugins, then the mode is activated and its page
 * inspected. Shutdown comes last and must take both the page and the mode away again.
 */
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>

#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <device/sitefile.h>
#include <extensionsystem/plugininfo.h>
#include <extensionsystem/pluginmanager.h>
#include <widgets/icenterwidget.h>

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QtTest>

using KQ::ExtensionSystem::PluginInfo;
using KQ::ExtensionSystem::PluginManager;

class tst_PluginLoad : public QObject
{
    Q_OBJECT

private slots:
    // Test mode sends QStandardPaths to separate test locations, so the run does not touch the
    // user's own settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void metaData();
    void loadAndEnterTheMode();
};

void tst_PluginLoad::metaData()
{
    // metaData() reads the JSON embedded in the library without creating the plugin, so no core or
    // site is needed here. FWCFG_PLUGIN_DIR has to be a string literal for the path to be joined
    // at compile time.
    QPluginLoader loader(QStringLiteral(FWCFG_PLUGIN_DIR "/libfirmwarecfg.so"));
    const QJsonObject metaData = loader.metaData();
    QCOMPARE(metaData.value(QLatin1String("IID")).toString(), QStringLiteral("Velmorra.ZephonPlugin"));
    QCOMPARE(metaData.value(QLatin1String("className")).toString(), QStringLiteral("FirmwareCfgPlugin"));

    const QJsonObject pluginData = metaData.value(QLatin1String("MetaData")).toObject();
    const auto text
        = [&pluginData](const char *key) { return pluginData.value(QLatin1String(key)).toString(); };
    QCOMPARE(text("Name"), QStringLiteral("firmwarecfg"));
    QCOMPARE(text("Version"), QStringLiteral("2.0.0"));
    QCOMPARE(text("CompatVersion"), QStringLiteral("2.0.0"));
    // Comparing JSON values also checks the type: the string "true" would fail, where a conversion
    // to text or bool could hide the difference.
    QCOMPARE(pluginData.value(QLatin1String("Required")), QJsonValue(true));
    QCOMPARE(text("Category"), QStringLiteral("Corvale"));
    QCOMPARE(text("Description"), QStringLiteral("The firmwarecfg plugin for the Corvale."));
    // The key has to be present with an empty array; an absent key gives an undefined value, which
    // is not equal to it.
    QCOMPARE(pluginData.value(QLatin1String("Arguments")), QJsonValue(QJsonArray()));
    // The wording of these three is left free; they only must not be empty, and the key is printed
    // when one is.
    for (const char *key : {"Vendor", "Copyright", "Url"})
        QVERIFY2(!text(key).isEmpty(), key);
    QVERIFY(pluginData.value(QLatin1String("License")).isArray());

    // Every dependency becomes "name version", such as "core 2.0.0". The lists are compared in
    // order, so reordering the dependencies in the metadata fails the test too.
    QStringList dependencies;
    for (const QJsonValue &dependency : pluginData.value(QLatin1String("Dependencies")).toArray()) {
        const QJsonObject object = dependency.toObject();
        dependencies.append(object.value(QLatin1String("Name")).toString() + QLatin1Char(' ')
            + object.value(QLatin1String("Version")).toString());
    }
    const QStringList expected {QStringLiteral("core 2.0.0"), QStringLiteral("navigationbar 2.0.0"),
        QStringLiteral("settingcfg 2.0.0")};
    QCOMPARE(dependencies, expected);
}

void tst_PluginLoad::loadAndEnterTheMode()
{
    // Declared before the manager so that it is destroyed after it, and is in place while plugins
    // load and shut down.
    RecordingCore core;
    SiteBuilder site;
    // Hall A is made the active device; Stage B is there so that the page has a choice to offer.
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true);
    site.addDevice(QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"));
    QVERIFY(site.load());

    PluginManager manager;
    manager.setPluginPaths({QStringLiteral(FWCFG_PLUGIN_DIR)});
    manager.loadPlugins();
    PluginInfo *pInfo = nullptr;
    for (PluginInfo *pCandidate : manager.plugins()) {
        if (pCandidate->name() == QLatin1String("firmwarecfg"))
            pInfo = pCandidate;
    }
    // The pointer is checked before it is used, and the error before the state, so a failed load
    // reports the plugin's own message instead of two differing state numbers.
    QVERIFY(pInfo);
    QVERIFY2(!pInfo->hasError(), qPrintable(pInfo->errorString()));
    QCOMPARE(pInfo->state(), PluginInfo::Running);
    QVERIFY(pInfo->plugin());
    QCOMPARE(QString::fromLatin1(pInfo->plugin()->metaObject()->className()),
        QStringLiteral("FirmwareCfg::FirmwareCfgPlugin"));

    auto *pModes = SettingCfg::SettingCfgModeManager::instance();
    QVERIFY(pModes->mode(KQ::Utils::Id(FirmwareCfg::Constants::FIRMWARE_MODE_ID)));
    QVERIFY(pModes->activateMode(KQ::Utils::Id(FirmwareCfg::Constants::FIRMWARE_MODE_ID)));
    const KQ::Utils::Id centralId(FirmwareCfg::Constants::CENTRAL_WIDGET_ID);
    // The page may appear only after events have been processed, so the check is repeated for a
    // while instead of made once.
    QTRY_VERIFY(Core::ModeManager::existCenterWidget(centralId));
    Zephon::Widgets::ICenterWidget *pPage = Core::ModeManager::activeCenterWidget();
    QVERIFY(pPage);
    QCOMPARE(QString::fromLatin1(pPage->metaObject()->className()),
        QStringLiteral("FirmwareCfg::Internal::FirmwareUpgrade"));
    auto *pSelector = pPage->findChild<QComboBox *>();
    QVERIFY(pSelector);
    QTRY_COMPARE(pSelector->count(), 2);
    // The selector has to start on the device that the site marks as active.
    QCOMPARE(pSelector->currentText(), QStringLiteral("Hall A"));

    // The mode was found by the same id before shutdown, so a null result afterwards shows that
    // the plugin took it back.
    manager.shutdown();
    QVERIFY(!Core::ModeManager::existCenterWidget(centralId));
    QCOMPARE(pModes->mode(KQ::Utils::Id(FirmwareCfg::Constants::FIRMWARE_MODE_ID)), nullptr);
    Model::SiteFile::clear();
}

QTEST_MAIN(tst_PluginLoad)
#include "tst_pluginload.moc"
