// The paint time of one frame of the whole-device progress indicator, at the page's 250 x 250,
// against a QProgressBar of the same size, both at 40 % and rendered offscreen into an image.
// The indicator repaints every 10 ms while a run lasts, so its frame must stay far below that.

#include <support/resultrow.h>

#include <firmwarecfg/ndiamondsprogressctr.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProgressBar>
#include <QStyle>

#include <algorithm>

namespace {

const QSize frameSize(250, 250);
const int nRounds = 10;
const int nFramesPerRound = 200;

// Microseconds per frame over one round of frames.
double paintRound(QWidget &widget, QImage &image)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < nFramesPerRound; ++i)
        widget.render(&image);
    return clock.nsecsElapsed() / 1e3 / nFramesPerRound;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    FirmwareCfg::Internal::NDiamondsProgressCtr indicator;
    indicator.resize(frameSize);
    indicator.setValue(40);
    indicator.setArcValue(50);
    QProgressBar bar;
    bar.resize(frameSize);
    bar.setValue(40);
    QImage image(frameSize, QImage::Format_ARGB32_Premultiplied);

    // Taken in turns, so that both see the same load on the machine.
    double dIndicator = 1e9;
    double dBar = 1e9;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        dIndicator = std::min(dIndicator, paintRound(indicator, image));
        dBar = std::min(dBar, paintRound(bar, image));
    }

    Bench::ResultRow {QStringLiteral("progress indicator paint, 250x250"), dIndicator,
        QStringLiteral("QProgressBar paint, 250x250"), dBar, QStringLiteral("us/frame")}
        .print();
    Bench::printNote(
        QStringLiteral("paint: the fastest of %1 rounds of %2 frames each, rendered into an image "
                       "on the offscreen platform, QProgressBar in the %3 style")
            .arg(nRounds)
            .arg(nFramesPerRound)
            .arg(QApplication::style()->objectName()));
    return 0;
}
