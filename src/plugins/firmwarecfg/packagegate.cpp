/*
 * Runs the check of a chosen package on a worker thread while a nested event loop keeps the window
 * answering, then keeps the report for later questions. An accepted package gets its status line
 * at once; for a refused one the caller has to ask for explainRefusal(). Checks can nest, as
 * another package may be chosen inside that loop, and a cancel flag per run tells the older check
 * that it was replaced.
 */
#include "packagegate.h"

#include "pagetext.h"

#include <firmwarecfg/logic/firmwarecfglogging.h>
#include <firmwarecfg/logic/packagesignature.h>

#include <core/icore.h>
#include <widgets/framelessmessagebox.h>

#include <QDebug>
#include <QEventLoop>
#include <QThread>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Below this a check ends before a progress would be read.
const qint64 ProgressFromBytes = 64 << 20;

} // namespace

PackageGate::PackageGate(QWidget *pDialogParent)
    : QObject(pDialogParent)
    , pDialogParent(pDialogParent)
{ }

QString PackageGate::integrityName() const
{
    return PackageIntegrity::integrityName(lastReport.integrity);
}

PackageGate::Verdict PackageGate::check(const QString &path)
{
    bool bSuperseded = false;
    const PackageIntegrity::Report report = runCheck(path, &bSuperseded);
    // The newer check has already stored its report by now, so this one must not overwrite it.
    if (bSuperseded)
        return Verdict::Superseded;
    lastReport = report;
    if (!report.isRefused()) {
        showStatus();
        return Verdict::Accepted;
    }
    return Verdict::Refused;
}

// The window goes on answering while the thread checks; choosing another package meanwhile
// cancels the check, and *pSuperseded says so.
PackageIntegrity::Report PackageGate::runCheck(const QString &path, bool *pSuperseded)
{
    if (pCancel)
        *pCancel = true;
    // Each run has a flag of its own: resetting a shared one would revive the check just
    // cancelled.
    const auto pThisCancel = std::make_shared<std::atomic<bool>>(false);
    pCancel = pThisCancel;
    // An unlisted package is hashed too: the run writes what was read now, or nothing.
    PackageIntegrity::Options options(PackageSignature::trustFolder());
    options.bAllowUnsigned = PackageSignature::unsignedAllowed();
    options.bPinUnlisted = true;
    int nShownPercent = -1;
    options.progress = [this, pThisCancel, &nShownPercent](qint64 nDone, qint64 nTotal) {
        // 50 MiB of 200 MiB give 25. An empty total counts as 100, which avoids a division by
        // zero.
        const int nPercent = nTotal > 0 ? int(nDone * 100 / nTotal) : 100;
        if (nTotal >= ProgressFromBytes && nPercent != nShownPercent) {
            nShownPercent = nPercent;
            // Widgets may only be touched in the GUI thread, so the message is queued there;
            // nPercent is copied because the call runs later.
            QMetaObject::invokeMethod(
                this,
                [nPercent] {
                    Core::ICore::showStatusBarMsg(
                        PageText::tr("Checking the upgrade package: %1%").arg(nPercent), Qt::green, 0);
                },
                Qt::QueuedConnection);
        }
        return !*pThisCancel;
    };
    PackageIntegrity::Report report;
    // The thread's function refers to locals of this method, which is sound only because wait()
    // comes before the return.
    std::unique_ptr<QThread> pThread(
        QThread::create([&] { report = PackageIntegrity::check(path, options); }));
    QEventLoop loop;
    // Connected before the start, so that even a very short check ends the loop.
    connect(pThread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    pThread->start();
    loop.exec();
    // finished() is emitted shortly before the thread has really ended, and a running QThread must
    // not be destroyed.
    pThread->wait();
    *pSuperseded = *pThisCancel;
    // A newer run may have put its own flag here, which is not this run's to clear.
    if (pCancel == pThisCancel)
        pCancel.reset();
    return report;
}

void PackageGate::showStatus() const
{
    const QString signature = lastReport.signature.signedBy.isEmpty()
        ? PageText::tr("not signed")
        : PageText::tr("signed by %1").arg(lastReport.signature.signedBy);
    if (lastReport.integrity == PackageIntegrity::Integrity::Unchecked) {
        Core::ICore::showStatusBarMsg(
            PageText::tr("The upgrade package has no checksum list; its files cannot be checked."),
            Qt::yellow, 0);
        return;
    }
    // Unsigned where the trust folder asks for a signature: accepted only because the host was told
    // to, and shown as the unchecked package is.
    const bool bUnsignedAllowed = lastReport.signature.verdict == PackageSignature::Verdict::NotSigned
        && PackageSignature::holdsKeys(PackageSignature::trustFolder());
    Core::ICore::showStatusBarMsg(PageText::tr("The upgrade package is whole; %1.").arg(signature),
        bUnsignedAllowed ? Qt::yellow : Qt::green, 0);
}

void PackageGate::explainRefusal(const QString &path) const
{
    qCWarning(lcFirmwareCfg).noquote() << "package" << path << "refused:" << lastReport.refusalText();
    Core::ICore::showStatusBarMsg(PageText::tr("The upgrade package was refused."), Qt::red, 0);
    KQ::Widgets::FramelessMessageBox::warning(pDialogParent, PageText::tr("Remind"),
        PageText::tr("The upgrade package cannot be used:\n%1").arg(lastReport.refusalText()),
        QMessageBox::Ok);
}

QString PackageGate::changedSince(const QString &moduleFolder) const
{
    return PackageIntegrity::changedSince(lastReport, moduleFolder);
}

} // namespace Internal
} // namespace FirmwareCfg
