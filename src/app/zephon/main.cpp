#include "deviceoverviewmode.h"
#include "hostoptions.h"
#include "hostpaths.h"
#include "mainwindow.h"
#include "sitesession.h"
#include "zephoncore.h"

#include <core/icore.h>
#include <core/settingcfgmodemanager.h>
#include <extensionsystem/plugininfo.h>
#include <extensionsystem/pluginmanager.h>
#include <widgets/framelessmessagebox.h>

#include <QApplication>
#include <QDebug>
#include <QImage>
#include <QTimer>
#include <QTranslator>

#include <cstdio>

using namespace Zephon::Host;

namespace {
// Long enough for the deferred mode change, the pages' deferred activation and a first
// paint of their animations.
constexpr int settleMs = 600;

void printLine(FILE *pStream, const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), pStream);
}

QString pluginProblems(const KQ::ExtensionSystem::PluginManager &manager)
{
    QStringList problems;
    for (const KQ::ExtensionSystem::PluginInfo *pInfo : manager.plugins()) {
        if (pInfo->hasError())
            problems.append(pInfo->errorString());
    }
    return problems.join(QLatin1Char('\n'));
}

// Writes the screenshot once the window has settled and ends the application.
void grabWhenSettled(MainWindow &window, const QString &path)
{
    QTimer::singleShot(
        settleMs, &window, [&window, path] {
            const bool bSaved = window.grab().toImage().save(path, "PNG");
            if (!bSaved)
                qCritical().noquote()
                    << QCoreApplication::translate("main", "Cannot write the screenshot %1").arg(path);
            QCoreApplication::exit(bSaved ? 0 : 1);
        });
}
} // namespace

int main(int argc, char *argv[])
{
    qSetMessagePattern(
        QStringLiteral("%{time hh:mm:ss.zzz} %{type} %{file}:%{line} %{function}: %{message}"));
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zephon"));
    QApplication::setApplicationVersion(QStringLiteral(ZEPHON_VERSION));

    HostOptions options;
    if (!options.parse(QApplication::arguments())) {
        printLine(stderr, options.errorText());
        printLine(stderr, QCoreApplication::translate("main", "Try 'zephon --help'."));
        return 2;
    }
    if (options.isHelpRequested()) {
        printLine(stdout, options.helpText());
        return 0;
    }
    const bool bGrab = !options.grabPath().isEmpty();

    ZephonCore core(options.language(), HostPaths::translationsDir());
    Core::ICore::setImplementation(&core);
    QTranslator hostTranslator;
    if (hostTranslator.load(QStringLiteral("zephon_") + options.language(), HostPaths::translationsDir()))
        QCoreApplication::installTranslator(&hostTranslator);

    SiteSession site;
    QString siteError;
    const bool bSiteLoaded = site.load(options.sitePath(), &siteError);
    if (!bSiteLoaded && bGrab) {
        printLine(stderr, siteError);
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
        qWarning().noquote() << problems;
    // The plug-ins delete their pages and modes before the window and the site go.
    const auto shutDown = [&] {
        pluginManager.shutdown();
        pModes->removeMode(&overviewMode);
        Core::ICore::setImplementation(nullptr);
    };

    const KQ::Utils::Id startMode
        = options.mode().isEmpty() ? overviewMode.id() : KQ::Utils::Id(options.mode());
    if (!pModes->mode(startMode)) {
        printLine(stderr, QCoreApplication::translate("main", "There is no mode %1.").arg(options.mode()));
        shutDown();
        return 2;
    }

    window.show();
    pModes->activateMode(startMode);
    if (!bSiteLoaded)
        KQ::Widgets::FramelessMessageBox::warning(
            &window, QCoreApplication::translate("main", "Remind"), siteError);
    else if (!problems.isEmpty())
        window.showStatusMessage(problems, Qt::red, 0);
    if (bGrab)
        grabWhenSettled(window, options.grabPath());

    const int nResult = QApplication::exec();
    shutDown();
    return nResult;
}
