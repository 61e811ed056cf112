/*
 * Runs one or more simulated network-path devices in a single process, one Simulator for each
 * listen address, all under one event loop. main() blocks the stop signals, gathers the command
 * line into one SimulatorOptions and checks it, and only then creates and starts the simulators,
 * changing just the address from one to the next. A usage error therefore ends the process before
 * anything listens. SIGINT or SIGTERM ends the event loop through a waiting thread, after which
 * main() stops each simulator.
 */
#include <devicesim/boundedserver.h>
#include <devicesim/requestdocument.h>
#include <devicesim/simulator.h>
#include <utils/toolmessage.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QTextStream>

#include <algorithm>
#include <csignal>
#include <limits>
#include <memory>
#include <thread>
#include <vector>

using DeviceSim::SimulatorOptions;

namespace {

enum ExitStatus { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

// Ties an option to the variable it sets and to its inclusive range, so that one loop in main()
// can check all whole-number options. pValue is written only after the text has passed the check,
// and must stay valid until then.
struct IntegerOption
{
    QCommandLineOption option;
    int *pValue;
    int nMinimum;
    // The default for an entry that gives only a lower bound, such as reset-poll with 1.
    int nMaximum = std::numeric_limits<int>::max();
};

QString tr(const char *text)
{
    return QCoreApplication::translate("corvale-devicesim", text);
}

const QString toolName = QStringLiteral("corvale-devicesim");

// Prints the message with a pointer to the help and returns the status, so that main() can end
// with "return usageError(...)".
int usageError(const QString &message)
{
    QTextStream(stderr) << KQ::Utils::ToolMessage::error(
        toolName, message, KQ::Utils::ToolMessage::seeHelp(toolName))
                        << '\n';
    return ExitUsage;
}

// "[PART:]CODE", the code in decimal or with 0x in hexadecimal.
bool parseFailSection(const QString &text, DeviceSim::SectionFault *pFault)
{
    // Without a colon nColon is -1, so the part is empty and mid(0) below takes the whole text as
    // the code. "backPlane:3" gives the part "backPlane" and the code 3.
    const int nColon = text.indexOf(QLatin1Char(':'));
    pFault->part = nColon < 0 ? QString() : text.left(nColon);
    bool bOk = false;
    // Base 0 lets the prefix choose the base: "31" and "0x1F" both give 31.
    pFault->code = text.mid(nColon + 1).toInt(&bOk, 0);
    const auto &parts = DeviceSim::RequestDocument::groupKeys();
    // The part has to match a group key exactly, case included. pFault is already filled in when
    // this fails, so the caller must not go on with it; main() ends.
    return bOk && pFault->code >= 0
        && (pFault->part.isEmpty() || std::find(parts.cbegin(), parts.cend(), pFault->part) != parts.cend());
}

// Many devices in one process each take this many threads unless --workers says otherwise.
constexpr int fleetWorkers = 6;

// "ADDRESS", or a range "FIRST-LAST" of IPv4 addresses, LAST a whole address or the last number
// of one. Anything but a range is an address to listen on as it is written; whether it can be
// listened on is found out there. False for a range that names no addresses.
bool appendListenAddresses(const QString &text, QStringList *pAddresses)
{
    const int nDash = text.indexOf(QLatin1Char('-'));
    bool bRange = false;
    // The text before the dash decides whether this is a range. "my-host" is kept whole, because
    // "my" is no IPv4 address; without a dash bRange simply stays false.
    const quint32 nFirst = nDash < 0 ? 0 : QHostAddress(text.left(nDash)).toIPv4Address(&bRange);
    if (!bRange) {
        pAddresses->append(text);
        return true;
    }
    QString lastText = text.mid(nDash + 1);
    if (!lastText.contains(QLatin1Char('.')))
        lastText = text.left(nDash).section(QLatin1Char('.'), 0, 2) + QLatin1Char('.') + lastText;
    bool bOk = false;
    const quint32 nLast = QHostAddress(lastText).toIPv4Address(&bOk);
    // A range within one /24, as a rack of devices is numbered.
    if (!bOk || nLast < nFirst || (nFirst >> 8) != (nLast >> 8))
        return false;
    for (quint32 nAddress = nFirst; nAddress <= nLast; ++nAddress)
        pAddresses->append(QHostAddress(nAddress).toString());
    return true;
}

// Stops the event loop on SIGINT or SIGTERM; the signals are taken synchronously on a thread of
// their own, so no handler runs in signal context.
void quitOnTerminationSignals()
{
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // sigwait() needs both signals blocked in every thread. A thread that left them open could
    // receive one, and its default action would end the process without stopping the simulators.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // Detached, so main() can return on a usage error without waiting for a signal. The thread
    // takes one signal and ends; the signals stay blocked, so a second one does not cut the
    // shutdown short.
    std::thread([stopSignals] {
        int nSignal = 0;
        sigwait(&stopSignals, &nSignal);
        // Queued, so that quit() runs on the main thread from its event loop and not on this one.
        // A call posted while the simulators are still being started takes effect once the loop
        // runs.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }).detach();
}

} // namespace

int main(int argc, char *argv[])
{
    // Blocked before any thread starts, so that every thread inherits the mask.
    quitOnTerminationSignals();
    // Writing to a connection the client has closed then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(toolName);
    QCoreApplication::setApplicationVersion(QStringLiteral(FWCFG_VERSION));

    SimulatorOptions options;
    // The integer options write through an int pointer, while the port is stored as a quint16.
    // This variable takes the value in between and is copied back after the range check.
    int nPort = options.port;

    QCommandLineParser parser;
    // The limits are filled in from the constants and the default deadlines, so the help follows
    // when those change.
    parser.setApplicationDescription(
        tr("A network-path device for upgrade tests: takes an image on POST /uploadUpgrade, answers its\n"
           "progress on GET /getUpgradeRate, restarts after the end, and shows the faults asked for.\n"
           "Its memory is bounded: it keeps the last %1 uploads, with the first %2 KiB of each request\n"
           "document, and the times of the last %3 polls; it reads at most %4 uploads at once, and\n"
           "drops a request whose head takes more than %5 s or whose body falls below %6 KiB in %7 s.")
            .arg(DeviceSim::Simulator::MaxKeptUploads)
            .arg(DeviceSim::Simulator::MaxKeptRequestText / 1024)
            .arg(DeviceSim::Simulator::MaxKeptPollTimes)
            .arg(DeviceSim::BoundedServer::MaxBodyReads)
            .arg(options.deadlines.headMs / 1000)
            .arg(DeviceSim::BoundedServer::BodyStepBytes / 1024)
            .arg(options.deadlines.bodyStepMs / 1000));
    parser.addHelpOption();
    // Only the long option, as in the other tools, where -v is --verbose.
    const QCommandLineOption version(QStringLiteral("version"), tr("Print the version and exit."));
    const QCommandLineOption quiet({QStringLiteral("q"), QStringLiteral("quiet")},
        tr("Do not log every request on stderr; warnings and the \"upgrade finished\" lines stay."));
    parser.addOptions({version, quiet});
    const QCommandLineOption listen(QStringLiteral("listen"),
        tr("Address to listen on (default 127.0.0.2), or a range FIRST-LAST such as 127.0.0.41-104;\n"
           "given more than once, or as a range, one process serves a device on each address."),
        tr("ADDRESS"), options.address);
    // Each entry names its target and its bounds. The loops below add the options to the parser
    // and check them, so a new whole-number option needs only an entry here. One that is not on
    // the command line leaves its target at the default.
    const QList<IntegerOption> integers = {
        {{QStringLiteral("port"), tr("Port to listen on (default 8080)."), tr("PORT")}, &nPort, 1, 65535},
        {{QStringLiteral("rate"), tr("Percent of a section written per second, 1 to 100000 (default 20)."),
             tr("PERCENT")},
            &options.ratePerSecond, 1, SimulatorOptions::MaxRatePerSecond},
        {{QStringLiteral("restart-ms"),
             tr("How long the device restarts after the end, 0 to 600000 (default 5000)."), tr("MS")},
            &options.restartMs, 0, SimulatorOptions::MaxDelayMs},
        {{QStringLiteral("fail-at"), tr("Rate at which the failing section fails, 0 to 100 (default 50)."),
             tr("RATE")},
            &options.failSection.atRate, 0, 100},
        {{QStringLiteral("fail-result"), tr("Result the failing section reports (default -3)."),
             tr("RESULT")},
            &options.failSection.result, std::numeric_limits<int>::min()},
        {{QStringLiteral("upload-status"),
             tr("Read every upload and answer it with this HTTP status, 100 to 999."), tr("STATUS")},
            &options.uploadStatus, 100, 999},
        {{QStringLiteral("poll-delay-ms"), tr("Answer every progress poll this much later, 0 to 600000."),
             tr("MS")},
            &options.pollDelayMs, 0, SimulatorOptions::MaxDelayMs},
        {{QStringLiteral("reset-poll"),
             tr("Reset the Nth progress poll (counting from 1), and the client's resends of it."), tr("N")},
            &options.resetPoll, 1},
        {{QStringLiteral("not-json-poll"), tr("Answer the Nth progress poll (counting from 1) with no JSON."),
             tr("N")},
            &options.notJsonPoll, 1},
        {{QStringLiteral("workers"),
             tr("Threads that serve each address's connections (default 32 for one address, %1 for several).")
                 .arg(fleetWorkers),
             tr("N")},
            &options.workers, 1, 1024},
    };
    const QCommandLineOption failSection(QStringLiteral("fail-section"),
        tr("Fail the first section with this code, in the group PART (mainControl, backPlane, inputCard,\n"
           "outputCard) when given; codes in decimal or 0x-hexadecimal."),
        tr("[PART:]CODE"));
    const QCommandLineOption uploadReset(
        QStringLiteral("upload-reset"), tr("Reset the upload connection once the image starts to arrive."));
    const QCommandLineOption uploadStall(
        QStringLiteral("upload-stall"), tr("Stop reading the upload once the image starts to arrive."));
    const QCommandLineOption neverEnd(
        QStringLiteral("never-end"), tr("Keep the last section at 99 % and never report the end."));
    const QCommandLineOption noComeback(
        QStringLiteral("no-comeback"), tr("Never answer again after reporting the end."));
    parser.addOption(listen);
    for (const IntegerOption &integer : integers)
        parser.addOption(integer.option);
    parser.addOptions({failSection, uploadReset, uploadStall, neverEnd, noComeback});

    // parse() only reports what it finds, where process() would print and exit by itself. That
    // leaves the error format, the help text and the exit status to main().
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(KQ::Utils::ToolMessage::clause(parser.errorText()));
    // Version and help are answered before the values are checked, so --help works even beside
    // "--port 0".
    if (parser.isSet(version)) {
        QTextStream(stdout) << toolName << ' ' << QCoreApplication::applicationVersion() << '\n';
        return ExitSuccess;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QString text = parser.helpText();
        // The parser names the program by the path it was started with.
        text.replace(0, text.indexOf(QLatin1String(" [options]")), QStringLiteral("Usage: ") + toolName);
        QTextStream(stdout)
            << text << tr("\nExit status: 0 stopped by SIGINT or SIGTERM, 1 cannot listen, 2 usage error.\n");
        return ExitSuccess;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(tr("unexpected argument '%1'").arg(parser.positionalArguments().first()));

    QStringList addresses;
    // Without --listen, values() gives the option's default, which is options.address.
    for (const QString &value : parser.values(listen)) {
        if (!appendListenAddresses(value, &addresses))
            return usageError(tr("--listen takes an address or a range FIRST-LAST, not '%1'").arg(value));
    }
    if (addresses.isEmpty())
        addresses.append(options.address);
    if (addresses.removeDuplicates() > 0)
        return usageError(tr("--listen names an address more than once"));
    for (const IntegerOption &integer : integers) {
        if (!parser.isSet(integer.option))
            continue;
        bool bOk = false;
        // Decimal only: "0x10" is refused here, though --fail-section takes it. A number too large
        // for an int fails in the same way.
        const int nValue = parser.value(integer.option).toInt(&bOk);
        if (!bOk || nValue < integer.nMinimum || nValue > integer.nMaximum)
            return usageError(tr("--%1 takes a whole number from %2 to %3, not '%4'")
                                  .arg(integer.option.names().first())
                                  .arg(integer.nMinimum)
                                  .arg(integer.nMaximum)
                                  .arg(parser.value(integer.option)));
        *integer.pValue = nValue;
    }
    // The loop has kept a given port within 1 to 65535, so the narrowing loses nothing.
    options.port = static_cast<quint16>(nPort);
    // Fills in only the part and the code; the rate and the result in the same struct come from
    // --fail-at and --fail-result.
    if (parser.isSet(failSection) && !parseFailSection(parser.value(failSection), &options.failSection))
        return usageError(tr("--fail-section takes [PART:]CODE, not '%1'").arg(parser.value(failSection)));
    // Turns off the debug lines of this category alone. The "upgrade finished" lines are written
    // straight to stdout, so they stay.
    if (parser.isSet(quiet))
        QLoggingCategory::setFilterRules(QStringLiteral("corvale.devicesim.debug=false"));
    options.bUploadReset = parser.isSet(uploadReset);
    options.bUploadStall = parser.isSet(uploadStall);
    options.bNeverEnd = parser.isSet(neverEnd);
    options.bNoComeback = parser.isSet(noComeback);
    // --workers takes 1 or more, so 0 means it was not given. 64 addresses then take 384 threads
    // instead of the 2048 that 32 each would make.
    if (addresses.size() > 1 && options.workers == 0)
        options.workers = fleetWorkers;

    // Declared after app, so the simulators are destroyed before it, and held here so that they
    // live as long as the event loop runs.
    std::vector<std::unique_ptr<DeviceSim::Simulator>> simulators;
    for (const QString &address : qAsConst(addresses)) {
        options.address = address;
        auto pSimulator = std::make_unique<DeviceSim::Simulator>(options);
        // With several devices the line says which one finished.
        const QString prefix = addresses.size() > 1 ? address + QStringLiteral(": ") : QString();
        // Connected before start(), so that no finished upgrade is missed. prefix lasts only for
        // this round of the loop, hence the capture by value; app as the context has the line
        // written on the main thread, whichever thread emits the signal.
        QObject::connect(
            pSimulator.get(), &DeviceSim::Simulator::sig_upgradeFinished, &app, [options, prefix] {
                QTextStream(stdout) << prefix
                                    << (options.bNoComeback
                                               ? tr("upgrade finished; the device does not come back\n")
                                               : tr("upgrade finished; the device restarts for %1 ms\n")
                                                     .arg(options.restartMs))
                                    << Qt::flush;
            });
        QString error;
        // All or nothing: one address that cannot be started ends the process with status 1, even
        // when earlier ones are already running.
        if (!pSimulator->start(&error)) {
            QTextStream(stderr) << KQ::Utils::ToolMessage::error(toolName, error) << '\n';
            return ExitFailure;
        }
        simulators.push_back(std::move(pSimulator));
    }
    const int nStatus = app.exec();
    // Stopped after the event loop has ended but while app still exists.
    for (auto &pSimulator : simulators)
        pSimulator->stop();
    return nStatus;
}
