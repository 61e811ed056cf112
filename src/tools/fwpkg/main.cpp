/*
 * Hands the arguments to the command named by the first of them and returns that command's status
 * as the status of the process. The usage text and the lookup both go through Command, so no
 * single command is named here.
 */
#include "command.h"

#include <QCoreApplication>
#include <QLoggingCategory>

namespace {

QString overview()
{
    QString text = QCoreApplication::translate("fwpkg",
        "Usage: fwpkg COMMAND [options] ARGUMENTS\n"
        "Inspects, makes and uploads firmware upgrade packages.\n\n"
        "Commands:\n");
    // The negative width pads the name on its right to 14 columns, so that the summaries line up:
    // "keygen" is followed by eight blanks before the two fixed ones.
    for (const auto &pCommand : Fwpkg::Command::commands())
        text += QStringLiteral("  %1  %2\n").arg(pCommand->name(), -14).arg(pCommand->summary());
    text += QCoreApplication::translate("fwpkg",
        "\n'fwpkg COMMAND --help' describes one command.\n"
        "Exit status: 0 done, 1 failed, 2 usage error.\n");
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fwpkg"));
    // The reader's debug lines are for the plug-in's log; QT_LOGGING_RULES brings them back.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ncorvale.*.debug=false"));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    // A missing command is an error, so the usage text goes out through printError() with
    // ExitUsage; asked for by name, the same text is a success.
    if (arguments.isEmpty()) {
        Fwpkg::Command::printError(overview());
        return Fwpkg::ExitUsage;
    }
    const QString name = arguments.takeFirst();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") || name == QLatin1String("help")) {
        Fwpkg::Command::print(overview());
        return Fwpkg::ExitSuccess;
    }
    Fwpkg::Command *pCommand = Fwpkg::Command::find(name);
    if (!pCommand) {
        Fwpkg::Command::printError(
            QCoreApplication::translate("fwpkg", "fwpkg: unknown command '%1'; see fwpkg --help\n")
                .arg(name));
        return Fwpkg::ExitUsage;
    }
    return pCommand->run(arguments);
}
