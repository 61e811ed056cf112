/*
 * Builds the host's main window and keeps its centre area in step with the mode manager, whose
 * signals add, activate and remove pages in a widget stack. The pages are owned elsewhere, so they
 * are detached from the stack whenever they leave it and before the window goes. Status messages
 * share one label and one timer. Loading a site from the tool bar updates the site label and
 * activates the current page again, so that it reads the new devices.
 */
#include "mainwindow.h"

#include "navigationpanel.h"
#include "sitesession.h"

#include <core/icore.h>
#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <device/devicelist.h>
#include <widgets/darktheme.h>
#include <widgets/framelessmessagebox.h>
#include <widgets/icenterwidget.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace Zephon {
namespace Host {

MainWindow::MainWindow(SiteSession &site, QWidget *parent)
    : QMainWindow(parent)
    , site(site)
{
    setObjectName(QStringLiteral("ZephonMainWindow"));
    setWindowTitle(tr("Zephon"));
    // On the application, so that the boxes and dialogs that open as windows of their own are dark too.
    Widgets::DarkTheme::apply(qApp);
    resize(1440, 810);

    auto *pCentral = new QWidget;
    auto *pLayout = new QHBoxLayout(pCentral);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pNavigationPanel = new NavigationPanel(SettingCfg::SettingCfgModeManager::instance());
    pLayout->addWidget(pNavigationPanel);
    pCenterStack = new QStackedWidget;
    pCenterStack->setObjectName(QStringLiteral("CenterArea"));
    // The stretch of 1 gives the centre area the width the navigation panel leaves.
    pLayout->addWidget(pCenterStack, 1);
    setCentralWidget(pCentral);

    createToolBar();
    pStatusLabel = new QLabel;
    pSiteLabel = new QLabel;
    statusBar()->addWidget(pStatusLabel, 1);
    statusBar()->addPermanentWidget(pSiteLabel);
    // One single-shot timer serves all messages; when it runs out the label is cleared without
    // statusMessageShown being emitted.
    pStatusTimer = new QTimer(this);
    pStatusTimer->setSingleShot(true);
    connect(pStatusTimer, &QTimer::timeout, pStatusLabel, &QLabel::clear);
    updateSiteLabel();

    // Connected last, as the slots use the stack created above.
    Core::ModeManager *pModeManager = Core::ModeManager::instance();
    connect(pModeManager, &Core::ModeManager::centerWidgetAdded, this, &MainWindow::addCenterWidget);
    connect(pModeManager, &Core::ModeManager::centerWidgetActivated, this, &MainWindow::activateCenterWidget);
    connect(pModeManager, &Core::ModeManager::centerWidgetRemoved, this, &MainWindow::removeCenterWidget);
}

MainWindow::~MainWindow()
{
    // Must run before the base class deletes the child widgets: a page still in the stack would be
    // deleted with it, and then again by its owner.
    releaseCenterWidgets();
}

void MainWindow::createToolBar()
{
    pMainToolBar = addToolBar(tr("Main"));
    pMainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    pMainToolBar->setMovable(false);
    pMainToolBar->addAction(tr("Open Site..."), this, &MainWindow::openSite);
    pMainToolBar->addAction(tr("Reload Site"), this, [this] { loadSite(site.path()); });
    pMainToolBar->addSeparator();
    pMainToolBar->addAction(tr("About"), this, [this] {
        KQ::Widgets::FramelessMessageBox::information(this, tr("About Zephon"),
            tr("Zephon %1: a demo host for the plug-ins of Corvale video processors, running on simulated "
               "devices.")
                .arg(QApplication::applicationVersion()));
    });
}

void MainWindow::showStatusMessage(const QString &text, const QColor &color, int nTimeoutMs)
{
    // A valid colour becomes a style rule, e.g. red gives "color: #ff0000;". An empty style sheet
    // removes the colour of the message before.
    pStatusLabel->setStyleSheet(color.isValid() ? QStringLiteral("color: %1;").arg(color.name()) : QString());
    pStatusLabel->setText(text);
    // Starting the timer again replaces the time left of an earlier message. Stopping it matters
    // as much: after a 3000 ms message, one with 0 ms would otherwise be cleared when those 3000
    // ms are over.
    if (nTimeoutMs > 0)
        pStatusTimer->start(nTimeoutMs);
    else
        pStatusTimer->stop();
    emit statusMessageShown(text, color);
}

QString MainWindow::statusMessage() const
{
    return pStatusLabel->text();
}

void MainWindow::setMainToolBarEnabled(bool bEnable)
{
    pMainToolBar->setEnabled(bEnable);
}

void MainWindow::setNavigationEnabled(bool bEnable)
{
    pNavigationPanel->setEnabled(bEnable);
}

void MainWindow::addCenterWidget(Widgets::ICenterWidget *pWidget)
{
    // A page may be announced more than once; it goes into the stack a single time.
    if (pCenterStack->indexOf(pWidget) < 0)
        pCenterStack->addWidget(pWidget);
}

void MainWindow::activateCenterWidget(Widgets::ICenterWidget *pWidget)
{
    // The stack can only make a page current that it holds, so a page activated without having
    // been added is added first.
    addCenterWidget(pWidget);
    pCenterStack->setCurrentWidget(pWidget);
}

void MainWindow::removeCenterWidget(Widgets::ICenterWidget *pWidget)
{
    // QStackedWidget::removeWidget() does not delete the page and leaves it a child of the stack.
    // Clearing the parent hands it back to its owner, who may add it again later.
    pCenterStack->removeWidget(pWidget);
    pWidget->hide();
    pWidget->setParent(nullptr);
}

void MainWindow::releaseCenterWidgets()
{
    // Each removal moves the remaining pages down by one, so index 0 is taken until none is left.
    while (pCenterStack->count() > 0) {
        QWidget *pWidget = pCenterStack->widget(0);
        pCenterStack->removeWidget(pWidget);
        pWidget->setParent(nullptr);
    }
}

void MainWindow::openSite()
{
    // Opens in the folder of the current site; a cancelled dialog returns an empty path, and
    // nothing is loaded.
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open Site"), QFileInfo(site.path()).path(), tr("Site files (*.json)"));
    if (!path.isEmpty())
        loadSite(path);
}

void MainWindow::loadSite(const QString &path)
{
    QString error;
    if (!site.load(path, &error)) {
        KQ::Widgets::FramelessMessageBox::warning(this, tr("Remind"), error);
        return;
    }
    updateSiteLabel();
    // The pages read the device list when they are activated.
    if (Widgets::ICenterWidget *pActive = Core::ModeManager::activeCenterWidget())
        pActive->activate();
}

void MainWindow::updateSiteLabel()
{
    // Without a device list the count is 0. With /sites/demo.json and 3 devices the untranslated
    // label reads "Site demo.json: 3 device(s)"; %n also picks the plural form in a translation.
    const Model::DeviceList *pDevices = Model::DeviceList::instance();
    const int nDevices = pDevices ? pDevices->getDevices().size() : 0;
    pSiteLabel->setText(site.path().isEmpty()
            ? tr("No site")
            : tr("Site %1: %n device(s)", nullptr, nDevices).arg(QFileInfo(site.path()).fileName()));
}

} // namespace Host
} // namespace Zephon
