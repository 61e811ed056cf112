// Package integrity: the chosen package is checked against its checksum list and signature
// before the tree is filled, without holding up the window, and each module's files again when
// the run hands them to the loader.
#include "firmwareupgrade.h"
#include <firmwarecfg/logic/firmwarecfglogging.h>

#include <firmwarecfg/logic/packagesignature.h>

#include <core/icore.h>
#include <widgets/framelessmessagebox.h>

#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QThread>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Below this a check ends before a progress would be read.
const qint64 ProgressFromBytes = 64 << 20;

} // namespace

QString FirmwareUpgrade::packageIntegrityName() const
{
    return PackageIntegrity::integrityName(packageIntegrity.integrity);
}

FirmwareUpgrade::PackageCheck FirmwareUpgrade::checkPackageIntegrity(const QString &path)
{
    bool bSuperseded = false;
    const PackageIntegrity::Report report = runIntegrityCheck(path, &bSuperseded);
    if (bSuperseded)
        return PackageCheck::Superseded;
    packageIntegrity = report;
    if (!report.isRefused()) {
        showIntegrityStatus();
        return PackageCheck::Accepted;
    }
    // Refused as a package of the wrong kind is: nothing of it, nor of the one before, can run.
    listUpDataModel.clear();
    qCWarning(lcFirmwareCfg).noquote() << "package" << path << "refused:" << report.refusalText();
    Core::ICore::showStatusBarMsg(tr("The upgrade package was refused."), Qt::red, 0);
    KQ::Widgets::FramelessMessageBox::warning(this, tr("Remind"),
        tr("The upgrade package cannot be used:\n%1").arg(report.refusalText()), QMessageBox::Ok);
    return PackageCheck::Refused;
}

// The check runs on a thread of its own while the window goes on answering; choosing another
// package meanwhile cancels it, and *pSuperseded tells the caller so.
PackageIntegrity::Report FirmwareUpgrade::runIntegrityCheck(const QString &path, bool *pSuperseded)
{
    if (pIntegrityCancel)
        *pIntegrityCancel = true;
    const auto pCancel = std::make_shared<std::atomic<bool>>(false);
    pIntegrityCancel = pCancel;
    const QString trustFolder = PackageSignature::trustFolder();
    int nShownPercent = -1;
    const auto progress = [this, pCancel, &nShownPercent](qint64 nDone, qint64 nTotal) {
        const int nPercent = nTotal > 0 ? int(nDone * 100 / nTotal) : 100;
        if (nTotal >= ProgressFromBytes && nPercent != nShownPercent) {
            nShownPercent = nPercent;
            QMetaObject::invokeMethod(
                this,
                [nPercent] {
                    Core::ICore::showStatusBarMsg(
                        tr("Checking the upgrade package: %1%").arg(nPercent), Qt::green, 0);
                },
                Qt::QueuedConnection);
        }
        return !*pCancel;
    };
    PackageIntegrity::Report report;
    std::unique_ptr<QThread> pThread(
        QThread::create([&] { report = PackageIntegrity::check(path, trustFolder, progress); }));
    QEventLoop loop;
    connect(pThread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    pThread->start();
    loop.exec();
    pThread->wait();
    *pSuperseded = *pCancel;
    if (pIntegrityCancel == pCancel)
        pIntegrityCancel.reset();
    return report;
}

void FirmwareUpgrade::showIntegrityStatus()
{
    const QString signature = packageIntegrity.signature.signedBy.isEmpty()
        ? tr("not signed")
        : tr("signed by %1").arg(packageIntegrity.signature.signedBy);
    if (packageIntegrity.integrity == PackageIntegrity::Integrity::Unchecked) {
        Core::ICore::showStatusBarMsg(
            tr("The upgrade package has no checksum list; its files cannot be checked."), Qt::yellow, 0);
        return;
    }
    Core::ICore::showStatusBarMsg(tr("The upgrade package is whole; %1.").arg(signature), Qt::green, 0);
}

// The loader reads the module's files after this; a file changed since the check fails the item
// instead of reaching the device.
bool FirmwareUpgrade::handedFilesAreListed(const UpDataItem &item)
{
    const QString changed = PackageIntegrity::changedSince(packageIntegrity, item.strPath);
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
