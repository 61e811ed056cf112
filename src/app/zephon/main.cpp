#include <zephon/host/deviceoverviewmode.h>
#include <zephon/host/hostoptions.h>
#include <zephon/host/hostpaths.h>
#include <zephon/host/mainwindow.h>
#include <zephon/host/sitesession.h>
#include <zephon/host/zephoncore.h>
#include <zephon/host/zephonlogging.h>
#include <zephon/scripting/scriptedsession.h>
#include <zephon/scripting/sessionscript.h>

#include <core/icore.h>
#include <core/inavigationbarmode.h>
#include <core/settingcfgmodemanager.h>
#include <device/connectorconfig.h>
#include <extensionsystem/plugininfo.h>
#include <extensionsystem/pluginmanager.h>
#include <utils/toolmessage.h>
#include <widgets/framelessmessagebox.h>

#include <QApplication>
#include <QDebug>
#include <QLoggingCategory>
#include <QTranslator>

#include <cstdio>
#include <memory>

using namespace Zephon::Host;

namespace {
// The text goes through fputs, not a printf format, so a percent sign in a path or message is
// printed as it is.
void printLine(FILE *pStream, const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), pStream);
}

// "zephon: what is wrong[; what to do]", as the other tools write their errors.
void printError(const QString &problem, const QString &remedy = QString())
{
    printLine(stderr,
        KQ::Utils::ToolMessage::error(
            QStringLiteral("zephon"), KQ::Utils::ToolMessage::clause(problem), remedy));
}

int usageError(const QString &problem)
{
    printError(problem, KQ::Utils::ToolMessage::seeHelp(QStringLiteral("zephon")));
    return 2;
}

// One line for each plug-in with an error; an empty result means that none reported one.
QString pluginProblems(const KQ::ExtensionSystem::PluginManager &manager)
{
    QStringList problems;
    for (const KQ::ExtensionSystem::PluginInfo *pInfo : manager.plugins()) {
        if (pInfo->hasError())
            problems.append(pInfo->errorString());
    }
    return problems.join(QLatin1Char('\n'));
}

// Without a display Qt's default platform aborts the process. The help, the version and sessions
// that end by themselves show no window to anybody, so they run on the offscreen platform; an
// interactive start says there is nothing to show the window on.
bool useOffscreenWithoutDisplay()
{
    // A variable that is set but empty counts as not set. A platform chosen by the caller is left
    // alone and counts as having a display.
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}

QtMessageHandler qtHandler = nullptr;

// The offscreen platform has no window manager to pass hints to, and a session without a desktop
// has no runtime folder: Qt says so on every window and start, which tells an operator nothing.
void dropOffscreenNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("This plugin does not support"))
            || message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))))
        return;
    qtHandler(type, context, message);
}

} // namespace

int main(int argc, char *argv[])
{
    // An operator reads warnings, not the code's debug lines or source paths; QT_LOGGING_RULES
    // (e.g. "corvale.*.debug=true") and QT_MESSAGE_PATTERN (e.g. with %{file}:%{line}) bring them back.
    qSetMessagePattern(QStringLiteral("%{time hh:mm:ss.zzz} %{type} %{category}: %{message}"));
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false\ncorvale.*.debug=false"));
    const bool bNoDisplay = useOffscreenWithoutDisplay();
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qtHandler = qInstallMessageHandler(dropOffscreenNotices);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zephon"));
    QApplication::setApplicationVersion(QStringLiteral(ZEPHON_VERSION));

    HostOptions options;
    SessionScript script;
    options.addOptions(script.options());
    const bool bParsed = options.parse(QApplication::arguments()) && script.read(options.commandLine());
    if (!bParsed) {
        return usageError(options.errorText().isEmpty() ? script.errorText() : options.errorText());
    }
    if (options.isHelpRequested()) {
        printLine(stdout, options.helpText());
        return 0;
    }
    if (options.isVerbose())
        QLoggingCategory::setFilterRules(QStringLiteral("corvale.*.debug=true"));
    if (options.isVersionRequested()) {
        printLine(stdout, QStringLiteral("zephon ") + QApplication::applicationVersion());
        return 0;
    }
    // A session that ends by itself: scripted, or a screenshot once the window has settled.
    // The firmware page reads the trust folder from here; it does not link the host.
    if (!options.trustFolder().isEmpty())
        qApp->setProperty("TrustedKeysFolder", options.trustFolder());
    qApp->setProperty("AllowUnsignedPackages", options.allowsUnsigned());
    const bool bSelfEnding = script.isRequested() || !options.grabPath().isEmpty();
    if (bNoDisplay && !bSelfEnding) {
        printLine(stderr,
            QCoreApplication::translate("main",
                "zephon: there is no display to show the window on (DISPLAY is not set). Run it on a "
                "desktop, or give it a scripted session (see --help), which needs no display."));
        return 1;
    }

    if (const QStringList languages = HostPaths::languages(); !languages.contains(options.language())) {
        return usageError(QCoreApplication::translate(
            "main", "There is no catalogue for the language %1. The languages are: %2.")
                              .arg(options.language(), languages.join(QStringLiteral(", "))));
    }
    ZephonCore core(options.language(), HostPaths::translationsDir());
    Model::ConnectorConfig::setHostLanguage(options.language());
    Core::ICore::setImplementation(&core);
    QTranslator hostTranslator;
    if (hostTranslator.load(QStringLiteral("zephon_") + options.language(), HostPaths::translationsDir()))
        QCoreApplication::installTranslator(&hostTranslator);

    SiteSession site;
    QString siteError;
    const bool bSiteLoaded = site.load(options.sitePath(), &siteError);
    if (!bSiteLoaded && bSelfEnding) {
        printError(siteError);
        return 1;
    }
    if (const QString problem = ScriptedSession::inputProblem(script, options.grabPath());
        !problem.isEmpty()) {
        printError(problem);
        return 1;
    }

    MainWindow window(site);
    core.setMainWindow(&window);
    DeviceOverviewMode overviewMode;
    SettingCfg::SettingCfgModeManager *pModes = SettingCfg::SettingCfgModeManager::instance();
    pModes->addMode(&overviewMode);

    KQ::ExtensionSystem::PluginManager pluginManager;
    pluginManager.setPluginPaths({HostPaths::pluginDir()});
    pluginManager.loadPlugins();
    const QString problems = pluginProblems(pluginManager);
    if (!problems.isEmpty())
        qCWarning(lcZephon).noquote() << problems;
    // The plug-ins delete their pages and modes before the window and the site go.
    const auto shutDown = [&] {
        pluginManager.shutdown();
        pModes->removeMode(&overviewMode);
        Core::ICore::setImplementation(nullptr);
    };

    const KQ::Utils::Id startMode
        = options.mode().isEmpty() ? overviewMode.id() : KQ::Utils::Id(options.mode());
    if (!pModes->mode(startMode)) {
        QStringList ids;
        for (const NavigationBar::INavigationBarMode *pMode : pModes->modes())
            ids.append(pMode->id().toString());
        shutDown();
        return usageError(QCoreApplication::translate("main", "There is no mode %1. The modes are: %2.")
                              .arg(options.mode(), ids.join(QStringLiteral(", "))));
    }

    std::unique_ptr<ScriptedSession> pSession;
    if (bSelfEnding) {
        pSession = std::make_unique<ScriptedSession>(script, window, options.grabPath());
        pSession->setQuiet(options.isQuiet());
    }
    window.show();
    pModes->activateMode(startMode);
    if (!bSiteLoaded)
        KQ::Widgets::FramelessMessageBox::warning(
            &window, QCoreApplication::translate("main", "Remind"), siteError);
    if (bSiteLoaded && !problems.isEmpty())
        window.showStatusMessage(problems, Qt::red, 0);
    if (pSession)
        pSession->start();

    const int nResult = QApplication::exec();
    shutDown();
    return nResult;
}
