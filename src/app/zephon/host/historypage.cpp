/*
 * Lists recorded upgrade runs in one table and the parts of the selected run in another below it.
 * activate() refills the device filter and then the runs; choosing a device refills the runs
 * alone. fillRuns() reads runs and parts from the store into shownRuns, and showParts() takes the
 * parts from there by row number, so the table and the list must keep the same order.
 */
#include "historypage.h"

#include <firmwarecfg/history/historylisting.h>
#include <firmwarecfg/history/historystore.h>

#include <device/device.h>
#include <device/devicelist.h>
#include <device/objectbrige.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using FirmwareCfg::Internal::HistoryListing;
using FirmwareCfg::Internal::HistoryPart;
using FirmwareCfg::Internal::HistoryRun;
using FirmwareCfg::Internal::HistoryStore;

namespace Zephon {
namespace Host {

namespace {
QTableWidget *makeTable(const char *name)
{
    auto *pTable = new QTableWidget;
    pTable->setObjectName(QLatin1String(name));
    pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click anywhere selects one whole run, which is what showParts() works from.
    pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    pTable->verticalHeader()->hide();
    pTable->horizontalHeader()->setStretchLastSection(true);
    return pTable;
}

// The row and its columns must exist already, so callers set the row count first. The table takes
// ownership of the items.
void fillRow(QTableWidget *pTable, int nRow, const QStringList &texts)
{
    for (int nColumn = 0; nColumn < texts.size(); ++nColumn)
        pTable->setItem(nRow, nColumn, new QTableWidgetItem(texts.at(nColumn)));
}
} // namespace

HistoryPage::HistoryPage(const FirmwareCfg::Internal::HistoryLocation &location, QWidget *parent)
    : Widgets::ICenterWidget(KQ::Utils::Id("Zephon.History"), parent)
    , storeLocation(location)
{
    auto *pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(36, 28, 36, 16);
    pDeviceFilter = new QComboBox;
    pDeviceFilter->setObjectName(QStringLiteral("HistoryDeviceFilter"));
    pRunTable = makeTable(runTableName);
    pPartTable = makeTable(partTableName);
    pProblemLabel = new QLabel;
    pProblemLabel->setWordWrap(true);
    pProblemLabel->setStyleSheet(QStringLiteral("color: #e06c6c;"));
    auto *pSplitter = new QSplitter(Qt::Vertical);
    pSplitter->addWidget(pRunTable);
    pSplitter->addWidget(pPartTable);
    pLayout->addWidget(pDeviceFilter);
    pLayout->addWidget(pProblemLabel);
    pLayout->addWidget(pSplitter, 1);
    // activated comes only from the user's choice, not from setCurrentIndex(), so fillDevices()
    // does not cause a second reading of the store.
    connect(pDeviceFilter, QOverload<int>::of(&QComboBox::activated), this, [this] { fillRuns(); });
    connect(pRunTable, &QTableWidget::itemSelectionChanged, this, [this] { showParts(); });
    setHeaders();
}

void HistoryPage::activate()
{
    // The filter comes first, because fillRuns() reads the chosen serial number from it.
    fillDevices();
    fillRuns();
}

void HistoryPage::retranslate()
{
    setHeaders();
    // The box is empty until the first activate(). Run and part rows keep their old language until
    // they are next filled.
    if (pDeviceFilter->count() > 0)
        pDeviceFilter->setItemText(0, tr("All devices"));
}

void HistoryPage::setHeaders()
{
    // fillRow() places texts by index, so the labels here and the texts in fillRuns() and
    // showParts() must change together.
    pRunTable->setColumnCount(9);
    pRunTable->setHorizontalHeaderLabels({tr("Started"), tr("State"), tr("Tool"), tr("Device"), tr("Path"),
        tr("Scope"), tr("Last part"), tr("Package"), tr("Reason")});
    pPartTable->setColumnCount(8);
    pPartTable->setHorizontalHeaderLabels({tr("Card"), tr("Slot"), tr("Component"), tr("Before"),
        tr("Package"), tr("After"), tr("Outcome"), tr("Digest sent")});
}

// Every device of the site, the active one chosen when nothing else was.
void HistoryPage::fillDevices()
{
    // Read before clear() discards it. The serial number finds the device again even when its
    // place in the list has changed.
    const QString chosen = pDeviceFilter->currentData().toString();
    pDeviceFilter->clear();
    pDeviceFilter->addItem(tr("All devices"), QString());
    const Model::DeviceList *pDevices = Model::DeviceList::instance();
    if (pDevices) {
        for (const std::shared_ptr<Model::Device> &pDevice : pDevices->getDevices())
            pDeviceFilter->addItem(
                tr("%1 (%2)").arg(pDevice->getDeviceInfo(), pDevice->getSN()), pDevice->getSN());
    }
    const std::shared_ptr<Model::Device> pActive = Model::object_brige::instance()->activeDevice();
    const QString wanted = !chosen.isEmpty() || !pActive ? chosen : pActive->getSN();
    // findData() gives -1 for a device that has left the site, which qMax turns into entry 0, all
    // devices.
    pDeviceFilter->setCurrentIndex(qMax(0, pDeviceFilter->findData(wanted)));
}

void HistoryPage::fillRuns()
{
    // Emptied before the store is opened, so that a failure does not leave the runs of an earlier
    // choice beside its message.
    pRunTable->setRowCount(0);
    pPartTable->setRowCount(0);
    shownRuns.clear();
    HistoryStore store(storeLocation);
    QString error;
    if (!store.open(&error)) {
        pProblemLabel->setText(error);
        pProblemLabel->show();
        return;
    }
    const HistoryStore::Reading reading = store.runs(pDeviceFilter->currentData().toString());
    QStringList problems = reading.problems;
    // The error of the reading itself goes above the single problems, one to a line. Runs that
    // were read are still listed below.
    if (!reading.error.isEmpty())
        problems.prepend(reading.error);
    pProblemLabel->setText(problems.join(QLatin1Char('\n')));
    pProblemLabel->setVisible(!problems.isEmpty());
    // The parts are fetched here for each run, so selecting a row needs no further access to the
    // store. When withParts() returns no run, the run is kept as first read and its row is not
    // lost.
    for (const HistoryRun &run : reading.runs)
        shownRuns.append(store.withParts(run).runs.value(0, run));
    pRunTable->setRowCount(shownRuns.size());
    for (int nRow = 0; nRow < shownRuns.size(); ++nRow) {
        const HistoryRun &run = shownRuns.at(nRow);
        // A run without a serial number is shown by its address alone.
        const QString device = run.deviceSerial.isEmpty()
            ? run.deviceAddress
            : tr("%1 (%2)").arg(run.deviceDescription, run.deviceSerial);
        fillRow(pRunTable, nRow,
            {HistoryListing::startedText(run), HistoryStore::stateName(run), run.tool, device, run.path,
                run.scope, run.lastPart, run.packagePath, run.reason});
    }
    pRunTable->resizeColumnsToContents();
    // The newest run opens its parts, as the one most likely wanted.
    if (!shownRuns.isEmpty())
        pRunTable->selectRow(0);
}

void HistoryPage::showParts()
{
    const int nRow = pRunTable->currentRow();
    // Cleared before the row is checked, so that without a current run (row -1) no parts of the
    // previous one remain.
    pPartTable->setRowCount(0);
    if (nRow < 0 || nRow >= shownRuns.size())
        return;
    const QList<HistoryPart> &parts = shownRuns.at(nRow).parts;
    pPartTable->setRowCount(parts.size());
    for (int nPart = 0; nPart < parts.size(); ++nPart) {
        const HistoryPart &part = parts.at(nPart);
        // Only the first 16 characters of the digest are shown; a shorter one appears whole.
        fillRow(pPartTable, nPart,
            {part.card, part.slot, part.component, part.versionBefore, part.packageVersion, part.versionAfter,
                part.outcome, part.sentDigest.left(16)});
    }
    pPartTable->resizeColumnsToContents();
}

} // namespace Host
} // namespace Zephon
