/*
 * Draws the window and whatever other top-level widgets of the application are shown into one
 * image, using Qt's own rendering and not the screen, so other programs' windows do not appear.
 * save() encodes that image and leaves the file to OutputPath.
 */
#include "windowshot.h"

#include "outputpath.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

namespace Zephon {
namespace Host {

namespace {
// The top-level widgets shown besides the window, the active modal one last, as it is on top.
QList<QWidget *> shownOver(const QWidget &window)
{
    QList<QWidget *> shown;
    for (QWidget *pTop : QApplication::topLevelWidgets()) {
        if (pTop != &window && pTop->isVisible() && !pTop->isMinimized())
            shown.append(pTop);
    }
    const QWidget *pModal = QApplication::activeModalWidget();
    // Moves the modal widget to the end and keeps the others in order; with no modal widget
    // nothing moves.
    std::stable_partition(
        shown.begin(), shown.end(), [pModal](const QWidget *pTop) { return pTop != pModal; });
    return shown;
}
} // namespace

QImage WindowShot::take(QWidget &window)
{
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    // Offsets are taken in global coordinates: a dialog at (160, 90) over a window at (100, 50) is
    // drawn at (60, 40). Parts outside the window are cut off.
    const QPoint origin = window.mapToGlobal(QPoint());
    for (QWidget *pTop : shownOver(window))
        painter.drawPixmap(pTop->mapToGlobal(QPoint()) - origin, pTop->grab());
    painter.end();
    return shot.toImage();
}

OutputPath::Texts WindowShot::outputTexts()
{
    return {tr("The screenshot %1 is a folder."), tr("The folder of the screenshot %1 does not exist."),
        tr("The screenshot %1 cannot be written."),
        tr("The screenshot %1 is not a regular file (a FIFO, a socket or a device); it is not replaced."),
        tr("Cannot write the screenshot %1: %2")};
}

QString WindowShot::problemWith(const QString &path)
{
    return OutputPath::problemWith(path, outputTexts());
}

bool WindowShot::save(QWidget &window, const QString &path, QString *error)
{
    QByteArray png;
    QBuffer buffer(&png);
    // The PNG is built in memory, so OutputPath::write() receives it whole.
    buffer.open(QIODevice::WriteOnly);
    take(window).save(&buffer, "PNG");
    return OutputPath::write(path, png, outputTexts(), error);
}

} // namespace Host
} // namespace Zephon
