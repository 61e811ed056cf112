#include "command.h"

#include <firmwarecfg/logic/packagesignature.h>

#include <QCommandLineParser>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>
#include <cstdio>

namespace Fwpkg {

namespace {

std::vector<std::unique_ptr<Command>> &registry()
{
    static std::vector<std::unique_ptr<Command>> commands;
    return commands;
}

void writeTo(FILE *pStream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), pStream);
    std::fflush(pStream);
}

} // namespace

const std::vector<std::unique_ptr<Command>> &Command::commands()
{
    return registry();
}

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

    if (!parser.parse(QStringList {QStringLiteral("fwpkg"), name()} + arguments)) {
        *pStatus = fail(ExitUsage, tr("%1; see --help").arg(parser.errorText()));
        return false;
    }
    if (parser.isSet(helpOption)) {
        // The parser names the program by the path it was started with; the usage reads better
        // with the plain name.
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1String(" [options]")), QStringLiteral("Usage: fwpkg"));
        print(text);
        *pStatus = ExitSuccess;
        return false;
    }
    const int nGiven = parser.positionalArguments().size() - 1;
    if (nGiven != positionals.size()) {
        *pStatus = fail(ExitUsage,
            nGiven < positionals.size() ? tr("missing argument; see --help")
                                        : tr("too many arguments; see --help"));
        return false;
    }
    return true;
}

bool Command::requireOptions(
    const QCommandLineParser &parser, const QList<QCommandLineOption> &options, int *pStatus) const
{
    for (const QCommandLineOption &option : options) {
        if (!parser.isSet(option)) {
            *pStatus = fail(ExitUsage, tr("--%1 is required; see --help").arg(option.names().constLast()));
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
    if (pText)
        *pText = text;
    QJsonParseError error;
    *pDocument = QJsonDocument::fromJson(text, &error);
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

FirmwareCfg::Internal::PackageIntegrity::Options Command::checkOptions(const QCommandLineParser &parser)
{
    FirmwareCfg::Internal::PackageIntegrity::Options options(parser.isSet(QStringLiteral("trust"))
            ? parser.value(QStringLiteral("trust"))
            : FirmwareCfg::Internal::PackageSignature::defaultTrustFolder());
    options.bAllowUnsigned = parser.isSet(QStringLiteral("allow-unsigned"));
    return options;
}

int Command::fail(int nStatus, const QString &message) const
{
    printError(QStringLiteral("fwpkg %1: %2\n").arg(name(), message));
    return nStatus;
}

int Command::failFile(int nStatus, const QString &path, const QString &message) const
{
    return fail(nStatus, QStringLiteral("%1: %2").arg(path, message));
}

} // namespace Fwpkg
