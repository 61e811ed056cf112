#include "framelessmessagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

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
    painter.fillRect(band, titleBandColor());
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

// The box lays itself out when it is shown, after the dialog has placed it for the size it had
// before: it is placed again over the middle of its window once it has its size. Its texts get
// the width of a readable line, where the box would wrap them into a narrow column.
void FramelessMessageBox::showEvent(QShowEvent *pEvent)
{
    const int nLineWidth = fontMetrics().averageCharWidth() * 48;
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        if (auto *pLabel = findChild<QLabel *>(QLatin1String(name)))
            pLabel->setMinimumWidth(
                qMin(nLineWidth, pLabel->fontMetrics().horizontalAdvance(pLabel->text())));
    }
    QMessageBox::showEvent(pEvent);
    centreOnWindow();
}

QWidget *FramelessMessageBox::hostWindow() const
{
    if (parentWidget())
        return parentWidget()->window();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *pWindow : windows) {
        if (qobject_cast<QMainWindow *>(pWindow) && pWindow->isVisible())
            return pWindow;
    }
    return nullptr;
}

QRect FramelessMessageBox::areaToCover(const QWidget *pWindow)
{
    const auto *pMainWindow = qobject_cast<const QMainWindow *>(pWindow);
    if (pMainWindow && pMainWindow->centralWidget())
        return QRect(
            pMainWindow->centralWidget()->mapToGlobal(QPoint()), pMainWindow->centralWidget()->size());
    return pWindow->frameGeometry();
}

// A text taller than the window (the plan of a run over many cards) scrolls inside the box, so
// that the box fits the window and its buttons stay in view.
void FramelessMessageBox::scrollLongText(int nMaxHeight)
{
    auto *pGrid = qobject_cast<QGridLayout *>(layout());
    if (height() <= nMaxHeight || !pGrid
        || findChild<QScrollArea *>(QStringLiteral("FramelessMessageBoxScroll")))
        return;
    QLabel *pLongest = nullptr;
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        auto *pLabel = findChild<QLabel *>(QLatin1String(name));
        if (pLabel && pLabel->isVisible() && (!pLongest || pLabel->height() > pLongest->height()))
            pLongest = pLabel;
    }
    if (!pLongest)
        return;
    int nRow = 0, nColumn = 0, nRowSpan = 0, nColumnSpan = 0;
    pGrid->getItemPosition(pGrid->indexOf(pLongest), &nRow, &nColumn, &nRowSpan, &nColumnSpan);
    const QSize labelSize = pLongest->size();
    pGrid->removeWidget(pLongest);
    auto *pScroll = new QScrollArea(this);
    pScroll->setObjectName(QStringLiteral("FramelessMessageBoxScroll"));
    pScroll->setFrameShape(QFrame::NoFrame);
    pScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pScroll->setWidgetResizable(true);
    pScroll->setWidget(pLongest);
    pScroll->setFixedSize(labelSize.width() + pScroll->verticalScrollBar()->sizeHint().width(),
        qMax(fontMetrics().height() * 4, labelSize.height() - (height() - nMaxHeight)));
    pGrid->addWidget(pScroll, nRow, nColumn, nRowSpan, nColumnSpan);
    pGrid->activate();
    setFixedSize(pGrid->totalSizeHint());
}

void FramelessMessageBox::centreOnWindow()
{
    const QWidget *pWindow = hostWindow();
    QRect area = pWindow && pWindow->isVisible() ? areaToCover(pWindow) : QRect();
    if (area.isEmpty() && screen())
        area = screen()->availableGeometry();
    if (area.isEmpty())
        return;
    scrollLongText(area.height());
    QRect box(QPoint(), size());
    // Across the middle of the whole window, and within its centre area from top to bottom.
    box.moveCenter(
        QPoint(pWindow && pWindow->isVisible() ? pWindow->frameGeometry().center().x() : area.center().x(),
            area.center().y()));
    box.moveTop(qMax(box.top(), area.top()));
    move(box.topLeft());
}

// A shade off the box's own background, so that the band reads on a dark theme as on a light one.
QColor FramelessMessageBox::titleBandColor() const
{
    const QColor background = palette().color(QPalette::Window);
    return background.lightness() < 128 ? background.lighter(150) : background.darker(115);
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
