#pragma once

#include <QColor>
#include <QMainWindow>

class QLabel;
class QStackedWidget;
class QTimer;
class QToolBar;

namespace Zephon {
namespace Widgets {
class ICenterWidget;
} // namespace Widgets

namespace Host {

class NavigationPanel;
class SiteSession;

// The demo host's window: navigation bar, main tool bar, the centre area whose pages the
// mode manager decides, and a status bar for the plug-ins' coloured messages.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(SiteSession &site, QWidget *parent = nullptr);
    // Pages belong to the plug-ins and modes that made them, not to the window.
    ~MainWindow() override;

    // An invalid colour shows the bar's normal text colour; 0 ms keeps the text until the next one.
    void showStatusMessage(const QString &text, const QColor &color, int nTimeoutMs);
    QString statusMessage() const;
    void setMainToolBarEnabled(bool bEnable);
    void setNavigationEnabled(bool bEnable);

    NavigationPanel *navigationPanel() const { return pNavigationPanel; }
    const SiteSession &siteSession() const { return site; }

signals:
    // Every message the status bar shows, an empty one too, with its colour (invalid: normal).
    void statusMessageShown(const QString &text, const QColor &color);

private:
    void createToolBar();
    void addCenterWidget(Widgets::ICenterWidget *pWidget);
    void activateCenterWidget(Widgets::ICenterWidget *pWidget);
    void removeCenterWidget(Widgets::ICenterWidget *pWidget);
    void releaseCenterWidgets();
    void openSite();
    void loadSite(const QString &path);
    void updateSiteLabel();

    SiteSession &site;
    NavigationPanel *pNavigationPanel = nullptr;
    QToolBar *pMainToolBar = nullptr;
    QStackedWidget *pCenterStack = nullptr;
    QLabel *pStatusLabel = nullptr;
    QLabel *pSiteLabel = nullptr;
    QTimer *pStatusTimer = nullptr;
};

} // namespace Host
} // namespace Zephon
