/*
 * Runs a fleet upgrade beside the page's own run and paints both into one table. The ticked menu
 * actions carry the device data; start() turns them into targets and rows, after which signals of
 * fleetRun and ownRun bring changes to showRow(). Row 0 mirrors ownRun and is built afresh by
 * ownRow(), while the device at fleet index n sits in row n + 1. An empty table stands for no run
 * on show, and row updates check for it first. takeEnd() offers the retry and passes the end on to
 * the page.
 */
#include "fleetpanel.h"

#include "pagetext.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/logic/networkrun.h>

#include <device/device.h>
#include <device/devicelist.h>
#include <device/operationadapter.h>

#include <QBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

namespace FirmwareCfg {
namespace Internal {

// ownRun is kept as a reference and must outlive the panel. The choice row and the table are built
// before the connections and retranslate(), which use their widgets. The panel itself stays hidden
// until offerDevices() or showTable() finds something to show.
FleetPanel::FleetPanel(const NetworkRun &ownRun, QWidget *pParent)
    : QWidget(pParent)
    , ownRun(ownRun)
{
    auto *pColumn = new QVBoxLayout(this);
    pColumn->setContentsMargins(0, 8, 0, 0);
    pColumn->setSpacing(8);
    pColumn->addWidget(createChoiceRow());
    createTable();
    pColumn->addWidget(pTable);
    hide();

    // Fleet index 0 belongs in row 1, since row 0 is the page's own device. The check drops
    // changes that arrive after hideTable() has emptied the table, where showRow() would find no
    // items.
    connect(&fleetRun, &FleetRun::deviceChanged, this, [this](int nIndex) {
        if (nIndex + 1 < pTable->rowCount())
            showRow(nIndex + 1, fleetRun.devices().at(nIndex));
    });
    connect(&fleetRun, &FleetRun::ended, this, &FleetPanel::takeEnd);
    connectOwnRun();
    retranslate();
}

QWidget *FleetPanel::createChoiceRow()
{
    // The row and its buttons are made without a parent; the layouts they are added to hand them
    // to their owner.
    auto *pRowWidget = new QWidget;
    auto *pRow = new QHBoxLayout(pRowWidget);
    pRow->setContentsMargins(0, 0, 0, 0);
    pRow->setSpacing(16);

    pAlsoUpgradeButton = new QToolButton;
    pAlsoUpgradeButton->setObjectName(QLatin1String(Constants::ALSO_UPGRADE_BUTTON));
    pAlsoUpgradeButton->setProperty("FirmwareUpgrade", true);
    pAlsoUpgradeButton->setPopupMode(QToolButton::InstantPopup);
    pAlsoUpgradeMenu = new QMenu(pAlsoUpgradeButton);
    pAlsoUpgradeButton->setMenu(pAlsoUpgradeMenu);
    // The menu's triggered signal comes from the operator's click, not from setChecked(), so
    // offerDevices() has to refresh the count itself.
    connect(pAlsoUpgradeMenu, &QMenu::triggered, this, &FleetPanel::showTickedCount);

    pRetryButton = new QPushButton;
    pRetryButton->setObjectName(QLatin1String(Constants::FLEET_RETRY_FAILED_BUTTON));
    pRetryButton->setProperty("FirmwareUpgrade", true);
    pRetryButton->hide();
    connect(pRetryButton, &QPushButton::clicked, this, &FleetPanel::retryRequested);

    pRow->addWidget(pAlsoUpgradeButton);
    pRow->addWidget(pRetryButton);
    pRow->addStretch(1);
    return pRowWidget;
}

void FleetPanel::createTable()
{
    // The reason column is the last one, so its index plus one is the number of columns.
    pTable = new QTableWidget(0, Constants::FLEET_REASON_COLUMN + 1);
    pTable->setObjectName(QLatin1String(Constants::FLEET_TABLE));
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pTable->setSelectionMode(QAbstractItemView::NoSelection);
    pTable->setFocusPolicy(Qt::NoFocus);
    pTable->verticalHeader()->hide();
    pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    pTable->horizontalHeader()->setStretchLastSection(true);
    pTable->setMinimumHeight(140);
    pTable->hide();
}

// The own device's row follows the page's run as the other rows follow theirs.
void FleetPanel::connectOwnRun()
{
    connect(&ownRun, &NetworkRun::phaseChanged, this, &FleetPanel::showOwnRow);
    // The share is kept here for ownRow(). For example, 512 of 2048 bytes give 25, and 1 of 3
    // gives 33 because the division drops the fraction. A total of zero or less counts as 0 and
    // avoids dividing by zero.
    connect(&ownRun, &NetworkRun::uploadProgress, this, [this](qlonglong nSent, qlonglong nTotal) {
        nOwnUploadPercent = nTotal > 0 ? int(nSent * 100 / nTotal) : 0;
        showOwnRow();
    });
    connect(&ownRun, &NetworkRun::progressReported, this, &FleetPanel::showOwnRow);
    connect(&ownRun, &NetworkRun::ended, this, &FleetPanel::showOwnRow);
}

// Also serves as the last step of construction, so the texts are set in one place.
void FleetPanel::retranslate()
{
    pRetryButton->setText(PageText::tr("Retry failed"));
    pTable->setHorizontalHeaderLabels(
        {PageText::tr("Device"), PageText::tr("Address"), PageText::tr("Serial number"),
            PageText::tr("Progress"), PageText::tr("Outcome"), PageText::tr("Reason")});
    showTickedCount();
}

void FleetPanel::offerDevices(const QList<QStringList> &devices, const QString &ownSerialNumber)
{
    // The ticks must be read before clear(), which deletes the actions that hold them.
    const QStringList ticked = tickedDevices();
    pAlsoUpgradeMenu->clear();
    for (const QStringList &device : devices) {
        QAction *pAction = pAlsoUpgradeMenu->addAction(
            PageText::tr("%1 (%2, serial number %3)")
                .arg(device.at(Constants::DEVICE_INFO_DESCRIPTION), device.at(Constants::DEVICE_INFO_ADDRESS),
                    device.at(Constants::DEVICE_INFO_SERIAL_NUMBER)));
        pAction->setCheckable(true);
        // The whole device entry travels with the action; tickedDevices() and start() read it back
        // from here.
        pAction->setData(device);
        // Ticks are matched by serial number, so a device keeps its tick when its address or
        // description has changed.
        pAction->setChecked(ticked.contains(device.at(Constants::DEVICE_INFO_SERIAL_NUMBER)));
    }
    // An empty serial number cannot prove that this is the device the last run started from, so
    // the table goes then too. Before the first run ownDevice is empty and value() returns an
    // empty string.
    if (ownSerialNumber.isEmpty() || ownDevice.value(Constants::DEVICE_INFO_SERIAL_NUMBER) != ownSerialNumber)
        hideTable();
    // A finished run's table keeps the panel visible even when no peer is left to offer.
    setVisible(!pAlsoUpgradeMenu->isEmpty() || pTable->rowCount() > 0);
    showTickedCount();
}

void FleetPanel::offerPeersOf(const std::shared_ptr<Model::Device> &pDevice)
{
    QList<QStringList> peers;
    const Model::DeviceList *pList = Model::DeviceList::instance();
    // Both sides need upgradeMode 1. When the page's device does not qualify, the empty list still
    // goes to offerDevices(), which clears the choices of the device shown before.
    if (pDevice && pList && pDevice->deviceConfig().upgradeMode == 1) {
        for (const std::shared_ptr<Model::Device> &pOther : pList->getDevices()) {
            if (pOther != pDevice && pOther->getDeviceOnlineFlag() && pOther->deviceConfig().upgradeMode == 1
                && pOther->getModelID() == pDevice->getModelID())
                peers.append(infoOf(*pOther));
        }
    }
    // A null device passes an empty serial number, which makes offerDevices() hide the table.
    offerDevices(peers, pDevice ? pDevice->getSN() : QString());
}

// The order must match the DEVICE_INFO_* indices, by which the rest of the panel reads the list.
QStringList FleetPanel::infoOf(const Model::Device &device)
{
    return {device.getDeviceInfo(), device.getIPAddress(), device.getSN()};
}

int FleetPanel::tickedCount() const
{
    return tickedDevices().size();
}

void FleetPanel::setChoiceEnabled(bool bEnabled)
{
    pAlsoUpgradeButton->setEnabled(bEnabled);
}

// The serial numbers of the ticked devices.
QStringList FleetPanel::tickedDevices() const
{
    QStringList serialNumbers;
    for (const QAction *pAction : pAlsoUpgradeMenu->actions()) {
        if (pAction->isChecked())
            serialNumbers.append(pAction->data().toStringList().value(Constants::DEVICE_INFO_SERIAL_NUMBER));
    }
    return serialNumbers;
}

void FleetPanel::showTickedCount()
{
    const int nTicked = tickedCount();
    // The plural form takes its number from %n: two ticks give "Also upgrade… (2)", none gives the
    // text without a number.
    pAlsoUpgradeButton->setText(
        nTicked == 0 ? PageText::tr("Also upgrade…") : PageText::tr("Also upgrade… (%n)", nullptr, nTicked));
    pAlsoUpgradeButton->setVisible(!pAlsoUpgradeMenu->isEmpty());
}

// The ticked devices get the image with a request of their own; their rows follow the page's own
// device's row.
bool FleetPanel::start(const QStringList &ownDeviceInfo, const QString &imagePath,
    const QByteArray &imageDigest, const TargetFor &targetFor)
{
    // Both lists are filled in the same pass, so a target's index in the run matches its device's
    // index in the table. A device skipped in one must be skipped in the other.
    QList<FleetRun::Target> targets;
    QList<QStringList> devices;
    for (const QAction *pAction : pAlsoUpgradeMenu->actions()) {
        if (!pAction->isChecked())
            continue;
        const QStringList device = pAction->data().toStringList();
        targets.append(targetFor(device));
        devices.append(device);
    }
    if (targets.isEmpty()) {
        hideTable();
        return false;
    }
    // The own device and its upload share are set before showTable(), which paints row 0 from
    // them; otherwise the row would show the last run's values.
    ownDevice = ownDeviceInfo;
    nOwnUploadPercent = 0;
    bOutcomeCounts = true;
    // The rows must exist before the run starts, because deviceChanged signals for rows the table
    // lacks are dropped.
    showTable(devices);
    // Both timings are handed over before start(); retryFailed() does not set them again.
    fleetRun.setSilenceLimitMs(OperationAdapter::instance()->silenceLimitMs());
    fleetRun.setPollIntervalMs(OperationAdapter::instance()->pollIntervalMs());
    fleetRun.start(imagePath, targets, imageDigest);
    return true;
}

void FleetPanel::showTable(const QList<QStringList> &devices)
{
    // Two ticked devices give three rows: row 0 for the page's own device, then devices.at(0) and
    // devices.at(1).
    pTable->setRowCount(devices.size() + 1);
    for (int nRow = 0; nRow <= devices.size(); ++nRow) {
        const QStringList &device = nRow == 0 ? ownDevice : devices.at(nRow - 1);
        // Every cell gets a new item, which replaces the one of an earlier run with its text,
        // colour and roles. showRow() uses the items without a null check, so no column may be
        // left out.
        for (int nColumn = Constants::FLEET_DEVICE_COLUMN; nColumn <= Constants::FLEET_REASON_COLUMN;
             ++nColumn)
            pTable->setItem(nRow, nColumn, new QTableWidgetItem);
        QTableWidgetItem *pDevice = pTable->item(nRow, Constants::FLEET_DEVICE_COLUMN);
        pDevice->setText(device.at(Constants::DEVICE_INFO_DESCRIPTION));
        pDevice->setData(Constants::DEVICE_INFO_ROLE, device);
        pTable->item(nRow, Constants::FLEET_ADDRESS_COLUMN)
            ->setText(device.at(Constants::DEVICE_INFO_ADDRESS));
        pTable->item(nRow, Constants::FLEET_SERIAL_COLUMN)
            ->setText(device.at(Constants::DEVICE_INFO_SERIAL_NUMBER));
    }
    show();
    pTable->show();
    pRetryButton->hide();
    // Only the own row is painted at once; the progress and outcome of the others are filled when
    // the fleet's run reports them.
    showOwnRow();
}

void FleetPanel::hideTable()
{
    // Zero rows is the mark by which showOwnRow() and the deviceChanged handler know that there is
    // nothing to paint.
    pTable->setRowCount(0);
    pTable->hide();
    pRetryButton->hide();
}

FleetRun::Device FleetPanel::ownRow() const
{
    FleetRun::Device row;
    row.ip = ownDevice.value(Constants::DEVICE_INFO_ADDRESS);
    row.phase = ownRun.phase();
    row.outcome = ownRun.outcome();
    row.reason = ownRun.reason();
    row.nUploadPercent = nOwnUploadPercent;
    // Success counts as 100 whatever rate the last progress report carried, so a finished row does
    // not stop short of the end.
    row.nDevicePercent
        = ownRun.outcome() == NetworkRun::Outcome::Succeeded ? 100 : ownRun.lastProgress().shownRate();
    return row;
}

// The own run also reports when no fleet was started, and then there is no row 0 to write to.
void FleetPanel::showOwnRow()
{
    if (pTable->rowCount() > 0)
        showRow(0, ownRow());
}

// Paints one row from a snapshot, for the own device and the fleet's alike. The row must already
// hold the items made by showTable().
void FleetPanel::showRow(int nRow, const FleetRun::Device &device)
{
    QString progress;
    switch (device.phase) {
    case NetworkRun::Phase::Idle:
        // An idle device with no outcome has yet to begin; one that already has an outcome shows
        // no progress.
        progress = device.outcome == NetworkRun::Outcome::None ? PageText::tr("Waiting") : QString();
        break;
    case NetworkRun::Phase::Checking:
        progress = PageText::tr("Waiting");
        break;
    case NetworkRun::Phase::Uploading:
        progress = PageText::tr("Upload %1%").arg(device.nUploadPercent);
        break;
    case NetworkRun::Phase::Polling:
        progress = PageText::tr("Upgrade %1%").arg(device.nDevicePercent);
        break;
    case NetworkRun::Phase::Restarting:
    case NetworkRun::Phase::AwaitingReturn:
        progress = PageText::tr("Restarting");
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
        outcome = PageText::tr("Succeeded");
        colour = QColor(0x3c, 0xb3, 0x71);
        break;
    case FleetRun::Verdict::Failed:
        outcome = PageText::tr("Failed");
        colour = QColor(0xe0, 0x40, 0x40);
        break;
    case FleetRun::Verdict::Stopped:
        outcome = PageText::tr("Stopped");
        break;
    }
    pTable->item(nRow, Constants::FLEET_PROGRESS_COLUMN)->setText(progress);
    QTableWidgetItem *pOutcome = pTable->item(nRow, Constants::FLEET_OUTCOME_COLUMN);
    pOutcome->setText(outcome);
    // The verdict's name is stored beside the translated text, so the outcome can be read without
    // depending on the language.
    pOutcome->setData(Constants::FLEET_OUTCOME_ROLE, FleetRun::verdictName(device.verdict()));
    // Pending and Stopped set no colour, and the default brush then removes the red or green of an
    // earlier verdict from the reused item.
    pOutcome->setForeground(colour.isValid() ? QBrush(colour) : QBrush());
    // A device without a planned card is not sent it: its row says so until a failure says more.
    const QString reason = device.reason.isEmpty() && !device.missingCards.isEmpty()
        ? PageText::tr("Not fitted, not sent: %1").arg(device.missingCards.join(QLatin1String(", ")))
        : device.reason;
    pTable->item(nRow, Constants::FLEET_REASON_COLUMN)->setText(reason);
    pTable->item(nRow, Constants::FLEET_REASON_COLUMN)->setToolTip(reason);
}

void FleetPanel::takeEnd()
{
    // The button is settled before ended() goes out, so a receiver that calls retryFailed() at
    // once can still hide it.
    pRetryButton->setVisible(fleetRun.count(FleetRun::Verdict::Failed) > 0);
    emit ended();
}

// The button stays hidden until takeEnd() counts failed devices again.
bool FleetPanel::retryFailed()
{
    pRetryButton->hide();
    return fleetRun.retryFailed();
}

// Clears the flag alone: the table, the run and its counts remain, but failed() answers false
// until the next start().
void FleetPanel::forgetOutcome()
{
    bOutcomeCounts = false;
}

// Measures the shortfall against all devices, so a stopped one counts as well: with two of three
// succeeded and one stopped, 2 < 3 gives true. While the run is under way the answer is false.
bool FleetPanel::failed() const
{
    return bOutcomeCounts && fleetRun.phase() == FleetRun::Phase::Ended
        && fleetRun.count(FleetRun::Verdict::Succeeded) < fleetRun.devices().size();
}

// tr() fills %n with the number of devices besides the page's own, and arg() then puts the
// successes in place of %1.
QString FleetPanel::summary() const
{
    return PageText::tr("%1 of %n other device(s) upgraded", nullptr, int(fleetRun.devices().size()))
        .arg(fleetRun.count(FleetRun::Verdict::Succeeded));
}

} // namespace Internal
} // namespace FirmwareCfg
