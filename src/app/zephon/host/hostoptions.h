#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QString>

namespace Zephon {
namespace Host {

// The host's command line. Options of others (a scripted session's) are added to it and read from
// parser() once it has parsed.
class HostOptions
{
    Q_DECLARE_TR_FUNCTIONS(Zephon::Host::HostOptions)

public:
    HostOptions();

    // Listed in the help after the host's own.
    void addOptions(const QList<QCommandLineOption> &options);

    // False, with errorText(), for a command line that cannot be used.
    bool parse(const QStringList &arguments);
    bool isHelpRequested() const { return bHelp; }
    bool isVersionRequested() const { return bVersion; }
    // -q: a scripted session does not say what it is doing.
    bool isQuiet() const { return parser.isSet(quietOption); }
    // -v: the host's and the plug-ins' debug lines too.
    bool isVerbose() const { return parser.isSet(verboseOption); }
    // The options, with the plain program name in the usage line and the exit statuses.
    QString helpText() const;
    QString errorText() const { return strError; }

    QString sitePath() const { return strSite; }
    QString language() const { return strLanguage; }
    // Empty: the first mode of the navigation bar.
    QString mode() const { return strMode; }
    // Empty: no screenshot.
    QString grabPath() const { return strGrab; }
    // Empty: the trusted-keys folder of the host's configuration.
    QString trustFolder() const { return strTrust; }
    bool allowsUnsigned() const { return bAllowUnsigned; }
    const QCommandLineParser &commandLine() const { return parser; }

private:
    QCommandLineParser parser;
    QCommandLineOption siteOption;
    QCommandLineOption languageOption;
    QCommandLineOption modeOption;
    QCommandLineOption grabOption;
    QCommandLineOption trustOption;
    QCommandLineOption versionOption;
    QCommandLineOption quietOption;
    QCommandLineOption verboseOption;
    QCommandLineOption allowUnsignedOption;
    bool bHelp = false;
    bool bAllowUnsigned = false;
    bool bVersion = false;
    QString strError;
    QString strSite;
    QString strLanguage;
    QString strMode;
    QString strGrab;
    QString strTrust;
};

} // namespace Host
} // namespace Zephon
