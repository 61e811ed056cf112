#include <recordingcore.h>
#include <sitebuilder.h>

#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <device/sitefile.h>
#include <extensionsystem/pluginmanager.h>
#include <extensionsystem/pluginspec.h>
#include <widgets/icenterwidget.h>

#include <QComboBox>
#include <QStandardPaths>
#include <QtTest>

using KQ::ExtensionSystem::PluginManager;
using KQ::ExtensionSystem::PluginSpec;

class tst_PluginLoad : public QObject
{
    Q_OBJECT

private slots:
    void loadAndEnterTheMode();
};

void tst_PluginLoad::loadAndEnterTheMode()
{
    QStandardPaths::setTestModeEnabled(true);
    RecordingCore core;
    SiteBuilder site;
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true);
    site.addDevice(QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"));
    QVERIFY(site.load());

    PluginManager manager;
    manager.setPluginPaths({QStringLiteral(FWCFG_PLUGIN_DIR)});
    manager.loadPlugins();
    PluginSpec *pSpec = nullptr;
    for (PluginSpec *pCandidate : manager.plugins()) {
        if (pCandidate->name() == QLatin1String("firmwarecfg"))
            pSpec = pCandidate;
    }
    QVERIFY(pSpec);
    QVERIFY2(!pSpec->hasError(), qPrintable(pSpec->errorString()));
    QCOMPARE(pSpec->version(), QStringLiteral("2.0.0"));
    QCOMPARE(pSpec->category(), QStringLiteral("Corvale"));
    QVERIFY(pSpec->required());
    QCOMPARE(pSpec->state(), PluginSpec::Running);
    QCOMPARE(pSpec->dependencies().size(), 3);
    QVERIFY(pSpec->plugin());
    QCOMPARE(QString::fromLatin1(pSpec->plugin()->metaObject()->className()),
        QStringLiteral("FirmwareCfg::FirmwareCfgPlugin"));

    auto *pModes = SettingCfg::SettingCfgModeManager::instance();
    QVERIFY(pModes->mode(KQ::Utils::Id("Firmwarecfg")));
    QVERIFY(pModes->activateMode(KQ::Utils::Id("Firmwarecfg")));
    const KQ::Utils::Id centralId("FirmwareCfg.Central");
    QTRY_VERIFY(Core::ModeManager::existCenterWidget(centralId));
    Zephon::Widgets::ICenterWidget *pPage = Core::ModeManager::activeCenterWidget();
    QVERIFY(pPage);
    QCOMPARE(QString::fromLatin1(pPage->metaObject()->className()),
        QStringLiteral("FirmwareCfg::Internal::FirmwareUpgrade"));
    auto *pSelector = pPage->findChild<QComboBox *>();
    QVERIFY(pSelector);
    QTRY_COMPARE(pSelector->count(), 2);
    QCOMPARE(pSelector->currentText(), QStringLiteral("Hall A"));

    manager.shutdown();
    QVERIFY(!Core::ModeManager::existCenterWidget(centralId));
    QCOMPARE(pModes->mode(KQ::Utils::Id("Firmwarecfg")), nullptr);
    Model::SiteFile::clear();
}

QTEST_MAIN(tst_PluginLoad)
#include "tst_pluginload.moc"
