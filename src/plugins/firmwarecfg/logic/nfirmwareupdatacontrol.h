#pragma once

#include "updataitem.h"

#include <QList>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

namespace FirmwareCfg {
namespace Internal {

// Paces a loader run: announces one item of the run list, then blocks its own thread until
// the page reports that item finished (or asks it to stop), then announces the next one.
// The page lives in the GUI thread and receives the announcements queued.
class NFirmwareUpDataControl : public QThread
{
    Q_OBJECT

public:
    explicit NFirmwareUpDataControl(QObject *parent = nullptr);
    // Stops a run in progress and joins the thread, so the page may drop its sequencer at any time.
    ~NFirmwareUpDataControl() override;

    // Only while the thread is idle. Arms the next run: a stop from now on ends it, even one that
    // comes before its thread has begun.
    void setUpDataList(QList<UpDataItem> list);
    void stopUpData();

signals:
    void sig_SenCurUpDataItem(int stUpDataItem, int nType, int nPos);
    void sig_StartUpData();
    void sig_FinishUpData();

public slots:
    void slot_CurItemUpataFinsh();
    void slot_Upata();

protected:
    void run() override;

private:
    bool keepsRunning();
    void announce(const UpDataItem &item);
    void waitForItem();

    QList<UpDataItem> upDataList;
    QMutex mutex;
    QWaitCondition waitCondition;
    bool bRunning = true;
    // Set by the page's finish report; a report that comes before the thread waits is kept here
    // instead of being lost.
    bool bItemFinished = false;
};

} // namespace Internal
} // namespace FirmwareCfg
