#include "framelessmessagebox.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPointer>

namespace KQ {
namespace Widgets {

FramelessMessageBox::FramelessMessageBox(QWidget *parent)
    : QMessageBox(parent)
{
    makeFrameless();
}

FramelessMessageBox::FramelessMessageBox(
    Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *parent)
    : QMessageBox(icon, title, text, buttons, parent)
{
    makeFrameless();
}

FramelessMessageBox::~FramelessMessageBox() = default;

int FramelessMessageBox::exec()
{
    // QDialog::exec() deletes a WA_DeleteOnClose box before returning, and the role can only
    // be read from the clicked button afterwards; so the deletion is done here instead.
    const bool bDeleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPointer<FramelessMessageBox> pGuard(this);
    QMessageBox::exec();
    if (!pGuard) {
        return RejectRole;
    }
    QAbstractButton *pClicked = clickedButton();
    const int nRole = pClicked ? buttonRole(pClicked) : RejectRole;
    if (bDeleteOnClose) {
        delete this;
    }
    return nRole;
}

QMessageBox::StandardButton FramelessMessageBox::warning(QWidget *parent, const QString &title,
    const QString &text, StandardButtons buttons, StandardButton defaultButton)
{
    return run(Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton FramelessMessageBox::information(QWidget *parent, const QString &title,
    const QString &text, StandardButtons buttons, StandardButton defaultButton)
{
    return run(Information, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton FramelessMessageBox::run(Icon icon, QWidget *parent, const QString &title,
    const QString &text, StandardButtons buttons, StandardButton defaultButton)
{
    FramelessMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(defaultButton);
    box.exec();
    return box.standardButton(box.clickedButton());
}

void FramelessMessageBox::paintEvent(QPaintEvent *pEvent)
{
    QMessageBox::paintEvent(pEvent);
    QPainter painter(this);
    const QRect band(0, 0, width(), titleBandHeight());
    painter.fillRect(band, palette().color(QPalette::Midlight));
    painter.setPen(palette().color(QPalette::WindowText));
    QFont titleFont = font();
    titleFont.setBold(true);
    painter.setFont(titleFont);
    const QFontMetrics titleMetrics(titleFont);
    const int nIndent = titleMetrics.averageCharWidth() * 2;
    painter.drawText(band.adjusted(nIndent, 0, -nIndent, 0), Qt::AlignVCenter | Qt::AlignLeft,
        titleMetrics.elidedText(windowTitle(), Qt::ElideRight, band.width() - 2 * nIndent));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void FramelessMessageBox::makeFrameless()
{
    // Setting the modality recomputes the window flags, so it comes first.
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::Dialog | Qt::FramelessWindowHint);
    // The layout starts below the title band.
    setContentsMargins(0, titleBandHeight(), 0, 0);
}

int FramelessMessageBox::titleBandHeight() const
{
    return fontMetrics().height() * 2;
}

} // namespace Widgets
} // namespace KQ
