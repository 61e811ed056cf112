/*
 * Sends one network-upgrade image with its request document to one device or several, and turns
 * the way each run ends into text, a history record and an exit status. run checks the options and
 * the image before anything is sent, then calls upload for a single device, or uploadToFleet for
 * several devices or for JSON. Both put their runs on record first, start them and wait in a local
 * event loop, while lambdas on the run's signals print and record. The free functions above them
 * keep no state: they parse, format or build a record from their arguments.
 */
#include "uploadcommand.h"

#include "fleetboard.h"
#include "progressline.h"

#include <firmwarecfg/logic/armupdataprogress.h>
#include <firmwarecfg/logic/fleetrun.h>
#include <firmwarecfg/logic/historyrecorder.h>
#include <firmwarecfg/logic/networkrun.h>
#include <firmwarecfg/logic/nupdataconfig.h>
#include <firmwarecfg/logic/packageintegrity.h>
#include <firmwarecfg/logic/runrecorder.h>
#include <firmwarecfg/logic/upgradeclientproxy.h>
#include <utils/pathkind.h>

#include <QCommandLineParser>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QTimer>
#include <QUuid>
#include <QVector>

#include <limits>
#include <optional>

using FirmwareCfg::Internal::ArmProgressCard;
using FirmwareCfg::Internal::ArmProgressSection;
using FirmwareCfg::Internal::ArmUpdataProgress;
using FirmwareCfg::Internal::FleetRun;
using FirmwareCfg::Internal::HistoryPart;
using FirmwareCfg::Internal::HistoryRecorder;
using FirmwareCfg::Internal::HistoryRun;
using FirmwareCfg::Internal::NetworkRun;
using FirmwareCfg::Internal::NUpdataConfig;
using FirmwareCfg::Internal::PackageIntegrity;
using FirmwareCfg::Internal::RunRecorder;
using FirmwareCfg::Internal::UpgradeClientProxy;

namespace Fwpkg {

namespace {

// Given to the option as its default text, so it passes through the same range check as a value
// typed by the user.
const int DefaultTimeoutSeconds = 1800;
// A device that for this long neither takes more of the upload nor answers a poll is taken
// for gone, whatever the time-out of the whole upgrade.
const int SilenceLimitMs = NetworkRun::defaultSilenceLimitMs;
// Longer than any device restarts and far from overflowing a time-out in milliseconds.
const double MaxWaitSeconds = 24 * 3600;

// A number of seconds, fractions allowed, within (0, MaxWaitSeconds], or from 0 when bZero.
std::optional<int> secondsOption(const QString &text, bool bZero)
{
    // "0.5" gives 500 ms. "0.0004" is 0.4 ms, which would be cut to 0: it is refused when bZero is
    // false and gives 0 when it is true.
    bool bNumber = false;
    const double dSeconds = text.toDouble(&bNumber);
    // The test is written as !(dSeconds >= 0) because a NaN fails every comparison and would slip
    // past dSeconds < 0. The upper bound keeps the product at 86400000 or less, which fits an int.
    if (!bNumber || !(dSeconds >= 0) || dSeconds > MaxWaitSeconds || (!bZero && dSeconds * 1000 < 1))
        return std::nullopt;
    return int(dSeconds * 1000);
}

// Turns the device's overall result into a word: 0 is finished, 1 is upgrading, and another value
// is shown as its number, so -3 reads "result -3".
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
    // The order here is the order in which failures are listed. The pointers refer to lists inside
    // progress, which outlives the call. Each name is both printed and passed to sectionLabel, so
    // changing one changes the lookup as well.
    const QList<QPair<QString, const QList<ArmProgressCard> *>> groups {
        {QStringLiteral("mainControl"), &progress.mainControl},
        {QStringLiteral("backPlane"), &progress.backPlane},
        {QStringLiteral("inputCard"), &progress.inputCard},
        {QStringLiteral("outputCard"), &progress.outputCard}};
    QStringList failures;
    for (const auto &group : groups) {
        for (const ArmProgressCard &card : *group.second) {
            for (const ArmProgressSection &section : card.sections) {
                // Only a negative result counts as failed; 0 and positive values are passed over.
                if (section.result >= 0)
                    continue;
                QString name = NUpdataConfig::sectionLabel(group.first, section.code);
                // A section without a label is named by its code in hexadecimal: code 18 with
                // result -2 in inputCard gives "inputCard section 0x12 (result -2)".
                if (name.isEmpty())
                    name = UploadCommand::tr("section 0x%1").arg(section.code, 0, 16);
                failures.append(
                    UploadCommand::tr("%1 %2 (result %3)").arg(group.first, name).arg(section.result));
            }
        }
    }
    return failures;
}

// Gives, for example, "40% upgrading; failed: inputCard section 0x12 (result -2)".
// ProgressLine::show drops a text equal to the last one, so whatever is added here also decides
// how often a log gets a new line.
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
    // Only the text before the first line feed is kept, and trimmed takes off a carriage return
    // left at its end: "busy\r\ntry later" becomes "busy".
    const QString reason = answer.section(QLatin1Char('\n'), 0, 0).trimmed();
    // Status 0 is tested first, since it gives no number worth showing; only the reason is printed
    // then. With status 503 and the reason "busy" the text ends in "status 503: busy".
    if (nStatus == 0)
        return UploadCommand::tr("the upload to %1 failed: %2").arg(deviceIp, reason);
    if (reason.isEmpty())
        return UploadCommand::tr("%1 did not accept the upload: status %2").arg(deviceIp).arg(nStatus);
    return UploadCommand::tr("%1 did not accept the upload: status %2: %3")
        .arg(deviceIp)
        .arg(nStatus)
        .arg(reason);
}

QString fleetDeviceText(const FleetRun::Device &device)
{
    QString state;
    // While a device waits, is asked, uploads or upgrades, its line shows the step and the
    // percentage that belongs to it. From Restarting on, the verdict takes over, with the reason
    // behind it if there is one.
    switch (device.phase) {
    case NetworkRun::Phase::Idle:
        state = UploadCommand::tr("waiting");
        break;
    case NetworkRun::Phase::Checking:
        state = UploadCommand::tr("asking its state");
        break;
    case NetworkRun::Phase::Uploading:
        state = UploadCommand::tr("upload %1%").arg(device.nUploadPercent);
        break;
    case NetworkRun::Phase::Polling:
        state = UploadCommand::tr("%1% upgrading").arg(device.nDevicePercent);
        break;
    case NetworkRun::Phase::Restarting:
    case NetworkRun::Phase::AwaitingReturn:
    case NetworkRun::Phase::Ended:
        state = device.reason.isEmpty()
            ? FleetRun::verdictName(device.verdict())
            : UploadCommand::tr("%1: %2").arg(FleetRun::verdictName(device.verdict()), device.reason);
        break;
    }
    // 15 characters hold the longest dotted IPv4 address, so the states line up. The negative
    // width aligns to the left, and a longer address is not cut.
    return QStringLiteral("%1  %2").arg(device.ip, -15).arg(state);
}

// What the check found, in the words of the one line said before the upload.
QString checkedText(const PackageIntegrity::Report &report)
{
    // Call this only after the report has been found not refused: everything but Unchecked is
    // worded as "whole", a damaged image too.
    if (report.integrity == PackageIntegrity::Integrity::Unchecked)
        return UploadCommand::tr("no checksum list: not checked");
    if (report.signature.signedBy.isEmpty())
        return UploadCommand::tr("whole, not signed");
    return UploadCommand::tr("whole, signed by %1").arg(report.signature.signedBy);
}

QString outcomeName(NetworkRun::Outcome outcome)
{
    // The text is the enumerator's own name, so renaming a value of NetworkRun::Outcome changes
    // the "result" field of the JSON output.
    return QString::fromLatin1(QMetaEnum::fromType<NetworkRun::Outcome>().valueToKey(int(outcome)));
}

// Returns milliseconds: fleetJson writes the number as "ms" and fleetTable divides it by 1000. A
// device without both a start and an end time gives 0.
qint64 secondsTaken(const FleetRun::Device &device)
{
    if (!device.started.isValid() || !device.ended.isValid())
        return 0;
    return device.started.msecsTo(device.ended);
}

QString fleetTable(const QList<FleetRun::Device> &devices)
{
    // The heading uses the same widths as the rows below (15, 9 and 7), so a change to one needs
    // the same change to the other. The reason stands last and unpadded because its length is
    // open.
    QString table = UploadCommand::tr("%1  %2  %3  %4\n")
                        .arg(UploadCommand::tr("DEVICE"), -15)
                        .arg(UploadCommand::tr("OUTCOME"), -9)
                        .arg(UploadCommand::tr("TIME"), 7)
                        .arg(UploadCommand::tr("REASON"));
    for (const FleetRun::Device &device : devices) {
        // A time of 83400 ms is shown as "83.4 s", aligned to the right. The reason is filled in
        // last because it is free text: a percent sign with a digit in it would otherwise be taken
        // for a place by the next arg.
        table += QStringLiteral("%1  %2  %3  %4\n")
                     .arg(device.ip, -15)
                     .arg(FleetRun::verdictName(device.verdict()), -9)
                     .arg(UploadCommand::tr("%1 s").arg(double(secondsTaken(device)) / 1000.0, 0, 'f', 1), 7)
                     .arg(device.reason);
    }
    return table;
}

QByteArray fleetJson(const QList<FleetRun::Device> &devices)
{
    QJsonArray rows;
    for (const FleetRun::Device &device : devices) {
        // "outcome" is the verdict that the table shows as well, and "result" is the run's own
        // outcome behind it. A time that was not set is written as an empty string, because an
        // invalid QDateTime formats to that.
        rows.append(QJsonObject {{QStringLiteral("ip"), device.ip},
            {QStringLiteral("outcome"), FleetRun::verdictName(device.verdict())},
            {QStringLiteral("result"), outcomeName(device.outcome)},
            {QStringLiteral("reason"), device.reason},
            {QStringLiteral("started"), device.started.toString(Qt::ISODateWithMs)},
            {QStringLiteral("ended"), device.ended.toString(Qt::ISODateWithMs)},
            {QStringLiteral("ms"), secondsTaken(device)}});
    }
    return QJsonDocument(rows).toJson(QJsonDocument::Indented);
}

HistoryRun uploadRecord(
    const QString &imagePath, const QByteArray &request, const PackageIntegrity::Report &integrity)
{
    // Builds the part of the history record that is the same for every device. The address, and
    // for a fleet its id and scope, are filled in later by upload or uploadToFleet.
    HistoryRun run = RunRecorder::packageRun(
        {imagePath, integrity}, QStringLiteral("network"), QStringLiteral("device"));
    // Has to follow packageRun, which supplies the package digest used here.
    run.parts = HistoryRecorder::networkParts(request, run.packageDigest);
    return run;
}

} // namespace

QString UploadCommand::summary() const
{
    return tr("upload a network-upgrade image to a device and follow its progress");
}

// Works from the cheap checks to the costly ones: options, addresses and numbers first, then the
// request file, then the hashing of the image, and the history last. A mistake in the call is so
// reported before a large image is read, and every refusal here comes before the first contact
// with a device.
int UploadCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Uploads IMAGE with the request document FILE to the device at IP (HTTP, port 8080), as\n"
           "the firmware page does, then polls the device's progress every second. It shows how much\n"
           "of the image is sent, then the device's average rate, its state and every failed section:\n"
           "on a terminal in one line that is updated, otherwise one line per change. Only an answer\n"
           "with status 200 counts as accepted. An answer that is no progress document counts as no\n"
           "answer, and so does a poll that is refused or reset, until the silence limit (--silence,\n"
           "%1 s by default). Before the upload one poll asks the device's state: a device that\n"
           "reports an upgrade under way is sent nothing. A progress answer of another device id,\n"
           "or of cards and sections not asked for while the asked ones are missing, ends the run.\n"
           "The device must finish within the time its request's sections allow, plus the silence\n"
           "limit. With --restart-window the device may be away to restart for that many seconds\n"
           "after its end, and must then answer a poll within the silence limit.\n"
           "When IMAGE.sha256 is there, the image must match it, and a signature of it must verify\n"
           "by a trusted key, before anything is sent; when the trust folder holds keys, the image\n"
           "must be signed. What was checked is said in one line before the upload. The image is\n"
           "hashed again as it is sent: an image that is no longer the checked one (or, without a\n"
           "list, the one read at the start) is never sent to its end, and no device takes it.\n"
           "Exit status: 0 the device finished and no section failed (and came back, when waited\n"
           "for), 1 the upload failed, the device took no more of the upload or sent no progress for\n"
           "the silence limit, another device answered, the device was still upgrading, or it did\n"
           "not come back, 2 a usage error or a missing file, 3 the device finished with a failed\n"
           "section or reported a failure, 4 the device did not finish in the time its request\n"
           "allows, or the timeout passed.\n"
           "With --device given more than once, or with --json, every device gets the same image and\n"
           "request, at most --parallel at once: one line per device (on a terminal all updated in\n"
           "place), then a table of every device's outcome (succeeded, failed or stopped by the\n"
           "timeout), its time and the reason of a failure; --json writes only the table, as JSON.\n"
           "Exit status then: 0 every device succeeded, 1 any did not, 2 a usage error or a missing\n"
           "file.\n"
           "Every device's run is recorded in the upgrade history (see fwpkg history) before the first\n"
           "byte is sent; a history that cannot take it refuses the upload, unless --no-history.")
            .arg(SilenceLimitMs / 1000));
    const QCommandLineOption deviceOption(QStringLiteral("device"),
        tr("The device's IP address; give it once per device to upgrade several."), QStringLiteral("IP"));
    const QCommandLineOption parallelOption(QStringLiteral("parallel"),
        tr("Upgrade at most this many devices at once (default %1).").arg(FleetRun::defaultParallel),
        QStringLiteral("K"), QString::number(FleetRun::defaultParallel));
    const QCommandLineOption jsonOption(
        QStringLiteral("json"), tr("Write the table of the devices' outcomes as JSON, and nothing else."));
    const QCommandLineOption requestOption(QStringLiteral("request"),
        tr("The request document (JSON) sent with the image."), QStringLiteral("FILE"));
    const QCommandLineOption timeoutOption(QStringLiteral("timeout"),
        tr("Give up after this many seconds (default %1).").arg(DefaultTimeoutSeconds),
        QStringLiteral("SECONDS"), QString::number(DefaultTimeoutSeconds));
    const QCommandLineOption silenceOption(QStringLiteral("silence"),
        tr("Take a device that answers nothing for this many seconds for gone (default %1).")
            .arg(SilenceLimitMs / 1000),
        QStringLiteral("SECONDS"), QString::number(SilenceLimitMs / 1000));
    const QCommandLineOption restartOption(QStringLiteral("restart-window"),
        tr("Wait this many seconds after the device's end for it to answer again after its restart\n"
           "(default 0: do not wait)."),
        QStringLiteral("SECONDS"), QStringLiteral("0"));
    // Tests shorten the time between two polls; nobody else needs to.
    QCommandLineOption pollOption(QStringLiteral("poll-interval-ms"), QString(), QStringLiteral("MS"),
        QString::number(UpgradeClientProxy::defaultPollIntervalMs));
    pollOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions(
        QList<QCommandLineOption> {deviceOption, requestOption, timeoutOption, parallelOption, jsonOption,
            silenceOption, restartOption, pollOption, historyOption(), noHistoryOption()}
        + trustOptions());
    int nStatus = ExitSuccess;
    // --device and --request have no default, so requireOptions has to insist on them. It is asked
    // only when parse has succeeded.
    if (!parse(parser, arguments, {{QStringLiteral("IMAGE"), tr("The network-upgrade image.")}}, &nStatus)
        || !requireOptions(parser, {deviceOption, requestOption}, &nStatus))
        return nStatus;
    // A FIFO or a device would block the upload or never end it, a folder has no bytes to send.
    const QString imageProblem
        = KQ::Utils::PathKind::notRegularFile(parser.positionalArguments().constLast());
    if (!imageProblem.isEmpty())
        return failFile(ExitUsage, parser.positionalArguments().constLast(), imageProblem);

    // The values keep the order of the command line, and that order gives each device its index in
    // uploadToFleet.
    const QStringList deviceIps = parser.values(deviceOption);
    for (const QString &deviceIp : deviceIps) {
        // QHostAddress parses an address and looks nothing up, so a host name such as "localhost"
        // is refused here.
        if (QHostAddress(deviceIp).isNull())
            return fail(ExitUsage, tr("--device takes an IP address, not '%1'").arg(deviceIp));
        // The same address twice would start two runs against one device.
        if (deviceIps.count(deviceIp) > 1)
            return fail(ExitUsage, tr("--device %1 is given more than once").arg(deviceIp));
    }
    bool bNumber = false;
    const int nTimeoutSeconds = parser.value(timeoutOption).toInt(&bNumber);
    // The timers take nTimeoutSeconds * 1000 as an int, so the largest value let through is
    // 2147483 seconds. toInt accepts whole numbers only: "1.5" is refused here, though --silence
    // takes it.
    if (!bNumber || nTimeoutSeconds <= 0 || nTimeoutSeconds > std::numeric_limits<int>::max() / 1000)
        return fail(
            ExitUsage, tr("--timeout takes a number of seconds, not '%1'").arg(parser.value(timeoutOption)));

    // Zero is refused: with no silence allowed, a device would count as gone at once.
    const std::optional<int> silenceMs = secondsOption(parser.value(silenceOption), false);
    if (!silenceMs)
        return fail(ExitUsage,
            tr("--silence takes a number of seconds above 0 and up to %1, not '%2'")
                .arg(MaxWaitSeconds)
                .arg(parser.value(silenceOption)));
    // Zero is allowed here and means that the command does not wait for the restart.
    const std::optional<int> restartWindowMs = secondsOption(parser.value(restartOption), true);
    if (!restartWindowMs)
        return fail(ExitUsage,
            tr("--restart-window takes a number of seconds from 0 to %1, not '%2'")
                .arg(MaxWaitSeconds)
                .arg(parser.value(restartOption)));
    const int nPollIntervalMs = parser.value(pollOption).toInt(&bNumber);
    if (!bNumber || nPollIntervalMs <= 0)
        return fail(ExitUsage,
            tr("--poll-interval-ms takes a number of milliseconds, not '%1'").arg(parser.value(pollOption)));
    // Filled by position: the time-out in seconds, then three values in milliseconds. They are all
    // plain ints, so the compiler would not notice two of them swapped.
    const Pace pace {nTimeoutSeconds, *silenceMs, nPollIntervalMs, *restartWindowMs};
    const int nParallel = parser.value(parallelOption).toInt(&bNumber);
    if (!bNumber || nParallel <= 0)
        return fail(ExitUsage,
            tr("--parallel takes a number of devices, not '%1'").arg(parser.value(parallelOption)));

    // Sent as written: the device reads the document the user gave, not a reformatted copy.
    QJsonDocument request;
    // These are the bytes that go to the device and into the record. The parsed document next to
    // it is not used after the read; parsing serves to turn away a file that is not JSON.
    QByteArray requestText;
    if (!readJsonFile(parser.value(requestOption), &request, &nStatus, &requestText))
        return nStatus;
    const QString imagePath = parser.positionalArguments().constLast();
    PackageIntegrity::Options options = checkOptions(parser);
    // An image without a checksum list gets a digest too, so digestOf below has one to return and
    // the upload can tell if the file changes between this check and the sending.
    options.bPinUnlisted = true;
    const PackageIntegrity::Report integrity = PackageIntegrity::checkImage(imagePath, options);
    // Nothing has been recorded or sent at this point, so a refused image leaves no entry in the
    // history.
    if (integrity.isRefused())
        return failFile(
            ExitFailure, imagePath, tr("refused, nothing sent:\n%1").arg(integrity.refusalText()));
    const CheckedImage image {imagePath, integrity.digestOf(imagePath)};
    // No digest means that the image's bytes could not be read. This ends with the usage status 2,
    // like a missing file, and not with 1 as a refusal does.
    if (image.digest.isEmpty())
        return failFile(ExitUsage, imagePath, tr("cannot be read"));
    // With --json, stdout holds the table alone.
    const QString checked = tr("%1: %2\n").arg(imagePath, checkedText(integrity));
    parser.isSet(jsonOption) ? printError(checked) : print(checked);
    HistoryRecorder recorder;
    if (!historyRecorder(parser, &recorder, &nStatus))
        return nStatus;
    // Holds a pointer to the local recorder. That is sound because upload and uploadToFleet return
    // only after their event loop has ended, while recorder still exists.
    const Record record {&recorder, uploadRecord(imagePath, requestText, integrity)};
    // A single device with --json takes the fleet path as well, so the JSON is an array in both
    // cases, here with one row.
    if (deviceIps.size() == 1 && !parser.isSet(jsonOption))
        return upload(deviceIps.first(), image, requestText, pace, record);
    Fleet fleet {deviceIps, nParallel, parser.isSet(jsonOption)};
    return uploadToFleet(fleet, image, requestText, pace, record);
}

int UploadCommand::uploadToFleet(
    const Fleet &fleet, const CheckedImage &image, const QByteArray &request, const Pace &pace, Record record)
{
    // One run per device, tied by the fleet's id; all are on record before the first is sent.
    QList<HistoryRun> records;
    const QString fleetId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Opens one record per device before the run is created. The position in records is the
    // device's index, which the handler below relies on.
    for (const QString &deviceIp : fleet.deviceIps) {
        HistoryRun deviceRecord = record.run;
        deviceRecord.deviceAddress = deviceIp;
        deviceRecord.fleetId = fleetId;
        deviceRecord.scope = QStringLiteral("fleet");
        QString error;
        // startRun gets a pointer and may fill in the record, so the record is appended after the
        // call and not before.
        if (!record.pRecorder->startRun(&deviceRecord, &error)) {
            // The records opened so far are closed as stopped, so that none stays open for a run
            // that does not begin. If the third of three devices cannot be recorded, the first two
            // are ended with that error and the command returns 1.
            for (const HistoryRun &started : qAsConst(records))
                record.pRecorder->endRun(started, HistoryRun::Outcome::Stopped, error);
            return fail(ExitFailure, tr("nothing sent: %1").arg(error));
        }
        records.append(deviceRecord);
    }
    FleetRun run;
    run.setParallel(fleet.nParallel);
    run.setSilenceLimitMs(pace.nSilenceLimitMs);
    run.setPollIntervalMs(pace.nPollIntervalMs);
    // The lines would only stand in the way of the JSON on stdout.
    FleetBoard board(ProgressLine::stdoutIsTerminal(), fleet.bJson ? 0 : fleet.deviceIps.size());
    QEventLoop loop;
    // deviceChanged comes many times for one device, possibly again after its end. The flag lets
    // its history record be closed just once.
    QVector<bool> recorded(records.size(), false);
    QObject::connect(&run, &FleetRun::deviceChanged, &loop, [&](int nIndex) {
        const FleetRun::Device &device = run.devices().at(nIndex);
        board.show(nIndex, fleetDeviceText(device));
        // The line on the board is updated first, so a change that comes after the device's end is
        // still shown although it is not recorded again.
        if (device.outcome == NetworkRun::Outcome::None || recorded.at(nIndex))
            return;
        recorded[nIndex] = true;
        // An empty progress document goes along, so for a fleet the outcome and the reason are
        // what the history gets.
        record.pRecorder->endNetworkRun(&records[nIndex], device.outcome, ArmUpdataProgress(), device.reason);
    });
    QObject::connect(&run, &FleetRun::ended, &loop, [&] { loop.quit(); });
    // The timer only stops the run. The loop is left through the ended signal connected above, the
    // same way as after a normal end.
    QTimer::singleShot(pace.nTimeoutSeconds * 1000, &loop, [&] { run.stop(); });

    // The handlers are connected before this call because a run may end before start returns. A
    // quit asked of a loop that does not run yet is lost, so exec is entered only while the run is
    // under way.
    run.start(image.path, request, fleet.deviceIps, image.digest);
    if (run.phase() == FleetRun::Phase::Running)
        loop.exec();
    // Closed before the table is printed, so the table does not start in a line that is still
    // being written over.
    board.close();
    if (fleet.bJson)
        print(QString::fromUtf8(fleetJson(run.devices())));
    else
        print(QLatin1Char('\n') + fleetTable(run.devices()));
    // A failed, stopped or timed-out device makes the whole command return 1. The finer statuses 3
    // and 4 are given by upload alone.
    return run.count(FleetRun::Verdict::Succeeded) == run.devices().size() ? ExitSuccess : ExitFailure;
}

int UploadCommand::upload(const QString &deviceIp, const CheckedImage &image, const QByteArray &request,
    const Pace &pace, Record record)
{
    // record was taken by value, so the address goes into this call's own copy. The recorder
    // behind the pointer is still the one that run set up.
    record.run.deviceAddress = deviceIp;
    QString historyError;
    if (!record.pRecorder->startRun(&record.run, &historyError))
        return fail(ExitFailure, tr("nothing sent: %1").arg(historyError));
    // The client is a shared instance, so the address and the poll interval are set before a run
    // is built on it. It is asked again at the end for the status and the answer of a failed
    // upload.
    UpgradeClientProxy *pClient = UpgradeClientProxy::instance();
    pClient->setDeviceIp(deviceIp);
    pClient->setPollIntervalMs(pace.nPollIntervalMs);
    NetworkRun run(pClient);
    run.setSilenceLimitMs(pace.nSilenceLimitMs);
    run.setRestartWindowMs(pace.nRestartWindowMs);
    ProgressLine progress(ProgressLine::stdoutIsTerminal());
    // Also the context object of the connections and the timer below. It is destroyed before
    // progress and run, which were declared earlier, so no handler can be called after the objects
    // it refers to are gone.
    QEventLoop loop;
    // Written by the ended handler and read by finish. It stays None as long as the run has not
    // reported an end.
    NetworkRun::Outcome endedAs = NetworkRun::Outcome::None;
    // The one way out of the loop once it runs. The open progress line is closed first, so that
    // the message gets a line of its own, then the history record is ended, and last the loop is
    // left with the status that upload returns.
    const auto finish = [&](int nStatus, const QString &message) {
        progress.close();
        // For failed sections the history gets their list, since finishDevice passes an empty
        // message when the device ends that way without being waited for.
        const QString reason = endedAs == NetworkRun::Outcome::SectionsFailed
            ? failedSections(run.lastProgress()).join(QStringLiteral(", "))
            : message;
        // Past the time-out the device did not finish: a failure, not a stop by the operator.
        record.pRecorder->endNetworkRun(&record.run,
            endedAs == NetworkRun::Outcome::Stopped || endedAs == NetworkRun::Outcome::None
                ? NetworkRun::Outcome::DeadlinePassed
                : endedAs,
            run.lastProgress(), reason);
        // An empty message means there is nothing to add on the error output: the device
        // succeeded, or its failed sections were already shown in the progress line.
        if (!message.isEmpty())
            fail(nStatus, message);
        loop.exit(nStatus);
    };

    QObject::connect(&run, &NetworkRun::uploadProgress, &loop, [&](qlonglong nSent, qlonglong nTotal) {
        // Whole percent, rounded down: 199 of 200 bytes show 99, and 100 appears only when
        // everything is sent. The repeated texts in between are dropped by ProgressLine::show.
        progress.show(tr("upload %1%").arg(nSent * 100 / nTotal));
    });
    QObject::connect(&run, &NetworkRun::phaseChanged, &loop, [&](NetworkRun::Phase phase) {
        // The step to polling is what shows that the device took the image. The other phases need
        // no line here.
        if (phase != NetworkRun::Phase::Polling)
            return;
        progress.close();
        print(tr("upload accepted by %1\n").arg(deviceIp));
    });
    QObject::connect(
        &run, &NetworkRun::progressReported, &loop, [&](const ArmUpdataProgress &state, int nRate) {
            progress.show(progressText(state, nRate, failedSections(state)));
        });
    QObject::connect(&run, &NetworkRun::answerIgnored, &loop, [&](const QString &problem) {
        // The run goes on after such an answer. The open line is ended so that the error does not
        // land in the middle of it, and the next progress starts a new one.
        progress.close();
        printError(tr("fwpkg upload: an answer of %1 is no progress document: %2\n").arg(deviceIp, problem));
    });
    // A finished device that is waited for ends the command with its return.
    const auto finishDevice = [&](int nStatus) {
        // The run is already over when no restart is waited for, so the command can end at once.
        // Otherwise the status is kept until the device answers again or the wait runs out.
        if (run.phase() == NetworkRun::Phase::Ended)
            return finish(nStatus, {});
        progress.close();
        print(tr("%1 finished and restarts; waiting for it to answer again\n").arg(deviceIp));
        // nStatus is captured by value because it is a parameter of finishDevice, which has
        // returned long before this signal comes. The names captured by reference belong to
        // upload, which is still waiting in its loop.
        QObject::connect(&run, &NetworkRun::returned, &loop, [&, nStatus] {
            print(tr("%1 is back\n").arg(deviceIp));
            finish(nStatus, {});
        });
        QObject::connect(&run, &NetworkRun::returnMissed, &loop, [&] {
            // Gives 1 even if the upgrade itself succeeded. The time named is the restart window
            // plus the silence limit: 60 s and 30 s give "within 90 s".
            finish(ExitFailure,
                tr("%1 did not come back within %2 s of its end")
                    .arg(deviceIp)
                    .arg(double(pace.nRestartWindowMs + pace.nSilenceLimitMs) / 1000.0));
        });
    };
    QObject::connect(&run, &NetworkRun::ended, &loop, [&](NetworkRun::Outcome outcome) {
        // Has to be set before the switch, because finish reads it to choose what the history
        // records.
        endedAs = outcome;
        switch (outcome) {
        case NetworkRun::Outcome::Succeeded:
            return finishDevice(ExitSuccess);
        case NetworkRun::Outcome::SectionsFailed:
            // Status 3 is carried through the wait for the restart, so a device that comes back
            // does not turn its failed sections into a success.
            return finishDevice(ExitSectionFailed);
        case NetworkRun::Outcome::DeviceFailed:
            return finish(ExitSectionFailed,
                tr("%1 reports the upgrade failed: result %2").arg(deviceIp).arg(run.lastProgress().result));
        // Both cases take their text from the client, which still holds the status and the answer
        // of this upload.
        case NetworkRun::Outcome::UploadFailed:
        case NetworkRun::Outcome::ImageChanged:
            return finish(
                ExitFailure, uploadRefusal(deviceIp, pClient->uploadStatus(), pClient->uploadAnswer()));
        case NetworkRun::Outcome::UploadSilent:
        case NetworkRun::Outcome::Silent:
            return finish(ExitFailure,
                tr("no answer from %1 for %2 s").arg(deviceIp).arg(double(pace.nSilenceLimitMs) / 1000.0));
        case NetworkRun::Outcome::DeviceBusy:
            return finish(ExitFailure,
                tr("%1: the device is still upgrading (%2 %), nothing sent")
                    .arg(deviceIp)
                    .arg(run.lastProgress().shownRate()));
        case NetworkRun::Outcome::ForeignDevice:
            return finish(
                ExitFailure, tr("%1: the device answering is not the one being upgraded").arg(deviceIp));
        // This is the run's own deadline, and the timer below is the user's --timeout. Both end
        // with status 4, but each message names its own limit.
        case NetworkRun::Outcome::DeadlinePassed:
            return finish(
                ExitTimeout, tr("the device did not finish within %1 s").arg(run.deadlineMs() / 1000));
        // Nothing is finished here for these: a missed return is handled in finishDevice, and a
        // stop comes from the timer below, which calls finish itself. Calling it here too would
        // end the history record twice.
        case NetworkRun::Outcome::NotBack:
        case NetworkRun::Outcome::Stopped:
        case NetworkRun::Outcome::None:
            return;
        }
    });
    // stop comes first, so that whatever end it reports is already in endedAs when finish reads
    // it. An end of Stopped or None is then recorded as a passed deadline.
    QTimer::singleShot(pace.nTimeoutSeconds * 1000, &loop, [&] {
        run.stop();
        finish(ExitTimeout, tr("the device did not finish within %1 s").arg(pace.nTimeoutSeconds));
    });

    // Called after every handler is connected. If the run ends inside this call, an exit asked of
    // the loop would be lost, since exec clears it when it begins; that is why the phase is tested
    // before the loop is entered.
    run.start(image.path, request, image.digest);
    // The run may have ended before the loop runs: an image that cannot be sent at all.
    if (run.phase() == NetworkRun::Phase::Ended) {
        // The record was opened at the top of upload, so this early return has to close it as
        // well.
        record.pRecorder->endNetworkRun(
            &record.run, NetworkRun::Outcome::UploadFailed, run.lastProgress(), tr("no such file"));
        return failFile(ExitUsage, image.path, tr("no such file"));
    }
    // Returns the status that finish passed to loop.exit.
    return loop.exec();
}

FWPKG_REGISTER_COMMAND(UploadCommand)

} // namespace Fwpkg
