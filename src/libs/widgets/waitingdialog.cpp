/*
 * Shows and animates the waiting panel. showWaitingDialog() sets text and colour, sizes and places
 * the panel, then shows it; the show and hide events start and stop the spin animation, whose
 * value changes request the repaints in which paintEvent() draws the turned image. An event filter
 * on the parent's window keeps the panel centred while that window moves or changes size.
 */
#include "waitingdialog.h"

#include "icon.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace Zephon {
namespace Widgets {

namespace {
constexpr int nIndicatorSize = 48;
constexpr int nMargin = 16;
constexpr int nSpinPeriodMs = 1000;
} // namespace

WaitingDialog::WaitingDialog(QWidget *parent, Qt::WindowFlags f)
    : QDialog(parent, f | Qt::Dialog | Qt::FramelessWindowHint)
    , m_pTextLabel(new QLabel(this))
    , m_pSpin(new QVariantAnimation(this))
    , m_indicator(Utils::Icon::fromTheme(QStringLiteral("waiting")).pixmap(nIndicatorSize))
{
    setObjectName(QStringLiteral("WaitingDialog"));
    setModal(false);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    m_pTextLabel->setObjectName(QStringLiteral("WaitingText"));
    m_pTextLabel->setAlignment(Qt::AlignCenter);
    m_pTextLabel->setWordWrap(true);

    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(nMargin, nMargin, nMargin, nMargin);
    pLayout->setSpacing(nMargin / 2);
    // Keeps a strip at the top free for the indicator, which is no layout item: paintEvent() draws
    // it straight onto the dialog at indicatorRect().
    pLayout->addSpacing(nIndicatorSize);
    pLayout->addWidget(m_pTextLabel);
    setMinimumWidth(nIndicatorSize * 5);

    // One turn of 360 degrees takes 1000 ms, so 250 ms into a turn the angle is 90. The loop count
    // of -1 repeats it until hideEvent() stops it.
    m_pSpin->setStartValue(0.0);
    m_pSpin->setEndValue(360.0);
    m_pSpin->setDuration(nSpinPeriodMs);
    m_pSpin->setLoopCount(-1);
    connect(m_pSpin, &QVariantAnimation::valueChanged, this, [this] { update(indicatorRect()); });
}

WaitingDialog::~WaitingDialog() = default;

void WaitingDialog::showWaitingDialog(const QString &text, int toolTipLevel)
{
    m_pTextLabel->setText(text);
    m_pTextLabel->setVisible(!text.isEmpty());
    m_nToolTipLevel = toolTipLevel;
    applyToolTipLevel();
    // The size depends on the text and on whether the label is visible, and centreOnParent() uses
    // the size, so this order must stay.
    adjustSize();
    followParentWindow();
    centreOnParent();
    show();
    raise();
}

void WaitingDialog::hideWaitingDialog()
{
    hide();
}

QString WaitingDialog::text() const
{
    return m_pTextLabel->text();
}

bool WaitingDialog::eventFilter(QObject *pWatched, QEvent *pEvent)
{
    if (pWatched == m_pFollowedWindow && isVisible()
        && (pEvent->type() == QEvent::Move || pEvent->type() == QEvent::Resize)) {
        centreOnParent();
    }
    return QDialog::eventFilter(pWatched, pEvent);
}

void WaitingDialog::paintEvent(QPaintEvent *pEvent)
{
    QDialog::paintEvent(pEvent);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const QRectF indicator = indicatorRect();
    // With the origin moved to the indicator's centre first, the rotation turns the image about
    // its own middle; the pixmap is then drawn around (0, 0).
    painter.translate(indicator.center());
    painter.rotate(m_pSpin->currentValue().toDouble());
    painter.drawPixmap(
        QRectF(-indicator.width() / 2, -indicator.height() / 2, indicator.width(), indicator.height()),
        m_indicator, m_indicator.rect());
}

void WaitingDialog::showEvent(QShowEvent *pEvent)
{
    QDialog::showEvent(pEvent);
    m_pSpin->start();
}

void WaitingDialog::hideEvent(QHideEvent *pEvent)
{
    m_pSpin->stop();
    QDialog::hideEvent(pEvent);
}

void WaitingDialog::applyToolTipLevel()
{
    // Starting from the dialog's own palette drops the colour of an earlier level, so going from 2
    // back to 0 restores the normal text colour.
    QPalette textPalette = palette();
    if (m_nToolTipLevel == 1) {
        textPalette.setColor(QPalette::WindowText, QColor(0xd9, 0x8c, 0x00));
    } else if (m_nToolTipLevel >= 2) {
        textPalette.setColor(QPalette::WindowText, Qt::red);
    }
    m_pTextLabel->setPalette(textPalette);
}

void WaitingDialog::followParentWindow()
{
    QWidget *pWindow = parentWidget() ? parentWidget()->window() : nullptr;
    if (pWindow == m_pFollowedWindow) {
        return;
    }
    // The QPointer is null if the old window has been destroyed, so there is nothing to remove the
    // filter from.
    if (m_pFollowedWindow) {
        m_pFollowedWindow->removeEventFilter(this);
    }
    m_pFollowedWindow = pWindow;
    if (m_pFollowedWindow) {
        m_pFollowedWindow->installEventFilter(this);
    }
}

void WaitingDialog::centreOnParent()
{
    QRect area;
    if (QWidget *pParent = parentWidget()) {
        area = QRect(pParent->mapToGlobal(QPoint(0, 0)), pParent->size());
    } else if (QScreen *pScreen = QGuiApplication::primaryScreen()) {
        area = pScreen->availableGeometry();
    }
    // A 240 by 120 panel over an 800 by 600 parent at (100, 100) gets its top left corner at (380,
    // 340).
    QRect frame(QPoint(), size());
    frame.moveCenter(area.center());
    move(frame.topLeft());
}

QRect WaitingDialog::indicatorRect() const
{
    return QRect((width() - nIndicatorSize) / 2, nMargin, nIndicatorSize, nIndicatorSize);
}

} // namespace Widgets
} // namespace Zephon
