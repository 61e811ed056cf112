#pragma once

#include <firmwarecfg/logic/fleetrun.h>

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

namespace Model {
class Device;
} // namespace Model

namespace FirmwareCfg {
namespace Internal {

class NetworkRun;

// Many devices in one run: the operator ticks other online network devices of the page's model in
// the menu of "Also upgrade…", the run sends them the same image, and a table shows every device's
// row live, the page's own device first, with "Retry failed" for the devices that failed. A device
// is known by its description, address and serial number (Constants::DEVICE_INFO_*).
class FleetPanel : public QWidget
{
    Q_OBJECT

public:
    // The page's own run: its device's row is the table's first.
    explicit FleetPanel(const NetworkRun &ownRun, QWidget *pParent = nullptr);

    void retranslate();
    // The devices the operator may tick besides the page's own, whose serial number is given; a tick
    // given before stays with its device. The last run's table stays only with the device it was run
    // from.
    void offerDevices(const QList<QStringList> &devices, const QString &ownSerialNumber);
    // The host's other online devices of the page's device's model that take the network path, as
    // offerDevices() offers them; none without a device, or for a device of the loader path.
    void offerPeersOf(const std::shared_ptr<Model::Device> &pDevice);
    // A device as the panel knows it: description, address, serial number.
    static QStringList infoOf(const Model::Device &device);
    int tickedCount() const;
    // Locked with the page's other controls while a run holds it.
    void setChoiceEnabled(bool bEnabled);

    // What a ticked device is sent, for its description, address and serial number.
    using TargetFor = std::function<FleetRun::Target(const QStringList &device)>;
    // Starts the run of the ticked devices beside the page's own device; false, with the table
    // hidden, when none is ticked.
    // imageDigest: the image as it was checked; no device is sent another.
    bool start(const QStringList &ownDevice, const QString &imagePath, const QByteArray &imageDigest,
        const TargetFor &targetFor);
    // Runs the devices that failed once more; false when the fleet is under way or none failed.
    bool retryFailed();
    // The last run of the fleet no longer counts for the page's verdict: a new upgrade was confirmed.
    void forgetOutcome();

    const FleetRun &run() const { return fleetRun; }
    FleetRun &run() { return fleetRun; }
    // The page stays locked while any device of the run is still under way.
    bool holdsPage() const { return fleetRun.phase() == FleetRun::Phase::Running; }
    // A device of the last counted run was not upgraded.
    bool failed() const;
    // "2 of 3 other devices upgraded", for the status bar.
    QString summary() const;

signals:
    // Every device of the fleet has its verdict.
    void ended();
    // The operator pressed "Retry failed"; the page retries when no run holds it.
    void retryRequested();

private:
    QWidget *createChoiceRow();
    void createTable();
    void connectOwnRun();
    QStringList tickedDevices() const;
    void showTickedCount();
    void showTable(const QList<QStringList> &devices);
    void hideTable();
    FleetRun::Device ownRow() const;
    void showOwnRow();
    void showRow(int nRow, const FleetRun::Device &device);
    void takeEnd();

    const NetworkRun &ownRun;
    FleetRun fleetRun;
    QToolButton *pAlsoUpgradeButton = nullptr;
    QMenu *pAlsoUpgradeMenu = nullptr;
    QPushButton *pRetryButton = nullptr;
    QTableWidget *pTable = nullptr;
    // The page's own device in the table; its upload's share, which its run does not keep.
    QStringList ownDevice;
    int nOwnUploadPercent = 0;
    // The fleet's run counts for the page's verdict until the next confirmed upgrade.
    bool bOutcomeCounts = false;
};

} // namespace Internal
} // namespace FirmwareCfg
