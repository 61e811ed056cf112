#include "hostoptions.h"

#include "hostpaths.h"

namespace Zephon {
namespace Host {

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
    , allowUnsignedOption(QStringLiteral("allow-unsigned"),
          tr("Accept unsigned packages although the trust folder holds keys."))
{
    parser.setApplicationDescription(tr("Demo host for the plug-ins of Corvale video processors."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({siteOption, languageOption, modeOption, grabOption, trustOption, allowUnsignedOption});
}

void HostOptions::addOptions(const QList<QCommandLineOption> &options)
{
    parser.addOptions(options);
}

bool HostOptions::parse(const QStringList &arguments)
{
    if (!parser.parse(arguments)) {
        strError = parser.errorText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        strError = tr("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }
    bHelp = parser.isSet(QStringLiteral("help"));
    bVersion = parser.isSet(QStringLiteral("version"));
    strSite = parser.isSet(siteOption) ? parser.value(siteOption) : HostPaths::demoSite();
    strLanguage = parser.isSet(languageOption) ? parser.value(languageOption) : QStringLiteral("en");
    strMode = parser.value(modeOption);
    strGrab = parser.value(grabOption);
    strTrust = parser.value(trustOption);
    bAllowUnsigned = parser.isSet(allowUnsignedOption);
    if (parser.isSet(grabOption) && strGrab.isEmpty()) {
        strError = tr("--grab needs a file name.");
        return false;
    }
    return true;
}

} // namespace Host
} // namespace Zephon
