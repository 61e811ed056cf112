// "Browse": the package for the page's device, a folder for the loader path or an image for the network
// path, read into the page's module list and matched against the upgrade tree.
#include "firmwareupgrade.h"

#include "chosenpackage.h"
#include "packagegate.h"

#include <firmwarecfg/logic/nupdataconfig.h>

#include <core/icore.h>
#include <device/device.h>
#include <widgets/framelessmessagebox.h>
#include <widgets/pathchooser.h>

#include <QComboBox>
#include <QFileDialog>
#include <QTreeWidget>

namespace FirmwareCfg {
namespace Internal {

namespace {

QString askForPackage(QWidget *pParent, bool bNetwork)
{
    if (bNetwork)
        return QFileDialog::getOpenFileName(
            pParent, FirmwareUpgrade::tr("Choose Update file!"), QString(), QStringLiteral("*.img"));
    return QFileDialog::getExistingDirectory(
        pParent, FirmwareUpgrade::tr("Choose Update files directory!"), QString(), QFileDialog::ShowDirsOnly);
}

} // namespace

void FirmwareUpgrade::slot_browsingFinished()
{
    const std::shared_ptr<Model::Device> pDevice = currentDevice.lock();
    if (!pDevice)
        return;
    // Set from the device on every browse: a page that once browsed a network device must not take a
    // loader device down the network path afterwards.
    chosenPackage->takePath(ChosenPackage::isNetworkDevice(*pDevice), pDevice->getIPAddress());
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
    const QString path = askForPackage(this, chosenPackage->isNetwork());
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
        chosenPackage->clear();
        pPackageGate->explainRefusal(path);
        pPathChooser->setPath(QString());
    }
    if (verdict != PackageGate::Verdict::Accepted)
        return;
    if (!chosenPackage->read(path)) {
        pPathChooser->setPath(QString());
        return;
    }
    if (chosenPackage->isEmpty()) {
        // Where the package could not be read at all, the box says why.
        const QString problem = chosenPackage->reader()->problem();
        KQ::Widgets::FramelessMessageBox::warning(this, tr("Remind"),
            problem.isEmpty() ? tr("There is no upgrade for the upgrade package!")
                              : tr("There is no upgrade for the upgrade package: %1.").arg(problem),
            QMessageBox::Ok);
        pPathChooser->setPath(QString());
        return;
    }
    setTopItemsDisabled(false);
    showUpgradeArea(true);
    for (const UpDataItem &item : qAsConst(vecUpDataItem))
        resetItemBars(item.pItem);
    applyPackageToTree();
}

} // namespace Internal
} // namespace FirmwareCfg
