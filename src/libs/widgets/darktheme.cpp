#include "darktheme.h"

#include <QApplication>

namespace Zephon {
namespace Widgets {

namespace {
// %1 window, %2 field, %3 box, %4 border, %5 text, %6 accent.
const char styleSheetTemplate[] = R"(
QMainWindow, QStackedWidget, QDialog { background: %1; color: %5; }
#NavigationFrame { background: #1f1f1f; border-right: 1px solid #3a3a3a; }
QToolButton[NavigationEntry="true"] { color: #bbbbbb; border: none; border-radius: 4px; padding: 6px 2px; }
QToolButton[NavigationEntry="true"]:hover { background: #333333; }
QToolButton[NavigationEntry="true"]:checked { background: #3d4b5e; color: #ffffff; }
QToolButton[NavigationEntry="true"]:disabled { color: #5f5f5f; }
QToolButton[NavigationEntry="true"]:checked:disabled { background: #2f353d; color: #8a8a8a; }
QToolBar { background: #252525; border-bottom: 1px solid #3a3a3a; spacing: 8px; }
QToolBar QToolButton { color: %5; padding: 4px 10px; }
QToolBar QToolButton:disabled { color: #5f5f5f; }
QStatusBar { background: #1f1f1f; color: #bbbbbb; }
QLabel, QCheckBox, QRadioButton { color: %5; }
QLabel:disabled, QCheckBox:disabled { color: #6f6f6f; }
QMessageBox { background: %3; border: 1px solid #555555; }
QMessageBox QLabel { color: %5; }
#FramelessMessageBoxScroll, #FramelessMessageBoxScroll > QWidget, #FramelessMessageBoxScroll QLabel { background: transparent; }
QComboBox, QLineEdit, QTreeWidget, QTableWidget, QAbstractItemView, QSpinBox, QTextEdit, QPlainTextEdit {
    background: %2; color: #eeeeee; border: 1px solid %4; selection-background-color: #3d4b5e; }
QComboBox:disabled, QLineEdit:disabled, QTreeWidget:disabled, QTableWidget:disabled { background: #2e2e2e; color: #6f6f6f; border-color: #3a3a3a; }
QComboBox::drop-down { border: none; width: 18px; }
QComboBox::down-arrow { image: url(:/zephon/theme/arrow-down.svg); }
QComboBox QAbstractItemView { background: %3; border: 1px solid #555555; }
QHeaderView, QHeaderView::section { background: #303030; color: #cccccc; border: none; padding: 4px; }
QTableCornerButton::section { background: #303030; border: none; }
QTableWidget { gridline-color: #404040; }
QPushButton { background: #3a3a3a; color: %5; border: 1px solid #505050; border-radius: 3px; padding: 5px 14px; }
QPushButton:default { border-color: %6; }
QPushButton:disabled { background: #2e2e2e; color: #5f5f5f; border-color: #3a3a3a; }
QPushButton#AllUpdatePushBut { padding: 5px 4px; }
#CenterArea QToolButton { background: transparent; border: none; color: #9a9a9a; }
#CenterArea QToolButton#AlsoUpgradeButton { background: #3a3a3a; color: %5; border: 1px solid #505050; border-radius: 3px;
    padding: 5px 26px 5px 14px; }
#CenterArea QToolButton#AlsoUpgradeButton:disabled { background: #2e2e2e; color: #5f5f5f; border-color: #3a3a3a; }
#CenterArea QToolButton#AlsoUpgradeButton::menu-indicator { image: url(:/zephon/theme/arrow-down.svg);
    subcontrol-origin: padding; subcontrol-position: center right; right: 9px; }
QCheckBox::indicator, QAbstractItemView::indicator, QMenu::indicator { width: 13px; height: 13px;
    border: 1px solid #777777; border-radius: 2px; background: %2; }
QCheckBox::indicator:checked, QAbstractItemView::indicator:checked, QMenu::indicator:checked {
    background: %6; border-color: %6; image: url(:/zephon/theme/check.svg); }
QCheckBox::indicator:indeterminate, QAbstractItemView::indicator:indeterminate {
    background: %6; border-color: %6; image: url(:/zephon/theme/partial.svg); }
QCheckBox::indicator:disabled, QAbstractItemView::indicator:disabled { background: #2e2e2e; border-color: #4a4a4a; }
QProgressBar { background: %2; color: %5; border: 1px solid %4; border-radius: 2px; text-align: center; }
QProgressBar::chunk { background: %6; }
QScrollBar:vertical { background: %1; width: 12px; margin: 0; }
QScrollBar:horizontal { background: %1; height: 12px; margin: 0; }
QScrollBar::handle { background: #555555; border-radius: 4px; margin: 2px; }
QScrollBar::handle:vertical { min-height: 24px; }
QScrollBar::handle:horizontal { min-width: 24px; }
QScrollBar::handle:hover { background: #666666; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
QMenu { background: %3; color: %5; border: 1px solid #555555; padding: 4px 0; }
QMenu::item { padding: 4px 24px 4px 28px; }
QMenu::item:selected { background: #3d4b5e; }
QMenu::item:disabled { color: #6f6f6f; }
QMenu::indicator { left: 8px; }
QMenu::separator { height: 1px; background: #555555; margin: 4px 8px; }
QToolTip { background: %3; color: %5; border: 1px solid #555555; padding: 3px; }
)";
} // namespace

QString DarkTheme::styleSheet()
{
    return QString::fromLatin1(styleSheetTemplate)
        .arg(window().name(), field().name(), box().name(), border().name(), text().name(), accent().name());
}

void DarkTheme::apply(QApplication *pApplication)
{
    pApplication->setStyleSheet(styleSheet());
}

} // namespace Widgets
} // namespace Zephon
