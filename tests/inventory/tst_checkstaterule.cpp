/*
 * Folds the check states of children, fed in one at a time, into one tri-state and compares it
 * with the expected state. A data row is a string of children plus an AllPartialMakes mode;
 * stateOf() replays the string into a fresh CheckStateRule, so no state carries over between rows.
 * The two modes give different results only when there are children and all of them are partial.
 */
#include <firmwarecfg/logic/checkstaterule.h>

#include <QTest>

using FirmwareCfg::Internal::CheckStateRule;
using AllPartialMakes = CheckStateRule::AllPartialMakes;

Q_DECLARE_METATYPE(AllPartialMakes)
Q_DECLARE_METATYPE(Qt::CheckState)

namespace {
// "c", "p" and "u" for a checked, partially checked and unchecked child, in order.
Qt::CheckState stateOf(const QString &children, AllPartialMakes allPartial)
{
    CheckStateRule rule(allPartial);
    // Any character other than 'c' or 'p' counts as unchecked.
    for (const QChar child : children)
        rule.add(child == QLatin1Char('c')  ? Qt::Checked
                : child == QLatin1Char('p') ? Qt::PartiallyChecked
                                            : Qt::Unchecked);
    return rule.state();
}
} // namespace

class tst_CheckStateRule : public QObject
{
    Q_OBJECT

private slots:
    void state_data();
    void state();
};

void tst_CheckStateRule::state_data()
{
    QTest::addColumn<QString>("children");
    QTest::addColumn<AllPartialMakes>("allPartial");
    QTest::addColumn<Qt::CheckState>("expected");

    // Adds two test rows per call, so each child pattern runs under both modes: "entry" with
    // Partial, "group" with Checked.
    const auto row = [](const char *name, const char *children, Qt::CheckState entry, Qt::CheckState group) {
        QTest::addRow("%s, entry", name)
            << QString::fromLatin1(children) << AllPartialMakes::Partial << entry;
        QTest::addRow("%s, group", name)
            << QString::fromLatin1(children) << AllPartialMakes::Checked << group;
    };
    // Without a single add() the rule answers Unchecked, although no child is unchecked.
    row("no children", "", Qt::Unchecked, Qt::Unchecked);
    row("one checked", "c", Qt::Checked, Qt::Checked);
    row("all checked", "ccc", Qt::Checked, Qt::Checked);
    row("all unchecked", "uuu", Qt::Unchecked, Qt::Unchecked);
    row("checked and unchecked", "cuc", Qt::PartiallyChecked, Qt::PartiallyChecked);
    row("the last one unchecked", "ccu", Qt::PartiallyChecked, Qt::PartiallyChecked);
    row("one partial", "p", Qt::PartiallyChecked, Qt::Checked);
    row("all partial", "ppp", Qt::PartiallyChecked, Qt::Checked);
    // One child of another state ends the special case: "ppp" is Checked in the group row, "pcc"
    // is PartiallyChecked in both.
    row("partial and checked", "pcc", Qt::PartiallyChecked, Qt::PartiallyChecked);
    row("partial and unchecked", "upu", Qt::PartiallyChecked, Qt::PartiallyChecked);
    row("one of each", "cpu", Qt::PartiallyChecked, Qt::PartiallyChecked);
}

void tst_CheckStateRule::state()
{
    QFETCH(QString, children);
    QFETCH(AllPartialMakes, allPartial);
    QFETCH(Qt::CheckState, expected);
    QCOMPARE(stateOf(children, allPartial), expected);
}

QTEST_APPLESS_MAIN(tst_CheckStateRule)
#include "tst_checkstaterule.moc"
