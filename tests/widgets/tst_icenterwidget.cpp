/*
 * Checks that a page hands out its Id through both getter and property, and that raising a hidden
 * page shows it above its siblings.
 */
#include <widgets/icenterwidget.h>

#include <QStandardPaths>
#include <QTest>

using KQ::Utils::Id;
using Zephon::Widgets::ICenterWidget;

class tst_ICenterWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void carriesItsIdAsProperty();
    void raiseWindowShowsItInFrontOfSiblings();
};

void tst_ICenterWidget::carriesItsIdAsProperty()
{
    ICenterWidget page(Id("FirmwareCfg.Central"));

    QCOMPARE(page.id(), Id("FirmwareCfg.Central"));
    // The object pool finds pages by this property.
    const QVariant property = page.property("id");
    QVERIFY(property.canConvert<Id>());
    QCOMPARE(property.value<Id>(), Id("FirmwareCfg.Central"));
    QVERIFY(page.getMaskRect().isEmpty());
}

void tst_ICenterWidget::raiseWindowShowsItInFrontOfSiblings()
{
    QWidget area;
    ICenterWidget first(Id("First"), &area);
    ICenterWidget second(Id("Second"), &area);
    // An explicitly hidden child stays hidden when its parent is shown, so only raiseWindow() can
    // make it visible.
    first.hide();
    area.show();

    first.raiseWindow();

    QVERIFY(first.isVisible());
    // Qt keeps siblings in stacking order, so the last child is the topmost.
    QCOMPARE(area.children().last(), &first);
}

QTEST_MAIN(tst_ICenterWidget)
#include "tst_icenterwidget.moc"
