/*
 * Checks how a setting mode behaves when used directly and through its two base interfaces: the
 * answers of a fresh mode, values read back after setting, the changed signal, and virtual
 * overrides. Each test builds its own mode, so no state passes between them. The local SettingMode
 * subclass supplies the overrides that the last test reaches through base pointers.
 */
#include <core/isettingcfgmode.h>

#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using KQ::Utils::Id;

class tst_Modes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void defaultsOfTheBase();
    void attributesAndStateIcons();
    void settersSignalOnlyChanges();
    void overridesAreReachedThroughTheBases();
};

namespace {
// A setting mode as a plug-in writes one: overrides the last two queries and retranslate().
class SettingMode : public SettingCfg::ISettingCfgMode
{
public:
    // Only its address matters: the test compares it with what toolBarExtension() returns through
    // a base pointer.
    QObject extension;
    int nRetranslated = 0;

    void retranslate() override
    {
        ++nRetranslated;
        setDisplayName(QStringLiteral("Firmware"));
    }
    // The query is const but returns a mutable pointer, hence the cast; the object stays a member
    // of the mode, so callers must not delete it.
    QObject *toolBarExtension() const override { return const_cast<QObject *>(&extension); }
    bool isSettingMode() const override { return true; }
};
} // namespace

void tst_Modes::defaultsOfTheBase()
{
    SettingCfg::ISettingCfgMode mode;

    QCOMPARE(mode.flags(), quint16(0));
    QCOMPARE(mode.priority(), 0);
    QVERIFY(!mode.id().isValid());
    QVERIFY(mode.displayName().isEmpty());
    QVERIFY(mode.icon().isNull());
    QVERIFY(mode.stateIcons().isEmpty());
    QVERIFY(mode.hasNavigationBar());
    QVERIFY(mode.hasDeviceToolBar());
    QVERIFY(mode.isVisible());
    QVERIFY(!mode.toolBarExtension());
    QVERIFY(!mode.isSettingMode());
}

void tst_Modes::attributesAndStateIcons()
{
    QObject parent;
    // The parent owns the mode and deletes it when the test returns.
    auto *pMode = new SettingCfg::ISettingCfgMode(&parent);
    QPixmap normal(8, 8);
    normal.fill(Qt::gray);
    QPixmap hover(8, 8);
    hover.fill(Qt::blue);

    pMode->setFlags(1);
    pMode->setDisplayName(QStringLiteral("Firmware"));
    pMode->setIcon(QIcon(normal));
    pMode->setPriority(592);
    pMode->setId(Id("Firmwarecfg"));
    pMode->setToolTip(QStringLiteral("Switch to Firmware module"));
    // Added as 0, 2, 1 so that the checks can tell insertion order from numeric order: 2 has to
    // stay ahead of 1.
    pMode->addStateIcon(0, QIcon(normal));
    pMode->addStateIcon(2, QIcon(hover));
    pMode->addStateIcon(1, QIcon(hover));

    QCOMPARE(pMode->parent(), &parent);
    QCOMPARE(pMode->flags(), quint16(1));
    QCOMPARE(pMode->displayName(), QStringLiteral("Firmware"));
    QVERIFY(!pMode->icon().isNull());
    QCOMPARE(pMode->priority(), 592);
    QCOMPARE(pMode->id(), Id("Firmwarecfg"));
    QCOMPARE(pMode->toolTip(), QStringLiteral("Switch to Firmware module"));
    const QList<QPair<int, QIcon>> states = pMode->stateIcons();
    QCOMPARE(states.size(), 3);
    QCOMPARE(states.at(0).first, 0);
    QCOMPARE(states.at(1).first, 2);
    QCOMPARE(states.at(2).first, 1);
    // QIcon has no equality operator, so the rendered images are compared.
    QCOMPARE(states.at(1).second.pixmap(8).toImage(), hover.toImage());
    QCOMPARE(states.at(0).second.pixmap(8).toImage(), normal.toImage());
}

void tst_Modes::settersSignalOnlyChanges()
{
    SettingCfg::ISettingCfgMode mode;
    QSignalSpy spy(&mode, &Core::IMode::changed);

    mode.setDisplayName(QStringLiteral("Firmware"));
    mode.setDisplayName(QStringLiteral("Firmware"));
    mode.setToolTip(QStringLiteral("tip"));
    mode.setToolTip(QStringLiteral("tip"));
    mode.setPriority(0);
    mode.setId(Id("Firmwarecfg"));
    mode.addStateIcon(0, QIcon());

    // The four are the first name, the first tool tip, the id and the state icon. The two repeats
    // add none, nor does priority 0, which is the default already.
    QCOMPARE(spy.count(), 4);
}

void tst_Modes::overridesAreReachedThroughTheBases()
{
    auto pSetting = std::make_unique<SettingMode>();
    SettingCfg::ISettingCfgMode *pAsSetting = pSetting.get();
    NavigationBar::INavigationBarMode *pAsNavigation = pSetting.get();
    Core::IMode *pAsMode = pSetting.get();

    pAsMode->retranslate();

    QCOMPARE(pSetting->nRetranslated, 1);
    QCOMPARE(pAsMode->displayName(), QStringLiteral("Firmware"));
    QCOMPARE(pAsNavigation->toolBarExtension(), &pSetting->extension);
    QVERIFY(pAsSetting->isSettingMode());
    QVERIFY(qobject_cast<NavigationBar::INavigationBarMode *>(pAsMode));
}

// QPixmap needs a GUI application, so the guiless main would not do here.
QTEST_MAIN(tst_Modes)
#include "tst_modes.moc"
