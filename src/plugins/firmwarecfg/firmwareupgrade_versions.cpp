// The version column of the upgrade tree, from the page's copy of the device's firmware-version record,
// and "Detect Version", which has the host read the record from the device again.
#include "firmwareupgrade.h"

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

#include <functional>

namespace FirmwareCfg {
namespace Internal {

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

void FirmwareUpgrade::setItemVersionText(QTreeWidgetItem *pItem, const VersionText &texts)
{
    setItemVersionText(pItem, texts.version, texts.brief);
}

void FirmwareUpgrade::slot_detectVersionButClicked()
{
    QString error;
    if (!readDeviceVersions(&error) && !error.isEmpty())
        reportFailedCheck(tr("The versions could not be read from the device: %1").arg(error));
}

// An offline device is not asked: the host's record is taken as it stands.
bool FirmwareUpgrade::readDeviceVersions(QString *pError)
{
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice)
        return false;
    if (pDevice->getDeviceOnlineFlag()) {
        Zephon::Widgets::WaitingDialog waitingDialog(this);
        waitingDialog.showWaitingDialog(tr("Syncing device data , please wait."), 0);
        ModelControl::DeviceControler controler(pDevice);
        if (!controler.updateDeviceFirwareVersion(*pError)) {
            qCDebug(lcFirmwareCfg) << *pError;
            waitingDialog.hideWaitingDialog();
            return false;
        }
    }
    deviceFirmwareVersion = pDevice->firmwareVersion();
    refreshVersions();
    return true;
}

void FirmwareUpgrade::refreshVersions()
{
    for (const UpDataItem &item : qAsConst(vecUpDataItem)) {
        if (item.strKind == QLatin1String(Constants::ITEM_MAIN_CONTROLLER))
            setMainCtrlVir(item.pItem);
        else if (item.strKind == QLatin1String(Constants::ITEM_INPUT)
            || item.strKind == QLatin1String(Constants::ITEM_OUTPUT))
            setCardVir(item.pItem, item);
    }
    pPackageVersions->showPackageVersions();
}

// Labels a controller or slot entry with its own texts, then every child whose name has a source.
void FirmwareUpgrade::labelEntry(QTreeWidgetItem *pItem, const char *itemName, const VersionText &own,
    const std::function<std::optional<VersionText>(const QString &)> &component)
{
    qCDebug(lcFirmwareCfg) << "Item:" << pItem << itemName << "Vir:" << own.version << " Brief:" << own.brief;
    setItemVersionText(pItem, own);
    for (int i = 0; i < pItem->childCount(); ++i) {
        QTreeWidgetItem *pChild = pItem->child(i);
        const std::optional<VersionText> texts = component(pChild->text(0));
        if (!texts)
            continue;
        qCDebug(lcFirmwareCfg) << "Item:" << pChild << "ItemName:" << pItem->text(0) << pChild->text(0)
                               << "Vir:" << texts->version << "Brief:" << texts->brief;
        setItemVersionText(pChild, *texts);
    }
}

// The layout the tree was built by: the device's controller type.
void FirmwareUpgrade::setMainCtrlVir(QTreeWidgetItem *pItem)
{
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pItem || !pDevice)
        return;
    const VersionTexts::MainLayout layout = VersionTexts::mainLayout(pDevice->deviceConfig().controllerType);
    labelEntry(pItem, "ItemName: MainCtr ", VersionTexts::mainController(deviceFirmwareVersion),
        [this, layout](const QString &name) {
            return VersionTexts::mainComponent(deviceFirmwareVersion, layout, name);
        });
}

void FirmwareUpgrade::setCardVir(QTreeWidgetItem *pItem, const UpDataItem &item)
{
    if (!pItem)
        return;
    const bool bInput = item.strKind == QLatin1String(Constants::ITEM_INPUT);
    const EntryTexts texts = cardTexts(item, VersionTexts::Match::Last);
    labelEntry(pItem, bInput ? "ItemName:Input " : "ItemName:Output ", texts.own, texts.component);
}

FirmwareUpgrade::EntryTexts FirmwareUpgrade::cardTexts(
    const UpDataItem &item, VersionTexts::Match match) const
{
    if (item.strKind == QLatin1String(Constants::ITEM_INPUT)) {
        const Model::s_InputCardVersion card = findInputCardVersion(item.nModelId, item.nPos, match);
        return {VersionTexts::inputCard(card),
            [card](const QString &name) { return VersionTexts::inputComponent(card, name); }};
    }
    const Model::s_OutputCardVersion card = findOutputCardVersion(item.nModelId, item.nPos, match);
    return {VersionTexts::outputCard(card),
        [card](const QString &name) { return VersionTexts::outputComponent(card, name); }};
}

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
