#pragma once

#include <firmwarecfg/logic/packageintegrity.h>

#include <QCoreApplication>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

QT_BEGIN_NAMESPACE
class QCommandLineOption;
class QCommandLineParser;
class QJsonDocument;
QT_END_NAMESPACE

namespace Fwpkg {

// Exit statuses shared by every command.
enum ExitStatus { ExitSuccess = 0, ExitFailure = 1, ExitUsage = 2 };

/**
 * One subcommand of fwpkg. A command registers itself with FWPKG_REGISTER_COMMAND in its own
 * source file; main() finds it by name.
 */
class Command
{
    Q_DECLARE_TR_FUNCTIONS(Fwpkg::Command)

public:
    // A positional argument: its name in the usage line and its description.
    using Positional = QPair<QString, QString>;

    virtual ~Command() = default;

    virtual QString name() const = 0;
    // One line for the overview of fwpkg --help.
    virtual QString summary() const = 0;
    // arguments: everything after the command's name.
    virtual int run(const QStringList &arguments) = 0;

    // Every registered command, sorted by name.
    static const std::vector<std::unique_ptr<Command>> &commands();
    static Command *find(const QString &name);
    static void add(std::unique_ptr<Command> pCommand);

    static void print(const QString &text);
    static void printError(const QString &text);
    // "fwpkg VERSION", as --version prints it.
    static QString versionLine();

protected:
    // Parses arguments with parser, whose options the command has added, expecting exactly
    // the given positionals. Answers --help and reports usage errors itself; false means the
    // command is done and returns *pStatus.
    bool parse(QCommandLineParser &parser, const QStringList &arguments, const QList<Positional> &positionals,
        int *pStatus) const;

    // False, having reported the first of options that is not on the command line and set
    // *pStatus, unless every one of them is.
    bool requireOptions(
        const QCommandLineParser &parser, const QList<QCommandLineOption> &options, int *pStatus) const;

    // Reads the JSON document at path into *pDocument, and its bytes as they stand into *pText
    // when given; on failure reports which file and what is wrong, and sets *pStatus.
    bool readJsonFile(
        const QString &path, QJsonDocument *pDocument, int *pStatus, QByteArray *pText = nullptr) const;

    // For commands that check signatures: --trust DIR, the folder of trusted public keys, and
    // --allow-unsigned, to accept an unsigned package although that folder holds keys.
    static QList<QCommandLineOption> trustOptions();
    // What those options ask of the check: the folder --trust names, or the host's
    // trusted-keys folder, and whether an unsigned package is accepted.
    static FirmwareCfg::Internal::PackageIntegrity::Options checkOptions(const QCommandLineParser &parser);

    // The command's --help: its usage line, options, arguments and description.
    QString helpText(const QCommandLineParser &parser, const QList<Positional> &positionals) const;

    // Writes "fwpkg NAME: problem; see fwpkg NAME --help" to stderr and returns ExitUsage.
    int failUsage(const QString &problem) const;
    // Writes "fwpkg NAME: message" to stderr and returns nStatus.
    int fail(int nStatus, const QString &message) const;
    int failFile(int nStatus, const QString &path, const QString &message) const;
};

template<class T> struct CommandRegistration
{
    CommandRegistration() { Command::add(std::make_unique<T>()); }
};

} // namespace Fwpkg

#define FWPKG_REGISTER_COMMAND(Class) static const Fwpkg::CommandRegistration<Class> registration##Class;
