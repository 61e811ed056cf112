#include "ndiamondsprogressctr.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace FirmwareCfg {
namespace Internal {

namespace {
const QColor arcColour(98, 177, 255);
const QColor tankColour(68, 68, 68);
const QColor waveFrontColour(90, 139, 255);
const QColor waveBackColour(103, 196, 255);
constexpr int discMargin = 10;
constexpr float maxWaveAmplitude = 0.06f;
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
    painter.drawImage(discMargin, discMargin, drawWater());
}

void NDiamondsProgressCtr::drawArc(QPainter &painter) const
{
    painter.setPen(QPen(QBrush(arcColour), 5.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const QRectF rect(4, 4, width() - 8, height() - 8);
    painter.drawArc(rect, 90 * 16, -(nArcAngle * 16));
}

QImage NDiamondsProgressCtr::drawWater()
{
    const int w = width() - 2 * discMargin;
    const int h = height() - 2 * discMargin;
    QImage image(qMax(w, 1), qMax(h, 1), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.fillRect(0, 0, w, h, tankColour);
        drawWaves(painter, w, h);
        drawPercentage(painter, w, h);
    }
    cutToDisc(image);
    return image;
}

void NDiamondsProgressCtr::drawWaves(QPainter &painter, int w, int h)
{
    const float waterTop = h * fLevel;
    const float amplitude = h * fWaveAmplitude;
    fWavePhase = static_cast<float>(fWavePhase + 0.05);
    if (fWavePhase > w / 2)
        fWavePhase = 0.0f;

    QPainterPath frontWave(QPointF(0, h));
    QPainterPath backWave(QPointF(0, h));
    const double k = M_PI / w;
    const double backShift = (w / 4) * k;
    for (int x = 0; x <= w; ++x) {
        frontWave.lineTo(x, static_cast<float>(qSin(fWavePhase + x * k) * amplitude + waterTop));
        backWave.lineTo(x, static_cast<float>(qSin(fWavePhase + x * k + backShift) * amplitude + waterTop));
    }
    frontWave.lineTo(w + 1, h);
    backWave.lineTo(w + 1, h);

    QLinearGradient opaque(w, 0, 0, h);
    opaque.setColorAt(0, waveFrontColour);
    opaque.setColorAt(1, waveBackColour);
    QLinearGradient translucent(w, 0, 0, h);
    QColor front = waveFrontColour;
    QColor back = waveBackColour;
    front.setAlpha(200);
    back.setAlpha(200);
    translucent.setColorAt(0, front);
    translucent.setColorAt(1, back);
    painter.fillPath(backWave, opaque);
    painter.fillPath(frontWave, translucent);
}

void NDiamondsProgressCtr::drawPercentage(QPainter &painter, int w, int h) const
{
    QFont font(QStringLiteral("velmorra"));
    font.setPixelSize(qMax(w / 3, 1));
    painter.setFont(font);
    painter.setPen(Qt::white);
    const QString number = QString::number(value());
    const int textWidth = painter.fontMetrics().horizontalAdvance(number);
    const int x = (w - textWidth) / 2;
    const int y = (w / 3) / 2 + h / 2 - 15;
    painter.drawText(x, y, number);
    font.setPixelSize(qMax((w / 3) / 3, 1));
    painter.setFont(font);
    painter.drawText(x + textWidth, y, QStringLiteral("%"));
}

void NDiamondsProgressCtr::cutToDisc(QImage &image)
{
    // Built once per size: a tank that was resized must not keep the corners of the old disc.
    if (!pDiscMask || pDiscMask->size() != image.size()) {
        pDiscMask = std::make_unique<QImage>(image.size(), QImage::Format_ARGB32_Premultiplied);
        pDiscMask->fill(Qt::transparent);
        QPainter maskPainter(pDiscMask.get());
        maskPainter.setRenderHint(QPainter::Antialiasing);
        maskPainter.setPen(Qt::NoPen);
        maskPainter.setBrush(Qt::black);
        maskPainter.drawEllipse(pDiscMask->rect());
    }
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(0, 0, *pDiscMask);
}

} // namespace Internal
} // namespace FirmwareCfg
