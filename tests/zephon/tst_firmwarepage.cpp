#include <zephon/scripting/firmwarepage.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <widgets/icenterwidget.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

using Zephon::Host::FirmwarePage;

namespace {
// The parent owns the new item. The flags replace Qt's defaults, and without ItemIsUserCheckable a
// click would leave the box as it is.
QTreeWidgetItem *addEntry(QTreeWidgetItem *pParent, const QString &text, Qt::CheckState state = Qt::Checked)
{
    auto *pItem = new QTreeWidgetItem(pParent, {text});
    pItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    pItem->setCheckState(0, state);
    return pItem;
}

// The controls of the firmware page, as the page names and labels them.
class FakePage : public Zephon::Widgets::ICenterWidget
{
public:
    // The id is what makes the widget count as the firmware page;
    // anotherPageIsNotTheFirmwarePage() passes a different one.
    explicit FakePage(const char *id = FirmwareCfg::Constants::CENTRAL_WIDGET_ID)
        : ICenterWidget(KQ::Utils::Id(id))
    {
        auto *pLayout = new QHBoxLayout(this);
        // The controls start without a parent; adding them to the page's layout makes the page
        // their owner, so the pointers below own nothing.
        pSelector = new QComboBox;
        auto *pModel = new QStandardItemModel(pSelector);
        for (const char *sn : {"SN1", "SN2"}) {
            auto *pItem = new QStandardItem(QStringLiteral("Processor %1").arg(QLatin1String(sn)));
            // The serial number has index 2 in this list, the index pickDevice() reads back
            // through deviceInfo().
            pItem->setData(QStringList {pItem->text(), QStringLiteral("127.0.0.1"), QLatin1String(sn)},
                FirmwareCfg::Constants::DEVICE_INFO_ROLE);
            pModel->appendRow(pItem);
        }
        // Setting a filled model selects its first row, so SN1 is current when a test starts.
        pSelector->setModel(pModel);
        pLayout->addWidget(pSelector);

        pAdvanced = new QCheckBox(QStringLiteral("Advanced setting"));
        pAdvanced->setObjectName(QLatin1String(FirmwareCfg::Constants::ADVANCED_CHECK_BOX));
        pLayout->addWidget(pAdvanced);
        // "&Update" carries a mnemonic, yet the page is asked for it and reports it as "Update".
        // "Machine Update" is left out on purpose: press() must report it as missing.
        for (const char *text : {"Browse", "Detect Version", "&Update", "All Update"}) {
            auto *pButton = new QPushButton(QLatin1String(text));
            pLayout->addWidget(pButton);
        }

        pTree = new QTreeWidget;
        pTree->setColumnCount(3);
        pTree->setHeaderHidden(true);
        QTreeWidgetItem *pRoot = pTree->invisibleRootItem();
        addEntry(pRoot, QStringLiteral("Component"));
        QTreeWidgetItem *pMain = addEntry(pRoot, QStringLiteral("Main Controller"));
        addEntry(pMain, QStringLiteral("MCU"));
        addEntry(pMain, QStringLiteral("FPGA"), Qt::PartiallyChecked);
        addEntry(pMain, QStringLiteral("Back-MCU"))->setDisabled(true);
        QTreeWidgetItem *pGroup = addEntry(pRoot, QStringLiteral("HDMI 4K Input"));
        // Thirty collapsed branches in a page 300 pixels high keep In30/FPGA out of view until
        // something expands and scrolls to it.
        for (int i = 1; i <= 30; ++i)
            addEntry(addEntry(pGroup, QStringLiteral("In%1").arg(i)), QStringLiteral("FPGA"), Qt::Unchecked);
        pMain->setExpanded(true);
        pLayout->addWidget(pTree);
        resize(900, 300);
    }

    QComboBox *pSelector = nullptr;
    QCheckBox *pAdvanced = nullptr;
    QTreeWidget *pTree = nullptr;
};
} // namespace

// Test data columns and recorded signal arguments travel in QVariant, which needs both types
// declared.
Q_DECLARE_METATYPE(Qt::CheckState)
Q_DECLARE_METATYPE(QTreeWidgetItem *)

class tst_FirmwarePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { delete pPage; }
    void clickTogglesTheBoxAndReportsTheClick_data();
    void clickTogglesTheBoxAndReportsTheClick();
    void refusedGestures_data();
    void refusedGestures();
    void pickDevice();
    void pressAndCheckAdvanced();
    void anotherPageIsNotTheFirmwarePage();

private:
    // Becomes null when the page is destroyed, so cleanup() can't delete the same page twice.
    QPointer<FakePage> pPage;
};

void tst_FirmwarePage::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // QSignalSpy looks up argument types at run time; the item pointer of itemClicked must be
    // registered to be recorded.
    qRegisterMetaType<QTreeWidgetItem *>();
}

void tst_FirmwarePage::init()
{
    pPage = new FakePage;
    pPage->show();
    // Mouse clicks need a window that is laid out and on screen. If this fails, the test function
    // is not run.
    QVERIFY(QTest::qWaitForWindowExposed(pPage));
}

void tst_FirmwarePage::clickTogglesTheBoxAndReportsTheClick_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Qt::CheckState>("after");

    // addEntry() checks entries by default, so one click here ends at unchecked.
    QTest::addRow("top level") << QStringLiteral("Main Controller") << Qt::Unchecked;
    QTest::addRow("partial turns checked") << QStringLiteral("Main Controller/FPGA") << Qt::Checked;
    // Its parent is collapsed and it lies far below the visible rows.
    QTest::addRow("out of view") << QStringLiteral("HDMI 4K Input/In30/FPGA") << Qt::Checked;
}

void tst_FirmwarePage::clickTogglesTheBoxAndReportsTheClick()
{
    QFETCH(QString, path);
    QFETCH(Qt::CheckState, after);
    const FirmwarePage page(pPage);
    QTreeWidgetItem *pItem = page.entry(path);
    QVERIFY(pItem);
    // pathOf() must be the inverse of entry(): the item found for a path gives the same path back.
    QCOMPARE(FirmwarePage::pathOf(pItem).join(QLatin1Char('/')), path);
    QSignalSpy clicks(pPage->pTree, &QTreeWidget::itemClicked);

    QCOMPARE(page.clickEntry(path), QString());
    QCOMPARE(pItem->checkState(0), after);
    // Setting the state directly would give no click at all, and a doubled click would give two.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).value<QTreeWidgetItem *>(), pItem);
    QCOMPARE(clicks.at(0).at(1).toInt(), 0);
}

void tst_FirmwarePage::refusedGestures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("treeShown");
    QTest::addColumn<QString>("problem");

    QTest::addRow("unknown entry") << QStringLiteral("Main Controller/ARM") << true
                                   << QStringLiteral("the upgrade tree has no entry Main Controller/ARM");
    QTest::addRow("disabled entry") << QStringLiteral("Main Controller/Back-MCU") << true
                                    << QStringLiteral(
                                           "the check box of Main Controller/Back-MCU is disabled");
    // The entry exists and is enabled, so the hidden tree is the only reason left to refuse.
    QTest::addRow("tree not shown")
        << QStringLiteral("Main Controller") << false
        << QStringLiteral("the upgrade tree is not shown: --click needs --advanced before it");
}

void tst_FirmwarePage::refusedGestures()
{
    QFETCH(QString, path);
    QFETCH(bool, treeShown);
    QFETCH(QString, problem);
    pPage->pTree->setVisible(treeShown);
    QSignalSpy clicks(pPage->pTree, &QTreeWidget::itemClicked);
    // itemChanged fires when a check state changes, so this spy would also catch a box altered
    // without a click.
    QSignalSpy changes(pPage->pTree, &QTreeWidget::itemChanged);
    QCOMPARE(FirmwarePage(pPage).clickEntry(path), problem);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(changes.count(), 0);
}

void tst_FirmwarePage::pickDevice()
{
    const FirmwarePage page(pPage);
    QSignalSpy texts(pPage->pSelector, &QComboBox::currentTextChanged);
    QCOMPARE(page.pickDevice(QStringLiteral("SN2")), QString());
    QCOMPARE(pPage->pSelector->currentIndex(), 1);
    QCOMPARE(texts.count(), 1);
    // The entry already shown: the pick changes nothing the page listens to.
    QCOMPARE(page.pickDevice(QStringLiteral("SN2")), QString());
    QCOMPARE(texts.count(), 1);
    // A failed pick lists the serial numbers in row order and leaves the selection at SN2.
    QCOMPARE(page.pickDevice(QStringLiteral("SN9")),
        QStringLiteral(
            "the device selector has no device with the serial number SN9; its devices are: SN1, SN2"));
    QCOMPARE(pPage->pSelector->currentIndex(), 1);
    QCOMPARE(FirmwarePage::deviceInfo(pPage->pSelector, 0).value(2), QStringLiteral("SN1"));
}

void tst_FirmwarePage::pressAndCheckAdvanced()
{
    const FirmwarePage page(pPage);
    QAbstractButton *pUpdate = page.button(FirmwarePage::UpdateText);
    QVERIFY(pUpdate);
    QSignalSpy updates(pUpdate, &QAbstractButton::clicked);
    QCOMPARE(page.press(FirmwarePage::UpdateText), QString());
    QCOMPARE(updates.count(), 1);
    // Disabled, hidden and missing buttons each have their own message. None of these refusals may
    // click "Update", so its count is still 1 at the end.
    pUpdate->setEnabled(false);
    QCOMPARE(page.press(FirmwarePage::UpdateText), QStringLiteral("\"Update\" is disabled"));
    page.button(FirmwarePage::AllUpdateText)->hide();
    QCOMPARE(page.press(FirmwarePage::AllUpdateText), QStringLiteral("\"All Update\" is not shown"));
    QCOMPARE(page.press(FirmwarePage::MachineUpdateText),
        QStringLiteral("\"Machine Update\" is missing on the firmware page"));
    QCOMPARE(updates.count(), 1);

    QSignalSpy advanced(pPage->pAdvanced, &QCheckBox::clicked);
    QCOMPARE(page.checkAdvanced(), QString());
    // The second call finds the box checked and must leave it alone; another click would uncheck
    // it.
    QCOMPARE(page.checkAdvanced(), QString());
    QVERIFY(pPage->pAdvanced->isChecked());
    QCOMPARE(advanced.count(), 1);
}

void tst_FirmwarePage::anotherPageIsNotTheFirmwarePage()
{
    // This widget has the same tree and check box as the real test page and differs by its id. A
    // null page gives the same message.
    FakePage other("DeviceOverview.Central");
    const FirmwarePage page(&other);
    QVERIFY(!page.upgradeTree());
    QCOMPARE(page.checkAdvanced(), QStringLiteral("the firmware page is not shown"));
    QCOMPARE(FirmwarePage(nullptr).pickDevice(QStringLiteral("SN1")),
        QStringLiteral("the firmware page is not shown"));
}

QTEST_MAIN(tst_FirmwarePage)
#include "tst_firmwarepage.moc"
