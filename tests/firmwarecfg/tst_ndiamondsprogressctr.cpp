/*
 * Checks an indicator that shows one percentage as water in a round tank and another as an arc
 * around it. The first tests set values and sample single pixels of a 250 by 250 grab. The frame
 * tests go further: they render the indicator and compare it pixel by pixel with ReferenceFrame,
 * which draws the same picture without caches. Both sides move their waves on with each frame
 * drawn, so the comparison holds only while indicator and reference draw the same number of frames
 * in the same order.
 */
#include <firmwarecfg/ndiamondsprogressctr.h>

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using FirmwareCfg::Internal::NDiamondsProgressCtr;

namespace {
const QRgb arcColour = qRgb(98, 177, 255);
const QRgb tankColour = qRgb(68, 68, 68);

// The wave colours have red 90 and 103 and blue 255, which leaves the limits some room for
// blending. The arc colour passes too, so sample points must lie inside the tank.
bool isWater(QRgb pixel)
{
    // Both waves are blue with little red; the empty tank is grey.
    return qBlue(pixel) > 200 && qRed(pixel) < 120;
}

// The resize comes first so that grab() paints at the wanted size. RGB32 makes pixel() return an
// alpha of 255, as qRgb() does, so the colours can be compared with ==.
QImage grabAt(NDiamondsProgressCtr &indicator, int size = 250)
{
    indicator.resize(size, size);
    return indicator.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the white text inside the tank, from column fromX to column toX.
QRect whitePixels(const QImage &image, int fromX, int toX)
{
    // The centre is that of a 250 by 250 grab; images of another size would be measured wrongly.
    const QPoint centre(125, 125);
    // The box starts out null and stays so if no white pixel is found. Column toX itself is not
    // searched.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            const QPoint offset = QPoint(x, y) - centre;
            // The tank's radius is 115 at this size. Stopping at 105 keeps its blended edge, the
            // arc and the widget's background out of the box, whatever their colour.
            if (QPoint::dotProduct(offset, offset) > 105 * 105)
                continue;
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) > 200)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The indicator's frame drawn the straightforward way: the whole tank into an image of its own,
// then cut to the disc with a mask drawn in DestinationIn. The indicator draws its frames with
// cached layers instead; they must come out the same to the last pixel.
class ReferenceFrame
{
public:
    // The next frame at this size, level and arc, advancing the waves as the indicator does.
    QImage next(const QSize &size, int percent, int arcAngle)
    {
        // Call this once for each frame the indicator paints: the waves move on with every call
        // that draws a tank, so an extra or a left out call puts the two out of step.
        QImage frame(size, QImage::Format_ARGB32_Premultiplied);
        frame.fill(backdrop);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QBrush(QColor(arcColour)), 5.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. 90
        // * 16 is therefore twelve o'clock and a negative span runs clockwise; at 50 percent the
        // span is -(180 * 16) = -2880.
        painter.drawArc(QRectF(4, 4, size.width() - 8, size.height() - 8), 90 * 16, -(arcAngle * 16));
        // The tank keeps a margin of 10 pixels on every side. At 20 pixels or less in either
        // direction nothing is left for it, and as water() is not called, the phase stands still.
        if (size.width() > 20 && size.height() > 20)
            painter.drawImage(10, 10, water(size - QSize(20, 20), percent));
        return frame;
    }

    // Opaque and the same under both frames, so that blended edges can be compared as well.
    static constexpr QRgb backdrop = 0xff203040;

private:
    QImage water(const QSize &tank, int percent)
    {
        const int w = tank.width();
        const int h = tank.height();
        // The image starts with undefined pixels; the fillRect() below covers them all.
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        {
            // The block ends this painter before another one opens on the same image, which can
            // have one active painter at a time.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.fillRect(0, 0, w, h, QColor(tankColour));
            drawWaves(painter, w, h, percent);
            drawPercentage(painter, w, h, percent);
        }
        // The mask is an image as large as the tank because DestinationIn changes just the pixels
        // that are drawn on. The transparent corners have to be drawn too, or the tank's corners
        // would stay.
        QImage mask(image.size(), QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        {
            QPainter painter(&mask);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            // DestinationIn uses the alpha alone, so the colour does not matter. The ellipse's
            // antialiased rim becomes the soft edge of the disc.
            painter.setBrush(Qt::black);
            painter.drawEllipse(mask.rect());
        }
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, mask);
        return image;
    }

    void drawWaves(QPainter &painter, int w, int h, int percent)
    {
        // The level is the empty share of the tank. At 50 percent in a tank 230 high it is 0.5, so
        // the water line lies at 115 and the amplitude is capped at 0.06 * 230 = 13.8; the cap
        // applies from 40 percent. At 0 the amplitude is 0 and the line lies on the bottom. The
        // casts to float are part of the result: other rounding could change blended pixels.
        const float fLevel = static_cast<float>(1.0 - percent * 0.01);
        const float amplitude = h * qMin(static_cast<float>((1.0 - fLevel) * 0.15), 0.06f);
        // The sine swings by one amplitude to either side of the water line. Lifting the line by
        // that much puts the lowest trough of a full tank at y = 0, so no grey shows above it.
        const float waterTop = percent >= 100 ? -amplitude : h * fLevel;
        fPhase = static_cast<float>(fPhase + 0.05);
        // The division is between integers: a tank 6 or 7 pixels wide starts over once the phase
        // exceeds 3.
        if (fPhase > w / 2)
            fPhase = 0.0f;
        QPainterPath frontWave(QPointF(0, h));
        QPainterPath backWave(QPointF(0, h));
        // Half a sine period spans the tank's width. The back wave runs about a quarter of the
        // width ahead, with w / 4 cut to a whole number.
        const double k = M_PI / w;
        const double backShift = (w / 4) * k;
        for (int x = 0; x <= w; ++x) {
            frontWave.lineTo(x, static_cast<float>(qSin(fPhase + x * k) * amplitude + waterTop));
            backWave.lineTo(x, static_cast<float>(qSin(fPhase + x * k + backShift) * amplitude + waterTop));
        }
        // Both paths began at the bottom left corner; this point beyond the bottom right one lets
        // the fill close them below the tank's visible part.
        frontWave.lineTo(w + 1, h);
        backWave.lineTo(w + 1, h);
        const QColor frontColour(90, 139, 255);
        const QColor backColour(103, 196, 255);
        QLinearGradient opaque(w, 0, 0, h);
        opaque.setColorAt(0, frontColour);
        opaque.setColorAt(1, backColour);
        QLinearGradient translucent(w, 0, 0, h);
        translucent.setColorAt(0, QColor(90, 139, 255, 200));
        translucent.setColorAt(1, QColor(103, 196, 255, 200));
        // The opaque back wave has to come first, since the front wave, with an alpha of 200, lets
        // it shine through.
        painter.fillPath(backWave, opaque);
        painter.fillPath(frontWave, translucent);
    }

    static void drawPercentage(QPainter &painter, int w, int h, int percent)
    {
        QFont font(QStringLiteral("velmorra"));
        // setPixelSize() needs a size above 0, and a tank less than 3 pixels wide would give 0.
        font.setPixelSize(qMax(w / 3, 1));
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QString number = QString::number(percent);
        const int textWidth = painter.fontMetrics().horizontalAdvance(number);
        // Only the number is centred; the percent sign hangs on to its right. For a tank 230 wide
        // and high the number is 76 pixels in size, the sign 25, and both stand on the baseline 38
        // + 115 - 15 = 138.
        const int x = (w - textWidth) / 2;
        const int y = (w / 3) / 2 + h / 2 - 15;
        painter.drawText(x, y, number);
        font.setPixelSize(qMax((w / 3) / 3, 1));
        painter.setFont(font);
        painter.drawText(x + textWidth, y, QStringLiteral("%"));
    }

    // Kept across sizes and levels, so one ReferenceFrame has to accompany one indicator from its
    // first frame on.
    float fPhase = 0.0f;
};

// The indicator's frame as the page shows it, over the same backdrop as the reference.
QImage frameOf(NDiamondsProgressCtr &indicator)
{
    QImage frame(indicator.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(ReferenceFrame::backdrop);
    // Empty render flags leave out the window background, so the backdrop shows wherever the
    // indicator does not paint.
    indicator.render(&frame, QPoint(), QRegion(), QWidget::RenderFlags());
    return frame;
}

// Where two frames differ, for the failure message.
QString firstDifference(const QImage &actual, const QImage &expected)
{
    // An empty result means the frames are equal. Sizes are compared first because the loops below
    // read both images at the same coordinates.
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
        }
    }
    return {};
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
        // Returning false passes the event on, so the watched widget still paints.
        return false;
    }
};
} // namespace

class tst_NDiamondsProgressCtr : public QObject
{
    Q_OBJECT

private slots:
    // Test mode moves the standard paths away from the user's own settings and data.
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
    void framesMatchTheReference_data();
    void framesMatchTheReference();
    void framesFollowTheApplicationFont_data();
    void framesFollowTheApplicationFont();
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

// Reaching 100 emits nothing. The next setValue() is spent on the reset: it emits signal_over and
// leaves the value at 0 whatever was passed, and the one after it counts again. Here the first 30
// gives 0 and the second gives 30.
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
    // One percent is 3.6 degrees: 33 * 3.6 = 118.8, cut to 118 rather than rounded to 119.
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
    // If no grey is found both stay at -1, which is 11 away from the expected 10, so the checks
    // below fail. White digits in the middle of the row do no harm, as just the outermost grey
    // pixels count.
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
    // In the reference's geometry the arc's right edge lies at x = 246 and the pen is 5 wide, so
    // it covers about 243.5 to 248.5.
    QCOMPARE(image.pixel(245, 125), arcColour); // three o'clock
    QVERIFY(image.pixel(4, 125) != arcColour); // nine o'clock
}

void tst_NDiamondsProgressCtr::waterRisesFromTheBottom()
{
    NDiamondsProgressCtr indicator;
    indicator.setValue(50);
    const QImage half = grabAt(indicator);
    // At 50 percent the water line is at 10 + 115 = 125 in the widget, give or take 13.8 for the
    // waves. Row 200 is well below it and row 40 well above, and both points are inside the disc.
    QVERIFY(isWater(half.pixel(60, 200)));
    QCOMPARE(half.pixel(60, 40), tankColour);

    NDiamondsProgressCtr full;
    full.setValue(100);
    const QImage fullImage = grabAt(full);
    QVERIFY(isWater(fullImage.pixel(60, 40)));
    // Full to the top: no band of the empty tank above the waves.
    for (int y = 14; y < 40; ++y)
        QVERIFY2(isWater(fullImage.pixel(125, y)), qPrintable(QString::number(y)));
}

void tst_NDiamondsProgressCtr::numberFontsFollowTheTankSize()
{
    NDiamondsProgressCtr indicator;
    const QImage image = grabAt(indicator);

    QFont font(QStringLiteral("velmorra"));
    // The sizes follow from a tank 250 - 20 = 230 wide: 230 / 3 = 76 for the number and 76 / 3 =
    // 25 for the percent sign.
    font.setPixelSize(76);
    const QFontMetrics numberMetrics(font);
    font.setPixelSize(25);
    const QFontMetrics percentMetrics(font);

    const int digitWidth = numberMetrics.horizontalAdvance(QStringLiteral("0"));
    const int x = 10 + (230 - digitWidth) / 2;
    // 10 + 38 + 115 - 15 = 148, the tank's baseline moved by the margin.
    const int baseLine = 10 + (230 / 3) / 2 + 230 / 2 - 15;

    const QRect digit = whitePixels(image, 0, x + digitWidth);
    const QRect expectedDigit = numberMetrics.tightBoundingRect(QStringLiteral("0")).translated(x, baseLine);
    // Two pixels of tolerance, because the faint antialiased rim of a glyph falls below the white
    // limit of whitePixels().
    QVERIFY2(qAbs(digit.height() - expectedDigit.height()) <= 2,
        qPrintable(QStringLiteral("%1 %2").arg(digit.height()).arg(expectedDigit.height())));
    QVERIFY(qAbs(digit.bottom() - expectedDigit.bottom()) <= 2);

    const QRect percent = whitePixels(image, x + digitWidth, image.width());
    const QRect expectedPercent = percentMetrics.tightBoundingRect(QStringLiteral("%"));
    QVERIFY2(qAbs(percent.height() - expectedPercent.height()) <= 2,
        qPrintable(QStringLiteral("%1 %2").arg(percent.height()).arg(expectedPercent.height())));
    // Measured against the digit's bottom, since number and sign share a baseline.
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
    // Counted after the first paint of the shown window, so the further paints are not those of
    // showing it.
    const int nStarted = counter.nPaints;
    QTRY_VERIFY(counter.nPaints > nStarted + 5);
}

void tst_NDiamondsProgressCtr::framesMatchTheReference_data()
{
    // One indicator goes through every size and, at each, through every percentage (the tank
    // level and the arc alike), one frame for each, the waves moving on between frames.
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QList<int>>("percents");
    // The 40 follows 100 and is therefore spent on the reset: that frame has an empty tank with an
    // arc of 144 degrees.
    const QList<int> levels {0, 1, 50, 99, 100, 40};
    QTest::addRow("the page's size") << QList<QSize> {{250, 250}} << levels;
    QTest::addRow("digits drawn as glyphs") << QList<QSize> {{120, 120}} << levels;
    QTest::addRow("large") << QList<QSize> {{420, 420}} << levels;
    QTest::addRow("wider than high") << QList<QSize> {{300, 180}} << levels;
    QTest::addRow("higher than wide") << QList<QSize> {{160, 260}} << levels;
    QTest::addRow("no room for the tank") << QList<QSize> {{20, 20}, {21, 23}} << levels;
    // The waves wrap around after half the tank's width in phase steps.
    QTest::addRow("waves wrap around") << QList<QSize> {{26, 26}} << QVector<int>(60, 70).toList();
    // The repeated 30 keeps the level while the waves move, and 31 is the smallest change of
    // level. Going back to 250 by 250 and then to 251 by 249 would show a cached layer kept for
    // the wrong size.
    QTest::addRow("resized between frames")
        << QList<QSize> {{250, 250}, {120, 140}, {250, 250}, {251, 249}} << QList<int> {30, 30, 31};
}

void tst_NDiamondsProgressCtr::framesMatchTheReference()
{
    QFETCH(QList<QSize>, sizes);
    QFETCH(QList<int>, percents);
    NDiamondsProgressCtr indicator;
    ReferenceFrame reference;
    int nFrame = 0;
    for (const QSize &size : qAsConst(sizes)) {
        indicator.resize(size);
        for (const int percent : qAsConst(percents)) {
            indicator.setValue(percent);
            indicator.setArcValue(percent);
            const QImage frame = frameOf(indicator);
            // The reference gets the indicator's own value and angle, not percent, because the
            // value differs from it after a full tank.
            const QString difference
                = firstDifference(frame, reference.next(size, indicator.value(), indicator.arcAngle()));
            QVERIFY2(difference.isEmpty(),
                qPrintable(QStringLiteral("frame %1 (%2x%3 at %4 %): %5")
                               .arg(nFrame)
                               .arg(size.width())
                               .arg(size.height())
                               .arg(indicator.value())
                               .arg(difference)));
            ++nFrame;
        }
    }
}

void tst_NDiamondsProgressCtr::framesFollowTheApplicationFont_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addRow("number as glyphs") << QSize(120, 120);
    QTest::addRow("number as outline") << QSize(250, 250);
}

void tst_NDiamondsProgressCtr::framesFollowTheApplicationFont()
{
    QFETCH(QSize, size);
    NDiamondsProgressCtr indicator;
    ReferenceFrame reference;
    indicator.resize(size);
    indicator.setValue(42);
    QVERIFY(firstDifference(frameOf(indicator), reference.next(size, 42, 0)).isEmpty());

    // The number takes the weight it does not set from the application's font.
    const QFont applicationFont = QApplication::font();
    QFont bold = applicationFont;
    bold.setWeight(QFont::Black);
    QApplication::setFont(bold);
    const QString difference = firstDifference(frameOf(indicator), reference.next(size, 42, 0));
    // The font is put back before the check: a failing QVERIFY2 returns at once and would leave
    // the bold font to the tests that follow.
    QApplication::setFont(applicationFont);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

QTEST_MAIN(tst_NDiamondsProgressCtr)
#include "tst_ndiamondsprogressctr.moc"
