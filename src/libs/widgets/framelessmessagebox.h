#pragma once

#include "widgets_global.h"

#include <QMessageBox>

namespace KQ {
namespace Widgets {

/**
 * The host's message box: application-modal, without a window frame; the window title is
 * drawn as a band across its top.
 *
 * exec() returns the QMessageBox::ButtonRole of the button the user clicked, so a
 * "Yes" button added with AcceptRole gives 0. A box closed without a click (Escape with
 * no reject button, closed by the window system) gives RejectRole. The box may carry
 * Qt::WA_DeleteOnClose; it is then deleted when exec() returns.
 */
class HOSTWIDGETS_EXPORT FramelessMessageBox : public QMessageBox
{
    Q_OBJECT

public:
    explicit FramelessMessageBox(QWidget *parent = nullptr);
    FramelessMessageBox(Icon icon, const QString &title, const QString &text,
        StandardButtons buttons = NoButton, QWidget *parent = nullptr);
    ~FramelessMessageBox() override;

    int exec() override;

    static StandardButton warning(QWidget *parent, const QString &title, const QString &text,
        StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
    static StandardButton information(QWidget *parent, const QString &title, const QString &text,
        StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);

protected:
    void paintEvent(QPaintEvent *pEvent) override;
    void showEvent(QShowEvent *pEvent) override;

private:
    static StandardButton run(Icon icon, QWidget *parent, const QString &title, const QString &text,
        StandardButtons buttons, StandardButton defaultButton);
    void makeFrameless();
    int titleBandHeight() const;
    QColor titleBandColor() const;
    // The window the box belongs to: its parent's, or the application's main window for a box
    // opened without a parent.
    QWidget *hostWindow() const;
    // Where on the screen the box may go: the window without its tool bar and status bar.
    static QRect areaToCover(const QWidget *pWindow);
    void scrollLongText(int nMaxHeight);
    void centreOnWindow();
};

} // namespace Widgets
} // namespace KQ
