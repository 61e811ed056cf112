#pragma once

#include <firmwarecfg/logic/loaderrunverdict.h>
#include <firmwarecfg/logic/rollcall.h>
#include <firmwarecfg/logic/runrecorder.h>
#include <firmwarecfg/logic/updataitem.h>
#include <firmwarecfg/logic/upgradeplan.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QTreeWidgetItem;

namespace Model {
class Device;
} // namespace Model

namespace FirmwareCfg {
namespace Internal {

// What the page's confirmed run was to write, its record in the history from before the first
// byte, and its roll-call once it has ended: the page hands it the tree's records and what the
// device reports.
class RunConclusion
{
public:
    // The confirmed run's plan: what it was to write, and what the device ran before.
    void setPlan(const UpgradePlan &plan) { runPlan = plan; }
    const UpgradePlan &plan() const { return runPlan; }
    // What the history keeps of the page's runs.
    RunRecorder &recorder() { return runRecorder; }

    // Before the first byte: the run goes on record, or it does not start (the operator is told
    // why). items: the page's records, whose tree paths the record keeps for the plan's parts.
    // scope: "device", "checked" or, for a network run with other devices, "fleet".
    bool recordLoaderRun(const Model::Device &device, const RunRecorder::Package &package,
        const QString &scope, const QVector<UpDataItem> &items);
    bool recordNetworkRun(const Model::Device &device, const RunRecorder::Package &package,
        const QString &scope, const QByteArray &request);

    // What the device reports after the run: whether its versions could be read again, the model
    // its slots are named by, and the version a component entry shows now.
    struct Reading
    {
        bool bRead = false;
        quint16 nDeviceModel = 0;
        std::function<QString(QTreeWidgetItem *pComponent)> versionOf;
    };
    struct Taken
    {
        LoaderRunVerdict verdict;
        RollCall rollCall;
    };
    // Every part of the run's scope, as the device reports it now: the parts of a card that was
    // offline before the run were not written, those of a card the slot list after it names
    // offline (notBack) did not come back.
    Taken takeRollCall(
        const QVector<UpDataItem> &items, const QList<int> &notBack, const Reading &reading) const;
    // The cards of the run's scope that are left not upgraded, by why; nothing for an upgraded
    // device.
    static QStringList notUpgradedParts(const LoaderRunVerdict &verdict);

    // The model of a device, as the history names it.
    static QString historyModel(const Model::Device &device);
    // A device as the history keeps it.
    static RunRecorder::Device historyDevice(const Model::Device &device);

private:
    QList<QStringList> planPaths(const QVector<UpDataItem> &items) const;

    UpgradePlan runPlan;
    RunRecorder runRecorder;
};

} // namespace Internal
} // namespace FirmwareCfg
