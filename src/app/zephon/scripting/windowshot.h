#pragma once

#include "outputpath.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>

class QWidget;

namespace Zephon {
namespace Host {

/**
 * A screenshot of the host's window as the operator sees it: the window with every dialog and
 * waiting indicator shown over it painted at its place, the active modal dialog on top.
 */
class WindowShot
{
    Q_DECLARE_TR_FUNCTIONS(Zephon::Host::WindowShot)

public:
    WindowShot() = delete;

    static QImage take(QWidget &window);
    // Why a screenshot cannot be written to path, or empty when it can.
    static QString problemWith(const QString &path);
    // Writes take(window) as PNG; false, with the reason in *error, when it cannot.
    static bool save(QWidget &window, const QString &path, QString *error);

private:
    static OutputPath::Texts outputTexts();
};

} // namespace Host
} // namespace Zephon
