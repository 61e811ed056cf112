#include <widgets/darktheme.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

using Zephon::Widgets::DarkTheme;

// The README's pictures of the tour: every one in the dark theme, with no light box, bar, check
// box or scroll bar on the dark window, and shown in the README in the order of the tour.
class tst_TourPictures : public QObject
{
    Q_OBJECT

private slots:
    void noLightControl_data();
    void noLightControl();
    void themedBoxesAndBars_data();
    void themedBoxesAndBars();
    void readmeShowsThemInTourOrder();
};

namespace {
const QDir tourFolder(QStringLiteral(PROJECT_SOURCE_DIR "/doc/tour"));

QStringList pictures()
{
    return tourFolder.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
}

// Lighter than anything the theme paints a surface with: a control the theme did not reach.
bool isLight(QRgb pixel)
{
    return qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel))) >= 0xe6;
}

bool isColoured(QRgb pixel)
{
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)))
        - qMin(qRed(pixel), qMin(qGreen(pixel), qBlue(pixel)))
        > 80;
}

struct Region
{
    QRect bounds;
    int nPixels = 0;
};

// The light pixels connected to the one at start, marked in seen.
Region lightRegion(const QImage &image, QPoint start, QVector<bool> &seen)
{
    Region region {QRect(start, start), 0};
    QVector<QPoint> pending {start};
    seen[start.y() * image.width() + start.x()] = true;
    while (!pending.isEmpty()) {
        const QPoint point = pending.takeLast();
        ++region.nPixels;
        region.bounds = region.bounds.united(QRect(point, point));
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = point + step;
            if (!image.rect().contains(next) || seen[next.y() * image.width() + next.x()]
                || !isLight(image.pixel(next)))
                continue;
            seen[next.y() * image.width() + next.x()] = true;
            pending.append(next);
        }
    }
    return region;
}

// The share of coloured pixels on the ring just outside bounds.
double colouredAround(const QImage &image, const QRect &bounds)
{
    const QRect ring = bounds.adjusted(-2, -2, 2, 2).intersected(image.rect());
    int nColoured = 0;
    int nAll = 0;
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        for (int x = ring.left(); x <= ring.right(); ++x) {
            if (bounds.contains(x, y))
                continue;
            ++nAll;
            nColoured += isColoured(image.pixel(x, y));
        }
    }
    return nAll == 0 ? 0 : double(nColoured) / nAll;
}

// A control the theme did not reach is a light rectangle: a box, a bar, a check box, a scroll
// bar, filled but for its text. Text, the icons and pictures of the page, and the round
// indicator's white figures on its blue, are not.
QString lightControl(const QImage &image)
{
    QVector<bool> seen(image.width() * image.height(), false);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[y * image.width() + x] || !isLight(image.pixel(x, y)))
                continue;
            const Region region = lightRegion(image, QPoint(x, y), seen);
            const QRect &bounds = region.bounds;
            const double fill = double(region.nPixels) / (bounds.width() * bounds.height());
            if (bounds.width() >= 10 && bounds.height() >= 10 && fill >= 0.8
                && colouredAround(image, bounds) < 0.2)
                return QStringLiteral("a light control of %1 x %2 at %3,%4")
                    .arg(bounds.width())
                    .arg(bounds.height())
                    .arg(bounds.x())
                    .arg(bounds.y());
        }
    }
    return {};
}

int countOf(const QImage &image, const QColor &colour)
{
    int nCount = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            nCount += image.pixel(x, y) == colour.rgb();
    return nCount;
}

void addPictureRows()
{
    QTest::addColumn<QString>("file");
    const QStringList files = pictures();
    QVERIFY(files.size() >= 10);
    for (const QString &file : files)
        QTest::newRow(qPrintable(file)) << tourFolder.filePath(file);
}
} // namespace

void tst_TourPictures::noLightControl_data()
{
    addPictureRows();
}

void tst_TourPictures::noLightControl()
{
    QFETCH(QString, file);
    const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    const QString found = lightControl(image);
    QVERIFY2(found.isEmpty(), qPrintable(found));
}

void tst_TourPictures::themedBoxesAndBars_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("nMinimum");

    // Message boxes at least 200 x 80 of the box colour; bars in their field and filled colours.
    const QColor box = DarkTheme::box();
    for (const char *file : {"03-plan.png", "04-downgrade.png", "06-loader-result.png",
             "07-loader-slot-check.png", "10-network-end.png", "14-damaged-package.png"})
        QTest::newRow(file) << tourFolder.filePath(QLatin1String(file)) << box << 200 * 80;
    QTest::newRow("02-tree.png, empty bars")
        << tourFolder.filePath(QStringLiteral("02-tree.png")) << DarkTheme::field() << 10 * 180 * 20;
    QTest::newRow("08-roll-call.png, full bars")
        << tourFolder.filePath(QStringLiteral("08-roll-call.png")) << DarkTheme::accent() << 10 * 180 * 20;
}

void tst_TourPictures::themedBoxesAndBars()
{
    QFETCH(QString, file);
    QFETCH(QColor, colour);
    QFETCH(int, nMinimum);
    const QImage image = QImage(file).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!image.isNull());
    const int nCount = countOf(image, colour);
    QVERIFY2(
        nCount >= nMinimum, qPrintable(QStringLiteral("%1 pixels of %2").arg(nCount).arg(colour.name())));
}

void tst_TourPictures::readmeShowsThemInTourOrder()
{
    QFile readme(QStringLiteral(PROJECT_SOURCE_DIR "/README.md"));
    QVERIFY(readme.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(readme.readAll());
    text = text.mid(text.indexOf(QLatin1String("### A tour")));
    QStringList shown;
    QRegularExpressionMatchIterator it
        = QRegularExpression(QStringLiteral("\\(doc/tour/([^)]+\\.png)\\)")).globalMatch(text);
    while (it.hasNext()) {
        const QString file = it.next().captured(1);
        if (!shown.contains(file))
            shown.append(file);
    }
    QCOMPARE(shown, pictures());
}

QTEST_GUILESS_MAIN(tst_TourPictures)
#include "tst_tourpictures.moc"
