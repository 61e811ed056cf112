/*
 * Plays the transfer of one module folder's firmware to a device, paced by a timer. update() reads
 * the module's description, keeps the requested files, checks them and plans a queue of steps;
 * slot_runNextStep() then takes one step per timeout, and that step decides when the next one
 * runs. All state of a run lives in a Transfer, whose existence means that a transfer is running.
 * A fault or an error replaces the rest of the queue with a short ending that still leads to the
 * Result step. Devices, sub-card indexes, rate and target have to be set before update(), which
 * copies what it needs from them.
 */
#include "nloadprogram.h"
#include "loadprogramlogging.h"

#include "beforestartcmd.h"
#include "datapackagereader.h"
#include "endsendcmd.h"
#include "fileinfo.h"
#include "iloadtarget.h"
#include "packagepath.h"

#include <utils/xmlinput.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>
#include <numeric>

using KQ::NCDEFINE::enum_ProgramType;
using KQ::NCDEFINE::st_updataProcess;
using KQ::NLoad::CommandConfig;
using KQ::NLoad::DataPackage;
using KQ::NLoad::FileInfo;

namespace {

void registerLoaderMetaTypes()
{
    // Queued connections look up an argument's type by name, so the alias spellings are registered
    // beside the real type names; a signal declared with an alias could not be delivered queued
    // otherwise.
    qRegisterMetaType<KQ::NCDEFINE::load_DeviceBase>();
    qRegisterMetaType<st_updataProcess>();
    qRegisterMetaType<st_updataProcess>("KQ::NCDEFINE::ST_DATAPROCESS");
    qRegisterMetaType<KQ::NLoad::COMMANDCONFIG>();
    qRegisterMetaType<KQ::NLoad::COMMANDCONFIG>("KQ::NLoad::ST_COMMANDCONFIG");
}
// Runs the registration when the application object is constructed, so no caller has to do it
// before connecting.
Q_COREAPP_STARTUP_FUNCTION(registerLoaderMetaTypes)

// About fifty progress reports a second, whatever the rate.
constexpr int ReportsPerSecond = 50;
// At 10240 bytes/s a fiftieth of a second is 204 bytes; the chunk is raised to 512 and goes out
// every 50 ms, which gives about 20 reports a second instead of 50.
constexpr int MinChunk = 512;
// Bounds the memory one read takes. Above 52428800 bytes/s the chunk no longer grows and the
// interval shrinks instead: 10 ms at 104857600 bytes/s.
constexpr int MaxChunk = 1024 * 1024;
// How long a device stays offline for a restart step.
constexpr int RestartMilliseconds = 800;
// Error code of a progress report whose file could not be read.
constexpr int IoErrorCode = -8;

// Commands that make the device restart; appendCommandSteps() plans a special packet and a link
// interruption after each of them.
bool isRestartCommand(const CommandConfig &command)
{
    return command.cmdName() == QLatin1String("SoftWareHandshake")
        || command.cmdName() == QLatin1String("EndSpecialPack");
}

// The firmware file a description names, or empty when the name would leave the module
// folder: names come from the package, which is outside input. An empty module path names no
// folder, not the working directory.
QString firmwarePath(const QString &modulePath, const QString &fileName)
{
    if (modulePath.isEmpty() || fileName.isEmpty() || QDir::isAbsolutePath(fileName))
        return {};
    const QString root = QDir::cleanPath(QDir(modulePath).absolutePath());
    // Cleaning resolves ".." before the comparison. With the root /p/mod, "sub/../fw.dat" becomes
    // /p/mod/fw.dat and passes, while "../mod2/fw.dat" becomes /p/mod2/fw.dat and is refused. This
    // works on the text alone; links are followed in checkFirmwareFileNames().
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + fileName);
    // The slash matters: without it /p/mod2/fw.dat would count as lying below /p/mod.
    if (!path.startsWith(root + QLatin1Char('/')))
        return {};
    return path;
}

// The byte position a fault's percentage stands for; beyond 100 % it is never reached.
qint64 bytesAt(qint64 nTotal, double dPercent)
{
    // The largest value stays beyond the end of the file even after the bytes of earlier files are
    // subtracted, so nextStop() drops it. Fractions are cut off: 50 % of 1001 bytes is 500.
    return dPercent > 100 ? std::numeric_limits<qint64>::max() : qint64(nTotal * dPercent / 100.0);
}

qint64 totalBytes(const QMap<int, int> &fileSizes)
{
    // The 64-bit start value makes the whole sum 64-bit; each size fits an int, but several
    // together may not.
    return std::accumulate(fileSizes.cbegin(), fileSizes.cend(), qint64(0));
}

// Labels without a type of their own all give en_Unkanwn, so a request for that type matches each
// such file.
enum_ProgramType programTypeOf(const FileInfo &file)
{
    return KQ::NCDEFINE::programTypeForLabel(file.fileLabel());
}

// The module's description; empty when there is none or it would lead out of the module folder.
QString descriptionOf(const QString &modulePath)
{
    if (modulePath.isEmpty())
        return {};
    const QString description = KQ::NLoad::DataPackageReader::descriptionPath(modulePath);
    if (description.isEmpty())
        return {};
    // The entry found in the folder may be a link, so where it really leads is checked before
    // anything is read from it.
    if (!KQ::NLoad::PackagePath::resolvesBelow(description, modulePath)) {
        qCWarning(lcLoadProgram) << "module description resolves outside the module folder, refused:"
                                 << description;
        return {};
    }
    // This clean absolute form is also the key readPackage() looks up among the checked files, so
    // the two have to be spelled alike.
    return QDir::cleanPath(QFileInfo(description).absoluteFilePath());
}

// Deletes the other files, which the package owns, and closes the gaps in its list. File indexes
// in steps, sizes and progress reports count in this shortened list, so it must not change once
// they are made. An empty type list leaves no files, and the transfer then consists of commands
// only.
void keepRequestedFiles(const QList<enum_ProgramType> &types, DataPackage &package)
{
    QList<FileInfo *> &files = package.files();
    for (auto it = files.begin(); it != files.end();) {
        if (types.contains(programTypeOf(**it))) {
            ++it;
        } else {
            delete *it;
            it = files.erase(it);
        }
    }
}

// The module's description with only the files of the requested types.
bool readRequestedPackage(
    const QString &modulePath, const QList<enum_ProgramType> &types, DataPackage &package)
{
    // Serves getUpdateListMapDataPackages(), which only wants the values; a transfer goes through
    // readPackage(), which also compares the description with the checked files.
    const QString description = descriptionOf(modulePath);
    if (description.isEmpty() || !KQ::NLoad::DataPackageReader::read(description, package))
        return false;
    keepRequestedFiles(types, package);
    return true;
}

// One file that fails a check refuses the whole module, before anything is sent.
bool checkFirmwareFileNames(const QString &modulePath, const DataPackage &package)
{
    for (const FileInfo *pFile : package.files()) {
        const QString path = firmwarePath(modulePath, pFile->fileName());
        if (path.isEmpty()) {
            qCWarning(lcLoadProgram) << "firmware file name leaves the module folder, refused:"
                                     << pFile->fileName();
            return false;
        }
        const QFileInfo info(path);
        // isFile() follows links, so a link to a file elsewhere passes here and is caught by the
        // next check.
        if (!info.isFile()) {
            qCWarning(lcLoadProgram) << "firmware file missing:" << path;
            return false;
        }
        if (!KQ::NLoad::PackagePath::resolvesBelow(path, modulePath)) {
            qCWarning(lcLoadProgram) << "firmware file resolves outside the module folder, refused:" << path;
            return false;
        }
        // Sizes and positions within a file are kept as int, also in the progress record.
        if (info.size() > std::numeric_limits<int>::max()) {
            qCWarning(lcLoadProgram) << "firmware file too large:" << path;
            return false;
        }
    }
    return true;
}

} // namespace

namespace KQ {
namespace Load {

// One entry of the queue. A step carries only what its kind needs; the other fields keep their
// defaults.
struct NLoadprogram::Step
{
    enum Kind {
        Command,
        SpecialPacket,
        LinkDown,
        LinkUp,
        DelayBegin,
        DelayEnd,
        FileChunk,
        LinkLost,
        TimeOut,
        Result
    };
    Kind kind;
    // Points into the transfer's own package, so it is valid only as long as that Transfer exists.
    const CommandConfig *pCommand = nullptr;
    // For a TimeOut step, -1 means that no file was under way.
    int nFileIndex = 0;
    // Read by the Result step only.
    bool bOk = true;
};

// Where a running transfer is. A fault stops the sending of a file at a byte position.
struct NLoadprogram::Transfer
{
    enum class Stop { EndOfFile, Failure, LinkLost, Stall };

    QString strModulePath;
    DataPackage stPackage;
    // Sizes by file index, taken once in update(). They stay the plan for the whole run: a file
    // that has shrunk since then ends in a read error.
    QMap<int, int> fileSizes;
    qint64 nTotalBytes = 0;
    QString strDevice;
    int nModelId = 0;
    quint8 nSubCardIndex = 0;
    LoadFaults stFaults;
    int nBytesPerSecond = DefaultBytesPerSecond;
    int nChunk = MinChunk;
    int nDefaultTimeOut = DefaultTimeOut;
    // TimeOut of the command the loader sent last; 0: none given.
    int nCommandTimeOut = 0;
    // What is still to be done, next step first.
    QList<Step> steps;
    QFile file;
    // What of the file under way was read, in order.
    QCryptographicHash sent {QCryptographicHash::Sha256};
    // Bytes of the current file already handed over. The value survives closing the file, so a
    // later time-out report still shows where the sending stopped.
    int nSent = 0;
    // Sum of the files completed so far. It turns a position in the whole transfer into one in the
    // current file.
    qint64 nBytesBeforeFile = 0;
    // Tells abort() that the link was taken down and has to be brought back.
    bool bLinkDown = false;

    // A "SoftWareHandshake" with a wait time of 500 becomes Command, SpecialPacket, LinkDown,
    // LinkUp, DelayBegin, DelayEnd: the delay starts only after the restart. A plain command
    // without a wait time is a single step.
    void appendCommandSteps(const QList<CommandConfig *> &commands)
    {
        for (const CommandConfig *pCommand : commands) {
            steps.append({Step::Command, pCommand});
            if (isRestartCommand(*pCommand)) {
                steps.append({Step::SpecialPacket, pCommand});
                steps.append({Step::LinkDown});
                steps.append({Step::LinkUp});
            }
            if (pCommand->waitTime() > 0) {
                steps.append({Step::DelayBegin, pCommand});
                steps.append({Step::DelayEnd});
            }
        }
    }

    // Needs the filtered package and the faults to be in place. Each file gets one FileChunk step,
    // which sendChunk() puts back until the file is through. The resultFalse fault changes only
    // the last step, so such a transfer runs to its end and then reports failure.
    void planSteps()
    {
        appendCommandSteps(stPackage.beforeStartCmd()->commands());
        for (int i = 0; i < stPackage.files().size(); ++i)
            steps.append({Step::FileChunk, nullptr, i});
        appendCommandSteps(stPackage.endSendCmd()->commands());
        steps.append({Step::Result, nullptr, 0, !stFaults.resultFalse});
    }

    // A progress record of the file at its current position.
    st_updataProcess record(int nFileIndex) const
    {
        st_updataProcess process;
        process.nFileCount = stPackage.files().size();
        process.nFileIndex = nFileIndex;
        process.nProgramType = programTypeOf(*stPackage.files().at(nFileIndex));
        process.nSendLength = nSent;
        const int nSize = fileSizes.value(nFileIndex);
        // The percentage is that of the file, not of the transfer: 512 of 2048 bytes give 25. An
        // empty file counts as complete, which also avoids dividing by zero.
        process.dPercent = nSize > 0 ? nSent * 100.0 / nSize : 100.0;
        return process;
    }

    // Where in the current file the next stop lies: its end, or an earlier fault.
    QPair<int, Stop> nextStop(int nFileIndex) const
    {
        const int nSize = fileSizes.value(nFileIndex);
        QPair<int, Stop> stop(nSize, Stop::EndOfFile);
        // A position before nSent has been passed and one beyond nSize belongs to a later file.
        // With files of 1000 and 3000 bytes, a link loss at 50 % lies at byte 2000: the first file
        // ignores it, the second stops at its byte 1000.
        const auto consider = [&](qint64 nAt, Stop kind) {
            if (nAt < nSent || nAt > nSize)
                return;
            // At the same position a fault wins over the end of the file, and between faults the
            // one considered first wins: failure, then link loss, then stall.
            if (nAt < stop.first || (nAt == stop.first && stop.second == Stop::EndOfFile))
                stop = {int(nAt), kind};
        };
        // This percentage counts within the one file of the given type, while the two below count
        // over all files. At 0 % the file stops before its first byte.
        if (stFaults.failProgramType == programTypeOf(*stPackage.files().at(nFileIndex))
            && stFaults.failAtPercent >= 0)
            consider(bytesAt(nSize, stFaults.failAtPercent), Stop::Failure);
        if (stFaults.linkLostAtPercent >= 0)
            consider(bytesAt(nTotalBytes, stFaults.linkLostAtPercent) - nBytesBeforeFile, Stop::LinkLost);
        if (stFaults.stallAtPercent >= 0)
            consider(bytesAt(nTotalBytes, stFaults.stallAtPercent) - nBytesBeforeFile, Stop::Stall);
        return stop;
    }
};

NLoadprogram::NLoadprogram(QObject *parent)
    : QObject(parent)
{
    // Single shot, because each step sets its own waiting time for the next.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NLoadprogram::slot_runNextStep);
}

// Defined here, where Transfer is a complete type, as deleting it through the unique_ptr requires.
NLoadprogram::~NLoadprogram() = default;

// Null is allowed: the transfer then has no faults, uses the loader's own rate and time-out, and
// tells its progress through signals only.
void NLoadprogram::setTarget(ILoadTarget *pTarget)
{
    m_pTarget = pTarget;
}

// Maps clean absolute paths to raw, not hex, SHA-256 digests. An empty map turns the comparison
// off. sendChunk() consults the map while files are being sent, so it should stay unchanged until
// the transfer has ended.
void NLoadprogram::setCheckedFiles(const QHash<QString, QByteArray> &digests)
{
    m_checkedFiles = digests;
}

// Logs and remembers the file, and returns false so that a check can end with it in one statement.
bool NLoadprogram::refuse(const QString &file, const char *pReason)
{
    qCWarning(lcLoadProgram).noquote() << file << pReason;
    m_refusedFile = file;
    return false;
}

// With checked files, the description is read once: what is parsed is what was hashed.
bool NLoadprogram::readPackage(
    const QString &modulePath, const QList<enum_ProgramType> &types, DataPackage &package)
{
    const QString description = descriptionOf(modulePath);
    bool bRead = false;
    if (!description.isEmpty() && m_checkedFiles.isEmpty()) {
        bRead = KQ::NLoad::DataPackageReader::read(description, package);
    } else if (!description.isEmpty()) {
        const auto checked = m_checkedFiles.constFind(description);
        if (checked == m_checkedFiles.cend())
            return refuse(
                description, "is not among the checked files of the package; the module is not written");
        QFile file(description);
        QString error;
        // A file that cannot be opened gives empty content, which then has to stand the same
        // digest comparison as what was read.
        const QByteArray content = KQ::XmlInput::open(file, &error) ? file.readAll() : QByteArray();
        if (QCryptographicHash::hash(content, QCryptographicHash::Sha256) != *checked)
            return refuse(description, "is not what was checked; the module is not written");
        bRead = KQ::NLoad::DataPackageReader::readContent(content, description, package);
    }
    // Covers a missing description and one that does not parse. Unlike refuse(), this leaves
    // m_refusedFile empty.
    if (!bRead) {
        qCWarning(lcLoadProgram) << "module description missing or unreadable in" << modulePath;
        return false;
    }
    keepRequestedFiles(types, package);
    return true;
}

// Only looks whether each file is listed. The contents are hashed in sendChunk() from the very
// bytes that are sent, so a file changed after this point is still noticed.
bool NLoadprogram::checkFirmwareFiles(const QString &modulePath, const DataPackage &package)
{
    if (!checkFirmwareFileNames(modulePath, package))
        return false;
    if (m_checkedFiles.isEmpty())
        return true;
    for (const FileInfo *pFile : package.files()) {
        const QString path = firmwarePath(modulePath, pFile->fileName());
        if (!m_checkedFiles.contains(path))
            return refuse(path, "is not among the checked files of the package; the module is not written");
    }
    return true;
}

void NLoadprogram::setBytesPerSecond(int nBytesPerSecond)
{
    m_nBytesPerSecond = nBytesPerSecond > 0 ? nBytesPerSecond : DefaultBytesPerSecond;
}

void NLoadprogram::setTimeScale(double dScale)
{
    // Scales restart and command delays only, not the pace of the data or the time-outs. 0 drops
    // those delays; negative values count as 0.
    m_dTimeScale = qMax(0.0, dScale);
}

void NLoadprogram::setUpdataDevList(const QList<KQ::NCDEFINE::load_DeviceBase> &devices)
{
    m_devices = devices;
}

void NLoadprogram::setSendSubCarIndex(quint16 modelId, quint8 index)
{
    // One index per model; a later call for the same model replaces the earlier one.
    m_subCardIndexes.insert(modelId, index);
}

// False means that nothing was started and no signal will follow. True means that the steps run
// from the event loop, the first one after this call has returned, and end with
// signal_upDataResult unless abort() comes first.
bool NLoadprogram::update(const QString &modulePath, const QList<enum_ProgramType> &types)
{
    if (isRunning()) {
        qCWarning(lcLoadProgram) << "a transfer is running, refused:" << modulePath;
        return false;
    }
    if (modulePath.isEmpty() || !QFileInfo(modulePath).isDir()) {
        qCWarning(lcLoadProgram) << "module folder missing:" << modulePath;
        return false;
    }
    m_refusedFile.clear();
    auto pTransfer = std::make_unique<Transfer>();
    if (!readPackage(modulePath, types, pTransfer->stPackage))
        return false;
    if (!checkFirmwareFiles(modulePath, pTransfer->stPackage))
        return false;

    // Only the first device of the list is addressed; an empty list gives a default one with an
    // empty name and model id 0.
    const KQ::NCDEFINE::load_DeviceBase device = m_devices.value(0);
    pTransfer->strModulePath = modulePath;
    pTransfer->strDevice = device.strDevice;
    pTransfer->nModelId = device.nModelId;
    // The cast matches the key type of setSendSubCarIndex(); a model without an entry uses card 0.
    pTransfer->nSubCardIndex = m_subCardIndexes.value(quint16(device.nModelId), 0);
    if (m_pTarget) {
        pTransfer->stFaults
            = m_pTarget->faultsFor(device.strDevice, device.nModelId, pTransfer->nSubCardIndex);
        if (pTransfer->stFaults.refusePackage) {
            qCWarning(lcLoadProgram) << "the device refused the package" << modulePath;
            return false;
        }
    }
    const int nTargetRate = m_pTarget ? m_pTarget->bytesPerSecond() : 0;
    pTransfer->nBytesPerSecond = nTargetRate > 0 ? nTargetRate : m_nBytesPerSecond;
    const int nTargetTimeOut = m_pTarget ? m_pTarget->defaultTimeOut() : 0;
    pTransfer->nDefaultTimeOut = nTargetTimeOut > 0 ? nTargetTimeOut : DefaultTimeOut;
    // At 1000000 bytes/s this gives 20000 bytes, sent every 20 ms.
    pTransfer->nChunk = qBound(MinChunk, pTransfer->nBytesPerSecond / ReportsPerSecond, MaxChunk);
    pTransfer->fileSizes = getFileTotalMap(modulePath, pTransfer->stPackage);
    pTransfer->nTotalBytes = totalBytes(pTransfer->fileSizes);
    pTransfer->planSteps();

    // From here on isRunning() is true. Only the pointer moves, so the command pointers held by
    // the steps stay valid.
    m_pTransfer = std::move(pTransfer);
    scheduleNext(0);
    return true;
}

// Ends the transfer silently: no result signal, and the target gets no transferEnded().
void NLoadprogram::abort()
{
    if (!m_pTransfer)
        return;
    m_timer.stop();
    // Read before the reset destroys it. The link is raised last, when the loader is already idle,
    // so a receiver may start a new transfer from that signal.
    const bool bLinkDown = m_pTransfer->bLinkDown;
    m_pTransfer.reset();
    // The device finishes its restart even when nobody waits for it.
    if (bLinkDown)
        setLinkOnline(true);
}

bool NLoadprogram::isRunning() const
{
    return m_pTransfer != nullptr;
}

QMap<int, QPair<QString, DataPackage>> NLoadprogram::getUpdateListMapDataPackages(
    const QMap<int, QPair<QString, QList<enum_ProgramType>>> &request) const
{
    QMap<int, QPair<QString, DataPackage>> packages;
    for (auto it = request.cbegin(); it != request.cend(); ++it) {
        QPair<QString, DataPackage> &entry = packages[it.key()];
        // A folder whose description cannot be read keeps its entry, with the path and an empty
        // package.
        entry.first = it->first;
        readRequestedPackage(it->first, it->second, entry.second);
    }
    return packages;
}

int NLoadprogram::getFileTotal(const QString &modulePath, const DataPackage &package) const
{
    const qint64 nTotal = totalBytes(getFileTotalMap(modulePath, package));
    return int(qMin<qint64>(nTotal, std::numeric_limits<int>::max()));
}

// A file that is missing or whose name leaves the folder counts as 0 bytes here; update() has
// already refused such a module before it asks for the sizes.
QMap<int, int> NLoadprogram::getFileTotalMap(const QString &modulePath, const DataPackage &package) const
{
    QMap<int, int> sizes;
    for (int i = 0; i < package.files().size(); ++i) {
        const QString path = firmwarePath(modulePath, package.files().at(i)->fileName());
        const qint64 nSize = path.isEmpty() ? 0 : QFileInfo(path).size();
        sizes.insert(i, int(qMin<qint64>(nSize, std::numeric_limits<int>::max())));
    }
    return sizes;
}

// Each step changes the state and arms the timer before it emits, so that a receiver may
// abort the transfer, or start the next one after the result, from its slot.
void NLoadprogram::slot_runNextStep()
{
    if (!m_pTransfer || m_pTransfer->steps.isEmpty())
        return;
    // Taken as a copy, since the handlers below may replace the whole queue or destroy the
    // transfer.
    const Step step = m_pTransfer->steps.takeFirst();
    // The signals pass this copy, so it outlives a receiver that aborts the transfer and with it
    // the original command.
    KQ::NLoad::COMMANDCONFIG command;
    if (step.pCommand)
        command.cmdConfig = *step.pCommand;
    switch (step.kind) {
    case Step::Command:
        // Each command replaces the previous time-out; one that gives 0 brings the default back.
        m_pTransfer->nCommandTimeOut = command.cmdConfig.timeOut();
        scheduleNext(0);
        emit signal_updateStepChanged(command);
        break;
    case Step::SpecialPacket:
        scheduleNext(0);
        emit signal_updateSpecialPackeCommand(command);
        break;
    case Step::LinkDown:
        // Set before the link signal goes out, so that an abort() from its receiver brings the
        // link up again.
        m_pTransfer->bLinkDown = true;
        scheduleNext(scaled(RestartMilliseconds));
        setLinkOnline(false);
        break;
    case Step::LinkUp:
        m_pTransfer->bLinkDown = false;
        if (m_pTransfer->stFaults.staysOfflineAfterRestart) {
            qCWarning(lcLoadProgram)
                << "the device does not come back from its restart during the transfer of"
                << m_pTransfer->strModulePath;
            // No file is under way, hence -1. The link stays offline, and as bLinkDown is already
            // cleared, a later abort() does not raise it either.
            waitForSilentDevice(-1);
            break;
        }
        scheduleNext(0);
        setLinkOnline(true);
        break;
    case Step::DelayBegin:
        scheduleNext(scaled(command.cmdConfig.waitTime()));
        // Receivers get the unscaled time, although the timer above runs with the scaled one.
        emit signal_delayBegin(command.cmdConfig.waitTime());
        break;
    case Step::DelayEnd:
        scheduleNext(0);
        emit signal_delayEnd();
        break;
    case Step::FileChunk:
        sendChunk(step.nFileIndex);
        break;
    case Step::LinkLost:
        qCWarning(lcLoadProgram) << "link to the device lost during the transfer of"
                                 << m_pTransfer->strModulePath;
        // Drops the remaining files and the closing commands; only the failed result is left.
        m_pTransfer->steps = {{Step::Result, nullptr, 0, false}};
        scheduleNext(0);
        emit signal_ServerState(false);
        break;
    case Step::TimeOut: {
        qCWarning(lcLoadProgram) << "the device did not answer within" << timeOut()
                                 << "ms during the transfer of" << m_pTransfer->strModulePath;
        m_pTransfer->steps = {{Step::Result, nullptr, 0, false}};
        scheduleNext(0);
        // After a restart without return there is no file to report on, so only the result tells
        // of the failure.
        if (step.nFileIndex >= 0) {
            st_updataProcess process = m_pTransfer->record(step.nFileIndex);
            process.nErrorCode = TimeOutErrorCode;
            emit signal_upDatePercent(process);
        }
        break;
    }
    case Step::Result:
        // The target learns of the written components first, then of the end of the transfer. Both
        // calls read m_pTransfer and so come before the reset, and the reset comes before the
        // signal so that its receiver finds the loader idle.
        if (step.bOk)
            reportWrittenComponents();
        reportTransfer(step.bOk);
        m_pTransfer.reset();
        emit signal_upDataResult(step.bOk);
        break;
    }
}

void NLoadprogram::scheduleNext(int nMilliseconds)
{
    m_timer.start(nMilliseconds);
}

// Sends the next piece of one file, then either puts the same step back in front of the queue or
// handles the stop it has reached. Reading, hashing and handing over use the same bytes.
void NLoadprogram::sendChunk(int nFileIndex)
{
    Transfer &transfer = *m_pTransfer;
    const FileInfo &file = *transfer.stPackage.files().at(nFileIndex);
    const int nSize = transfer.fileSizes.value(nFileIndex);

    // A closed file marks the start of a new one, so the position and the hash begin afresh.
    // Whatever ends a file while the queue goes on has to close it.
    if (!transfer.file.isOpen()) {
        transfer.file.setFileName(firmwarePath(transfer.strModulePath, file.fileName()));
        transfer.nSent = 0;
        transfer.sent.reset();
        if (!transfer.file.open(QIODevice::ReadOnly))
            qCWarning(lcLoadProgram) << "cannot open" << transfer.file.fileName()
                                     << transfer.file.errorString();
    }
    const QPair<int, Transfer::Stop> stop = transfer.nextStop(nFileIndex);
    // Never reads past the stop: a file of 1300 bytes with a chunk of 512 goes out as 512, 512 and
    // 276. An empty file, or a fault at the current position, gives a chunk of 0 bytes, which is
    // still reported.
    const int nChunk = qMin(transfer.nChunk, stop.first - transfer.nSent);
    const QByteArray data = transfer.file.isOpen() ? transfer.file.read(nChunk) : QByteArray();
    if (!transfer.file.isOpen() || data.size() != nChunk) {
        qCWarning(lcLoadProgram) << "cannot read" << transfer.file.fileName() << transfer.file.errorString();
        failChunk(nFileIndex, IoErrorCode, {});
        return;
    }
    transfer.sent.addData(data);
    // The digest is complete only with the last byte. The comparison comes before dataReceived(),
    // so a changed file never reaches the device whole.
    if (transfer.nSent + nChunk == nSize && !m_checkedFiles.isEmpty()
        && transfer.sent.result() != m_checkedFiles.value(transfer.file.fileName())) {
        const QString path = transfer.file.fileName();
        refuse(path, "is not what was checked; its last bytes are not sent");
        failChunk(nFileIndex, ChangedErrorCode, path);
        return;
    }
    if (m_pTarget)
        m_pTarget->dataReceived(file.fileLabel(), data);
    transfer.nSent += nChunk;
    st_updataProcess process = transfer.record(nFileIndex);
    // The time this chunk takes at the set rate, in whole milliseconds: 20000 bytes at 1000000
    // bytes/s take 20, the last 276 bytes take 0.
    const int nInterval = int(qint64(nChunk) * 1000 / transfer.nBytesPerSecond);

    if (transfer.nSent < stop.first) {
        transfer.steps.prepend({Step::FileChunk, nullptr, nFileIndex});
        scheduleNext(nInterval);
    } else {
        switch (stop.second) {
        case Transfer::Stop::EndOfFile:
            // Closing makes the next FileChunk step open its own file, and the sum moves the
            // position of transfer-wide faults on to it.
            transfer.file.close();
            transfer.nBytesBeforeFile += nSize;
            scheduleNext(nInterval);
            break;
        case Transfer::Stop::Failure:
            // Reports the percentage the fault was set to, not the one computed from whole bytes.
            process.dPercent = transfer.stFaults.failAtPercent;
            process.nErrorCode = transfer.stFaults.failErrorCode;
            transfer.steps = {{Step::Result, nullptr, 0, false}};
            scheduleNext(nInterval);
            break;
        case Transfer::Stop::LinkLost:
            transfer.steps = {{Step::LinkLost}};
            scheduleNext(nInterval);
            break;
        case Transfer::Stop::Stall:
            // The device stops taking data and never answers again.
            waitForSilentDevice(nFileIndex);
            break;
        }
    }
    // Comes last, because a receiver may abort and destroy what the reference transfer points to;
    // process is a copy of its own.
    emit signal_upDatePercent(process);
}

void NLoadprogram::failChunk(int nFileIndex, int nErrorCode, const QString &refusedFile)
{
    Transfer &transfer = *m_pTransfer;
    // Taken before the failed piece is counted, so the report shows only what was handed over.
    st_updataProcess process = transfer.record(nFileIndex);
    process.nErrorCode = nErrorCode;
    // Set in both cases: a read error passes an empty name, changed content the path of the file.
    m_refusedFile = refusedFile;
    transfer.file.close();
    transfer.steps = {{Step::Result, nullptr, 0, false}};
    scheduleNext(0);
    emit signal_upDatePercent(process);
}

// Leaves a single TimeOut step in the queue, which fires after the time-out in force, unaffected
// by the time scale. Pass -1 when no file is being sent.
void NLoadprogram::waitForSilentDevice(int nFileIndex)
{
    m_pTransfer->file.close();
    m_pTransfer->steps = {{Step::TimeOut, nullptr, nFileIndex}};
    scheduleNext(timeOut());
}

int NLoadprogram::timeOut() const
{
    return m_pTransfer->nCommandTimeOut > 0 ? m_pTransfer->nCommandTimeOut : m_pTransfer->nDefaultTimeOut;
}

// Must not touch m_pTransfer, since abort() calls it after the transfer is gone.
void NLoadprogram::setLinkOnline(bool bOnline)
{
    if (m_pTarget)
        m_pTarget->setLinkOnline(bOnline);
    emit signal_ServerState(bOnline);
}

void NLoadprogram::reportWrittenComponents()
{
    if (!m_pTarget)
        return;
    const Transfer &transfer = *m_pTransfer;
    for (const FileInfo *pFile : transfer.stPackage.files()) {
        // A file without a version of its own counts as having the package's version.
        const QString version = pFile->version().isEmpty() ? transfer.stPackage.version() : pFile->version();
        m_pTarget->componentWritten(
            transfer.strDevice, transfer.nModelId, transfer.nSubCardIndex, programTypeOf(*pFile), version);
    }
}

void NLoadprogram::reportTransfer(bool bResult)
{
    if (m_pTarget)
        m_pTarget->transferEnded(transferRecord(bResult));
}

std::optional<LoadTransfer> NLoadprogram::transferUnderWay() const
{
    if (!m_pTransfer)
        return std::nullopt;
    // The result is not known yet, so the record says false.
    return transferRecord(false);
}

LoadTransfer NLoadprogram::transferRecord(bool bResult) const
{
    const Transfer &transfer = *m_pTransfer;
    LoadTransfer record {transfer.strDevice, transfer.nModelId, transfer.nSubCardIndex, {}, bResult, {}};
    // Lists the types of all files in the package, each once and in file order, whether or not
    // they have been sent. The received digests stay empty for the device to fill in.
    for (const FileInfo *pFile : transfer.stPackage.files()) {
        if (!record.types.contains(programTypeOf(*pFile)))
            record.types.append(programTypeOf(*pFile));
    }
    return record;
}

int NLoadprogram::scaled(int nMilliseconds) const
{
    // Limited while still a double, as converting a value too large for int would be undefined:
    // 800 ms at a scale of 0.01 gives 8, at 10000000 the largest int.
    return int(qMin(nMilliseconds * m_dTimeScale, double(std::numeric_limits<int>::max())));
}

} // namespace Load
} // namespace KQ
