#pragma once

#include "historyrecorder.h"
#include "networkrun.h"
#include "packageintegrity.h"
#include "rollcall.h"
#include "updataitem.h"
#include "upgradeplan.h"
#include <firmwarecfg/history/historyrun.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace FirmwareCfg {
namespace Internal {

class ArmUpdataProgress;

// What the firmware page tells the history of its runs: the device, the package and the plan
// before the first byte, each item as it starts and ends, the run's end and the versions read
// back. It knows nothing of the page's widgets; the page calls it at those moments.
class RunRecorder
{
public:
    struct Device
    {
        QString description;
        QString serialNumber;
        QString address;
        QString model;
    };

    struct Package
    {
        QString path;
        PackageIntegrity::Report integrity;
    };

    // Into the store the host named, or nowhere when it turned the history off.
    RunRecorder();
    explicit RunRecorder(std::unique_ptr<HistoryRecorder> pRecorder);
    ~RunRecorder();

    // Before the first byte of a loader run of the plan's parts; partPaths are their tree paths
    // from the top (group, card, part). False with the reason: the run must not start.
    bool beginLoaderRun(const Device &device, const Package &package, const QString &scope,
        const UpgradePlan &plan, const QList<QStringList> &partPaths, QString *pError);
    // Before the upload of a network run with this request.
    bool beginNetworkRun(const Device &device, const Package &package, const QString &scope,
        const QByteArray &request, QString *pError);

    // The loader begins and ends an item of the run list: one card, the main controller, or a
    // whole card group in one write.
    void itemStarted(const UpDataItem &item);
    void itemEnded(const UpDataItem &item, bool bSucceeded);
    void loaderRunEnded(bool bSucceeded, const QString &reason);
    // The versions the device reports after the run, one per part of the plan, in its order; a
    // run whose verdict is that the device is not upgraded ends failed with notUpgraded's words.
    void versionsRead(const RollCall &rollCall, const QString &notUpgraded);
    // Once per run, and once more with NotBack when the device that finished does not come back.
    void networkRunEnded(
        NetworkRun::Outcome outcome, const ArmUpdataProgress &lastProgress, const QString &reason);

    // A device of a run to several beside the page's own (begun with the scope "fleet"), before the
    // fleet starts; its run shares the own run's fleet id.
    void beginFleetDevice(const Device &device, const QByteArray &request);
    // The fleet's device at address has its outcome.
    void fleetDeviceEnded(const QString &address, NetworkRun::Outcome outcome, const QString &reason);

    const HistoryRun &run() const { return m_run; }

    // A run of this tool from the package on the path ("loader", "network") with the scope, its
    // device and parts yet to be filled in.
    static HistoryRun packageRun(const Package &package, const QString &path, const QString &scope);

private:
    HistoryRun newRun(
        const Device &device, const Package &package, const QString &path, const QString &scope) const;
    bool begin(QString *pError);
    // The parts of item still pending, or every one still pending for no item.
    void endParts(const UpDataItem *pItem, const QString &outcome);

    std::unique_ptr<HistoryRecorder> m_pRecorder;
    HistoryRun m_run;
    bool m_bRecording = false;
    Package m_package;
    // The fleet's other devices whose end is still to be recorded.
    QList<HistoryRun> m_fleetRuns;
};

} // namespace Internal
} // namespace FirmwareCfg
