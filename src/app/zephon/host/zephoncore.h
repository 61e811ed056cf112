#pragma once

#include <core/icoreimplementation.h>

#include <QPointer>
#include <QString>

namespace Zephon {
namespace Widgets {
class WaitingDialog;
} // namespace Widgets

namespace Host {

class MainWindow;

// The demo host's core services: status bar, waiting indicator and locks of its main window,
// the language of the command line and the host's catalogue folder.
class ZephonCore : public Core::ICoreImplementation
{
public:
    ZephonCore(const QString &language, const QString &translationsDir);
    ~ZephonCore() override;

    // Until there is a window, status messages only go to the log.
    void setMainWindow(MainWindow *pWindow);

    QString overrideLanguage() const override { return strLanguage; }
    QString trPath() const override { return strTranslationsDir; }
    void showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs) override;
    void showNormalStatusBarMsg(const QString &text, int nTimeoutMs) override;
    void showWaitingDialog(const QString &text, QWidget *parent) override;
    void hideWaitingDialog() override;
    QWidget *dialogParent() const override;
    void setMainToolBarEanble(bool bEnable) override;
    void setNavigationFrameEnabled(bool bEnable) override;

private:
    QString strLanguage;
    QString strTranslationsDir;
    QPointer<MainWindow> pMainWindow;
    QPointer<Widgets::WaitingDialog> pWaitingDialog;
};

} // namespace Host
} // namespace Zephon
