// Package integrity: the package gate checks the chosen package before the tree is filled; each
// module's files are checked again when the run hands them to the loader.
#include "firmwareupgrade.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include "packagegate.h"
#include "runstatus.h"

#include <core/icore.h>

#include <QDebug>
#include <QDir>

namespace FirmwareCfg {
namespace Internal {

QString FirmwareUpgrade::packageIntegrityName() const
{
    return pPackageGate->integrityName();
}

QStringList FirmwareUpgrade::packageDamaged() const
{
    return pPackageGate->report().damagedFiles();
}

QString FirmwareUpgrade::packageSignedBy() const
{
    return pPackageGate->report().signature.signedBy;
}

// The loader reads the module's files after this; a file changed since the check fails the item
// instead of reaching the device.
bool FirmwareUpgrade::handedFilesAreListed(const UpDataItem &item)
{
    const QString changed = pPackageGate->changedSince(item.strPath);
    if (changed.isEmpty())
        return true;
    qCWarning(lcFirmwareCfg).noquote()
        << changed << "changed after the package was checked; the item is not written";
    slot_firmwareUpgradeResult(false);
    Core::ICore::showStatusBarMsg(tr("%1 changed after the package was checked; it was not written.")
                                      .arg(QDir::toNativeSeparators(changed)),
        Qt::red, 0);
    return false;
}

} // namespace Internal
} // namespace FirmwareCfg
