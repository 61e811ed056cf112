#pragma once

#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <optional>
#include <utility>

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
    void changeEvent(QEvent *event) override;

private slots:
    void slot_upData();

private:
    // The percentage as drawn in a tank of one size: laid out anew when the number, the size or
    // the font changes, as a large number's outline costs more than all else in a frame.
    struct Percentage
    {
        QString number;
        QSize tank;
        QFont numberFont;
        QFont signFont;
        QPoint numberAt;
        QPoint signAt;
        // Empty where the painter draws the number from rendered glyphs it keeps.
        QPainterPath numberOutline;
    };

    struct WaveBrushes
    {
        QLinearGradient opaque;
        QLinearGradient translucent;
    };

    void drawArc(QPainter &painter) const;
    // False when there is no room for a tank.
    bool drawWater();
    void drawWaves(QPainter &painter, int w, int h);
    static WaveBrushes waveBrushes(int w, int h);
    void drawPercentage(QPainter &painter, int w, int h);
    Percentage layOutPercentage(const QString &number, int w, int h) const;
    void makeDisc(const QSize &size);
    void cutToDisc();

    float fWavePhase = 0.0f;
    int nArcMax = 360;
    int nArcAngle = 0;
    QTimer animationTimer;
    // 1.0 is empty, 0.0 is full.
    float fLevel = 1.0f;
    float fWaveAmplitude = 0.0f;
    QImage tank;
    // The tank as it is under the waves: water from side to side.
    QImage fullTank;
    QImage discMask;
    // Per row of the tank, where the disc's edge begins, where it covers the row wholly, where
    // that ends and where the row is clear again.
    struct DiscRow
    {
        int nEdgeFrom;
        int nInsideFrom;
        int nInsideTo;
        int nClearFrom;
    };
    QVector<DiscRow> discRows;
    std::optional<Percentage> percentage;
};

} // namespace Internal
} // namespace FirmwareCfg
