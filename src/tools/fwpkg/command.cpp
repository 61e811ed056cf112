/*
 * Keeps the registry of fwpkg's subcommands and does the work they share: parsing, help, JSON
 * input and error messages. Registration objects pass their commands to add() during static
 * initialisation, and find() looks one up by name. The helpers that return bool set *pStatus when
 * they return false, having printed what there is to say, so the command only has to return that
 * status. requireOptions() and checkOptions() read the parser's result and so belong after a
 * successful parse().
 */
#include "command.h"

#include <firmwarecfg/logic/packagesignature.h>
#include <utils/toolmessage.h>

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdio>

namespace Fwpkg {

namespace {

std::vector<std::unique_ptr<Command>> &registry()
{
    // Created on first use, so it is ready for a registration object in any source file, whatever
    // order those are initialised in.
    static std::vector<std::unique_ptr<Command>> commands;
    return commands;
}

void writeTo(FILE *pStream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), pStream);
    // Flushed at once, so that output and errors sent to the same place keep their order.
    std::fflush(pStream);
}

} // namespace

const std::vector<std::unique_ptr<Command>> &Command::commands()
{
    return registry();
}

// The match is exact, case included. The registry keeps ownership of the command; an unknown name
// gives null.
Command *Command::find(const QString &name)
{
    for (const std::unique_ptr<Command> &pCommand : registry()) {
        if (pCommand->name() == name)
            return pCommand.get();
    }
    return nullptr;
}

void Command::add(std::unique_ptr<Command> pCommand)
{
    auto &commands = registry();
    // Finds the first command whose name is not less, so inserting there keeps the list sorted:
    // "b" goes between "a" and "c". name() is called here before main() runs, so it must not need
    // a QCoreApplication.
    const auto position = std::lower_bound(commands.begin(), commands.end(), pCommand,
        [](const std::unique_ptr<Command> &a, const std::unique_ptr<Command> &b) {
            return a->name() < b->name();
        });
    commands.insert(position, std::move(pCommand));
}

void Command::print(const QString &text)
{
    writeTo(stdout, text);
}

void Command::printError(const QString &text)
{
    writeTo(stderr, text);
}

bool Command::parse(QCommandLineParser &parser, const QStringList &arguments,
    const QList<Positional> &positionals, int *pStatus) const
{
    // The command's name comes first, so that the usage line reads "fwpkg [options] NAME ...".
    parser.addPositionalArgument(name(), summary(), name());
    for (const Positional &positional : positionals)
        parser.addPositionalArgument(positional.first, positional.second);
    const QCommandLineOption helpOption = parser.addHelpOption();
    // Only the long option: -v is no command's version.
    const QCommandLineOption versionOption(QStringLiteral("version"), tr("Print the version and exit."));
    parser.addOption(versionOption);
    // The log: the reader's warnings by default, none with -q, its debug lines too with -v.
    const QCommandLineOption quietOption(
        {QStringLiteral("q"), QStringLiteral("quiet")}, tr("Log no warnings; the result and errors only."));
    const QCommandLineOption verboseOption({QStringLiteral("v"), QStringLiteral("verbose")},
        tr("Log the debug lines of the reader and the client too."));
    parser.addOptions({quietOption, verboseOption});

    // The parser skips the first element as the program's name. The command's name then counts as
    // the first positional argument, which is why nGiven below is one less than the parser's
    // count.
    if (!parser.parse(QStringList {QStringLiteral("fwpkg"), name()} + arguments)) {
        *pStatus = failUsage(KQ::Utils::ToolMessage::clause(parser.errorText()));
        return false;
    }
    // Help and version come before the argument count, so "fwpkg NAME --help" works without the
    // arguments NAME needs.
    if (parser.isSet(helpOption)) {
        print(helpText(parser, positionals));
        *pStatus = ExitSuccess;
        return false;
    }
    if (parser.isSet(versionOption)) {
        print(versionLine());
        *pStatus = ExitSuccess;
        return false;
    }
    // -q wins when both are given. It silences warnings of every category, while critical messages
    // still appear.
    if (parser.isSet(quietOption))
        QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    else if (parser.isSet(verboseOption))
        QLoggingCategory::setFilterRules(QStringLiteral("corvale.*.debug=true"));
    const int nGiven = parser.positionalArguments().size() - 1;
    if (nGiven != positionals.size()) {
        *pStatus = failUsage(nGiven < positionals.size() ? tr("missing argument") : tr("too many arguments"));
        return false;
    }
    return true;
}

QString Command::helpText(const QCommandLineParser &parser, const QList<Positional> &positionals) const
{
    // The command comes first and its options after it, as the command line is read; the
    // parser's own line names the program by its path and puts the options first.
    QString usage = QStringLiteral("Usage: fwpkg %1 [options]").arg(name());
    for (const Positional &positional : positionals)
        usage += QLatin1Char(' ') + positional.first;
    QString text = parser.helpText();
    // Only the first line, the parser's usage line, is replaced; the options and arguments below
    // it stay.
    text.replace(0, text.indexOf(QLatin1Char('\n')), usage);
    return text;
}

QString Command::versionLine()
{
    return QStringLiteral("fwpkg %1\n").arg(QCoreApplication::applicationVersion());
}

int Command::failUsage(const QString &problem) const
{
    printError(KQ::Utils::ToolMessage::error(QStringLiteral("fwpkg ") + name(), problem,
                   KQ::Utils::ToolMessage::seeHelp(QStringLiteral("fwpkg ") + name()))
        + QLatin1Char('\n'));
    return ExitUsage;
}

bool Command::requireOptions(
    const QCommandLineParser &parser, const QList<QCommandLineOption> &options, int *pStatus) const
{
    for (const QCommandLineOption &option : options) {
        // Stops at the first missing option, so one is reported at a time. The last name is the
        // long one when the short is listed first: {"q", "quiet"} would give "--quiet".
        if (!parser.isSet(option)) {
            *pStatus = failUsage(tr("--%1 is required").arg(option.names().constLast()));
            return false;
        }
    }
    return true;
}

bool Command::readJsonFile(
    const QString &path, QJsonDocument *pDocument, int *pStatus, QByteArray *pText) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *pStatus = failFile(ExitUsage, path, file.errorString());
        return false;
    }
    const QByteArray text = file.readAll();
    // Handed over before parsing, so the caller has the bytes even when they turn out not to be
    // JSON.
    if (pText)
        *pText = text;
    QJsonParseError error;
    *pDocument = QJsonDocument::fromJson(text, &error);
    // A null document means the parse failed. An empty object or array is not null and passes; an
    // empty file fails.
    if (pDocument->isNull()) {
        *pStatus = failFile(
            ExitUsage, path, tr("not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset));
        return false;
    }
    return true;
}

QList<QCommandLineOption> Command::trustOptions()
{
    return {QCommandLineOption(QStringLiteral("trust"),
                tr("Trust the public keys (*.pub) in DIR (default %1). When it holds a key, an\n"
                   "unsigned package is refused.")
                    .arg(FirmwareCfg::Internal::PackageSignature::defaultTrustFolder()),
                QStringLiteral("DIR")),
        QCommandLineOption(QStringLiteral("allow-unsigned"),
            tr("Accept an unsigned package although the trust folder holds keys."))};
}

// Looks the options up by the names trustOptions() gives them, so the command must have added
// those to the parser before parsing.
FirmwareCfg::Internal::PackageIntegrity::Options Command::checkOptions(const QCommandLineParser &parser)
{
    // --trust replaces the default folder; the two are not combined.
    FirmwareCfg::Internal::PackageIntegrity::Options options(parser.isSet(QStringLiteral("trust"))
            ? parser.value(QStringLiteral("trust"))
            : FirmwareCfg::Internal::PackageSignature::defaultTrustFolder());
    options.bAllowUnsigned = parser.isSet(QStringLiteral("allow-unsigned"));
    return options;
}

// Unlike failUsage(), adds no pointer to the help and leaves the status to the caller.
int Command::fail(int nStatus, const QString &message) const
{
    printError(KQ::Utils::ToolMessage::error(QStringLiteral("fwpkg ") + name(), message) + QLatin1Char('\n'));
    return nStatus;
}

int Command::failFile(int nStatus, const QString &path, const QString &message) const
{
    // The two-argument arg() fills both places in one pass, so a path that contains "%2" is
    // printed as it is.
    return fail(nStatus, QStringLiteral("%1: %2").arg(path, message));
}

} // namespace Fwpkg
