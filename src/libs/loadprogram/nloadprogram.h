#pragma once

#include "commandconfigrecord.h"
#include "datapackage.h"
#include "iloadtarget.h"
#include "loadprogram_global.h"
#include "ncdefine.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace KQ {
namespace Load {

/**
 * The host's loader: writes the files of one module folder, and the commands its description
 * lists before and after them, to the addressed device or card.
 *
 * update() only checks the package and returns; the transfer then runs from a timer in the
 * loader's thread and reports itself through the signals. Every transfer ends with exactly one
 * signal_upDataResult: a lost link is reported as signal_ServerState(false) first, and a device
 * that stops answering fails once the time-out of the command in force has passed, with a
 * last progress record carrying TimeOutErrorCode. The device side is an ILoadTarget: it sets
 * the pace and the faults and learns which components were written.
 *
 * Given the files of a checked package with their digests, the loader writes nothing else: a
 * description or firmware file that is not among them fails update(), and each file is hashed
 * as it is sent, its last bytes held back and the transfer failed (ChangedErrorCode) when what
 * was read is not what was checked. The device never completes a file other than the checked one.
 */
class LOADPROGRAM_EXPORT NLoadprogram : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultBytesPerSecond = 4 * 1024 * 1024;
    // How long the device may stay silent when neither the command nor the target says otherwise.
    static constexpr int DefaultTimeOut = 30000;
    // The progress record's error code of a component the device stopped answering for.
    static constexpr int TimeOutErrorCode = -2;
    // The progress record's error code of a file that is no longer what was checked.
    static constexpr int ChangedErrorCode = -12;

    explicit NLoadprogram(QObject *parent = nullptr);
    ~NLoadprogram() override;

    // Not owned; it must outlive the loader or be unset first.
    void setTarget(ILoadTarget *pTarget);
    // What each file of the package held when it was checked (SHA-256), by absolute path; empty
    // for a package of which nothing is known. Kept for every transfer until set again.
    void setCheckedFiles(const QHash<QString, QByteArray> &digests);
    // The file of the package for which the last update() was refused, or the last transfer
    // failed, because it is not among the checked files or not what was checked; empty otherwise.
    QString refusedFile() const { return m_refusedFile; }
    // Pace of a transfer without a target (the target's own rate wins).
    void setBytesPerSecond(int nBytesPerSecond);
    // Factor for the waits of commands and the device's restart pauses.
    void setTimeScale(double dScale);
    double timeScale() const { return m_dTimeScale; }

    void setUpdataDevList(const QList<KQ::NCDEFINE::load_DeviceBase> &devices);
    // Which card of the model the next transfer addresses; AllCardsOfModel addresses every card of it.
    void setSendSubCarIndex(quint16 modelId, quint8 index);

    // Starts sending the files of the given types from modulePath. False, with a warning,
    // when the package cannot be sent or a transfer is running.
    bool update(const QString &modulePath, const QList<KQ::NCDEFINE::enum_ProgramType> &types);
    // Cancels a running transfer without a result.
    void abort();
    bool isRunning() const;
    // The transfer under way, as its end would report it (without a result); nothing when none is.
    std::optional<LoadTransfer> transferUnderWay() const;

    // For each key: the module folder and its description reduced to the requested types.
    QMap<int, QPair<QString, KQ::NLoad::DataPackage>> getUpdateListMapDataPackages(
        const QMap<int, QPair<QString, QList<KQ::NCDEFINE::enum_ProgramType>>> &request) const;
    // Bytes on disk of the package's files, in total and by file index.
    int getFileTotal(const QString &modulePath, const KQ::NLoad::DataPackage &package) const;
    QMap<int, int> getFileTotalMap(const QString &modulePath, const KQ::NLoad::DataPackage &package) const;

signals:
    void signal_upDatePercent(KQ::NCDEFINE::st_updataProcess process);
    void signal_upDataResult(bool bResult);
    void signal_updateStepChanged(KQ::NLoad::COMMANDCONFIG command);
    void signal_updateSpecialPackeCommand(KQ::NLoad::COMMANDCONFIG command);
    void signal_delayBegin(int nWaitTime);
    void signal_delayEnd();
    void signal_ServerState(bool bOnline);

private:
    struct Transfer;
    struct Step;

    void slot_runNextStep();
    void scheduleNext(int nMilliseconds);
    void sendChunk(int nFileIndex);
    void failChunk(int nFileIndex, int nErrorCode, const QString &refusedFile);
    bool refuse(const QString &file, const char *pReason);
    bool readPackage(const QString &modulePath, const QList<KQ::NCDEFINE::enum_ProgramType> &types,
        KQ::NLoad::DataPackage &package);
    bool checkFirmwareFiles(const QString &modulePath, const KQ::NLoad::DataPackage &package);
    void waitForSilentDevice(int nFileIndex);
    int timeOut() const;
    void setLinkOnline(bool bOnline);
    void reportWrittenComponents();
    void reportTransfer(bool bResult);
    LoadTransfer transferRecord(bool bResult) const;
    int scaled(int nMilliseconds) const;

    ILoadTarget *m_pTarget = nullptr;
    int m_nBytesPerSecond = DefaultBytesPerSecond;
    double m_dTimeScale = 1.0;
    QList<KQ::NCDEFINE::load_DeviceBase> m_devices;
    QHash<quint16, quint8> m_subCardIndexes;
    QHash<QString, QByteArray> m_checkedFiles;
    QString m_refusedFile;
    QTimer m_timer;
    std::unique_ptr<Transfer> m_pTransfer;
};

} // namespace Load
} // namespace KQ
