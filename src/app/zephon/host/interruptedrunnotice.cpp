#include "interruptedrunnotice.h"

#include <firmwarecfg/contract/firmwarepagecontract.h>
#include <firmwarecfg/history/historylisting.h>
#include <firmwarecfg/history/historystore.h>

#include <extensionsystem/pluginmanager.h>
#include <widgets/framelessmessagebox.h>

#include <QComboBox>
#include <QFileInfo>
#include <QTimer>

using FirmwareCfg::Internal::HistoryListing;
using FirmwareCfg::Internal::HistoryRun;
using FirmwareCfg::Internal::HistoryStore;

namespace Zephon {
namespace Host {

InterruptedRunNotice::InterruptedRunNotice(
    const FirmwareCfg::Internal::HistoryLocation &location, QWidget *pHostWindow)
    : pWindow(pHostWindow)
{
    HistoryStore store(location);
    QString error;
    if (!store.open(&error)) {
        strProblem = error;
        return;
    }
    const HistoryStore::Reading reading = store.interruptedRuns();
    strProblem = reading.error;
    interrupted = reading.runs;
    if (interrupted.isEmpty())
        return;
    // The firmware page is made when its mode is first entered; it is in the object pool by then.
    connect(KQ::ExtensionSystem::PluginManager::instance(), &KQ::ExtensionSystem::PluginManager::objectAdded,
        this, &InterruptedRunNotice::watch);
}

QString InterruptedRunNotice::text(const HistoryRun &run)
{
    const QString lastPart = run.lastPart.isEmpty() ? tr("none recorded") : run.lastPart;
    return tr("%1 was being written when the last session stopped (%2, last part: %3, from %4). Check its "
              "versions before it goes back into service.")
        .arg(run.deviceSerial, HistoryListing::startedText(run), lastPart,
            QFileInfo(run.packagePath).fileName());
}

void InterruptedRunNotice::watch(QObject *pObject)
{
    if (qstrcmp(pObject->metaObject()->className(), FirmwareCfg::Constants::PAGE_CLASS) != 0)
        return;
    const auto *pPage = qobject_cast<QWidget *>(pObject);
    pSelector = pPage ? pPage->findChild<QComboBox *>() : nullptr;
    if (!pSelector)
        return;
    // A pick from the selector; and the device the page takes up by itself, whose data the
    // selector holds only once the page has filled it and says it is no longer busy.
    connect(pSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &InterruptedRunNotice::checkChosenDevice);
    connect(pObject, SIGNAL(busyChanged(bool)), this, SLOT(checkChosenDevice()));
}

void InterruptedRunNotice::checkChosenDevice()
{
    if (!pSelector)
        return;
    const QStringList info = pSelector->currentData(FirmwareCfg::Constants::DEVICE_INFO_ROLE).toStringList();
    if (info.size() <= FirmwareCfg::Constants::DEVICE_INFO_SERIAL_NUMBER)
        return;
    const QString &serial = info.at(FirmwareCfg::Constants::DEVICE_INFO_SERIAL_NUMBER);
    for (const HistoryRun &run : qAsConst(interrupted)) {
        if (run.deviceSerial != serial || told.contains(run.nId))
            continue;
        told.insert(run.nId);
        // Not from inside the page's own change of device.
        QTimer::singleShot(0, this, [this, run] { tell(run); });
    }
}

void InterruptedRunNotice::tell(const HistoryRun &run)
{
    KQ::Widgets::FramelessMessageBox::warning(pWindow, tr("Remind"), text(run));
}

} // namespace Host
} // namespace Zephon
