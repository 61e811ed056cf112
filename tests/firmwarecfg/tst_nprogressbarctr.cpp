/*
 * Checks a progress display through the QProgressBar and QLabel it contains, as a user would see
 * them, not through its own state. The main test is driven by rows: each row's steps are split at
 * spaces, applied in order to a fresh display by one dispatcher, and the bar, its maximum, the
 * text and the text colour are compared afterwards. The rows rest on one scale, 100 bar units for
 * each part, so a sum over three parts runs from 0 to 300.
 */
#include <firmwarecfg/nprogressbarctr.h>

#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QStandardPaths>
#include <QtTest>

using FirmwareCfg::Internal::NProgressBarCtr;

class tst_NProgressBarCtr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void startsHiddenAtZero();
    void operations_data();
    void operations();
    void shownTogether();
};

namespace {
// Takes the first bar found below the display, or null if there is none. The callers use the
// result unchecked, so the display must contain one.
QProgressBar *barOf(NProgressBarCtr &display)
{
    return display.findChild<QProgressBar *>();
}

QLabel *labelOf(NProgressBarCtr &display)
{
    return display.findChild<QLabel *>();
}

// Reads the colour from the label's palette, active group and button text role. A colour set
// through another role would not be noticed here.
QColor labelColour(NProgressBarCtr &display)
{
    return labelOf(display)->palette().brush(QPalette::Active, QPalette::ButtonText).color();
}

// Runs one step written as "operation:argument".
void apply(NProgressBarCtr &display, const QString &step)
{
    // A step without a colon, such as "succeed", leaves the argument empty, while "error:Error"
    // gives "error" and "Error". The second section runs to the end, so an argument may itself
    // contain colons.
    const QString operation = step.section(QLatin1Char(':'), 0, 0);
    const QString argument = step.section(QLatin1Char(':'), 1);
    if (operation == QLatin1String("max"))
        display.setMaxValue(argument.toInt());
    else if (operation == QLatin1String("sum"))
        display.setSumValue(argument.toDouble());
    else if (operation == QLatin1String("sumFailed"))
        display.setSumValueFailed(argument.toDouble());
    else if (operation == QLatin1String("percent"))
        display.setPercent(argument.toDouble());
    else if (operation == QLatin1String("failure"))
        display.setFailure(argument.toDouble());
    else if (operation == QLatin1String("succeed"))
        display.setSucceed();
    else if (operation == QLatin1String("error"))
        display.setErrorText(argument);
    else if (operation == QLatin1String("reset"))
        display.reset();
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}
} // namespace

void tst_NProgressBarCtr::startsHiddenAtZero()
{
    NProgressBarCtr display;
    // The tree finds the display in its entries' cells by its class.
    QCOMPARE(display.metaObject()->className(), "FirmwareCfg::Internal::NProgressBarCtr");
    QCOMPARE(barOf(display)->value(), 0);
    QCOMPARE(barOf(display)->isTextVisible(), false);
    QCOMPARE(labelOf(display)->text(), QStringLiteral("0%"));
    QCOMPARE(labelOf(display)->property("FirmwareUpgradeLabel").toBool(), true);
    QCOMPARE(labelOf(display)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    // isHidden asks for the widget's own hidden flag. isVisible would prove nothing here, as it is
    // false for children of a display that has not been shown.
    QVERIFY(barOf(display)->isHidden());
    QVERIFY(labelOf(display)->isHidden());
    QCOMPARE(display.layout()->contentsMargins(), QMargins(15, 5, 5, 5));
}

void tst_NProgressBarCtr::operations_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");

    // Steps are separated by single spaces, so no argument may contain one. The colour is
    // converted to QColor because the streamed type must match the column's type.
    const auto row = [](const char *name, const char *steps, int value, int maximum, const char *text,
                         Qt::GlobalColor colour) {
        QTest::newRow(name) << QString::fromLatin1(steps).split(QLatin1Char(' ')) << value << maximum
                            << QString::fromLatin1(text) << QColor(colour);
    };
    row("no parts is one part, full succeeds", "max:0 sum:100", 100, 100, "Succeed", Qt::green);
    row("mean of three parts", "max:3 sum:150", 150, 300, "50%", Qt::white);
    // 299.9 / 3 is about 99.97, which must read 99% and not round up to 100 while a part is still
    // unfinished. The bar drops the fraction too and stands at 299.
    row("mean truncated", "max:3 sum:299.9", 299, 300, "99%", Qt::white);
    row("all three parts done", "max:3 sum:300", 300, 300, "Succeed", Qt::green);
    row("failed sum below full", "max:3 sumFailed:150", 150, 300, "50%", Qt::white);
    // The same call with 150 stays a plain white percentage; only the full 300 turns the text into
    // a red failure.
    row("failed sum at full", "max:3 sumFailed:300", 300, 300, "Failure", Qt::red);
    // A direct percentage keeps its fraction in the text, unlike the mean of a sum, while the bar
    // can hold only the whole 99.
    row("percent with fraction", "max:0 percent:99.5", 99, 100, "99.5%", Qt::white);
    row("percent 100 succeeds", "max:0 percent:100", 100, 100, "Succeed", Qt::green);
    row("failure keeps its value", "max:0 failure:42.5", 42, 100, "Failure", Qt::red);
    row("succeed fills the bar", "max:2 succeed", 200, 200, "Succeed", Qt::green);
    row("error text empties the bar", "max:0 percent:60 error:Error", 0, 100, "Error", Qt::red);
    row("reset after a failure", "max:0 failure:70 reset", 0, 100, "0%", Qt::white);
    row("maximum kept by reset", "max:4 sum:200 reset", 0, 400, "0%", Qt::white);
}

void tst_NProgressBarCtr::operations()
{
    QFETCH(QStringList, steps);
    QFETCH(int, value);
    QFETCH(int, maximum);
    QFETCH(QString, text);
    QFETCH(QColor, colour);

    NProgressBarCtr display;
    for (const QString &step : qAsConst(steps))
        apply(display, step);

    QCOMPARE(barOf(display)->value(), value);
    // The getter is expected to return what the bar holds, not what was passed in: after a sum of
    // 299.9 it gives 299.0.
    QCOMPARE(display.value(), double(value));
    QCOMPARE(barOf(display)->maximum(), maximum);
    QCOMPARE(barOf(display)->minimum(), 0);
    QCOMPARE(labelOf(display)->text(), text);
    QCOMPARE(labelColour(display), colour);
}

void tst_NProgressBarCtr::shownTogether()
{
    NProgressBarCtr display;
    // The children can be visible only inside a shown parent, so the display itself has to be
    // shown before setShown is judged.
    display.show();
    display.setShown(true);
    QVERIFY(barOf(display)->isVisible());
    QVERIFY(labelOf(display)->isVisible());
    display.setShown(false);
    QVERIFY(barOf(display)->isHidden());
    QVERIFY(labelOf(display)->isHidden());
}

// The application object made here must be one that supports widgets, which the display and its
// children need.
QTEST_MAIN(tst_NProgressBarCtr)
#include "tst_nprogressbarctr.moc"
