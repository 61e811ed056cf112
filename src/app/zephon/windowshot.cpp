/*
 * Paints a window and the application's other visible top-level widgets into one picture and
 * writes it as PNG. save() gets the picture from take(), which lays each widget from shownOver()
 * over the window's own grab. save() does not call problemWith(), which checks a path without
 * taking a picture.
 */
#include "windowshot.h"

#include "outputpath.h"

#include <QApplication>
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
    // Without a modal widget pModal is null, the predicate holds for every entry and the order
    // stays as it was.
    std::stable_partition(
        shown.begin(), shown.end(), [pModal](const QWidget *pTop) { return pTop != pModal; });
    return shown;
}
} // namespace

QImage WindowShot::take(QWidget &window)
{
    QPixmap shot = window.grab();
    QPainter painter(&shot);
    // Offsets are relative to the window: a window at (100, 50) and a dialog at (180, 90) give
    // (80, 40).
    const QPoint origin = window.mapToGlobal(QPoint());
    for (QWidget *pTop : shownOver(window))
        painter.drawPixmap(pTop->mapToGlobal(QPoint()) - origin, pTop->grab());
    painter.end();
    return shot.toImage();
}

QString WindowShot::problemWith(const QString &path)
{
    return OutputPath::problemWith(path,
        {tr("The screenshot %1 is a folder."), tr("The folder of the screenshot %1 does not exist."),
            tr("The screenshot %1 cannot be written.")});
}

bool WindowShot::save(QWidget &window, const QString &path, QString *error)
{
    // The format is fixed, so the path's suffix does not choose it; error is written only on
    // failure.
    if (take(window).save(path, "PNG"))
        return true;
    *error = tr("Cannot write the screenshot %1").arg(path);
    return false;
}

} // namespace Host
} // namespace Zephon
