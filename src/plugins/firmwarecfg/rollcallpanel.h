#pragma once

#include <firmwarecfg/logic/rollcall.h>
#include <firmwarecfg/logic/updataitem.h>

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidgetItem;

namespace FirmwareCfg {
namespace Internal {

// After a loader run: the roll-call the page took — for every part the run was to write, the
// version before and after and whether "after" is what the package holds — shown in a line with
// the whole list as its tool tip, and saved as JSON or CSV; and "Retry failed", offered for the
// entries of the run that failed or were never reached.
class RollCallPanel : public QWidget
{
    Q_OBJECT

public:
    explicit RollCallPanel(QWidget *pParent = nullptr);

    void retranslate();
    // A loader run of these items begins: every entry of it is unsettled, and nothing is retried
    // while it runs.
    void beginRun(const QList<UpDataItem> &runList);
    // The item succeeded.
    void settle(const UpDataItem &item);
    // The tree was built anew: what a run left unsettled were entries of the tree that is gone.
    void forgetEntries();
    // "Retry failed" is offered after a run that did not upgrade the device, while an entry of
    // it is unsettled.
    void offerRetry(bool bRunFailed);
    const QList<QTreeWidgetItem *> &unsettledEntries() const { return unsettled; }

    // The roll-call of the run that ended; readError when the versions could not be read again.
    void showRollCall(const RollCall &rollCall, const QString &readError);
    const RollCall &rollCall() const { return lastRollCall; }

    // Asks for a file and writes the roll-call there; a name ending in .csv is written as CSV, any
    // other as JSON.
    void save();

signals:
    // The operator pressed "Retry failed".
    void retryRequested();

private:
    // A card of a whole-group write stands for every card of its group.
    static QList<QTreeWidgetItem *> entriesOf(const UpDataItem &item);

    QLabel *pLabel = nullptr;
    QPushButton *pSaveButton = nullptr;
    QPushButton *pRetryButton = nullptr;
    RollCall lastRollCall;
    QList<QTreeWidgetItem *> unsettled;
};

} // namespace Internal
} // namespace FirmwareCfg
