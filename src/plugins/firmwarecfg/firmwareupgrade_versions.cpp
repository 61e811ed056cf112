// The version column of the upgrade tree, from the page's copy of the device's firmware-version record,
// and "Detect Version", which has the host read the record from the device again.
#include "firmwareupgrade.h"

#include "entryversions.h"
#include "packageversioncolumn.h"
#include "runstatus.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <device/device.h>
#include <device/devicecontroler.h>
#include <widgets/waitingdialog.h>

#include <QDebug>
#include <QLabel>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

// Does nothing when the entry is null or has no QLabel set in its version column, so callers may
// pass entries that show no version. The text goes to that label, not to the item itself.
void FirmwareUpgrade::setItemVersionText(QTreeWidgetItem *pItem, const QString &version, const QString &brief)
{
    auto *pLabel = pItem
        ? qobject_cast<QLabel *>(pUpgradeTree->itemWidget(pItem, Constants::TREE_VERSION_COLUMN))
        : nullptr;
    if (!pLabel)
        return;
    pLabel->setText(QStringLiteral("  %1").arg(version));
    pLabel->setToolTip(QStringLiteral("  %1").arg(brief));
}

// Without a current device the error stays empty and the click passes silently; a report appears
// when the host gave a reason for the failure.
void FirmwareUpgrade::slot_detectVersionButClicked()
{
    QString error;
    if (!readDeviceVersions(&error) && !error.isEmpty())
        reportFailedCheck(tr("The versions could not be read from the device: %1").arg(error));
}

// An offline device is not asked: the host's record is taken as it stands.
bool FirmwareUpgrade::readDeviceVersions(QString *pError)
{
    // The shared pointer is held to the end of the method, so the device outlives the sync even if
    // its other owners let go of it meanwhile. With no device the method returns false and leaves
    // pError untouched.
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice)
        return false;
    if (pDevice->getDeviceOnlineFlag()) {
        Zephon::Widgets::WaitingDialog waitingDialog(this);
        waitingDialog.showWaitingDialog(tr("Syncing device data , please wait."), 0);
        ModelControl::DeviceControler controler(pDevice);
        // pError is dereferenced here, so a caller must pass a real string whenever the device may
        // be online.
        if (!controler.updateDeviceFirwareVersion(*pError)) {
            qCDebug(lcFirmwareCfg) << *pError;
            waitingDialog.hideWaitingDialog();
            // Leaving here skips the copy and the refresh below, so after a failed read the page
            // keeps the record and the labels it had.
            return false;
        }
    }
    // The page's copy must be replaced before refreshVersions(), because the card lookups and
    // setMainCtrlVir() read that copy and not the device.
    deviceFirmwareVersion = pDevice->firmwareVersion();
    refreshVersions();
    return true;
}

// Rewrites the labels from the page's copy without contacting the device. Entries of a kind other
// than main controller, input or output are passed over.
void FirmwareUpgrade::refreshVersions()
{
    const EntryVersions::Writer write = [this](QTreeWidgetItem *pEntry, const VersionText &texts) {
        setItemVersionText(pEntry, texts.version, texts.brief);
    };
    // qAsConst keeps the range loop from detaching the shared container, which would copy it.
    for (const UpDataItem &item : qAsConst(vecUpDataItem)) {
        if (item.strKind == QLatin1String(Constants::ITEM_MAIN_CONTROLLER))
            setMainCtrlVir(item.pItem);
        else if (item.strKind == QLatin1String(Constants::ITEM_INPUT))
            EntryVersions::inputCard(
                findInputCardVersion(item.nModelId, item.nPos, VersionTexts::Match::Last))
                .label(item.pItem, "ItemName:Input ", write);
        else if (item.strKind == QLatin1String(Constants::ITEM_OUTPUT))
            EntryVersions::outputCard(
                findOutputCardVersion(item.nModelId, item.nPos, VersionTexts::Match::Last))
                .label(item.pItem, "ItemName:Output ", write);
    }
    pPackageVersions->showPackageVersions();
}

// The layout the tree was built by: the device's controller type.
void FirmwareUpgrade::setMainCtrlVir(QTreeWidgetItem *pItem)
{
    // The versions come from the page's copy but the layout comes from the device, so a device
    // that is gone leaves the label as it was.
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pItem || !pDevice)
        return;
    const VersionTexts::MainLayout layout = VersionTexts::mainLayout(pDevice->deviceConfig().controllerType);
    EntryVersions::mainController(deviceFirmwareVersion, layout)
        .label(pItem, "ItemName: MainCtr ", [this](QTreeWidgetItem *pEntry, const VersionText &texts) {
            setItemVersionText(pEntry, texts.version, texts.brief);
        });
}

// Answers from the page's copy, so the result is as old as that copy; match settles which record
// is taken when several fit.
Model::s_InputCardVersion FirmwareUpgrade::findInputCardVersion(
    int nModelId, int nPos, VersionTexts::Match match) const
{
    return VersionTexts::findInputCard(deviceFirmwareVersion, nModelId, nPos, match);
}

Model::s_OutputCardVersion FirmwareUpgrade::findOutputCardVersion(
    int nModelId, int nPos, VersionTexts::Match match) const
{
    return VersionTexts::findOutputCard(deviceFirmwareVersion, nModelId, nPos, match);
}

} // namespace Internal
} // namespace FirmwareCfg
