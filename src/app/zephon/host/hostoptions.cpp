/*
 * Declares the host's command line and turns the parsed arguments into plain values. The
 * constructor registers the host's options; others may be added until parsing, since the parser
 * refuses an option it does not know. Parsing stores the values the getters return, while the
 * quiet and verbose flags and foreign options are read from the parser itself. A refusal is
 * reported through the error text and a false result, so the caller decides about printing and
 * exiting.
 */
#include "hostoptions.h"

#include "hostpaths.h"

namespace Zephon {
namespace Host {

// The texts are translated once, here, so a translator installed later does not change the help's
// descriptions.
HostOptions::HostOptions()
    : siteOption(
        QStringLiteral("site"), tr("Read the simulated devices from the site file <file>."), tr("file"))
    , languageOption(
          QStringLiteral("lang"), tr("Show the user interface in <language>, e.g. de."), tr("language"))
    , modeOption(QStringLiteral("mode"), tr("Start in the mode <id>, e.g. Firmwarecfg."), tr("id"))
    , grabOption(QStringLiteral("grab"),
          tr("Once the window has settled, write a PNG screenshot of it to <file> and exit."), tr("file"))
    , trustOption(QStringLiteral("trust"),
          tr("Trust the package signing keys (*.pub) in <folder> instead of the configuration "
             "folder's trusted-keys."),
          tr("folder"))
    , versionOption(QStringLiteral("version"), tr("Print the version and exit."))
    , quietOption({QStringLiteral("q"), QStringLiteral("quiet")},
          tr("Do not say on stderr what a scripted session is doing."))
    , verboseOption({QStringLiteral("v"), QStringLiteral("verbose")},
          tr("Write the host's and the plug-ins' debug lines to stderr too."))
    , allowUnsignedOption(QStringLiteral("allow-unsigned"),
          tr("Accept unsigned packages although the trust folder holds keys."))
{
    parser.setApplicationDescription(tr("Demo host for the plug-ins of Corvale video processors."));
    parser.addHelpOption();
    // -v is --verbose here, as in the other tools; the version has its long option only.
    parser.addOptions({versionOption, siteOption, languageOption, modeOption, grabOption, trustOption,
        allowUnsignedOption, quietOption, verboseOption});
}

void HostOptions::addOptions(const QList<QCommandLineOption> &options)
{
    parser.addOptions(options);
}

QString HostOptions::helpText() const
{
    // Built from the parser's current options, so those added through addOptions() appear too.
    QString text = parser.helpText();
    // The parser names the program by the path it was started with.
    text.replace(0, text.indexOf(QLatin1String(" [options]")), QStringLiteral("Usage: zephon"));
    return text
        + tr("\nExit status: 0 done; 1 the site file, a package path, the report or a screenshot could not\n"
             "be used; 2 a command line that cannot be used; 3 an upgrade confirmed on the page did not\n"
             "upgrade its device; 4 the time-out ended a scripted session.\n");
}

bool HostOptions::parse(const QStringList &arguments)
{
    // parse() returns errors to the caller, whereas QCommandLineParser::process() would print them
    // and end the program.
    if (!parser.parse(arguments)) {
        strError = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        strError = tr("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }
    // addHelpOption() made this option and no member keeps it, so it is looked up by name.
    bHelp = parser.isSet(QStringLiteral("help"));
    bVersion = parser.isSet(versionOption);
    // The default stands in only for an absent option: "--site=" yields an empty path, not the
    // demo site.
    strSite = parser.isSet(siteOption) ? parser.value(siteOption) : HostPaths::demoSite();
    strLanguage = parser.isSet(languageOption) ? parser.value(languageOption) : QStringLiteral("en");
    strMode = parser.value(modeOption);
    strGrab = parser.value(grabOption);
    strTrust = parser.value(trustOption);
    bAllowUnsigned = parser.isSet(allowUnsignedOption);
    // An empty path means no screenshot, so "--grab=" would otherwise be silently ignored.
    if (parser.isSet(grabOption) && strGrab.isEmpty()) {
        strError = tr("--grab needs a file name.");
        return false;
    }
    return true;
}

} // namespace Host
} // namespace Zephon
