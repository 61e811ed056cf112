#pragma once

#include "widgets_global.h"

#include <QColor>
#include <QString>

QT_BEGIN_NAMESPACE
class QApplication;
QT_END_NAMESPACE

namespace Zephon {
namespace Widgets {

/**
 * The host's dark look, for the whole application: its windows and also the boxes, dialogs,
 * menus and tool tips that open on their own, so that no control shows up light on the dark
 * window. Its colours are public so that a test can tell a themed pixel from a light one.
 */
class HOSTWIDGETS_EXPORT DarkTheme
{
public:
    // The window and the centre area.
    static QColor window() { return QColor(0x2b, 0x2b, 0x2b); }
    // Fields, lists, bars and check boxes: a shade above the window.
    static QColor field() { return QColor(0x35, 0x35, 0x35); }
    // Message boxes, menus and tool tips.
    static QColor box() { return QColor(0x33, 0x33, 0x33); }
    static QColor border() { return QColor(0x4a, 0x4a, 0x4a); }
    static QColor text() { return QColor(0xdd, 0xdd, 0xdd); }
    // A progress bar's filled part, a checked box, a selected entry.
    static QColor accent() { return QColor(0x3d, 0x7b, 0xd9); }

    static QString styleSheet();
    // Sets the style sheet on the application, so that top-level boxes and dialogs have it too.
    static void apply(QApplication *pApplication);
};

} // namespace Widgets
} // namespace Zephon
