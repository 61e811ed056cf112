#include "ndiamondsprogressctr.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVarLengthArray>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace FirmwareCfg {
namespace Internal {

namespace {
const QColor arcColour(98, 177, 255);
const QColor tankColour(68, 68, 68);
const QColor waveFrontColour(90, 139, 255);
const QColor waveBackColour(103, 196, 255);
constexpr int discMargin = 10;
constexpr float maxWaveAmplitude = 0.06f;
// The largest pixel size the painter keeps rendered glyphs for.
constexpr int largestCachedGlyph = 64;
} // namespace

NDiamondsProgressCtr::NDiamondsProgressCtr(QWidget *parent)
    : QWidget(parent)
{
    animationTimer.setInterval(10);
    connect(&animationTimer, &QTimer::timeout, this, &NDiamondsProgressCtr::slot_upData);
}

NDiamondsProgressCtr::~NDiamondsProgressCtr() = default;

void NDiamondsProgressCtr::setValue(int percent)
{
    if (fLevel <= 0.0f) {
        fLevel = 1.0f;
        fWaveAmplitude = 0.0f;
        emit signal_over();
        emit valueChanged(value());
        return;
    }
    fLevel = static_cast<float>(1.0 - qBound(0, percent, 100) * 0.01);
    fWaveAmplitude = qMin(static_cast<float>((1.0 - fLevel) * 0.15), maxWaveAmplitude);
    update();
    emit valueChanged(value());
}

void NDiamondsProgressCtr::setArcValue(int percent)
{
    nArcAngle = qMin(static_cast<int>(qBound(0, percent, 100) * 3.6), nArcMax);
    update();
}

void NDiamondsProgressCtr::startAnimation()
{
    animationTimer.start();
    update();
}

int NDiamondsProgressCtr::value() const
{
    return qRound(100.0f - fLevel * 100.0f);
}

void NDiamondsProgressCtr::slot_upData()
{
    update();
}

void NDiamondsProgressCtr::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawArc(painter);
    if (drawWater())
        painter.drawImage(discMargin, discMargin, tank);
}

void NDiamondsProgressCtr::drawArc(QPainter &painter) const
{
    painter.setPen(QPen(QBrush(arcColour), 5.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRectF rect(4, 4, width() - 8, height() - 8);
    painter.drawArc(rect, 90 * 16, -(nArcAngle * 16));
}

bool NDiamondsProgressCtr::drawWater()
{
    const int w = width() - 2 * discMargin;
    const int h = height() - 2 * discMargin;
    // A widget too small for a tank shows the arc alone.
    if (w < 1 || h < 1)
        return false;
    if (tank.size() != QSize(w, h))
        makeDisc(QSize(w, h));
    {
        QPainter painter(&tank);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.fillRect(0, 0, w, h, tankColour);
        drawWaves(painter, w, h);
        drawPercentage(painter, w, h);
    }
    cutToDisc();
    return true;
}

void NDiamondsProgressCtr::drawWaves(QPainter &painter, int w, int h)
{
    const float amplitude = h * fWaveAmplitude;
    // A full tank has its waves above the disc, so that no band of the empty tank stays at its top.
    const float waterTop = fLevel <= 0.0f ? -amplitude : h * fLevel;
    fWavePhase = static_cast<float>(fWavePhase + 0.05);
    if (fWavePhase > w / 2)
        fWavePhase = 0.0f;

    QVarLengthArray<float, 512> front(w + 1);
    QVarLengthArray<float, 512> back(w + 1);
    const double k = M_PI / w;
    const double backShift = (w / 4) * k;
    float lowest = 0.0f;
    for (int x = 0; x <= w; ++x) {
        front[x] = static_cast<float>(qSin(fWavePhase + x * k) * amplitude + waterTop);
        back[x] = static_cast<float>(qSin(fWavePhase + x * k + backShift) * amplitude + waterTop);
        lowest = qMax(lowest, qMax(front[x], back[x]));
    }
    // The rows below both waves' lowest point are water from side to side, the same in every
    // frame of this size: copied from the full tank instead of blended anew.
    const int nDeepFrom = qBound(0, static_cast<int>(std::ceil(lowest)), h);
    for (int y = nDeepFrom; y < h; ++y)
        std::copy_n(fullTank.constScanLine(y), fullTank.bytesPerLine(), tank.scanLine(y));

    QPainterPath frontWave(QPointF(0, nDeepFrom));
    QPainterPath backWave(QPointF(0, nDeepFrom));
    for (int x = 0; x <= w; ++x) {
        frontWave.lineTo(x, front[x]);
        backWave.lineTo(x, back[x]);
    }
    frontWave.lineTo(w + 1, nDeepFrom);
    backWave.lineTo(w + 1, nDeepFrom);
    const WaveBrushes brushes = waveBrushes(w, h);
    painter.fillPath(backWave, brushes.opaque);
    painter.fillPath(frontWave, brushes.translucent);
}

NDiamondsProgressCtr::WaveBrushes NDiamondsProgressCtr::waveBrushes(int w, int h)
{
    WaveBrushes brushes {QLinearGradient(w, 0, 0, h), QLinearGradient(w, 0, 0, h)};
    brushes.opaque.setColorAt(0, waveFrontColour);
    brushes.opaque.setColorAt(1, waveBackColour);
    QColor front = waveFrontColour;
    QColor back = waveBackColour;
    front.setAlpha(200);
    back.setAlpha(200);
    brushes.translucent.setColorAt(0, front);
    brushes.translucent.setColorAt(1, back);
    return brushes;
}

void NDiamondsProgressCtr::drawPercentage(QPainter &painter, int w, int h)
{
    const QString number = QString::number(value());
    if (!percentage || percentage->number != number || percentage->tank != QSize(w, h))
        percentage = layOutPercentage(number, w, h);
    painter.setPen(Qt::white);
    if (percentage->numberOutline.isEmpty()) {
        painter.setFont(percentage->numberFont);
        painter.drawText(percentage->numberAt, number);
    } else {
        painter.fillPath(percentage->numberOutline, Qt::white);
    }
    painter.setFont(percentage->signFont);
    painter.drawText(percentage->signAt, QStringLiteral("%"));
}

NDiamondsProgressCtr::Percentage NDiamondsProgressCtr::layOutPercentage(
    const QString &number, int w, int h) const
{
    // Completed from the application's font, as the painter completes it, so that the metrics and
    // the outline are those of the font the painter draws with.
    Percentage layout {
        number, QSize(w, h), QFont(QStringLiteral("velmorra")).resolve(QFont()), {}, {}, {}, {}};
    layout.numberFont.setPixelSize(qMax(w / 3, 1));
    layout.signFont = layout.numberFont;
    layout.signFont.setPixelSize(qMax((w / 3) / 3, 1));
    const int textWidth = QFontMetrics(layout.numberFont, &tank).horizontalAdvance(number);
    layout.numberAt = QPoint((w - textWidth) / 2, (w / 3) / 2 + h / 2 - 15);
    layout.signAt = layout.numberAt + QPoint(textWidth, 0);
    // The painter fills glyphs this large as their outlines, which it would take from the font
    // anew for every frame; filling the outline kept here draws the same pixels.
    if (layout.numberFont.pixelSize() > largestCachedGlyph)
        layout.numberOutline.addText(layout.numberAt, layout.numberFont, number);
    return layout;
}

void NDiamondsProgressCtr::changeEvent(QEvent *event)
{
    // The number's font takes what it does not set from the application's font.
    if (event->type() == QEvent::FontChange)
        percentage.reset();
    QWidget::changeEvent(event);
}

void NDiamondsProgressCtr::makeDisc(const QSize &size)
{
    // The tank is drawn into one image for all frames of a size, so that a frame allocates
    // nothing; a tank that was resized must not keep the corners of the old disc.
    tank = QImage(size, QImage::Format_ARGB32_Premultiplied);
    fullTank = QImage(size, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&fullTank);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.fillRect(fullTank.rect(), tankColour);
        const WaveBrushes brushes = waveBrushes(size.width(), size.height());
        painter.fillRect(fullTank.rect(), brushes.opaque);
        painter.fillRect(fullTank.rect(), brushes.translucent);
    }
    discMask = QImage(size, QImage::Format_ARGB32_Premultiplied);
    discMask.fill(Qt::transparent);
    {
        QPainter maskPainter(&discMask);
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.setPen(Qt::NoPen);
        maskPainter.setBrush(Qt::black);
        maskPainter.drawEllipse(discMask.rect());
    }
    // A row of the disc is clear outside, whole in its middle and partly covered between.
    discRows.resize(size.height());
    for (int y = 0; y < size.height(); ++y) {
        const QRgb *pMask = reinterpret_cast<const QRgb *>(discMask.constScanLine(y));
        DiscRow &row = discRows[y];
        row.nEdgeFrom = 0;
        while (row.nEdgeFrom < size.width() && qAlpha(pMask[row.nEdgeFrom]) == 0)
            ++row.nEdgeFrom;
        row.nInsideFrom = row.nEdgeFrom;
        while (row.nInsideFrom < size.width() && qAlpha(pMask[row.nInsideFrom]) != 255)
            ++row.nInsideFrom;
        row.nClearFrom = size.width();
        while (row.nClearFrom > row.nEdgeFrom && qAlpha(pMask[row.nClearFrom - 1]) == 0)
            --row.nClearFrom;
        row.nInsideTo = row.nClearFrom;
        while (row.nInsideTo > row.nInsideFrom && qAlpha(pMask[row.nInsideTo - 1]) != 255)
            --row.nInsideTo;
    }
}

namespace {
// A premultiplied pixel scaled by a coverage, rounded as the painter's DestinationIn rounds.
QRgb scaled(QRgb pixel, uint coverage)
{
    const auto channel = [coverage](uint value) {
        const uint t = value * coverage;
        return (t + (t >> 8) + 0x80) >> 8;
    };
    return qRgba(int(channel(uint(qRed(pixel)))), int(channel(uint(qGreen(pixel)))),
        int(channel(uint(qBlue(pixel)))), int(channel(uint(qAlpha(pixel)))));
}
} // namespace

void NDiamondsProgressCtr::cutToDisc()
{
    for (int y = 0; y < tank.height(); ++y) {
        QRgb *pPixel = reinterpret_cast<QRgb *>(tank.scanLine(y));
        const QRgb *pMask = reinterpret_cast<const QRgb *>(discMask.constScanLine(y));
        const DiscRow &row = discRows[y];
        const auto scale = [&](int nFrom, int nTo) {
            for (int x = nFrom; x < nTo; ++x)
                pPixel[x] = scaled(pPixel[x], uint(qAlpha(pMask[x])));
        };
        std::fill(pPixel, pPixel + row.nEdgeFrom, 0);
        scale(row.nEdgeFrom, row.nInsideFrom);
        scale(row.nInsideTo, row.nClearFrom);
        std::fill(pPixel + row.nClearFrom, pPixel + tank.width(), 0);
    }
}

} // namespace Internal
} // namespace FirmwareCfg
