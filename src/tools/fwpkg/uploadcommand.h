#pragma once

#include "command.h"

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

    // How long the command waits for the whole run, for a silent device and for its return.
    struct Waits
    {
        int nTimeoutSeconds;
        int nSilenceLimitMs;
        int nRestartWindowMs;
    };

    int uploadToFleet(
        const Fleet &fleet, const CheckedImage &image, const QByteArray &request, const Waits &waits);
    int upload(
        const QString &deviceIp, const CheckedImage &image, const QByteArray &request, const Waits &waits);
};

} // namespace Fwpkg
