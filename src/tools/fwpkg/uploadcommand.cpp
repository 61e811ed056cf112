#include "uploadcommand.h"

#include <armupdataprogress.h>
#include <upgradeclientproxy.h>

#include <QCommandLineParser>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTimer>

#include <limits>

using FirmwareCfg::Internal::ArmProgressFailure;
using FirmwareCfg::Internal::ArmUpdataProgress;
using FirmwareCfg::Internal::UpgradeClientProxy;

namespace Fwpkg {

namespace {

const int DefaultTimeoutSeconds = 1800;

QString stateText(int nResult)
{
    switch (nResult) {
    case 0:
        return UploadCommand::tr("finished");
    case 1:
        return UploadCommand::tr("upgrading");
    default:
        return UploadCommand::tr("result %1").arg(nResult);
    }
}

QString progressLine(const ArmUpdataProgress &progress, int nRate)
{
    QString line = UploadCommand::tr("%1% %2").arg(nRate).arg(stateText(progress.result));
    QStringList failures;
    for (const ArmProgressFailure &failure : progress.failures)
        failures.append(
            UploadCommand::tr("%1 %2 (result %3)").arg(failure.part, failure.name).arg(failure.result));
    if (!failures.isEmpty())
        line += UploadCommand::tr("; failed: %1").arg(failures.join(QStringLiteral(", ")));
    return line + QLatin1Char('\n');
}

} // namespace

QString UploadCommand::summary() const
{
    return tr("upload a network-upgrade image to a device and follow its progress");
}

int UploadCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Uploads IMAGE with the request document FILE to the device at IP (HTTP, port 8080), as\n"
           "the firmware page does, then polls the device's progress every second and prints one line\n"
           "per progress document: the average rate, the state and every failed section.\n"
           "Exit status: 0 the device finished and no section failed, 1 the upload or a poll failed,\n"
           "2 a usage error or a missing file, 3 the device finished with a failed section, 4 the\n"
           "timeout passed."));
    const QCommandLineOption deviceOption(
        QStringLiteral("device"), tr("The device's IP address."), QStringLiteral("IP"));
    const QCommandLineOption requestOption(QStringLiteral("request"),
        tr("The request document (JSON) sent with the image."), QStringLiteral("FILE"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"),
        tr("Give up after this many seconds (default %1).").arg(DefaultTimeoutSeconds),
        QStringLiteral("SECONDS"), QString::number(DefaultTimeoutSeconds));
    parser.addOptions({deviceOption, requestOption, timeoutOption});
    int nStatus = ExitSuccess;
    if (!parse(parser, arguments, {{QStringLiteral("IMAGE"), tr("The network-upgrade image.")}}, &nStatus)
        || !requireOptions(parser, {deviceOption, requestOption}, &nStatus))
        return nStatus;

    const QString deviceIp = parser.value(deviceOption);
    if (QHostAddress(deviceIp).isNull())
        return fail(ExitUsage, tr("--device takes an IP address, not '%1'").arg(deviceIp));
    bool bNumber = false;
    const int nTimeoutSeconds = parser.value(timeoutOption).toInt(&bNumber);
    if (!bNumber || nTimeoutSeconds <= 0 || nTimeoutSeconds > std::numeric_limits<int>::max() / 1000)
        return fail(
            ExitUsage, tr("--timeout takes a number of seconds, not '%1'").arg(parser.value(timeoutOption)));

    // Sent as written: the device reads the document the user gave, not a reformatted copy.
    QJsonDocument request;
    QByteArray requestText;
    if (!readJsonFile(parser.value(requestOption), &request, &nStatus, &requestText))
        return nStatus;
    return upload(deviceIp, parser.positionalArguments().constLast(), requestText, nTimeoutSeconds);
}

int UploadCommand::upload(
    const QString &deviceIp, const QString &imagePath, const QByteArray &request, int nTimeoutSeconds)
{
    UpgradeClientProxy *pClient = UpgradeClientProxy::instance();
    pClient->setDeviceIp(deviceIp);

    QEventLoop loop;
    bool bDone = false;
    bool bSectionFailed = false;
    // Signals already on their way may still arrive after the end; only the first end counts.
    const auto finish = [&](int nStatus, const QString &message) {
        bDone = true;
        if (!message.isEmpty())
            fail(nStatus, message);
        loop.exit(nStatus);
    };

    QObject::connect(pClient, &UpgradeClientProxy::sig_replyUploadFinished, &loop, [&](int nCode) {
        if (bDone)
            return;
        if (nCode != 0)
            return finish(ExitFailure, tr("the upload to %1 failed").arg(deviceIp));
        print(tr("upload accepted by %1\n").arg(deviceIp));
        pClient->startSchedule();
    });
    QObject::connect(
        pClient, &UpgradeClientProxy::sig_replyUpdataSchedule, &loop, [&](const QByteArray &buffer) {
            // A failed poll brings an empty body; its failure arrives as sig_replyUpdataFinished.
            if (bDone || buffer.isEmpty())
                return;
            const QJsonDocument document = QJsonDocument::fromJson(buffer);
            if (document.isNull()) {
                printError(tr("fwpkg upload: a progress reply is not JSON: %1\n")
                               .arg(QString::fromUtf8(buffer.left(200))));
                return;
            }
            // A device that has not started, or has restarted, knows of no upgrade.
            if (document.array().isEmpty())
                return print(tr("the device reports no upgrade\n"));
            ArmUpdataProgress progress;
            const int nRate = progress.fromJsonArray(document.array());
            bSectionFailed = bSectionFailed || !progress.failures.isEmpty();
            print(progressLine(progress, nRate));
            if (progress.result == 0)
                finish(bSectionFailed ? int(ExitSectionFailed) : int(ExitSuccess), {});
        });
    QObject::connect(pClient, &UpgradeClientProxy::sig_replyUpdataFinished, &loop, [&](int) {
        if (!bDone)
            finish(ExitFailure, tr("a progress poll to %1 failed").arg(deviceIp));
    });
    QTimer::singleShot(nTimeoutSeconds * 1000, &loop, [&] {
        if (!bDone)
            finish(ExitTimeout, tr("the device did not finish within %1 s").arg(nTimeoutSeconds));
    });

    if (pClient->uploadFiletoDevice(imagePath, request) != 0)
        return failFile(ExitUsage, imagePath, tr("no such file"));
    const int nStatus = loop.exec();
    pClient->stopSchedule();
    return nStatus;
}

FWPKG_REGISTER_COMMAND(UploadCommand)

} // namespace Fwpkg
