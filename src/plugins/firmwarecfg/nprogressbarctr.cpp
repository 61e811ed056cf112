/*
 * Shows progress as a bar beside a label, and the outcome as a coloured word in that label. The
 * bar works in one of two scales: a single percentage, or a sum over several parts, for which
 * setMaxValue() must widen the range first. The setters start from white text and switch to green
 * or red when a run ends. Both widgets start hidden, so setShown(true) is needed before anything
 * appears.
 */
#include "nprogressbarctr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QVariant>

namespace FirmwareCfg {
namespace Internal {

namespace {
QString percentText(int percent)
{
    return QStringLiteral("%1%").arg(percent);
}
} // namespace

NProgressBarCtr::NProgressBarCtr(QWidget *parent)
    : QWidget(parent)
{
    auto *pLayout = new QHBoxLayout;
    pLayout->setContentsMargins(15, 5, 5, 5);
    pLayout->setSpacing(10);

    pProgressBar = new QProgressBar;
    pProgressBar->setValue(0);
    pProgressBar->setTextVisible(false);
    pProgressBar->setMinimumWidth(50);
    pLayout->addWidget(pProgressBar);

    pLabel = new QLabel;
    // A dynamic property that a style sheet selector can match.
    pLabel->setProperty("FirmwareUpgradeLabel", true);
    pLabel->setMinimumWidth(70);
    pLabel->setText(QStringLiteral("0%"));
    pLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pLabel->setStyleSheet(QStringLiteral("color:rgb(146,146,146);background-color:transparent;"));

    pProgressBar->hide();
    pLabel->hide();
    pLayout->addWidget(pLabel);
    setLayout(pLayout);
}

// Keeps the number of parts and the bar's range, so a new run with the same parts can follow
// directly.
void NProgressBarCtr::reset()
{
    setLabelColour(Qt::white);
    pProgressBar->setValue(0);
    pLabel->setText(percentText(0));
}

void NProgressBarCtr::setMaxValue(int n)
{
    // One part at least keeps showSum() from dividing by zero and the range from becoming 0 to 0,
    // which Qt draws as a busy indicator. Three parts give 0 to 300.
    nPartsCount = n == 0 ? 1 : n;
    pProgressBar->setRange(0, nPartsCount * 100);
}

void NProgressBarCtr::setSumValue(double sum)
{
    if (showSum(sum) == 100)
        setSucceed();
}

void NProgressBarCtr::setSumValueFailed(double sum)
{
    if (showSum(sum) == 100) {
        setLabelColour(Qt::red);
        pLabel->setText(tr("Failure"));
    }
}

void NProgressBarCtr::setPercent(double percent)
{
    // The value goes to the bar unscaled, so this fits the range of a single part, 0 to 100.
    setLabelColour(Qt::white);
    pProgressBar->setValue(static_cast<int>(percent));
    pLabel->setText(QStringLiteral("%1%").arg(percent));
    if (percent == 100.0)
        setSucceed();
}

void NProgressBarCtr::setFailure(double percent)
{
    repolishLabel();
    pProgressBar->setValue(static_cast<int>(percent));
    pLabel->setText(tr("Failure"));
    repolishLabel();
    // Polishing gives the label the palette of its style sheet again.
    setLabelColour(Qt::red);
}

void NProgressBarCtr::setSucceed()
{
    setLabelColour(Qt::green);
    // The maximum fills the bar whatever the number of parts.
    pProgressBar->setValue(pProgressBar->maximum());
    pLabel->setText(tr("Succeed"));
}

void NProgressBarCtr::setErrorText(const QString &text)
{
    setLabelColour(Qt::red);
    pProgressBar->setValue(0);
    pLabel->setText(text);
}

void NProgressBarCtr::setShown(bool visible)
{
    pProgressBar->setVisible(visible);
    pLabel->setVisible(visible);
}

// In the bar's own scale: after a sum of 250 over three parts this is 250, not 83.
double NProgressBarCtr::value() const
{
    return pProgressBar->value();
}

int NProgressBarCtr::showSum(double sum)
{
    setLabelColour(Qt::white);
    pProgressBar->setValue(static_cast<int>(sum));
    // Truncated, so that 100 is not reached early: 299 over three parts gives 99.
    const int percent = static_cast<int>(sum / nPartsCount);
    pLabel->setText(percentText(percent));
    return percent;
}

void NProgressBarCtr::setLabelColour(Qt::GlobalColor colour)
{
    // A run sets the colour with every progress record; a palette set again costs as much as a
    // new one.
    const QBrush brush(colour);
    if (pLabel->palette().brush(QPalette::Active, QPalette::ButtonText) == brush)
        return;
    QPalette palette = pLabel->palette();
    palette.setBrush(QPalette::All, QPalette::ButtonText, brush);
    pLabel->setPalette(palette);
}

void NProgressBarCtr::repolishLabel()
{
    pLabel->style()->unpolish(pLabel);
    pLabel->style()->polish(pLabel);
}

} // namespace Internal
} // namespace FirmwareCfg
