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

} // namespace Internal
} // namespace FirmwareCfg
