/*
 * Runs a session against the firmware page on two timers: a repeating poll that makes the next
 * action once the page has stayed idle long enough, and a single-shot deadline that can end the
 * session even while an action is under way. Each action passes through runAction() and perform()
 * to the page that is active at that moment. The responder deals with the dialogs an action opens,
 * and the report gathers status messages from construction on. Success, failure and time-out all
 * meet in finish(), which writes the outputs and leaves the event loop with the exit code.
 */
#include "scriptedsession.h"

#include "firmwarepage.h"
#include "mainwindow.h"
#include "pageactivity.h"
#include "sitesession.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>

#include <cstdio>

namespace Zephon {
namespace Host {

namespace {
constexpr int pollIntervalMs = 25;
// Long enough for the page's deferred refreshes and a first paint of its animations.
constexpr int settleMs = 250;

void printError(const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

// The label returned is the untranslated one, since press() looks up the translation itself. Any
// word other than "machine" and "all" gives the plain update button.
const char *upgradeButtonText(const QString &button)
{
    if (button == QLatin1String("machine"))
        return FirmwarePage::MachineUpdateText;
    if (button == QLatin1String("all"))
        return FirmwarePage::AllUpdateText;
    return FirmwarePage::UpdateText;
}
} // namespace

// Script and window are kept as references, so both must outlive the session.
ScriptedSession::ScriptedSession(const SessionScript &script, MainWindow &window, const QString &grabPath)
    : script(script)
    , window(window)
    , strGrabPath(grabPath)
    , responder(script.answersYes())
{
    connect(&window, &MainWindow::statusMessageShown, this,
        [this](const QString &text, const QColor &color) { report.addStatusMessage(text, color); });
    poll.setInterval(pollIntervalMs);
    connect(&poll, &QTimer::timeout, this, &ScriptedSession::slot_poll);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] {
        // this->script names the member; a bare script would be the constructor's parameter, which
        // the lambda does not capture.
        const int nSeconds = this->script.timeoutSeconds();
        // Asked before finish(), which rejects the open dialogs that may be the very reason for
        // being busy.
        const QString busy = busyWith();
        printError(busy.isEmpty()
                ? tr("The session was ended after %n second(s).", nullptr, nSeconds)
                : tr("The session was ended after %n second(s), while %1.", nullptr, nSeconds).arg(busy));
        finish(TimedOut);
    });
}

QString ScriptedSession::busyWith() const
{
    const QString busy = PageActivity::busyWith();
    // A network upgrade ends with the device's return, or with the page saying it did not come back.
    if (busy.isEmpty() && window.siteSession().isNetworkDeviceRestarting())
        return tr("a network device is restarting after its upgrade");
    return busy;
}

QString ScriptedSession::inputProblem(const SessionScript &script)
{
    for (const SessionScript::Action &action : script.actions()) {
        if (action.kind == SessionScript::Action::ChoosePackage && !QFileInfo::exists(action.strArgument))
            return tr("The package %1 does not exist.").arg(action.strArgument);
    }
    return script.reportPath().isEmpty() ? QString() : SessionReport::problemWith(script.reportPath());
}

void ScriptedSession::start()
{
    // A scripted session answers Qt's own dialogs; a native one is out of its reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The timer counts milliseconds, so a limit of 90 seconds becomes 90000. The settling time
    // before the first action counts towards it.
    deadline.start(script.timeoutSeconds() * 1000);
    poll.start();
}

void ScriptedSession::slot_poll()
{
    // A modal dialog opened by an action runs its own event loop, where this timer keeps firing.
    // Without bActing the next action would start inside the unfinished one.
    if (bActing || bFinished)
        return;
    if (!busyWith().isEmpty()) {
        // One busy tick discards the idle time gathered so far, so the wait starts again from
        // zero.
        idleSince.invalidate();
        return;
    }
    if (!idleSince.isValid())
        idleSince.start();
    // The first idle tick only starts the clock; with ticks every 25 ms the 250 ms are reached
    // about ten ticks later.
    if (idleSince.elapsed() < settleMs)
        return;
    // Makes the next action, or the end of the session, wait for a full settling time of its own.
    idleSince.invalidate();
    const QList<SessionScript::Action> actions = script.actions();
    if (nNextAction < actions.size())
        runAction(actions.at(nNextAction++));
    else
        finish(FirmwarePage::active().upgradeFailed() ? RunFailed : Done);
}

void ScriptedSession::runAction(const SessionScript::Action &action)
{
    bActing = true;
    const QString problem = perform(FirmwarePage::active(), action);
    bActing = false;
    // The time-out may have ended the session while a dialog of the action was open.
    if (bFinished)
        return;
    // An action that could not be made ends with exit code 2, one whose dialogs the responder
    // could not serve with 1. The first kind is reported alone if both apply.
    if (!problem.isEmpty()) {
        printError(QStringLiteral("%1: %2").arg(action.describe(), problem));
        finish(UnusableCommandLine);
    } else if (!responder.failure().isEmpty()) {
        printError(QStringLiteral("%1: %2").arg(action.describe(), responder.failure()));
        finish(UnusableInput);
    }
}

QString ScriptedSession::perform(const FirmwarePage &page, const SessionScript::Action &action)
{
    switch (action.kind) {
    case SessionScript::Action::PickDevice:
        return page.pickDevice(action.strArgument);
    case SessionScript::Action::CheckAdvanced:
        return page.checkAdvanced();
    case SessionScript::Action::ChoosePackage:
        return choosePackage(page, action.strArgument);
    case SessionScript::Action::ClickEntry:
        return page.clickEntry(action.strArgument);
    case SessionScript::Action::DetectVersions:
        return page.press(FirmwarePage::DetectVersionText);
    case SessionScript::Action::Upgrade:
        return page.press(upgradeButtonText(action.strArgument));
    }
    return QString();
}

QString ScriptedSession::choosePackage(const FirmwarePage &page, const QString &path)
{
    // The path must be in place before the press, because the page may ask for the file while the
    // click is still being handled.
    responder.setFilePath(QFileInfo(path).absoluteFilePath());
    const QString problem = page.press(FirmwarePage::BrowseText);
    // The page asks for no package while it has no device ready; the operator sees why.
    if (responder.takeUnusedFilePath() && problem.isEmpty())
        printError(tr("--package %1: the page asked for no package.").arg(path));
    return problem;
}

void ScriptedSession::finish(ExitCode code)
{
    // Set first, so that an action still waiting in a dialog finds the session over when the
    // rejected dialog returns to runAction().
    bFinished = true;
    poll.stop();
    deadline.stop();
    DialogResponder::rejectOpenDialogs();
    // Both outputs are attempted before either result is looked at, so a failed report does not
    // cost the screenshot.
    const bool bReportWritten = writeReport(code);
    const bool bScreenshotWritten = writeScreenshot();
    // A failed output replaces the session's own code: a run that timed out (4) and could not
    // write its report exits with 1.
    QCoreApplication::exit(bReportWritten && bScreenshotWritten ? code : UnusableInput);
}

bool ScriptedSession::writeReport(ExitCode code) const
{
    if (script.reportPath().isEmpty())
        return true;
    const FirmwarePage page = FirmwarePage::active();
    QString error;
    const bool bWritten = SessionReport::write(script.reportPath(),
        report.toJson(page, responder.messageBoxes(), window.siteSession(), code), &error);
    if (!bWritten)
        printError(error);
    return bWritten;
}

bool ScriptedSession::writeScreenshot() const
{
    if (strGrabPath.isEmpty())
        return true;
    // grab() renders the widget itself, so this needs no real display. The format is fixed: a path
    // ending in .jpg still receives PNG data.
    const bool bSaved = window.grab().toImage().save(strGrabPath, "PNG");
    if (!bSaved)
        printError(tr("Cannot write the screenshot %1").arg(strGrabPath));
    return bSaved;
}

} // namespace Host
} // namespace Zephon
