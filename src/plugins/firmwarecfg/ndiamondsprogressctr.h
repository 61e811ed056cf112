#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

class QImage;
class QPainter;

namespace FirmwareCfg {
namespace Internal {

// The whole-device progress: a round tank that fills from the bottom with two animated waves,
// the percentage in its middle, and an arc around it that sweeps clockwise from twelve o'clock
// with the progress of the component being written.
class NDiamondsProgressCtr : public QWidget
{
    Q_OBJECT
    // For hosts that read the page through Qt's object tree.
    Q_PROPERTY(int value READ value NOTIFY valueChanged)
    Q_PROPERTY(int arcAngle READ arcAngle)

public:
    explicit NDiamondsProgressCtr(QWidget *parent = nullptr);
    ~NDiamondsProgressCtr() override;

    // The water level. A call while the tank is full empties it instead and emits signal_over().
    void setValue(int percent);
    void setArcValue(int percent);
    void startAnimation();

    // The percentage the tank shows.
    int value() const;
    // The arc's sweep in degrees.
    int arcAngle() const { return nArcAngle; }

signals:
    void signal_over();
    void valueChanged(int percent);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void slot_upData();

private:
    void drawArc(QPainter &painter) const;
    QImage drawWater();
    void drawWaves(QPainter &painter, int w, int h);
    void drawPercentage(QPainter &painter, int w, int h) const;
    void cutToDisc(QImage &image);

    float fWavePhase = 0.0f;
    int nArcMax = 360;
    int nArcAngle = 0;
    QTimer animationTimer;
    // 1.0 is empty, 0.0 is full.
    float fLevel = 1.0f;
    float fWaveAmplitude = 0.0f;
    std::unique_ptr<QImage> pDiscMask;
};

} // namespace Internal
} // namespace FirmwareCfg
