/*
 * Pins down what the host gets from the firmware mode: its identity and priority, its flags, its
 * icons and its texts. Each case makes a mode of its own, so no case depends on another. The texts
 * are the English source texts until a catalogue is installed, and the mode follows a change of
 * catalogue when retranslate is called after it.
 */
#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/firmwarecfgmode.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTranslator>
#include <QtTest>

using FirmwareCfg::Internal::FirmwareCfgMode;

namespace {
// QIcon has no comparison by content, so both sides are rendered at the same size, 32 by 32, and
// compared as images.
QImage imageOf(const QIcon &icon)
{
    return icon.pixmap(QSize(32, 32)).toImage();
}
} // namespace

class tst_FirmwareCfgMode : public QObject
{
    Q_OBJECT

private slots:
    // In test mode QStandardPaths points to separate locations, which keeps the user's own
    // settings out of the run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void attributes();
    void stateIconsInOrder();
    void retranslateFollowsTheCatalogue();
};

void tst_FirmwareCfgMode::attributes()
{
    FirmwareCfgMode mode;
    QCOMPARE(mode.objectName(), QStringLiteral("FirmwareCfgMode"));
    // The name comes from the meta-object, so moving the class to another namespace or dropping
    // its Q_OBJECT shows up here.
    QCOMPARE(QString::fromLatin1(mode.metaObject()->className()),
        QStringLiteral("FirmwareCfg::Internal::FirmwareCfgMode"));
    QCOMPARE(mode.flags(), quint16(1));
    QCOMPARE(mode.priority(), 592);
    QCOMPARE(mode.id().toString(), QLatin1String(FirmwareCfg::Constants::FIRMWARE_MODE_ID));
    QCOMPARE(mode.displayName(), QStringLiteral("Firmware"));
    QCOMPARE(mode.toolTip(), QStringLiteral("Switch to Firmware module"));
    QVERIFY(!mode.icon().isNull());
    QCOMPARE(imageOf(mode.icon()), imageOf(mode.stateIcons().first().second));

    QVERIFY(mode.hasNavigationBar());
    QVERIFY(mode.hasDeviceToolBar());
    QVERIFY(mode.isVisible());
    QCOMPARE(mode.toolBarExtension(), nullptr);
    QVERIFY(mode.isSettingMode());
}

void tst_FirmwareCfgMode::stateIconsInOrder()
{
    FirmwareCfgMode mode;
    const auto stateIcons = mode.stateIcons();
    QCOMPARE(stateIcons.size(), 3);
    // Position and state number differ: the order is 0, 2, 1, so at(1) holds state 2. Code that
    // indexes the list by state would mix up the last two.
    QCOMPARE(stateIcons.at(0).first, 0);
    QCOMPARE(stateIcons.at(1).first, 2);
    QCOMPARE(stateIcons.at(2).first, 1);
    for (const auto &stateIcon : stateIcons)
        QVERIFY(!stateIcon.second.isNull());
    // Selected and hovered show the same image, unlike the normal state.
    QCOMPARE(imageOf(stateIcons.at(1).second), imageOf(stateIcons.at(2).second));
    QVERIFY(imageOf(stateIcons.at(0).second) != imageOf(stateIcons.at(1).second));
}

void tst_FirmwareCfgMode::retranslateFollowsTheCatalogue()
{
    FirmwareCfgMode mode;
    // Attached before retranslate, or the signals sent during that call would be missed.
    QSignalSpy changed(&mode, &Core::IMode::changed);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("firmwarecfg_de"), QStringLiteral(FWCFG_TRANSLATIONS_DIR)));
    QCoreApplication::installTranslator(&translator);
    mode.retranslate();
    QCOMPARE(mode.toolTip(), QStringLiteral("Zum Firmware-Modul wechseln"));
    // At least one signal is required and no exact count, so the number of signals per
    // retranslation stays open.
    QVERIFY(changed.count() >= 1);

    // Taken out before the second retranslate, which then finds no catalogue and returns to the
    // source text.
    QCoreApplication::removeTranslator(&translator);
    mode.retranslate();
    QCOMPARE(mode.toolTip(), QStringLiteral("Switch to Firmware module"));
}

QTEST_MAIN(tst_FirmwareCfgMode)
#include "tst_firmwarecfgmode.moc"
