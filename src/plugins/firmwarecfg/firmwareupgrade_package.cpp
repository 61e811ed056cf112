// "Browse": the package for the page's device, a folder for the loader path or an image for the network
// path, read into the page's module list and matched against the upgrade tree.
#include "firmwareupgrade.h"

#include "packagegate.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include "nprogressbarctr.h"

#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>

#include <core/icore.h>
#include <device/device.h>
#include <widgets/framelessmessagebox.h>
#include <widgets/pathchooser.h>

#include <QComboBox>
#include <QDebug>
#include <QFileDialog>
#include <QFileInfo>
#include <QMetaEnum>
#include <QPushButton>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

void FirmwareUpgrade::slot_browsingFinished()
{
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice)
        return;
    // Set from the device on every browse: a page that once browsed a network device must not take a
    // loader device down the network path afterwards.
    bNetworkUpgrade = pDevice->deviceConfig().upgradeMode == 1;
    if (bNetworkUpgrade)
        UpgradeClientProxy::instance()->setDeviceIp(pDevice->getIPAddress());
    if (pDeviceComboBox->currentIndex() == -1) {
        KQ::Widgets::FramelessMessageBox::warning(
            Core::ICore::dialogParent(), tr("Remind"), tr("Please select equipment!"), QMessageBox::Ok);
        pPathChooser->setPath(QString());
        return;
    }
    if (!bDeviceReady()) {
        pPathChooser->setPath(QString());
        return;
    }
    const QString path = askForPackage();
    if (path.isEmpty()) {
        pPathChooser->setPath(QString());
        return;
    }
    pPathChooser->setPath(path);
    // Nothing of a damaged package is read into the tree; a check that another choice has
    // replaced leaves the page to that choice.
    const PackageGate::Verdict verdict = pPackageGate->check(path);
    if (verdict == PackageGate::Verdict::Refused) {
        // Refused as a package of the wrong kind is: nothing of it, nor of the one before, can run.
        listUpDataModel.clear();
        pPackageGate->explainRefusal(path);
        pPathChooser->setPath(QString());
    }
    if (verdict != PackageGate::Verdict::Accepted)
        return;
    if (!readPackage(path)) {
        pPathChooser->setPath(QString());
        return;
    }
    logPackageModules();
    if (listUpDataModel.isEmpty()) {
        // Where the package could not be read at all, the box says why.
        const QString problem = pUpdataConfig->problem();
        KQ::Widgets::FramelessMessageBox::warning(this, tr("Remind"),
            problem.isEmpty() ? tr("There is no upgrade for the upgrade package!")
                              : tr("There is no upgrade for the upgrade package: %1.").arg(problem),
            QMessageBox::Ok);
        pPathChooser->setPath(QString());
        return;
    }
    showPackage();
}

QString FirmwareUpgrade::askForPackage()
{
    if (bNetworkUpgrade)
        return QFileDialog::getOpenFileName(
            this, tr("Choose Update file!"), QString(), QStringLiteral("*.img"));
    return QFileDialog::getExistingDirectory(
        this, tr("Choose Update files directory!"), QString(), QFileDialog::ShowDirsOnly);
}

// False when nothing is at the path any more; the module list is then left as it was.
bool FirmwareUpgrade::readPackage(const QString &path)
{
    if (bNetworkUpgrade) {
        if (!QFileInfo(path).isFile()) {
            qCDebug(lcFirmwareCfg) << "update file does not exist:" << path;
            return false;
        }
        listUpDataModel = pUpdataConfig->setArmUpdatePath(path, nMainCtrlModelId, nBackplaneModelId);
        return true;
    }
    if (!QFileInfo::exists(path)) {
        qCDebug(lcFirmwareCfg) << "update directory does not exist:" << path;
        return false;
    }
    pUpdataConfig->setUpdatePath(path);
    listUpDataModel = pUpdataConfig->getModels();
    return true;
}

void FirmwareUpgrade::logPackageModules() const
{
    const QMetaEnum programTypes = QMetaEnum::fromType<KQ::NCDEFINE::enum_ProgramType>();
    for (const UpDataModel &module : listUpDataModel) {
        qCDebug(lcFirmwareCfg) << "===============" << module.modelId << module.path << module.labels;
        for (const KQ::NCDEFINE::enum_ProgramType type : module.programTypes)
            qCDebug(lcFirmwareCfg) << programTypes.valueToKey(type);
    }
}

void FirmwareUpgrade::showPackage()
{
    setTopItemsDisabled(false);
    showUpgradeArea(true);
    for (const UpDataItem &item : qAsConst(vecUpDataItem))
        resetItemBars(item.pItem);
    applyPackageToTree();
}

} // namespace Internal
} // namespace FirmwareCfg
