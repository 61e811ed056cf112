/*
 * Puts the navigation panel, tool bar, centre stack and status bar together and lets signals of
 * the mode manager decide which page the stack holds. The stack only borrows pages: they are
 * detached when removed and again when the window goes. Opening or reloading a site runs through
 * loadSite(), which replaces the site's data, renews the site label and has the active page read
 * the devices again. Status messages share one label and one timer, so the latest message also
 * decides when the text disappears.
 */
#include "mainwindow.h"

#include "navigationpanel.h"
#include "sitesession.h"

#include <core/icore.h>
#include <core/modemanager.h>
#include <core/settingcfgmodemanager.h>
#include <device/devicelist.h>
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

namespace {
// Applies to the window and all widgets below it, pages included. The selectors depend on names
// set in code: NavigationButton sets the NavigationEntry property, and the constructor below names
// the stack CenterArea. Changing one side alone drops the styling silently.
const char hostStyleSheet[] = R"(
QMainWindow, QStackedWidget { background: #2b2b2b; color: #dddddd; }
#NavigationFrame { background: #1f1f1f; border-right: 1px solid #3a3a3a; }
QToolButton[NavigationEntry="true"] { color: #bbbbbb; border: none; border-radius: 4px; padding: 6px 2px; }
QToolButton[NavigationEntry="true"]:hover { background: #333333; }
QToolButton[NavigationEntry="true"]:checked { background: #3d4b5e; color: #ffffff; }
QToolButton[NavigationEntry="true"]:disabled { color: #5f5f5f; }
QToolButton[NavigationEntry="true"]:checked:disabled { background: #2f353d; color: #8a8a8a; }
QToolBar { background: #252525; border-bottom: 1px solid #3a3a3a; spacing: 8px; }
QToolBar QToolButton { color: #dddddd; padding: 4px 10px; }
QToolBar QToolButton:disabled { color: #5f5f5f; }
QStatusBar { background: #1f1f1f; color: #bbbbbb; }
QLabel, QCheckBox { color: #dddddd; }
QLabel:disabled, QCheckBox:disabled { color: #6f6f6f; }
QMessageBox { background: #333333; border: 1px solid #555555; }
QMessageBox QLabel { color: #dddddd; }
QComboBox, QLineEdit, QTreeWidget, QTableWidget { background: #353535; color: #eeeeee; border: 1px solid #4a4a4a; }
QComboBox:disabled, QLineEdit:disabled, QTreeWidget:disabled, QTableWidget:disabled { background: #2e2e2e; color: #6f6f6f; border-color: #3a3a3a; }
QTreeWidget QHeaderView::section, QTableWidget QHeaderView::section { background: #303030; color: #cccccc; border: none; padding: 4px; }
QTableWidget { gridline-color: #404040; }
QPushButton { background: #3a3a3a; color: #dddddd; border: 1px solid #505050; border-radius: 3px; padding: 5px 14px; }
QPushButton:disabled { background: #2e2e2e; color: #5f5f5f; border-color: #3a3a3a; }
QPushButton#AllUpdatePushBut { padding: 5px 4px; }
#CenterArea QToolButton { background: transparent; border: none; color: #9a9a9a; }
#CenterArea QToolButton#AlsoUpgradeButton { background: #3a3a3a; color: #dddddd; border: 1px solid #505050; border-radius: 3px; padding: 5px 14px; }
#CenterArea QToolButton#AlsoUpgradeButton:disabled { background: #2e2e2e; color: #5f5f5f; border-color: #3a3a3a; }
)";
} // namespace

// The session is kept by reference and has to outlive the window.
MainWindow::MainWindow(SiteSession &site, QWidget *parent)
    : QMainWindow(parent)
    , site(site)
{
    setObjectName(QStringLiteral("ZephonMainWindow"));
    setWindowTitle(tr("Zephon"));
    setStyleSheet(QLatin1String(hostStyleSheet));
    resize(1440, 810);

    auto *pCentral = new QWidget;
    auto *pLayout = new QHBoxLayout(pCentral);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pNavigationPanel = new NavigationPanel(SettingCfg::SettingCfgModeManager::instance());
    pLayout->addWidget(pNavigationPanel);
    pCenterStack = new QStackedWidget;
    pCenterStack->setObjectName(QStringLiteral("CenterArea"));
    // The stretch factor gives the centre area all the width the navigation panel does not need.
    pLayout->addWidget(pCenterStack, 1);
    setCentralWidget(pCentral);

    createToolBar();
    pStatusLabel = new QLabel;
    pSiteLabel = new QLabel;
    statusBar()->addWidget(pStatusLabel, 1);
    statusBar()->addPermanentWidget(pSiteLabel);
    pStatusTimer = new QTimer(this);
    pStatusTimer->setSingleShot(true);
    // The timeout clears the label directly, so no statusMessageShown follows when a message
    // expires.
    connect(pStatusTimer, &QTimer::timeout, pStatusLabel, &QLabel::clear);
    updateSiteLabel();

    // Connected once the stack exists, since the slots use it. Signals sent earlier are not
    // repeated, so a page announced before this point is not in the stack.
    Core::ModeManager *pModeManager = Core::ModeManager::instance();
    connect(pModeManager, &Core::ModeManager::centerWidgetAdded, this, &MainWindow::addCenterWidget);
    connect(pModeManager, &Core::ModeManager::centerWidgetActivated, this, &MainWindow::activateCenterWidget);
    connect(pModeManager, &Core::ModeManager::centerWidgetRemoved, this, &MainWindow::removeCenterWidget);
}

MainWindow::~MainWindow()
{
    // Has to happen before QWidget's destructor deletes the child widgets. Pages still in the
    // stack would be deleted with it, and a second time by their owners, such as the unique_ptr in
    // DeviceOverviewMode.
    releaseCenterWidgets();
}

void MainWindow::createToolBar()
{
    pMainToolBar = addToolBar(tr("Main"));
    pMainToolBar->setObjectName(QStringLiteral("MainToolBar"));
    pMainToolBar->setMovable(false);
    pMainToolBar->addAction(tr("Open Site..."), this, &MainWindow::openSite);
    // The path is read at the click, not here, so a reload follows the site opened last.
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
    // An empty style sheet drops the colour of the previous message and lets the window's own
    // style apply again.
    pStatusLabel->setStyleSheet(color.isValid() ? QStringLiteral("color: %1;").arg(color.name()) : QString());
    pStatusLabel->setText(text);
    // Starting a running timer restarts it, and stopping it ends an older countdown. Either way
    // the timeout of an earlier message cannot clear this one: after a 5000 ms message, one with 0
    // ms stays.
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
    // Pages may be announced repeatedly, for instance at each visit to the device overview; one
    // already in the stack keeps its place.
    if (pCenterStack->indexOf(pWidget) < 0)
        pCenterStack->addWidget(pWidget);
}

void MainWindow::activateCenterWidget(Widgets::ICenterWidget *pWidget)
{
    // setCurrentWidget() needs a page that is in the stack, so one activated without being added
    // first is added here.
    addCenterWidget(pWidget);
    pCenterStack->setCurrentWidget(pWidget);
}

void MainWindow::removeCenterWidget(Widgets::ICenterWidget *pWidget)
{
    // removeWidget() takes the page out of the layout but leaves it a child of the stack. Only
    // clearing the parent keeps it from being deleted with the window, and it can be added again
    // later.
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
    // The dialog starts in the current site's folder and returns an empty path when it is
    // cancelled.
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Open Site"), QFileInfo(site.path()).path(), tr("Site files (*.json)"));
    if (!path.isEmpty())
        loadSite(path);
}

void MainWindow::loadSite(const QString &path)
{
    QString error;
    // After a failed load the label and the page are not refreshed; the user only sees the reason.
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
    const Model::DeviceList *pDevices = Model::DeviceList::instance();
    const int nDevices = pDevices ? pDevices->getDevices().size() : 0;
    // tr() itself puts the count in for %n and arg() then fills in the file name, for example
    // "Site site.json: 3 device(s)". The count is 0 when there is no device list.
    pSiteLabel->setText(site.path().isEmpty()
            ? tr("No site")
            : tr("Site %1: %n device(s)", nullptr, nDevices).arg(QFileInfo(site.path()).fileName()));
}

} // namespace Host
} // namespace Zephon
