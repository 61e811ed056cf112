#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace FirmwareCfg {
namespace Internal {

// The progress display of one upgrade-tree entry: a bar and a label with the percentage or
// the outcome. An item entry's bar sums the percentages of its parts and shows their mean.
class NProgressBarCtr : public QWidget
{
    Q_OBJECT

public:
    explicit NProgressBarCtr(QWidget *parent = nullptr);

    void reset();
    // The number of parts whose percentages are summed; 0 is taken as 1.
    void setMaxValue(int n);
    void setSumValue(double sum);
    void setSumValueFailed(double sum);
    void setPercent(double percent);
    void setFailure(double percent);
    void setSucceed();
    void setErrorText(const QString &text);
    void setShown(bool visible);
    double value() const;

private:
    // Shows a sum of the parts' percentages; returns the mean the label shows.
    int showSum(double sum);
    void setLabelColour(Qt::GlobalColor colour);
    void repolishLabel();

    QProgressBar *pProgressBar = nullptr;
    QLabel *pLabel = nullptr;
    int nPartsCount = 1;
};

} // namespace Internal
} // namespace FirmwareCfg
