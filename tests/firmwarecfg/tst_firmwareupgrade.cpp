#include "serverstateprobe.h"

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/ndiamondsprogressctr.h>
#include <support/recordingcore.h>
#include <support/sitebuilder.h>

#include <device/device.h>
#include <device/operationadapter.h>
#include <device/sitefile.h>
#include <widgets/pathchooser.h>
#include <widgets/waitingdialog.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

using FirmwareCfg::Internal::FirmwareUpgrade;
using FirmwareCfg::Internal::NFirmwareUpDataControl;
using FirmwareCfg::Internal::UpDataItem;

class tst_FirmwareUpgrade : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void widgetTree();
    void texts_data();
    void texts();
    void noDevices();
    void activeDeviceIsResolved();
    void noActiveDevice();
    void devicesOfOneDescriptionAreToldApart_data();
    void devicesOfOneDescriptionAreToldApart();
    void offlineDeviceShowsNoOtherDevicesVersions();
    void hiddenPageResolvesNothing();
    void advanceSettingSpringsBackBeforeReady();
    void advanceSettingSwitchesTheArea();
    void noResetWhileUpgrading();
    void serverStateWhileActive();
    void completionNotice();
    void destroyedWhileTheSequencerWaits();

private:
    // Shows the page and lets its deferred activation run.
    static void showAndActivate(FirmwareUpgrade &page);
    static QString serialOf(const FirmwareUpgrade &page);

    RecordingCore core;
};

void tst_FirmwareUpgrade::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    qRegisterMetaType<ControlStruct::ST_OperationRes>();
}

void tst_FirmwareUpgrade::cleanup()
{
    Model::SiteFile::clear();
    core.clear();
}

void tst_FirmwareUpgrade::showAndActivate(FirmwareUpgrade &page)
{
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activate();
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

QString tst_FirmwareUpgrade::serialOf(const FirmwareUpgrade &page)
{
    const std::shared_ptr<Model::Device> pDevice = page.currentDevice.lock();
    return pDevice ? pDevice->getSN() : QString();
}

void tst_FirmwareUpgrade::widgetTree()
{
    FirmwareUpgrade page;
    QCOMPARE(page.id().toString(), QStringLiteral("FirmwareCfg.Central"));
    QCOMPARE(page.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(page.layout()->contentsMargins(), QMargins(36, 28, 36, 16));
    QCOMPARE(page.layout()->spacing(), 0);

    QCOMPARE(page.pDeviceLabel->objectName(), QStringLiteral("DeveiceLabel"));
    QCOMPARE(page.pUpgradeLabel->objectName(), QStringLiteral("UpgradeLabel"));
    for (QLabel *pLabel : {page.pDeviceLabel, page.pUpgradeLabel}) {
        QCOMPARE(pLabel->property("StaticLable").toBool(), true);
        QCOMPARE(int(pLabel->alignment()), 0x85);
    }
    QCOMPARE(page.pDeviceComboBox->minimumWidth(), 300);
    QCOMPARE(page.pDeviceComboBox->maximumWidth(), 300);
    QVERIFY(qobject_cast<QStyledItemDelegate *>(page.pDeviceComboBox->itemDelegate()));

    QLineEdit *pPathEdit = page.pPathChooser->lineEdit();
    QVERIFY(pPathEdit->isReadOnly());
    QCOMPARE(pPathEdit->minimumWidth(), 200);
    QCOMPARE(pPathEdit->maximumWidth(), 380);
    QVERIFY(page.pPathChooser->buttonAtIndex(0)->isHidden());
    QCOMPARE(page.pPathChooser->expectedKind(), 1);
    QCOMPARE(page.pPathChooser->promptDialogFilter(), QStringLiteral("EDID files (*.edid *.bin)"));
    QCOMPARE(page.pPathChooser->promptDialogTitle(), QStringLiteral("Choose Update files file"));

    QCOMPARE(page.pAdvanceCheckBox->objectName(), QStringLiteral("AdvanceCheckBox"));
    QCOMPARE(page.pAdvanceCheckBox->property("advancecheck").toBool(), true);
    QCOMPARE(page.pAdvanceCheckBox->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(page.pMachineUpdateButton->objectName(), QStringLiteral("AllUpdatePushBut"));
    // A disabled "Machine Update" looks disabled: its fixed colour gives way.
    page.pMachineUpdateButton->setEnabled(true);
    const QImage enabled = page.pMachineUpdateButton->grab().toImage();
    page.pMachineUpdateButton->setEnabled(false);
    QVERIFY(page.pMachineUpdateButton->grab().toImage() != enabled);
    for (QPushButton *pButton : {page.pBrowseButton, page.pMachineUpdateButton, page.pDetectVersionButton,
             page.pUpdateButton, page.pAllUpdateButton})
        QCOMPARE(pButton->property("FirmwareUpgrade").toBool(), true);
    for (QPushButton *pButton : {page.pDetectVersionButton, page.pUpdateButton, page.pAllUpdateButton})
        QCOMPARE(pButton->styleSheet(), QStringLiteral("min-width: 100"));

    QCOMPARE(page.pHintButton->iconSize(), QSize(45, 60));
    QCOMPARE(page.pHintButton->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(!page.pHintButton->isEnabled());
    QVERIFY(!page.pHintButton->icon().isNull());

    QCOMPARE(page.pStackedWidget->count(), 2);
    QCOMPARE(page.pStackedWidget->currentIndex(), 0);
    QVERIFY(page.pStackedWidget->widget(0)->isAncestorOf(page.pDiamondsProgress));
    QVERIFY(page.pStackedWidget->widget(1)->isAncestorOf(page.pUpgradeTree));
    QVERIFY(page.pTreeFrame->isAncestorOf(page.pUpgradeTree));
    QCOMPARE(page.pDiamondsProgress->minimumSize(), QSize(250, 250));

    QCOMPARE(page.pUpgradeTree->property("isFirTree").toBool(), true);
    QCOMPARE(page.pUpgradeTree->property("FirmwareUpgrade").toBool(), true);
    QVERIFY(page.pUpgradeTree->header()->isHidden());
    QCOMPARE(page.pUpgradeTree->header()->height(), 40);
    QCOMPARE(page.pUpgradeTree->selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(page.pUpgradeTree->focusPolicy(), Qt::NoFocus);
    QCOMPARE(page.pUpgradeTree->editTriggers(), QAbstractItemView::NoEditTriggers);

    QVERIFY(page.pWaitingDialog->isHidden());
    QCOMPARE(page.pWaitingDialog->parentWidget(), &page);
    QVERIFY(page.pUpDataControl);
    QCOMPARE(page.pUpDataControl->parent(), nullptr);

    // Built in the reset state: nothing to run yet.
    QVERIFY(page.pBrowseButton->isEnabled());
    QVERIFY(!page.pMachineUpdateButton->isEnabled());
    QVERIFY(!page.pUpdateButton->isEnabled());
    QVERIFY(!page.pAllUpdateButton->isEnabled());
    QVERIFY(!page.pAdvanceCheckBox->isEnabled());
    QVERIFY(!page.pHintWidget->isHidden());
    QVERIFY(page.pStackedWidget->isHidden());
    // The page clears the host's status bar when it is built.
    QCOMPARE(core.statusTexts(), QStringList {QString()});
}

void tst_FirmwareUpgrade::texts_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    QTest::addRow("device caption") << QStringLiteral("pDeviceLabel") << QStringLiteral("Device");
    QTest::addRow("package caption") << QStringLiteral("pUpgradeLabel") << QStringLiteral("Upgrade files");
    QTest::addRow("browse") << QStringLiteral("pBrowseButton") << QStringLiteral("Browse");
    QTest::addRow("advanced") << QStringLiteral("pAdvanceCheckBox") << QStringLiteral("Advanced setting");
    QTest::addRow("machine update") << QStringLiteral("pMachineUpdateButton")
                                    << QStringLiteral("Machine Update");
    QTest::addRow("detect version") << QStringLiteral("pDetectVersionButton")
                                    << QStringLiteral("Detect Version");
    QTest::addRow("update") << QStringLiteral("pUpdateButton") << QStringLiteral("Update");
    QTest::addRow("all update") << QStringLiteral("pAllUpdateButton") << QStringLiteral("All Update");
    QTest::addRow("hint") << QStringLiteral("pHintButton")
                          << QStringLiteral("Please select the device and upgrade file");
}

void tst_FirmwareUpgrade::texts()
{
    QFETCH(QString, member);
    QFETCH(QString, text);
    FirmwareUpgrade page;
    const QHash<QString, QWidget *> widgets {
        {QStringLiteral("pDeviceLabel"), page.pDeviceLabel},
        {QStringLiteral("pUpgradeLabel"), page.pUpgradeLabel},
        {QStringLiteral("pBrowseButton"), page.pBrowseButton},
        {QStringLiteral("pAdvanceCheckBox"), page.pAdvanceCheckBox},
        {QStringLiteral("pMachineUpdateButton"), page.pMachineUpdateButton},
        {QStringLiteral("pDetectVersionButton"), page.pDetectVersionButton},
        {QStringLiteral("pUpdateButton"), page.pUpdateButton},
        {QStringLiteral("pAllUpdateButton"), page.pAllUpdateButton},
        {QStringLiteral("pHintButton"), page.pHintButton},
    };
    QWidget *pWidget = widgets.value(member);
    QVERIFY(pWidget);
    QCOMPARE(pWidget->property("text").toString(), text);
}

void tst_FirmwareUpgrade::noDevices()
{
    SiteBuilder site;
    QVERIFY(site.load());
    FirmwareUpgrade page;
    showAndActivate(page);
    QCOMPARE(page.pDeviceComboBox->count(), 0);
    QVERIFY(page.pHintWidget->isVisible());
    QVERIFY(!page.pStackedWidget->isVisible());
    QVERIFY(!page.bDeviceReady());
    QVERIFY(page.currentDevice.expired());
}

void tst_FirmwareUpgrade::activeDeviceIsResolved()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"));
    site.addDevice(QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"))
        .set(QStringLiteral("active"), true);
    QVERIFY(site.load());

    FirmwareUpgrade page;
    showAndActivate(page);
    QCOMPARE(page.pDeviceComboBox->count(), 2);
    QCOMPARE(page.pDeviceComboBox->currentIndex(), 1);
    const QStringList entry = page.pDeviceComboBox->itemData(1, Qt::UserRole + 1).toStringList();
    QCOMPARE(entry,
        (QStringList {QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B")}));
    QCOMPARE(page.pDeviceComboBox->itemData(1, Qt::ToolTipRole).toString(), QStringLiteral("Stage B"));
    QCOMPARE(serialOf(page), QStringLiteral("SN-B"));
    QVERIFY(page.bDeviceReady());
    QVERIFY(page.pAdvanceCheckBox->isEnabled());
    QVERIFY(page.pPathChooser->buttonAtIndex(0)->isEnabled());
    QCOMPARE(page.pDeviceComboBox->toolTip(), QStringLiteral("Stage B"));

    // Every activation builds the list anew; the old one goes.
    page.activate();
    QTest::qWait(0);
    QCOMPARE(page.pDeviceComboBox->count(), 2);
    QCOMPARE(page.pDeviceComboBox->findChildren<QStandardItemModel *>(QString(), Qt::FindDirectChildrenOnly)
                 .size(),
        1);
}

void tst_FirmwareUpgrade::noActiveDevice()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"));
    site.addDevice(QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"));
    QVERIFY(site.load());

    FirmwareUpgrade page;
    showAndActivate(page);
    QCOMPARE(page.pDeviceComboBox->currentIndex(), 0);
    QVERIFY(page.currentDevice.expired());
    QVERIFY(!page.bDeviceReady());
    QVERIFY(!page.pAdvanceCheckBox->isEnabled());

    page.pDeviceComboBox->setCurrentIndex(1);
    QCOMPARE(serialOf(page), QStringLiteral("SN-B"));
    QVERIFY(page.bDeviceReady());
}

// Two processors of one model in two halls: the page takes the host's active one, and the operator
// sees which is which.
void tst_FirmwareUpgrade::devicesOfOneDescriptionAreToldApart_data()
{
    QTest::addColumn<QString>("firstDescription");
    QTest::addColumn<QString>("secondDescription");

    const QString head(60, QLatin1Char('A'));
    const QString tail(60, QLatin1Char('Z'));
    QTest::newRow("the same description") << QStringLiteral("Processor") << QStringLiteral("Processor");
    QTest::newRow("descriptions that elide alike")
        << head + QStringLiteral(" first ") + tail << head + QStringLiteral(" second ") + tail;
}

void tst_FirmwareUpgrade::devicesOfOneDescriptionAreToldApart()
{
    QFETCH(QString, firstDescription);
    QFETCH(QString, secondDescription);
    SiteBuilder site;
    site.addDevice(firstDescription, QStringLiteral("127.0.0.1"), QStringLiteral("SN-1"));
    site.addDevice(secondDescription, QStringLiteral("127.0.0.2"), QStringLiteral("SN-2"))
        .set(QStringLiteral("active"), true);
    site.addDevice(QStringLiteral("Stage"), QStringLiteral("127.0.0.3"), QStringLiteral("SN-3"));
    QVERIFY(site.load());

    FirmwareUpgrade page;
    showAndActivate(page);
    QCOMPARE(page.pDeviceComboBox->currentIndex(), 1);
    QCOMPARE(serialOf(page), QStringLiteral("SN-2"));
    QCOMPARE(page.pDeviceComboBox->toolTip(), secondDescription);
    if (firstDescription == secondDescription) {
        QCOMPARE(page.pDeviceComboBox->itemText(0), QStringLiteral("Processor (127.0.0.1)"));
        QCOMPARE(page.pDeviceComboBox->itemText(1), QStringLiteral("Processor (127.0.0.2)"));
    } else {
        QVERIFY(page.pDeviceComboBox->itemText(0) != page.pDeviceComboBox->itemText(1));
        QVERIFY(page.pDeviceComboBox->itemText(1).contains(QChar(0x2026)));
    }
    // A description of its own needs no address.
    QCOMPARE(page.pDeviceComboBox->itemText(2), QStringLiteral("Stage"));

    page.pDeviceComboBox->setCurrentIndex(0);
    QCOMPARE(serialOf(page), QStringLiteral("SN-1"));
}

// The page shows nothing of one device's versions on another's entries.
void tst_FirmwareUpgrade::offlineDeviceShowsNoOtherDevicesVersions()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("2.1.0"), {QStringLiteral("2.1.1")});
    site.addDevice(QStringLiteral("Spare C"), QStringLiteral("127.0.0.3"), QStringLiteral("SN-C"))
        .set(QStringLiteral("online"), false)
        .setBlock(QStringLiteral("mainControl"), QStringLiteral("1.0.0"), {QStringLiteral("1.0.1")});
    QVERIFY(site.load());

    FirmwareUpgrade page;
    showAndActivate(page);
    QCOMPARE(page.deviceFirmwareVersion.mainControl.version, std::string("2.1.0"));

    page.pDeviceComboBox->setCurrentIndex(1);
    QCOMPARE(serialOf(page), QStringLiteral("SN-C"));
    QVERIFY(page.bDeviceReady());
    QCOMPARE(page.deviceFirmwareVersion.mainControl.version, std::string());
}

void tst_FirmwareUpgrade::hiddenPageResolvesNothing()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true);
    QVERIFY(site.load());

    FirmwareUpgrade page;
    page.activate();
    QTest::qWait(0);
    QCOMPARE(page.pDeviceComboBox->count(), 1);
    QVERIFY(page.currentDevice.expired());
    QVERIFY(!page.bDeviceReady());
}

void tst_FirmwareUpgrade::advanceSettingSpringsBackBeforeReady()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"));
    QVERIFY(site.load());
    FirmwareUpgrade page;
    showAndActivate(page);
    QVERIFY(!page.bDeviceReady());

    page.pAdvanceCheckBox->setEnabled(true);
    page.pAdvanceCheckBox->click();
    QVERIFY(!page.pAdvanceCheckBox->isChecked());
    QCOMPARE(page.pStackedWidget->currentIndex(), 0);
    QVERIFY(page.pHintWidget->isVisible());
}

void tst_FirmwareUpgrade::advanceSettingSwitchesTheArea()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true);
    QVERIFY(site.load());
    FirmwareUpgrade page;
    showAndActivate(page);
    QVERIFY(page.bDeviceReady());
    page.pUpgradeTree->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Main Controller")}));

    page.pAdvanceCheckBox->click();
    QVERIFY(page.pAdvanceCheckBox->isChecked());
    QVERIFY(page.pMachineUpdateButton->isHidden());
    QVERIFY(page.pStackedWidget->isVisible());
    QVERIFY(page.pHintWidget->isHidden());
    QCOMPARE(page.pStackedWidget->currentIndex(), 1);
    // Without a package nothing in the tree can be picked.
    QVERIFY(page.pUpgradeTree->topLevelItem(0)->isDisabled());
    QVERIFY(page.pUpgradeTree->topLevelItem(0)->isExpanded());

    page.pAdvanceCheckBox->click();
    QVERIFY(!page.pMachineUpdateButton->isHidden());
    QCOMPARE(page.pStackedWidget->currentIndex(), 0);
    QVERIFY(page.pStackedWidget->isHidden());
    QVERIFY(page.pHintWidget->isVisible());
}

void tst_FirmwareUpgrade::noResetWhileUpgrading()
{
    SiteBuilder site;
    site.addDevice(QStringLiteral("Hall A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("active"), true);
    site.addDevice(QStringLiteral("Stage B"), QStringLiteral("127.0.0.2"), QStringLiteral("SN-B"));
    QVERIFY(site.load());
    FirmwareUpgrade page;
    showAndActivate(page);
    page.pAdvanceCheckBox->click();
    QVERIFY(page.pAdvanceCheckBox->isChecked());

    page.setRunPhase(FirmwareUpgrade::RunPhase::Starting);
    page.activate();
    QTest::qWait(0);
    page.retranslate();
    QVERIFY(page.pAdvanceCheckBox->isChecked());
    QVERIFY(page.bDeviceReady());
    QCOMPARE(serialOf(page), QStringLiteral("SN-A"));

    page.setRunPhase(FirmwareUpgrade::RunPhase::Ready);
    page.activate();
    QTRY_VERIFY(!page.pAdvanceCheckBox->isChecked());
    QCOMPARE(serialOf(page), QStringLiteral("SN-A"));
}

void tst_FirmwareUpgrade::serverStateWhileActive()
{
    FirmwareUpgrade page;
    QVERIFY(!listensToServerState(&page));
    page.activate();
    page.activate();
    QVERIFY(listensToServerState(&page));
    page.deactivate();
    QVERIFY(!listensToServerState(&page));
}

void tst_FirmwareUpgrade::completionNotice()
{
    FirmwareUpgrade page;
    OperationAdapter *pAdapter = OperationAdapter::instance();
    connect(pAdapter, &OperationAdapter::signal_NotifyCompletedApply, &page,
        &FirmwareUpgrade::slot_hideThisStateBar, Qt::QueuedConnection);
    pAdapter->setDeviceUpgradeStatus(true);
    core.clear();

    pAdapter->notifyCompletedApply({5, QStringLiteral("busy")});
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QVERIFY(core.statusMessages().isEmpty());
    QVERIFY(pAdapter->deviceUpgradeStatus());

    pAdapter->notifyCompletedApply({9, QString()});
    QTRY_COMPARE(core.statusMessages().size(), 1);
    QCOMPARE(core.statusMessages().first().strText, QStringLiteral("update completed!"));
    QCOMPARE(core.statusMessages().first().color, QColor(Qt::green));
    QCOMPARE(core.statusMessages().first().nTimeoutMs, 0);
    QVERIFY(!pAdapter->deviceUpgradeStatus());

    // The page stops listening once the device has completed.
    pAdapter->notifyCompletedApply({9, QString()});
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QCOMPARE(core.statusMessages().size(), 1);
}

void tst_FirmwareUpgrade::destroyedWhileTheSequencerWaits()
{
    auto *pPage = new FirmwareUpgrade;
    NFirmwareUpDataControl *pControl = pPage->pUpDataControl.get();
    QSignalSpy finished(pControl, &QThread::finished);
    UpDataItem item;
    item.nModelId = 0x2101;
    pControl->setUpDataList({item, item});
    pControl->start(QThread::InheritPriority);
    QTRY_VERIFY(pControl->isRunning());
    delete pPage;
    QCOMPARE(finished.count(), 1);
}

QTEST_MAIN(tst_FirmwareUpgrade)
#include "tst_firmwareupgrade.moc"
