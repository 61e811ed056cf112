// Many devices in one run: the operator ticks other online network devices of the page's model,
// the run sends them the same image, and a table shows every device's row live, the page's own
// device first.
#include "firmwareupgrade.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <core/icore.h>
#include <device/controldatamanage.h>
#include <device/device.h>
#include <device/devicelist.h>
#include <widgets/pathchooser.h>

#include <QBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace FirmwareCfg {
namespace Internal {

namespace {

constexpr int snField = 2;

} // namespace

QWidget *FirmwareUpgrade::createFleetArea()
{
    pFleetArea = new QWidget;
    QVBoxLayout *pColumn = new QVBoxLayout(pFleetArea);
    pColumn->setContentsMargins(0, 8, 0, 0);
    pColumn->setSpacing(8);
    QHBoxLayout *pRow = new QHBoxLayout;
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->setSpacing(16);

    pAlsoUpgradeButton = new QToolButton;
    pAlsoUpgradeButton->setObjectName(QLatin1String(Constants::ALSO_UPGRADE_BUTTON));
    pAlsoUpgradeButton->setProperty("FirmwareUpgrade", true);
    pAlsoUpgradeButton->setPopupMode(QToolButton::InstantPopup);
    pAlsoUpgradeMenu = new QMenu(pAlsoUpgradeButton);
    pAlsoUpgradeButton->setMenu(pAlsoUpgradeMenu);
    connect(pAlsoUpgradeMenu, &QMenu::triggered, this, [this] { showAlsoUpgradeCount(); });

    pFleetRetryButton = new QPushButton;
    pFleetRetryButton->setObjectName(QLatin1String(Constants::FLEET_RETRY_FAILED_BUTTON));
    pFleetRetryButton->setProperty("FirmwareUpgrade", true);
    pFleetRetryButton->hide();
    connect(pFleetRetryButton, &QPushButton::clicked, this, &FirmwareUpgrade::slot_retryFailedClicked);

    pRow->addWidget(pAlsoUpgradeButton);
    pRow->addWidget(pFleetRetryButton);
    pRow->addStretch(1);
    pColumn->addLayout(pRow);

    pFleetTable = new QTableWidget(0, Constants::FLEET_REASON_COLUMN + 1);
    pFleetTable->setObjectName(QLatin1String(Constants::FLEET_TABLE));
    pFleetTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pFleetTable->setSelectionMode(QAbstractItemView::NoSelection);
    pFleetTable->setFocusPolicy(Qt::NoFocus);
    pFleetTable->verticalHeader()->hide();
    pFleetTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pFleetTable->horizontalHeader()->setStretchLastSection(true);
    pFleetTable->setMinimumHeight(140);
    pFleetTable->hide();
    pColumn->addWidget(pFleetTable);
    pFleetArea->hide();

    // Locked with the page's other controls while a run holds it.
    connect(this, &FirmwareUpgrade::sig_Enable, pAlsoUpgradeButton, &QWidget::setEnabled);
    connect(&fleetRun, &FleetRun::deviceChanged, this, &FirmwareUpgrade::slot_fleetDeviceChanged);
    connect(&fleetRun, &FleetRun::ended, this, &FirmwareUpgrade::slot_fleetEnded);
    connect(&networkRun, &NetworkRun::phaseChanged, this, [this](NetworkRun::Phase phase) {
        ownFleetRow.phase = phase;
        showOwnFleetRow();
    });
    connect(&networkRun, &NetworkRun::uploadProgress, this, [this](qlonglong nSent, qlonglong nTotal) {
        ownFleetRow.nUploadPercent = nTotal > 0 ? int(nSent * 100 / nTotal) : 0;
        showOwnFleetRow();
    });
    connect(&networkRun, &NetworkRun::progressReported, this, [this](const ArmUpdataProgress &, int nRate) {
        ownFleetRow.nDevicePercent = nRate;
        showOwnFleetRow();
    });
    connect(&networkRun, &NetworkRun::ended, this, [this](NetworkRun::Outcome outcome) {
        ownFleetRow.outcome = outcome;
        ownFleetRow.reason = networkRun.reason();
        if (outcome == NetworkRun::Outcome::Succeeded)
            ownFleetRow.nDevicePercent = 100;
        showOwnFleetRow();
    });
    return pFleetArea;
}

void FirmwareUpgrade::retranslateFleet()
{
    pFleetRetryButton->setText(tr("Retry failed"));
    pFleetTable->setHorizontalHeaderLabels(
        {tr("Device"), tr("Address"), tr("Serial number"), tr("Progress"), tr("Outcome"), tr("Reason")});
    showAlsoUpgradeCount();
}

// The other online devices of the page's model that take the network path; a tick given before
// stays with its device.
void FirmwareUpgrade::refreshFleetChoice()
{
    if (isPageLocked() || !pAlsoUpgradeMenu)
        return;
    const QStringList ticked = alsoUpgradeDevices();
    pAlsoUpgradeMenu->clear();
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    Model::DeviceList *pList = Model::DeviceList::instance();
    if (pDevice && pList && pDevice->deviceConfig().upgradeMode == 1) {
        for (const std::shared_ptr<Model::Device> &pOther : pList->getDevices()) {
            if (pOther == pDevice || !pOther->getDeviceOnlineFlag() || pOther->deviceConfig().upgradeMode != 1
                || pOther->getModelID() != pDevice->getModelID())
                continue;
            const QStringList info {pOther->getDeviceInfo(), pOther->getIPAddress(), pOther->getSN()};
            QAction *pAction = pAlsoUpgradeMenu->addAction(
                tr("%1 (%2, serial number %3)").arg(info.at(0), info.at(1), info.at(2)));
            pAction->setCheckable(true);
            pAction->setData(info);
            pAction->setChecked(ticked.contains(info.at(snField)));
        }
    }
    // The last run's table stays with the device it was run from.
    if (!pDevice || ownFleetInfo.value(snField) != pDevice->getSN()) {
        pFleetTable->setRowCount(0);
        pFleetTable->hide();
        pFleetRetryButton->hide();
    }
    pFleetArea->setVisible(!pAlsoUpgradeMenu->isEmpty() || pFleetTable->rowCount() > 0);
    showAlsoUpgradeCount();
}

void FirmwareUpgrade::showAlsoUpgradeCount()
{
    const int nTicked = alsoUpgradeDevices().size();
    pAlsoUpgradeButton->setText(
        nTicked == 0 ? tr("Also upgrade…") : tr("Also upgrade… (%n)", nullptr, nTicked));
    pAlsoUpgradeButton->setVisible(!pAlsoUpgradeMenu->isEmpty());
}

QStringList FirmwareUpgrade::alsoUpgradeDevices() const
{
    QStringList serialNumbers;
    for (const QAction *pAction : pAlsoUpgradeMenu->actions()) {
        if (pAction->isChecked())
            serialNumbers.append(pAction->data().toStringList().value(snField));
    }
    return serialNumbers;
}

QString FirmwareUpgrade::upgradeQuestion() const
{
    const int nOthers = bNetworkUpgrade ? alsoUpgradeDevices().size() : 0;
    if (nOthers == 0)
        return tr("Are you sure to upgrade?");
    return tr("Are you sure to upgrade %n device(s)?", nullptr, nOthers + 1);
}

void FirmwareUpgrade::resetFleetOutcome()
{
    bFleetFailed = false;
}

// The ticked devices get the image with a request of their own id; their rows follow the page's
// own device's row.
void FirmwareUpgrade::startFleet(const QList<UpDataItem> &runList)
{
    QList<FleetRun::Target> targets;
    fleetDevices.clear();
    for (const QAction *pAction : pAlsoUpgradeMenu->actions()) {
        if (!pAction->isChecked())
            continue;
        const QStringList info = pAction->data().toStringList();
        ControlStruct::ST_DeviceBaseInfo baseInfo;
        const int nDeviceId = ControlDataManage::findDeviceBaseInfo(info.at(1), info.at(2), baseInfo)
            ? baseInfo.nDeviceId
            : 0;
        targets.append(FleetRun::Target {info.at(1), buildArmRequest(runList, nDeviceId)});
        fleetDevices.append(info);
    }
    if (targets.isEmpty()) {
        pFleetTable->setRowCount(0);
        pFleetTable->hide();
        pFleetRetryButton->hide();
        return;
    }
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    ownFleetInfo = pDevice ? QStringList {pDevice->getDeviceInfo(), pDevice->getIPAddress(), pDevice->getSN()}
                           : QStringList {QString(), UpgradeClientProxy::instance()->deviceIp(), QString()};
    ownFleetRow = FleetRun::Device();
    ownFleetRow.ip = ownFleetInfo.at(1);
    ownFleetRow.phase = networkRun.phase();
    ownFleetRow.outcome = networkRun.outcome();
    ownFleetRow.reason = networkRun.reason();
    pFleetTable->setRowCount(targets.size() + 1);
    for (int nRow = 0; nRow <= targets.size(); ++nRow) {
        const QStringList &info = nRow == 0 ? ownFleetInfo : fleetDevices.at(nRow - 1);
        for (int nColumn = Constants::FLEET_DEVICE_COLUMN; nColumn <= Constants::FLEET_REASON_COLUMN;
             ++nColumn)
            pFleetTable->setItem(nRow, nColumn, new QTableWidgetItem);
        pFleetTable->item(nRow, Constants::FLEET_DEVICE_COLUMN)->setText(info.at(0));
        pFleetTable->item(nRow, Constants::FLEET_DEVICE_COLUMN)->setData(Constants::DEVICE_INFO_ROLE, info);
        pFleetTable->item(nRow, Constants::FLEET_ADDRESS_COLUMN)->setText(info.at(1));
        pFleetTable->item(nRow, Constants::FLEET_SERIAL_COLUMN)->setText(info.at(2));
    }
    pFleetArea->show();
    pFleetTable->show();
    pFleetRetryButton->hide();
    showOwnFleetRow();
    fleetRun.start(pPathChooser->path(), targets);
}

void FirmwareUpgrade::showOwnFleetRow()
{
    if (pFleetTable->rowCount() > 0)
        showFleetRow(0, ownFleetRow);
}

void FirmwareUpgrade::slot_fleetDeviceChanged(int nIndex)
{
    if (nIndex + 1 < pFleetTable->rowCount())
        showFleetRow(nIndex + 1, fleetRun.devices().at(nIndex));
}

void FirmwareUpgrade::showFleetRow(int nRow, const FleetRun::Device &device)
{
    QString progress;
    switch (device.phase) {
    case NetworkRun::Phase::Idle:
        progress = device.outcome == NetworkRun::Outcome::None ? tr("Waiting") : QString();
        break;
    case NetworkRun::Phase::Uploading:
        progress = tr("Upload %1%").arg(device.nUploadPercent);
        break;
    case NetworkRun::Phase::Polling:
        progress = tr("Upgrade %1%").arg(device.nDevicePercent);
        break;
    case NetworkRun::Phase::AwaitingReturn:
        progress = tr("Restarting");
        break;
    case NetworkRun::Phase::Ended:
        progress = QString::number(device.nDevicePercent) + QLatin1Char('%');
        break;
    }
    QString outcome;
    QColor colour;
    switch (device.verdict()) {
    case FleetRun::Verdict::Pending:
        break;
    case FleetRun::Verdict::Succeeded:
        outcome = tr("Succeeded");
        colour = QColor(0x3c, 0xb3, 0x71);
        break;
    case FleetRun::Verdict::Failed:
        outcome = tr("Failed");
        colour = QColor(0xe0, 0x40, 0x40);
        break;
    case FleetRun::Verdict::Stopped:
        outcome = tr("Stopped");
        break;
    }
    pFleetTable->item(nRow, Constants::FLEET_PROGRESS_COLUMN)->setText(progress);
    QTableWidgetItem *pOutcome = pFleetTable->item(nRow, Constants::FLEET_OUTCOME_COLUMN);
    pOutcome->setText(outcome);
    pOutcome->setData(Constants::FLEET_OUTCOME_ROLE, FleetRun::verdictName(device.verdict()));
    pOutcome->setForeground(colour.isValid() ? QBrush(colour) : QBrush());
    pFleetTable->item(nRow, Constants::FLEET_REASON_COLUMN)->setText(device.reason);
    pFleetTable->item(nRow, Constants::FLEET_REASON_COLUMN)->setToolTip(device.reason);
}

// The page stays locked while any device of the run is still under way.
bool FirmwareUpgrade::fleetHoldsPage() const
{
    return fleetRun.phase() == FleetRun::Phase::Running;
}

// The page's own run released nothing while the other devices were under way.
void FirmwareUpgrade::releaseAfterFleet()
{
    if (!isPageLocked())
        setPageEnable(true);
}

void FirmwareUpgrade::slot_fleetEnded()
{
    const int nDevices = fleetRun.devices().size();
    const int nSucceeded = fleetRun.count(FleetRun::Verdict::Succeeded);
    bFleetFailed = nSucceeded < nDevices;
    pFleetRetryButton->setVisible(fleetRun.count(FleetRun::Verdict::Failed) > 0);
    if (networkRun.isUnderWay())
        return;
    Core::ICore::showStatusBarMsg(tr("%1 of %n other device(s) upgraded", nullptr, nDevices).arg(nSucceeded),
        bFleetFailed ? Qt::red : Qt::green, 0);
    releaseAfterFleet();
}

void FirmwareUpgrade::slot_retryFailedClicked()
{
    if (isPageLocked())
        return;
    pFleetRetryButton->hide();
    if (fleetRun.retryFailed())
        setPageEnable(false);
}

} // namespace Internal
} // namespace FirmwareCfg
