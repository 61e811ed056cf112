#pragma once

#include "command.h"

namespace Fwpkg {

// fwpkg upload --device IP --request FILE [--timeout SECONDS] IMAGE: upgrades a network-path
// device as the firmware page does, and follows its progress.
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
    int upload(const QString &deviceIp, const QString &imagePath, const QByteArray &request,
        int nTimeoutSeconds, int nSilenceLimitMs);
};

} // namespace Fwpkg
