#pragma once

#include "loadprogram_global.h"
#include "ncdefine.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

namespace KQ {
namespace Load {

// The sub-card index that addresses every card of a model at once.
constexpr quint8 AllCardsOfModel = 255;

// Faults a target asks the loader to play for one transfer. Percentages below 0 are off.
struct LoadFaults
{
    bool refusePackage = false;
    bool resultFalse = false;
    int failProgramType = -1;
    double failAtPercent = 0;
    int failErrorCode = -2;
    double linkLostAtPercent = -1;
    double stallAtPercent = -1;
    // The device does not come back from a restart step.
    bool staysOfflineAfterRestart = false;
};

// What one transfer wrote, or tried to: the addressed device and card, the program types of the
// files sent, and the result the loader reported.
struct LoadTransfer
{
    QString strDevice;
    int nModelId = 0;
    quint8 nSubCardIndex = 0;
    QList<KQ::NCDEFINE::enum_ProgramType> types;
    bool bResult = false;
    // The SHA-256 (hex) of the bytes the device took for each file, by the file's label; the
    // device fills it in from what reached it.
    QMap<QString, QByteArray> receivedSha256;
};

/**
 * The device side of a transfer: how fast it takes data, which faults it shows, its link
 * during restarts, and what it keeps of the files written to it.
 */
class LOADPROGRAM_EXPORT ILoadTarget
{
public:
    virtual ~ILoadTarget() = default;

    virtual LoadFaults faultsFor(const QString &deviceText, int modelId, quint8 subCardIndex) const = 0;
    virtual int bytesPerSecond() const = 0;
    // How long the loader waits for an answer when the command in force gives no time-out;
    // 0 leaves the loader's own default.
    virtual int defaultTimeOut() const = 0;
    // Offline while the device restarts during a step; the loader reports it as server state.
    virtual void setLinkOnline(bool online) = 0;
    virtual void componentWritten(const QString &deviceText, int modelId, quint8 subCardIndex,
        KQ::NCDEFINE::enum_ProgramType type, const QString &version)
        = 0;
    // The bytes of the transfer's file with the given label, in order, as they reach the device.
    virtual void dataReceived(const QString &fileLabel, const QByteArray &data) = 0;
    // Once for every transfer the device took, as it ends.
    virtual void transferEnded(const LoadTransfer &transfer) = 0;
};

} // namespace Load
} // namespace KQ
