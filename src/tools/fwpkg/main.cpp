/*
 * Dispatches the command line: the first argument picks a command, and that command's run() gets
 * the rest and supplies the exit status. Help, the version and usage mistakes are answered here.
 * Commands are looked up by name through Command::find(), so this code names none of their
 * classes.
 */
#include "command.h"

#include <utils/toolmessage.h>

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

QString overview()
{
    QString text = QCoreApplication::translate("fwpkg",
        "Usage: fwpkg COMMAND [options] ARGUMENTS\n"
        "       fwpkg help COMMAND | --help | --version\n"
        "Inspects, makes and uploads firmware upgrade packages.\n\n"
        "Commands:\n");
    // The width -14 pads names on the right: "history", 7 characters long, gets 7 spaces, which
    // lines the summaries up. A name over 14 characters is not cut but pushes its summary out of
    // line.
    for (const auto &pCommand : Fwpkg::Command::commands())
        text += QStringLiteral("  %1  %2\n").arg(pCommand->name(), -14).arg(pCommand->summary());
    text += QCoreApplication::translate("fwpkg",
        "\n'fwpkg help COMMAND' or 'fwpkg COMMAND --help' describes one command; its options come\n"
        "after its name.\n"
        "Exit status: 0 done, 1 failed, 2 usage error; 'upload' also 3 and 4 (see its help).\n");
    return text;
}

// Returns the status as well as printing, so that callers can write "return usageError(...)".
int usageError(const QString &problem)
{
    Fwpkg::Command::printError(KQ::Utils::ToolMessage::error(QStringLiteral("fwpkg"), problem,
                                   KQ::Utils::ToolMessage::seeHelp(QStringLiteral("fwpkg")))
        + QLatin1Char('\n'));
    return Fwpkg::ExitUsage;
}

// "fwpkg help [COMMAND]".
int help(const QStringList &arguments)
{
    if (arguments.isEmpty()) {
        Fwpkg::Command::print(overview());
        return Fwpkg::ExitSuccess;
    }
    Fwpkg::Command *pCommand = Fwpkg::Command::find(arguments.first());
    // An unknown name wins over a surplus argument: "help nosuch extra" reports the unknown
    // command.
    if (!pCommand || arguments.size() > 1)
        return usageError(pCommand
                ? QCoreApplication::translate("fwpkg", "help takes one command")
                : QCoreApplication::translate("fwpkg", "unknown command '%1'").arg(arguments.first()));
    // Each command describes itself, so "help history" and "history --help" give the same text.
    return pCommand->run({QStringLiteral("--help")});
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fwpkg"));
    QCoreApplication::setApplicationVersion(QStringLiteral(FWCFG_VERSION));
    // The reader's debug lines are for the plug-in's log; QT_LOGGING_RULES brings them back.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ncorvale.*.debug=false"));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    // Same text as "fwpkg help", but as an error with status 2, so a script that lost its
    // arguments notices.
    if (arguments.isEmpty()) {
        Fwpkg::Command::printError(overview());
        return Fwpkg::ExitUsage;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h"))
        return help({});
    if (name == QLatin1String("help"))
        return help(arguments);
    if (name == QLatin1String("--version")) {
        Fwpkg::Command::print(Fwpkg::Command::versionLine());
        return Fwpkg::ExitSuccess;
    }
    // Has to come after the tests for --help, -h and --version, which it would otherwise refuse
    // too.
    if (name.startsWith(QLatin1Char('-')))
        return usageError(QCoreApplication::translate(
            "fwpkg", "'%1' before the command; the command comes first, its options after it")
                              .arg(name));
    Fwpkg::Command *pCommand = Fwpkg::Command::find(name);
    if (!pCommand)
        return usageError(QCoreApplication::translate("fwpkg", "unknown command '%1'").arg(name));
    return pCommand->run(arguments);
}
