#pragma once

#include <firmwarecfg/history/historylocation.h>
#include <firmwarecfg/history/historyrun.h>

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QComboBox;
class QWidget;

namespace Zephon {
namespace Host {

// The runs the history held as interrupted when the host started: their process stopped while
// they wrote a device. When the firmware page's device selector comes to such a device, the
// operator is told once, in a box over the window, to check it before it goes back into service.
class InterruptedRunNotice : public QObject
{
    Q_OBJECT

public:
    // Reads the history now; a history that cannot be read leaves problem() set and no runs.
    InterruptedRunNotice(const FirmwareCfg::Internal::HistoryLocation &location, QWidget *pWindow);

    const QList<FirmwareCfg::Internal::HistoryRun> &runs() const { return interrupted; }
    QString problem() const { return strProblem; }

    // The box's text for a run.
    static QString text(const FirmwareCfg::Internal::HistoryRun &run);

private slots:
    void checkChosenDevice();

private:
    void watch(QObject *pObject);
    void tell(const FirmwareCfg::Internal::HistoryRun &run);

    QPointer<QWidget> pWindow;
    QPointer<QComboBox> pSelector;
    QList<FirmwareCfg::Internal::HistoryRun> interrupted;
    QSet<qint64> told;
    QString strProblem;
};

} // namespace Host
} // namespace Zephon
