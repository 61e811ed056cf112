#include <support/sitebuilder.h>
#include <zephon/host/deviceoverviewpage.h>

#include <device/sitefile.h>

#include <QStandardPaths>
#include <QTreeWidget>
#include <QtTest>

using Zephon::Host::DeviceOverviewPage;

class tst_DeviceOverviewPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { Model::SiteFile::clear(); }
    void slotsAndStates_data();
    void slotsAndStates();
};

void tst_DeviceOverviewPage::slotsAndStates_data()
{
    QTest::addColumn<bool>("bDeviceOnline");
    QTest::addColumn<QStringList>("slotTexts");
    QTest::addColumn<QStringList>("states");

    // An input, one in no range, an output counted from its range's first slot and an expansion
    // slot, by position, though the site lists slot 6 last.
    const QStringList slotTexts {QStringLiteral("Slot 0 (In1)"), QStringLiteral("Slot 6"),
        QStringLiteral("Slot 10 (Out3)"), QStringLiteral("Slot 12 (Exp)")};
    QTest::newRow("online device") << true << slotTexts
                                   << QStringList {QStringLiteral("Online"), QStringLiteral("Online"),
                                          QStringLiteral("Offline"), QStringLiteral("Online")};
    // Its slots may still say online from before; a card of a device that is off is off.
    QTest::newRow("offline device") << false << slotTexts
                                    << QStringList {QStringLiteral("Offline"), QStringLiteral("Offline"),
                                           QStringLiteral("Offline"), QStringLiteral("Offline")};
}

// The Devices mode names each slot by its number and the name the firmware page gives it, and
// says a card is online only when its device is.
void tst_DeviceOverviewPage::slotsAndStates()
{
    QFETCH(bool, bDeviceOnline);
    QFETCH(QStringList, slotTexts);
    QFETCH(QStringList, states);
    SiteBuilder site;
    site.addDevice(QStringLiteral("Processor A"), QStringLiteral("127.0.0.1"), QStringLiteral("SN-A"))
        .set(QStringLiteral("online"), bDeviceOnline)
        .config(QStringLiteral("inputFirstSlot"), 0)
        .config(QStringLiteral("inputSlotCount"), 4)
        .config(QStringLiteral("outputFirstSlot"), 8)
        .config(QStringLiteral("outputSlotCount"), 4)
        .config(QStringLiteral("expFirstSlot"), 12)
        .config(QStringLiteral("expSlotCount"), 2)
        .addSlot(2, 0, 0x1A)
        .addSlot(3, 10, 0x3A, false)
        .addSlot(1, 12, 0x3A)
        .addSlot(2, 6, 0x1A);
    QVERIFY(site.load());

    DeviceOverviewPage page;
    page.activate();
    const QTreeWidget *pTree = page.findChild<QTreeWidget *>();
    QVERIFY(pTree);
    QCOMPARE(pTree->topLevelItemCount(), 1);
    const QTreeWidgetItem *pDevice = pTree->topLevelItem(0);
    QCOMPARE(pDevice->childCount(), slotTexts.size());
    for (int i = 0; i < pDevice->childCount(); ++i) {
        QCOMPARE(pDevice->child(i)->text(0), slotTexts.at(i));
        QCOMPARE(pDevice->child(i)->text(4), states.at(i));
    }
}

QTEST_MAIN(tst_DeviceOverviewPage)
#include "tst_deviceoverviewpage.moc"
