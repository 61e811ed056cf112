#pragma once

#include "command.h"

#include <firmwarecfg/history/historyrun.h>

namespace FirmwareCfg {
namespace Internal {
class HistoryRecorder;
} // namespace Internal
} // namespace FirmwareCfg

namespace Fwpkg {

// fwpkg upload --device IP [--device IP ...] [--parallel K] [--json] --request FILE
// [--timeout SECONDS] [--silence SECONDS] [--restart-window SECONDS] IMAGE: upgrades network-path devices as
// the firmware page does, and follows their progress.
class UploadCommand : public Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::UploadCommand)

public:
    // Beyond the statuses every command shares.
    enum UploadStatus { ExitSectionFailed = 3, ExitTimeout = 4 };

    QString name() const override { return QStringLiteral("upload"); }
    QString summary() const override;
    int run(const QStringList &arguments) override;

private:
    // The image as it was checked: what every device must be sent, or nothing.
    struct CheckedImage
    {
        QString path;
        QByteArray digest;
    };

    struct Fleet
    {
        QStringList deviceIps;
        int nParallel;
        bool bJson;
    };

    // What the history keeps of an upload, the same for every device of it.
    struct Record
    {
        FirmwareCfg::Internal::HistoryRecorder *pRecorder;
        FirmwareCfg::Internal::HistoryRun run;
    };

    // How long the upload may take, how long a device may stay silent, how often it is polled,
    // and how long it may be away to restart.
    struct Pace
    {
        int nTimeoutSeconds;
        int nSilenceLimitMs;
        int nPollIntervalMs;
        int nRestartWindowMs;
    };

    int uploadToFleet(const Fleet &fleet, const CheckedImage &image, const QByteArray &request,
        const Pace &pace, Record record);
    int upload(const QString &deviceIp, const CheckedImage &image, const QByteArray &request,
        const Pace &pace, Record record);
};

} // namespace Fwpkg
