#pragma once

#include "sessionanswers.h"
#include "sessionnarrator.h"
#include "sessionreport.h"
#include "sessionscript.h"
#include "terminationsignals.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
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
 * The page has settled when nothing of PageActivity is at work once control is back in the
 * application's own event loop: the session looks again whenever one of them says it changed
 * (the page's busyChanged(), a read request taken or released, a device upgrade begun or ended,
 * a page activated, a modal dialog shown) and after each action, at the application loop's next
 * turn; it neither polls nor waits a fixed time. Screenshots of a run and of message boxes are taken at their
 * moment instead (the run's indicator passing half way, the box shown), once the actions before them have
 * been made; a page that settles before that moment came ends the session. Once an upgrade it pressed has
 * settled, the session prints how it ended. Asked to end by a signal (SIGTERM, SIGINT, SIGHUP), as by its
 * time-out, it ends at once the same way: the run under way ends with the page, and the report says what
 * happened until then.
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
        Interrupted = 5, // SIGTERM, SIGINT or SIGHUP
    };

    // Watches the window's status bar from now on; the actions start with start().
    ScriptedSession(const SessionScript &script, MainWindow &window, const QString &grabPath);

    // Why the script's package paths, its report or screenshots, or the grab cannot be used, or empty.
    static QString inputProblem(const SessionScript &script, const QString &grabPath);

    void start();
    // The runs the history held as interrupted when the host started, for the report.
    void setInterruptedRuns(const QList<FirmwareCfg::Internal::HistoryRun> &runs)
    {
        report.setInterruptedRuns(runs);
    }
    // No line on stderr of what the session is doing (-q).
    void setQuiet(bool bQuiet) { narrator.setQuiet(bQuiet); }

private slots:
    // Looks at the page again once control is back in the application's own event loop.
    void scheduleAdvance();

private:
    struct PendingOutcome
    {
        QString strAction;
        QString strDevice;
        int nFirstBox = 0;
    };

    void slot_aboutToBlock();
    static bool inApplicationLoop();
    void advance();
    void followPage();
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
    SessionAnswers dialogAnswers;
    SessionReport report;
    SessionNarrator narrator;
    QTimer deadline;
    TerminationSignals terminationSignals;
    // Whose notifications the session follows: the active page, and its indicator.
    QPointer<QObject> pFollowedPage;
    QPointer<QObject> pFollowedIndicator;
    bool bAdvanceScheduled = false;
    int nNextAction = 0;
    std::optional<PendingOutcome> pendingOutcome;
    bool bActing = false;
    bool bFinished = false;
    // Some confirmed upgrade of the session did not upgrade its device, not only the last one.
    bool bUpgradeFailed = false;
};

} // namespace Host
} // namespace Zephon
