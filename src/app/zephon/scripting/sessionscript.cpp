/*
 * Defines the command-line options of a scripted session and turns a parsed command line into an
 * ordered list of actions plus a few settings. options() gives the parser what it should accept;
 * once it has parsed, read() queues the actions through readAction() and then checks answers,
 * report path and timeout. The first bad value stops the reading: fail() keeps the message for
 * errorText(), and what was read before it stays in the members, so the script is usable only
 * after read() returned true. A second read() would add to the first one's actions.
 */
#include "sessionscript.h"

#include <QCommandLineParser>
#include <QHash>

namespace Zephon {
namespace Host {

namespace {
// The constructor, describe() and readAction() share these names, so an option is spelled in one
// place. They are initialized at start-up, so no SessionScript should be a global of another
// source file, where it could be built before them.
const QString deviceName = QStringLiteral("device");
const QString advancedName = QStringLiteral("advanced");
const QString packageName = QStringLiteral("package");
const QString clickName = QStringLiteral("click");
const QString detectName = QStringLiteral("detect-versions");
const QString selectOutdatedName = QStringLiteral("select-outdated");
const QString retryFailedName = QStringLiteral("retry-failed");
const QString upgradeName = QStringLiteral("upgrade");
const QString alsoName = QStringLiteral("also");
const QString shotName = QStringLiteral("shot");
const QString shotRunningName = QStringLiteral("shot-running");
const QString shotBoxName = QStringLiteral("shot-box");
const QString answerName = QStringLiteral("answer");
const QString reportName = QStringLiteral("report");
const QString timeoutName = QStringLiteral("timeout");

// Compared exactly, case included: "Machine" is refused.
const QStringList upgradeButtons
    = {QStringLiteral("machine"), QStringLiteral("all"), QStringLiteral("checked")};
} // namespace

// Gives for example "--click In1/FPGA", or "--detect-versions" when there is no argument. The
// argument is not quoted, so the text is for reading and not for pasting into a shell.
QString SessionScript::Action::describe() const
{
    // Each Kind needs an entry here and one in readAction(); a kind missing here would be
    // described as a bare "--".
    static const QHash<int, QString> names = {{PickDevice, deviceName}, {CheckAdvanced, advancedName},
        {ChoosePackage, packageName}, {ClickEntry, clickName}, {DetectVersions, detectName},
        {SelectOutdated, selectOutdatedName}, {RetryFailed, retryFailedName}, {Upgrade, upgradeName},
        {AlsoUpgrade, alsoName}, {Shot, shotName}, {ShotRunning, shotRunningName}, {ShotBox, shotBoxName}};
    const QString option = QStringLiteral("--") + names.value(kind);
    return strArgument.isEmpty() ? option : option + QLatin1Char(' ') + strArgument;
}

// An option with a value name as its last argument takes a value; the ones without are plain
// switches. The texts are translated as the object is built, so a translator has to be installed
// before that.
SessionScript::SessionScript()
    : deviceOption(deviceName, tr("Scripted: pick the device with the serial number <sn>."), tr("sn"))
    , advancedOption(advancedName, tr("Scripted: check \"Advanced setting\"."))
    , packageOption(packageName, tr("Scripted: press \"Browse\" and choose <path>."), tr("path"))
    , clickOption(clickName,
          tr("Scripted: click the check box of the tree entry <entry>, named by its texts from the top "
             "level down, joined by \"/\" (e.g. \"HDMI 4K Input/In1/FPGA\"); may be repeated."),
          tr("entry"))
    , detectOption(detectName, tr("Scripted: press \"Detect Version\"."))
    , selectOutdatedOption(selectOutdatedName, tr("Scripted: press \"Select outdated\"."))
    , retryFailedOption(retryFailedName,
          tr("Scripted: once a run has ended, press \"Retry failed\": the loader run's items that failed or "
             "never ran, or the devices of a run to several that failed."))
    , upgradeOption(upgradeName,
          tr("Scripted: press \"Machine Update\" (machine), \"All Update\" (all) or \"Update\" (checked)."),
          tr("button"))
    , alsoOption(alsoName,
          tr("Scripted: under \"Also upgrade…\", tick the device with the serial number <sn>, so that the "
             "run goes to it too; may be repeated."),
          tr("sn"))
    , shotOption(shotName,
          tr("Scripted: once the page has settled, write a PNG screenshot of the window to <file>."),
          tr("file"))
    , shotRunningOption(shotRunningName,
          tr("Scripted: once an upgrade run holds the page and its whole-device progress has reached "
             "half way, write a PNG screenshot of the window to <file>."),
          tr("file"))
    , shotBoxOption(shotBoxName,
          tr("Scripted: write the next message box, as it shows on the window, to the PNG file <file> "
             "before it is answered."),
          tr("file"))
    , answerOption(answerName,
          tr("Scripted: answer the boxes that ask yes or no, the run's confirmation and its downgrade box, "
             "with "
             "yes or no (default yes); several answers, joined by \",\", go to the boxes in order, the last "
             "to any box after them."),
          tr("answer"))
    , reportOption(
          reportName, tr("Scripted: write what the session showed to the JSON file <file>."), tr("file"))
    , timeoutOption(timeoutName,
          tr("Scripted: end the session after <seconds> (default %1).").arg(DefaultTimeoutSeconds),
          tr("seconds"))
{ }

// The parser accepts only what is listed here. An option member left out would be reported as
// unknown on the command line.
QList<QCommandLineOption> SessionScript::options() const
{
    return {deviceOption, advancedOption, packageOption, clickOption, detectOption, selectOutdatedOption,
        retryFailedOption, upgradeOption, alsoOption, shotOption, shotRunningOption, shotBoxOption,
        answerOption, reportOption, timeoutOption};
}

// Actions come first, as their order matters, then the settings, for which value() returns the
// last one given: "--timeout 5 --timeout 9" means 9.
bool SessionScript::read(const QCommandLineParser &parser)
{
    // The parser keeps the order of the options but gathers the values by option, so the
    // n-th occurrence of an option takes its n-th value.
    QHash<QString, int> occurrences;
    for (const QString &name : parser.optionNames()) {
        // For "--click A --shot s.png --click B" the names are click, shot, click and the counters
        // 0, 0, 1, which gives A, s.png, B. A switch has no values, so value() returns an empty
        // string for it.
        const QString value = parser.values(name).value(occurrences[name]++);
        if (!readAction(name, value))
            return false;
    }
    if (parser.isSet(answerOption)) {
        // The default single yes has to go first, or it would answer the first box ahead of the
        // given list.
        answerList.clear();
        // split() returns at least one part, so the list cannot end up empty: an empty value is
        // one empty part, which is refused. "yes,no" gives true, false; "yes, no" fails because of
        // the space.
        for (const QString &answer : parser.value(answerOption).split(QLatin1Char(','))) {
            if (answer != QLatin1String("yes") && answer != QLatin1String("no"))
                return fail(tr("--answer takes yes or no, not \"%1\".").arg(answer));
            answerList.append(answer == QLatin1String("yes"));
        }
    }
    if (parser.isSet(reportOption)) {
        strReport = parser.value(reportOption);
        // An empty path stands for "no report", so accepting one would silently drop the report
        // that was asked for.
        if (strReport.isEmpty())
            return fail(tr("--report needs a file name."));
    }
    if (parser.isSet(timeoutOption)) {
        bool bNumber = false;
        nTimeoutSeconds = parser.value(timeoutOption).toInt(&bNumber);
        // toInt() clears bNumber for text such as "10.5" and for numbers too large for an int. The
        // upper limit keeps the time in milliseconds within an int: 2147483 seconds still fit,
        // 2147484 would overflow.
        if (!bNumber || nTimeoutSeconds <= 0 || nTimeoutSeconds > MaxTimeoutSeconds)
            return fail(tr("--timeout takes a whole number of seconds from 1 to %1, not \"%2\".")
                            .arg(MaxTimeoutSeconds)
                            .arg(parser.value(timeoutOption)));
    }
    // Action options show in the list, the other three have to be asked for by name, so "--timeout
    // 60" alone already requests a session. This is set only after every check has passed.
    bRequested = !actionList.isEmpty() || parser.isSet(answerOption) || parser.isSet(reportOption)
        || parser.isSet(timeoutOption);
    return true;
}

// Checks one occurrence and queues it. The table is the reverse of the one in describe().
bool SessionScript::readAction(const QString &name, const QString &value)
{
    static const QHash<QString, Action::Kind> kinds = {{deviceName, Action::PickDevice},
        {advancedName, Action::CheckAdvanced}, {packageName, Action::ChoosePackage},
        {clickName, Action::ClickEntry}, {detectName, Action::DetectVersions},
        {selectOutdatedName, Action::SelectOutdated}, {retryFailedName, Action::RetryFailed},
        {upgradeName, Action::Upgrade}, {alsoName, Action::AlsoUpgrade}, {shotName, Action::Shot},
        {shotRunningName, Action::ShotRunning}, {shotBoxName, Action::ShotBox}};
    const auto kind = kinds.constFind(name);
    // A name without an action is no error: answer, report and timeout come through here too and
    // are handled by read().
    if (kind == kinds.cend())
        return true;
    const Action action {*kind, value};
    // Switches come with an empty value and must pass. Upgrade is left out of this list because
    // the next check refuses an empty value as well, and names the allowed ones.
    if (value.isEmpty()
        && (*kind == Action::PickDevice || *kind == Action::ChoosePackage || *kind == Action::ClickEntry
            || *kind == Action::AlsoUpgrade || action.isShot()))
        return fail(tr("--%1 needs a value.").arg(name));
    if (*kind == Action::Upgrade && !upgradeButtons.contains(value))
        return fail(tr("--upgrade takes machine, all or checked, not \"%1\".").arg(value));
    actionList.append(action);
    return true;
}

// Returns false so that a caller can store the message and leave in one statement.
bool SessionScript::fail(const QString &text)
{
    strError = text;
    return false;
}

} // namespace Host
} // namespace Zephon
