#include "uploadcommand.h"

#include "progressline.h"

#include <firmwarecfg/logic/armupdataprogress.h>
#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>
#include <utils/pathkind.h>

#include <QCommandLineParser>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QTimer>

#include <limits>

using FirmwareCfg::Internal::ArmProgressCard;
using FirmwareCfg::Internal::ArmProgressSection;
using FirmwareCfg::Internal::ArmUpdataProgress;
using FirmwareCfg::Internal::NUpdataConfig;
using FirmwareCfg::Internal::UpgradeClientProxy;

namespace Fwpkg {

namespace {

const int DefaultTimeoutSeconds = 1800;
// A device that for this long neither takes more of the upload nor answers a poll is taken
// for gone, whatever the time-out of the whole upgrade.
const int SilenceLimitMs = 30000;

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

// Failed sections by group and the name the upgrade tree gives them; the main controller and
// the backplane name their sections by codes of their own.
QStringList failedSections(const ArmUpdataProgress &progress)
{
    const QList<QPair<QString, const QList<ArmProgressCard> *>> groups {
        {QStringLiteral("mainControl"), &progress.mainControl},
        {QStringLiteral("backPlane"), &progress.backPlane},
        {QStringLiteral("inputCard"), &progress.inputCard},
        {QStringLiteral("outputCard"), &progress.outputCard}};
    QStringList failures;
    for (const auto &group : groups) {
        for (const ArmProgressCard &card : *group.second) {
            for (const ArmProgressSection &section : card.sections) {
                if (section.result >= 0)
                    continue;
                QString name = NUpdataConfig::sectionLabel(group.first, section.code);
                if (name.isEmpty())
                    name = UploadCommand::tr("section 0x%1").arg(section.code, 0, 16);
                failures.append(
                    UploadCommand::tr("%1 %2 (result %3)").arg(group.first, name).arg(section.result));
            }
        }
    }
    return failures;
}

QString progressText(const ArmUpdataProgress &progress, int nRate, const QStringList &failures)
{
    QString text = UploadCommand::tr("%1% %2").arg(nRate).arg(stateText(progress.result));
    if (!failures.isEmpty())
        text += UploadCommand::tr("; failed: %1").arg(failures.join(QStringLiteral(", ")));
    return text;
}

// The status and the first line of the device's reason; a device may explain at length.
QString uploadRefusal(const QString &deviceIp, int nStatus, const QString &answer)
{
    const QString reason = answer.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (nStatus == 0)
        return UploadCommand::tr("the upload to %1 failed: %2").arg(deviceIp, reason);
    if (reason.isEmpty())
        return UploadCommand::tr("%1 did not accept the upload: status %2").arg(deviceIp).arg(nStatus);
    return UploadCommand::tr("%1 did not accept the upload: status %2: %3")
        .arg(deviceIp)
        .arg(nStatus)
        .arg(reason);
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
           "the firmware page does, then polls the device's progress every second. It shows how much\n"
           "of the image is sent, then the device's average rate, its state and every failed section:\n"
           "on a terminal in one line that is updated, otherwise one line per change. Only an answer\n"
           "with status 200 counts as accepted.\n"
           "Exit status: 0 the device finished and no section failed, 1 the upload or a poll failed,\n"
           "or the device took no more of the upload and answered no poll for %1 s, 2 a usage error\n"
           "or a missing file, 3 the device finished with a failed section, 4 the timeout passed.")
            .arg(SilenceLimitMs / 1000));
    const QCommandLineOption deviceOption(
        QStringLiteral("device"), tr("The device's IP address."), QStringLiteral("IP"));
    const QCommandLineOption requestOption(QStringLiteral("request"),
        tr("The request document (JSON) sent with the image."), QStringLiteral("FILE"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"),
        tr("Give up after this many seconds (default %1).").arg(DefaultTimeoutSeconds),
        QStringLiteral("SECONDS"), QString::number(DefaultTimeoutSeconds));
    // Tests shorten the wait for a silent device; nobody else needs to.
    QCommandLineOption silenceOption(
        QStringLiteral("silence-limit-ms"), QString(), QStringLiteral("MS"), QString::number(SilenceLimitMs));
    silenceOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions({deviceOption, requestOption, timeoutOption, silenceOption});
    int nStatus = ExitSuccess;
    if (!parse(parser, arguments, {{QStringLiteral("IMAGE"), tr("The network-upgrade image.")}}, &nStatus)
        || !requireOptions(parser, {deviceOption, requestOption}, &nStatus))
        return nStatus;
    // A FIFO or a device would block the upload or never end it, a folder has no bytes to send.
    const QString imageProblem
        = KQ::Utils::PathKind::notRegularFile(parser.positionalArguments().constLast());
    if (!imageProblem.isEmpty())
        return failFile(ExitUsage, parser.positionalArguments().constLast(), imageProblem);

    const QString deviceIp = parser.value(deviceOption);
    if (QHostAddress(deviceIp).isNull())
        return fail(ExitUsage, tr("--device takes an IP address, not '%1'").arg(deviceIp));
    bool bNumber = false;
    const int nTimeoutSeconds = parser.value(timeoutOption).toInt(&bNumber);
    if (!bNumber || nTimeoutSeconds <= 0 || nTimeoutSeconds > std::numeric_limits<int>::max() / 1000)
        return fail(
            ExitUsage, tr("--timeout takes a number of seconds, not '%1'").arg(parser.value(timeoutOption)));

    const int nSilenceLimitMs = parser.value(silenceOption).toInt(&bNumber);
    if (!bNumber || nSilenceLimitMs <= 0)
        return fail(ExitUsage,
            tr("--silence-limit-ms takes a number of milliseconds, not '%1'")
                .arg(parser.value(silenceOption)));

    // Sent as written: the device reads the document the user gave, not a reformatted copy.
    QJsonDocument request;
    QByteArray requestText;
    if (!readJsonFile(parser.value(requestOption), &request, &nStatus, &requestText))
        return nStatus;
    return upload(
        deviceIp, parser.positionalArguments().constLast(), requestText, nTimeoutSeconds, nSilenceLimitMs);
}

int UploadCommand::upload(const QString &deviceIp, const QString &imagePath, const QByteArray &request,
    int nTimeoutSeconds, int nSilenceLimitMs)
{
    UpgradeClientProxy *pClient = UpgradeClientProxy::instance();
    pClient->setDeviceIp(deviceIp);
    ProgressLine progress(ProgressLine::stdoutIsTerminal());

    QEventLoop loop;
    bool bDone = false;
    bool bAccepted = false;
    bool bSectionFailed = false;
    // Signals already on their way may still arrive after the end; only the first end counts.
    const auto finish = [&](int nStatus, const QString &message) {
        if (bDone)
            return;
        bDone = true;
        progress.close();
        if (!message.isEmpty())
            fail(nStatus, message);
        loop.exit(nStatus);
    };

    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(nSilenceLimitMs);
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] {
        finish(ExitFailure, tr("no answer from %1 for %2 s").arg(deviceIp).arg(nSilenceLimitMs / 1000));
    });

    QObject::connect(
        pClient, &UpgradeClientProxy::sig_OnUploadProgress, &loop, [&](qlonglong nSent, qlonglong nTotal) {
            if (bDone || bAccepted)
                return;
            silence.start();
            progress.show(tr("upload %1%").arg(nSent * 100 / nTotal));
        });
    QObject::connect(pClient, &UpgradeClientProxy::sig_replyUploadFinished, &loop, [&](int nCode) {
        if (bDone || bAccepted)
            return;
        if (nCode != 0 || pClient->uploadStatus() != 200)
            return finish(
                ExitFailure, uploadRefusal(deviceIp, pClient->uploadStatus(), pClient->uploadAnswer()));
        bAccepted = true;
        progress.close();
        print(tr("upload accepted by %1\n").arg(deviceIp));
        silence.start();
        pClient->startSchedule();
    });
    QObject::connect(
        pClient, &UpgradeClientProxy::sig_replyUpdataSchedule, &loop, [&](const QByteArray &buffer) {
            // A failed poll brings an empty body; its failure arrives as sig_replyUpdataFinished.
            // An empty answer is no answer either.
            if (bDone || buffer.isEmpty())
                return;
            silence.start();
            const QJsonDocument document = QJsonDocument::fromJson(buffer);
            if (document.isNull()) {
                progress.close();
                printError(tr("fwpkg upload: a progress reply is not JSON: %1\n")
                               .arg(QString::fromUtf8(buffer.left(200))));
                return;
            }
            // A device that has not started, or has restarted, knows of no upgrade.
            if (document.array().isEmpty())
                return progress.show(tr("the device reports no upgrade"));
            ArmUpdataProgress state;
            const int nRate = state.fromJsonArray(document.array());
            const QStringList failures = failedSections(state);
            bSectionFailed = bSectionFailed || !failures.isEmpty();
            progress.show(progressText(state, nRate, failures));
            if (state.result == 0)
                finish(bSectionFailed ? int(ExitSectionFailed) : int(ExitSuccess), {});
        });
    QObject::connect(pClient, &UpgradeClientProxy::sig_replyUpdataFinished, &loop,
        [&](int) { finish(ExitFailure, tr("a progress poll to %1 failed").arg(deviceIp)); });
    QTimer::singleShot(nTimeoutSeconds * 1000, &loop,
        [&] { finish(ExitTimeout, tr("the device did not finish within %1 s").arg(nTimeoutSeconds)); });

    if (pClient->uploadFiletoDevice(imagePath, request) != 0)
        return failFile(ExitUsage, imagePath, tr("no such file"));
    silence.start();
    const int nStatus = loop.exec();
    pClient->stopSchedule();
    return nStatus;
}

FWPKG_REGISTER_COMMAND(UploadCommand)

} // namespace Fwpkg
