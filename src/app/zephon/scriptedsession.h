#pragma once

#include "dialogresponder.h"
#include "sessionreport.h"
#include "sessionscript.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <optional>

class QMessageBox;

namespace Zephon {
namespace Host {

class FirmwarePage;
class MainWindow;

/**
 * Drives the page of the centre area from the command line, as an operator would: each action
 * of the script once the page has settled from the one before, then, once the page is idle
 * again, the report and the screenshot; then it ends the application with the session's exit
 * code.
 *
 * The page has settled when it has been idle (PageActivity, and no network device restarting
 * after an upgrade until it is back or the host's restart window has passed) for a short while,
 * so that its deferred work has run. Screenshots of a run and of message boxes are taken at
 * their moment instead, once the actions before them have been made; a page that settles
 * before that moment came ends the session. Once an upgrade it pressed has settled, the session
 * prints how it ended.
 */
class ScriptedSession : public QObject
{
    Q_OBJECT

public:
    enum ExitCode {
        Done = 0,
        UnusableInput = 1, // site, package path, report or screenshot
        UnusableCommandLine = 2, // an action that cannot be made
        RunFailed = 3,
        TimedOut = 4,
    };

    // Watches the window's status bar from now on; the actions start with start().
    ScriptedSession(const SessionScript &script, MainWindow &window, const QString &grabPath);

    // Why the script's package paths, its report or screenshots, or the grab cannot be used, or empty.
    static QString inputProblem(const SessionScript &script, const QString &grabPath);

    void start();

private:
    struct PendingOutcome
    {
        QString strAction;
        QString strDevice;
        int nFirstBox = 0;
    };

    void slot_poll();
    void slot_messageBoxShown(QMessageBox *pBox);
    const SessionScript::Action *nextAction() const;
    static bool runIsHalfWay();
    // What the page and the host are still doing, or empty when they are idle.
    QString busyWith() const;
    void runAction(const SessionScript::Action &action);
    QString perform(const FirmwarePage &page, const SessionScript::Action &action);
    QString choosePackage(const FirmwarePage &page, const QString &path);
    void settledShot(const SessionScript::Action &action);
    bool takeShot(const SessionScript::Action &action, const QString &boxText = QString());
    void printOutcome();
    void finish(ExitCode code);
    bool writeReport(ExitCode code) const;
    bool writeScreenshot() const;

    const SessionScript &script;
    MainWindow &window;
    const QString strGrabPath;
    DialogResponder responder;
    SessionReport report;
    QTimer poll;
    QTimer deadline;
    QElapsedTimer idleSince;
    int nNextAction = 0;
    std::optional<PendingOutcome> pendingOutcome;
    bool bActing = false;
    bool bFinished = false;
    // Some confirmed upgrade of the session did not upgrade its device, not only the last one.
    bool bUpgradeFailed = false;
};

} // namespace Host
} // namespace Zephon
