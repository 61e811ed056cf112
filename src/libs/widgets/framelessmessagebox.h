#pragma once

#include "widgets_global.h"

#include <QMessageBox>

#include <cstddef>

namespace KQ {
namespace Widgets {

/**
 * The host's message box: application-modal, without a window frame; the window title is
 * drawn as a band across its top.
 *
 * exec() returns the QMessageBox::ButtonRole of the button the user clicked, so a
 * "Yes" button added with AcceptRole gives 0. A box closed without a click (Escape with
 * no reject button, closed by the window system) gives RejectRole. A box made with new may
 * carry Qt::WA_DeleteOnClose; it is then deleted when exec() returns. A box that lives on the
 * stack or inside another object is never deleted by exec(), whatever it carries.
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

    // Marks the storage of a box made with new, so that exec() knows which boxes it may delete.
    static void *operator new(std::size_t nSize);
    static void operator delete(void *pBox) noexcept;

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

    const bool m_bMadeWithNew;
};

} // namespace Widgets
} // namespace KQ
