#include <firmwarecfg/ndiamondsprogressctr.h>

#include <QFontMetrics>
#include <QImage>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using FirmwareCfg::Internal::NDiamondsProgressCtr;

namespace {
const QRgb arcColour = qRgb(98, 177, 255);
const QRgb tankColour = qRgb(68, 68, 68);

bool isWater(QRgb pixel)
{
    // Both waves are blue with little red; the empty tank is grey.
    return qBlue(pixel) > 200 && qRed(pixel) < 120;
}

QImage grabAt(NDiamondsProgressCtr &indicator, int size = 250)
{
    indicator.resize(size, size);
    return indicator.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the white text inside the tank, from column fromX to column toX.
QRect whitePixels(const QImage &image, int fromX, int toX)
{
    const QPoint centre(125, 125);
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            const QPoint offset = QPoint(x, y) - centre;
            if (QPoint::dotProduct(offset, offset) > 105 * 105)
                continue;
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

class PaintCounter : public QObject
{
public:
    int nPaints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++nPaints;
        return false;
    }
};
} // namespace

class tst_NDiamondsProgressCtr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void value_data();
    void value();
    void fullTankResetsOnNextValue();
    void arcAngle_data();
    void arcAngle();
    void discFillsTheWidgetLessTheMargin();
    void arcRunsClockwiseFromTwelve();
    void waterRisesFromTheBottom();
    void numberFontsFollowTheTankSize();
    void animationRepaints();
};

void tst_NDiamondsProgressCtr::value_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("shown");
    QTest::addRow("empty") << 0 << 0;
    QTest::addRow("thirty") << 30 << 30;
    QTest::addRow("ninety-nine") << 99 << 99;
    QTest::addRow("above 100 is full") << 150 << 100;
    QTest::addRow("negative is empty") << -5 << 0;
}

void tst_NDiamondsProgressCtr::value()
{
    QFETCH(int, percent);
    QFETCH(int, shown);
    NDiamondsProgressCtr indicator;
    QCOMPARE(indicator.value(), 0);
    indicator.setValue(percent);
    QCOMPARE(indicator.value(), shown);
}

void tst_NDiamondsProgressCtr::fullTankResetsOnNextValue()
{
    NDiamondsProgressCtr indicator;
    QSignalSpy over(&indicator, &NDiamondsProgressCtr::signal_over);
    indicator.setValue(100);
    QCOMPARE(indicator.value(), 100);
    QCOMPARE(over.count(), 0);

    indicator.setValue(30);
    QCOMPARE(indicator.value(), 0);
    QCOMPARE(over.count(), 1);
    const QImage reset = grabAt(indicator);
    QCOMPARE(reset.pixel(125, 235), tankColour);

    indicator.setValue(30);
    QCOMPARE(indicator.value(), 30);
    QCOMPARE(over.count(), 1);
    QVERIFY(isWater(grabAt(indicator).pixel(125, 235)));
}

void tst_NDiamondsProgressCtr::arcAngle_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("degrees");
    QTest::addRow("none") << 0 << 0;
    QTest::addRow("truncated") << 33 << 118;
    QTest::addRow("half") << 50 << 180;
    QTest::addRow("full") << 100 << 360;
    QTest::addRow("clamped above") << 120 << 360;
    QTest::addRow("clamped below") << -1 << 0;
}

void tst_NDiamondsProgressCtr::arcAngle()
{
    QFETCH(int, percent);
    QFETCH(int, degrees);
    NDiamondsProgressCtr indicator;
    indicator.setArcValue(percent);
    QCOMPARE(indicator.arcAngle(), degrees);
}

void tst_NDiamondsProgressCtr::discFillsTheWidgetLessTheMargin()
{
    NDiamondsProgressCtr indicator;
    const QImage image = grabAt(indicator);

    // Along the middle row the grey disc spans 230 pixels from x = 10.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, 60) == tankColour || image.pixel(x, 125) == tankColour) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    QVERIFY2(qAbs(first - 10) <= 1, qPrintable(QString::number(first)));
    QVERIFY2(qAbs(last - 239) <= 1, qPrintable(QString::number(last)));
    // The square's corners are cut away.
    QVERIFY(image.pixel(12, 12) != tankColour);
    QVERIFY(image.pixel(237, 237) != tankColour);
    QCOMPARE(image.pixel(125, 12), tankColour);
}

void tst_NDiamondsProgressCtr::arcRunsClockwiseFromTwelve()
{
    NDiamondsProgressCtr indicator;
    QCOMPARE(grabAt(indicator).pixel(125, 4) == arcColour, false);

    indicator.setArcValue(50);
    const QImage image = grabAt(indicator);
    QCOMPARE(image.pixel(125, 4), arcColour); // twelve o'clock
    QCOMPARE(image.pixel(245, 125), arcColour); // three o'clock
    QVERIFY(image.pixel(4, 125) != arcColour); // nine o'clock
}

void tst_NDiamondsProgressCtr::waterRisesFromTheBottom()
{
    NDiamondsProgressCtr indicator;
    indicator.setValue(50);
    const QImage half = grabAt(indicator);
    QVERIFY(isWater(half.pixel(60, 200)));
    QCOMPARE(half.pixel(60, 40), tankColour);

    NDiamondsProgressCtr full;
    full.setValue(100);
    QVERIFY(isWater(grabAt(full).pixel(60, 40)));
}

void tst_NDiamondsProgressCtr::numberFontsFollowTheTankSize()
{
    NDiamondsProgressCtr indicator;
    const QImage image = grabAt(indicator);

    QFont font(QStringLiteral("velmorra"));
    font.setPixelSize(76);
    const QFontMetrics numberMetrics(font);
    font.setPixelSize(25);
    const QFontMetrics percentMetrics(font);

    const int digitWidth = numberMetrics.horizontalAdvance(QStringLiteral("0"));
    const int x = 10 + (230 - digitWidth) / 2;
    const int baseLine = 10 + (230 / 3) / 2 + 230 / 2 - 15;

    const QRect digit = whitePixels(image, 0, x + digitWidth);
    const QRect expectedDigit = numberMetrics.tightBoundingRect(QStringLiteral("0")).translated(x, baseLine);
    QVERIFY2(qAbs(digit.height() - expectedDigit.height()) <= 2,
        qPrintable(QStringLiteral("%1 %2").arg(digit.height()).arg(expectedDigit.height())));
    QVERIFY(qAbs(digit.bottom() - expectedDigit.bottom()) <= 2);

    const QRect percent = whitePixels(image, x + digitWidth, image.width());
    const QRect expectedPercent = percentMetrics.tightBoundingRect(QStringLiteral("%"));
    QVERIFY2(qAbs(percent.height() - expectedPercent.height()) <= 2,
        qPrintable(QStringLiteral("%1 %2").arg(percent.height()).arg(expectedPercent.height())));
    QVERIFY(qAbs(percent.bottom() - expectedDigit.bottom()) <= 2);
}

void tst_NDiamondsProgressCtr::animationRepaints()
{
    NDiamondsProgressCtr indicator;
    PaintCounter counter;
    indicator.installEventFilter(&counter);
    indicator.resize(250, 250);
    indicator.show();
    QVERIFY(QTest::qWaitForWindowExposed(&indicator));
    QTRY_VERIFY(counter.nPaints > 0);

    indicator.startAnimation();
    const int nStarted = counter.nPaints;
    QTRY_VERIFY(counter.nPaints > nStarted + 5);
}

QTEST_MAIN(tst_NDiamondsProgressCtr)
#include "tst_ndiamondsprogressctr.moc"
