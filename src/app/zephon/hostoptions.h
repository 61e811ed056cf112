#pragma once

#include "sessionscript.h"

#include <QCommandLineParser>
#include <QString>

namespace Zephon {
namespace Host {

// The host's command line.
class HostOptions
{
    Q_DECLARE_TR_FUNCTIONS(Zephon::Host::HostOptions)

public:
    HostOptions();

    // False, with errorText(), for a command line that cannot be used.
    bool parse(const QStringList &arguments);
    bool isHelpRequested() const { return bHelp; }
    bool isVersionRequested() const { return bVersion; }
    QString helpText() const { return parser.helpText(); }
    QString errorText() const { return strError; }

    QString sitePath() const { return strSite; }
    QString language() const { return strLanguage; }
    // Empty: the first mode of the navigation bar.
    QString mode() const { return strMode; }
    // Empty: no screenshot.
    QString grabPath() const { return strGrab; }
    // Empty: the trusted-keys folder of the host's configuration.
    QString trustFolder() const { return strTrust; }
    const SessionScript &script() const { return sessionScript; }

private:
    QCommandLineParser parser;
    QCommandLineOption siteOption;
    QCommandLineOption languageOption;
    QCommandLineOption modeOption;
    QCommandLineOption grabOption;
    QCommandLineOption trustOption;
    SessionScript sessionScript;
    bool bHelp = false;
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
