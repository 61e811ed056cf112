/*
 * Works through a script's actions on the firmware page and turns the result into an exit code.
 * Notifications only set a flag; slot_aboutToBlock() turns it into a queued advance() once no
 * nested event loop runs, and advance() then takes a running shot, returns while something is
 * busy, or prints the last outcome and makes the next action. The index nNextAction is shared with
 * slot_messageBoxShown(), which uses up a box shot while the box is still open. Each ending goes
 * through finish(), which closes the dialogs, writes the report and the screenshot and exits.
 */
#include "scriptedsession.h"

#include "firmwarepage.h"
#include "pageactivity.h"
#include "windowshot.h"
#include <zephon/host/mainwindow.h>
#include <zephon/host/sitesession.h>

#include <core/modemanager.h>
#include <device/instanceserverproxy.h>
#include <device/operationadapter.h>
#include <widgets/icenterwidget.h>
#include <widgets/pathchooser.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

#include <cstdio>

namespace Zephon {
namespace Host {

namespace {
// A run's screenshot shows it half way, its bars and indicator well under way.
constexpr int halfWayPercent = 50;

void printError(const QString &text)
{
    std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
}

const char *upgradeButtonText(const QString &button)
{
    if (button == QLatin1String("machine"))
        return FirmwarePage::MachineUpdateText;
    if (button == QLatin1String("all"))
        return FirmwarePage::AllUpdateText;
    // Any other argument, an empty one included, means the plain Update button.
    return FirmwarePage::UpdateText;
}

int indicatorValue()
{
    // Without an indicator the value is 0, so runIsHalfWay() stays false and a shot is reported
    // with 0.
    const QWidget *pIndicator = FirmwarePage::active().progressIndicator();
    return pIndicator ? pIndicator->property("value").toInt() : 0;
}

QString shotMoment(SessionScript::Action::Kind kind)
{
    if (kind == SessionScript::Action::ShotRunning)
        return QStringLiteral("running");
    if (kind == SessionScript::Action::ShotBox)
        return QStringLiteral("box");
    return QStringLiteral("settled");
}

QString currentDevice()
{
    const QComboBox *pSelector = FirmwarePage::active().deviceSelector();
    // value(0) gives an empty text instead of failing when the selector's entry has no texts.
    return pSelector ? FirmwarePage::deviceInfo(pSelector, pSelector->currentIndex()).value(0) : QString();
}
} // namespace

// Script and window are kept as references, so both must outlive the session. The time-out is
// given in seconds and handed on in milliseconds: 30 becomes 30000.
ScriptedSession::ScriptedSession(const SessionScript &script, MainWindow &window, const QString &grabPath)
    : script(script)
    , window(window)
    , strGrabPath(grabPath)
    , dialogAnswers(script.answers(), script.timeoutSeconds() * 1000)
    , narrator(printError)
{
    connect(&window, &MainWindow::statusMessageShown, this,
        [this](const QString &text, const QColor &color) { report.addStatusMessage(text, color); });
    connect(&dialogAnswers, &SessionAnswers::messageBoxShown, this, &ScriptedSession::slot_messageBoxShown);
    connect(&dialogAnswers, &SessionAnswers::dialogShown, this, &ScriptedSession::scheduleAdvance);
    connect(Core::ModeManager::instance(), &Core::ModeManager::centerWidgetActivated, this,
        &ScriptedSession::scheduleAdvance);
    connect(InstanceServerProxy::getInstance(), &InstanceServerProxy::outstandingRequestsChanged, this,
        &ScriptedSession::scheduleAdvance);
    connect(OperationAdapter::instance(), &OperationAdapter::deviceUpgradeStatusChanged, this,
        &ScriptedSession::scheduleAdvance);
    // This is the dispatcher of the current thread, so the application object must exist before
    // the session is constructed.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
        &ScriptedSession::slot_aboutToBlock);
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, this, [this] {
        // The constructor's parameter hides the member of the same name and is not captured, hence
        // this->.
        const int nSeconds = this->script.timeoutSeconds();
        // Asked before finish(), which rejects the open dialogs and would so remove the very
        // reason to be named.
        const QString busy = busyWith();
        printError(busy.isEmpty()
                ? tr("The session was ended after %n second(s).", nullptr, nSeconds)
                : tr("The session was ended after %n second(s), while %1.", nullptr, nSeconds).arg(busy));
        finish(TimedOut);
    });
    // finish() stops the deadline but not this source, so a signal that arrives after the end has
    // to be ignored here.
    connect(&terminationSignals, &TerminationSignals::received, this, [this](int nSignal) {
        if (bFinished)
            return;
        const QString busy = busyWith();
        printError(busy.isEmpty()
                ? tr("The session was ended by %1.").arg(TerminationSignals::name(nSignal))
                : tr("The session was ended by %1, while %2.").arg(TerminationSignals::name(nSignal), busy));
        finish(Interrupted);
    });
}

QString ScriptedSession::busyWith() const
{
    return PageActivity::busyWith();
}

// Checks the grab, then the actions in script order, then the report, and returns the first
// problem found. It needs no session, so it can be asked before one is constructed.
QString ScriptedSession::inputProblem(const SessionScript &script, const QString &grabPath)
{
    if (!grabPath.isEmpty()) {
        if (QString problem = WindowShot::problemWith(grabPath); !problem.isEmpty())
            return problem;
    }
    for (const SessionScript::Action &action : script.actions()) {
        if (action.kind == SessionScript::Action::ChoosePackage && !QFileInfo::exists(action.strArgument))
            return tr("The package %1 does not exist.").arg(action.strArgument);
        if (action.isShot()) {
            if (QString problem = WindowShot::problemWith(action.strArgument); !problem.isEmpty())
                return problem;
        }
    }
    return script.reportPath().isEmpty() ? QString() : SessionReport::problemWith(script.reportPath());
}

void ScriptedSession::start()
{
    // A scripted session answers Qt's own dialogs; a native one is out of its reach.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    // The time runs from here, so waiting for the page to appear counts as well as the actions.
    deadline.start(script.timeoutSeconds() * 1000);
    narrator.start();
    scheduleAdvance();
}

// The session looks again once control is back in the application's own event loop, between two
// of its turns: the page's code that sent the notification, and any dialog or loop of its own it
// opened meanwhile, has returned by then.
void ScriptedSession::scheduleAdvance()
{
    // Only a flag: several notifications within one turn lead to a single advance().
    bAdvanceScheduled = true;
}

void ScriptedSession::slot_aboutToBlock()
{
    // Nested loops also emit aboutToBlock. The flag then stays set and is honoured when the outer
    // loop is about to wait.
    if (!bAdvanceScheduled || bFinished || !inApplicationLoop())
        return;
    // Cleared before the call is queued, so a notification that arrives in between asks for a
    // further look.
    bAdvanceScheduled = false;
    QMetaObject::invokeMethod(this, &ScriptedSession::advance, Qt::QueuedConnection);
}

bool ScriptedSession::inApplicationLoop()
{
    // The level counts the event loops running inside each other: 1 in the application's exec(), 2
    // while a dialog's exec() runs within it.
    return QThread::currentThread()->loopLevel() == 1;
}

void ScriptedSession::advance()
{
    // The queued call may be delivered after the session has ended.
    if (bFinished)
        return;
    // An event handled before this one opened a loop of its own; this turn is not the loop's.
    if (bActing || !inApplicationLoop()) {
        scheduleAdvance();
        return;
    }
    // Comes before the busy check, so that a newly shown page is already connected when this
    // returns to wait for its signals.
    followPage();
    if (qApp->property("Corvale").toBool())
        narrator.runProgress(indicatorValue());
    const SessionScript::Action *pNext = nextAction();
    // Has to come before the busy check, because a run under way makes busyWith() non-empty and
    // the moment would pass.
    if (pNext && pNext->kind == SessionScript::Action::ShotRunning && runIsHalfWay()) {
        ++nNextAction;
        if (!takeShot(*pNext))
            finish(UnusableInput);
        else
            scheduleAdvance();
        return;
    }
    // Returns without scheduling another look; the next notification does that.
    if (!busyWith().isEmpty())
        return;
    // Must come before runAction(), which may replace the pending outcome, and before the exit
    // code is chosen, since it may set bUpgradeFailed.
    printOutcome();
    if (pNext) {
        ++nNextAction;
        runAction(*pNext);
        scheduleAdvance();
    } else {
        finish(bUpgradeFailed ? RunFailed : Done);
    }
}

// The page tells when it becomes busy or idle, and its indicator when its value changes; the
// host knows no class of the plug-in, so their signals are connected by name.
void ScriptedSession::followPage()
{
    const FirmwarePage page = FirmwarePage::active();
    // The comparison keeps repeated calls from stacking connections on the same page. A destroyed
    // page has already turned the pointer null.
    if (page.widget() != pFollowedPage) {
        if (pFollowedPage)
            disconnect(pFollowedPage, nullptr, this, nullptr);
        pFollowedPage = page.widget();
        if (pFollowedPage)
            connect(pFollowedPage, SIGNAL(busyChanged(bool)), this, SLOT(scheduleAdvance()));
    }
    QWidget *pIndicator = page.progressIndicator();
    if (pIndicator != pFollowedIndicator) {
        if (pFollowedIndicator)
            disconnect(pFollowedIndicator, nullptr, this, nullptr);
        pFollowedIndicator = pIndicator;
        if (pFollowedIndicator)
            connect(pFollowedIndicator, SIGNAL(valueChanged(int)), this, SLOT(scheduleAdvance()));
    }
}

void ScriptedSession::slot_messageBoxShown(QMessageBox *pBox)
{
    // Called while the box is open. A box that appears when some other action is next passes
    // without a shot.
    const SessionScript::Action *pNext = nextAction();
    if (bFinished || !pNext || pNext->kind != SessionScript::Action::ShotBox)
        return;
    // Counted at once, so two box shots in a row take two different boxes.
    ++nNextAction;
    // The box is answered once this returns; the session ends after that.
    if (!takeShot(*pNext, pBox->text()))
        QTimer::singleShot(0, this, [this] { finish(UnusableInput); });
}

const SessionScript::Action *ScriptedSession::nextAction() const
{
    const QList<SessionScript::Action> &actions = script.actions();
    return nNextAction < actions.size() ? &actions.at(nNextAction) : nullptr;
}

bool ScriptedSession::runIsHalfWay()
{
    // The property must be set too, so a value left on the indicator after a run does not count.
    // During a run, 49 is too early and 50 is enough.
    return qApp->property("Corvale").toBool() && indicatorValue() >= halfWayPercent;
}

void ScriptedSession::runAction(const SessionScript::Action &action)
{
    if (action.isShot()) {
        settledShot(action);
        return;
    }
    // Noted before the button is pressed: with two boxes recorded so far, nFirstBox is 2 and
    // printOutcome() reads only the boxes from index 2 on.
    if (action.kind == SessionScript::Action::Upgrade || action.kind == SessionScript::Action::RetryFailed)
        pendingOutcome
            = PendingOutcome {action.describe(), currentDevice(), dialogAnswers.messageBoxes().size()};
    narrator.actionStarted(action.describe());
    // An advance() delivered while perform() is still running sees this flag and only reschedules
    // itself, so no second action starts inside the first.
    bActing = true;
    const QString problem = perform(FirmwarePage::active(), action);
    bActing = false;
    // The time-out may have ended the session while a dialog of the action was open.
    if (bFinished)
        return;
    // An action that could not be made takes precedence over a dialog that went wrong, and the two
    // end with different codes.
    if (!problem.isEmpty()) {
        printError(QStringLiteral("%1: %2").arg(action.describe(), problem));
        finish(UnusableCommandLine);
    } else if (!dialogAnswers.failure().isEmpty()) {
        printError(QStringLiteral("%1: %2").arg(action.describe(), dialogAnswers.failure()));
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
    case SessionScript::Action::SelectOutdated:
        return page.press(FirmwarePage::SelectOutdatedText);
    case SessionScript::Action::Upgrade:
        return page.press(upgradeButtonText(action.strArgument));
    case SessionScript::Action::AlsoUpgrade:
        return page.alsoUpgrade(action.strArgument);
    case SessionScript::Action::RetryFailed:
        return page.retryFailed();
    case SessionScript::Action::Shot:
    case SessionScript::Action::ShotRunning:
    case SessionScript::Action::ShotBox:
        // runAction() hands shots to settledShot() before it gets here.
        break;
    }
    return QString();
}

QString ScriptedSession::choosePackage(const FirmwarePage &page, const QString &path)
{
    // Set before the press, because the file dialog may open and close before press() returns. The
    // absolute path does not depend on the folder the dialog shows.
    dialogAnswers.setFilePath(QFileInfo(path).absoluteFilePath());
    const int nBoxes = dialogAnswers.messageBoxes().size();
    QString problem = page.press(FirmwarePage::BrowseText);
    // The page asks for no package while it has no device ready; the operator sees why.
    if (dialogAnswers.takeUnusedFilePath() && problem.isEmpty()) {
        // The problem is empty here, so the caller treats the action as made and the script goes
        // on.
        printError(tr("--package %1: the page asked for no package.").arg(path));
        return problem;
    }
    // A package the page refuses leaves its path chooser empty, and its box says why.
    const KQ::Utils::PathChooser *pChooser = page.pathChooser();
    // An empty chooser alone proves no refusal; a message box must also have been added since the
    // press.
    if (problem.isEmpty() && pChooser && pChooser->path().isEmpty()
        && dialogAnswers.messageBoxes().size() > nBoxes) {
        const SessionAnswers::MessageBoxRecord refusal = dialogAnswers.messageBoxes().constLast();
        // With no informative text the join leaves a trailing space, which trimmed() removes.
        return tr("the page refused the package: %1")
            .arg(QStringList {refusal.strText, refusal.strInformativeText}.join(QLatin1Char(' ')).trimmed());
    }
    return problem;
}

// Reached when nothing is busy any more. A running or box shot that is still next has missed its
// moment, while a plain shot is taken now.
void ScriptedSession::settledShot(const SessionScript::Action &action)
{
    QString problem;
    if (action.kind == SessionScript::Action::ShotRunning)
        problem = tr("the page settled before an upgrade run had reached half way");
    else if (action.kind == SessionScript::Action::ShotBox)
        problem = tr("the page settled before a message box was shown");
    if (!problem.isEmpty()) {
        printError(QStringLiteral("%1: %2").arg(action.describe(), problem));
        finish(UnusableCommandLine);
    } else if (!takeShot(action)) {
        finish(UnusableInput);
    }
}

bool ScriptedSession::takeShot(const SessionScript::Action &action, const QString &boxText)
{
    QString error;
    // Only reports failure and leaves ending the session to the caller, since
    // slot_messageBoxShown() must put that off until the box is answered.
    if (!WindowShot::save(window, action.strArgument, &error)) {
        printError(QStringLiteral("%1: %2").arg(action.describe(), error));
        return false;
    }
    report.addShot(action.strArgument, shotMoment(action.kind), indicatorValue(), boxText);
    return true;
}

void ScriptedSession::printOutcome()
{
    if (!pendingOutcome)
        return;
    bool bRefused = false;
    QStringList boxes;
    const QList<SessionAnswers::MessageBoxRecord> records = dialogAnswers.messageBoxes();
    for (int i = pendingOutcome->nFirstBox; i < records.size(); ++i) {
        const SessionAnswers::MessageBoxRecord &box = records.at(i);
        if (box.bQuestion) {
            // One question not answered with yes is enough to count the upgrade as refused;
            // questions are not listed in the printed line.
            bRefused = bRefused || !box.bYes;
            continue;
        }
        boxes.append(box.strInformativeText.isEmpty()
                ? QStringLiteral("\"%1\"").arg(box.strText)
                : QStringLiteral("\"%1\" (%2)").arg(box.strText, box.strInformativeText));
    }
    QString result = tr("upgraded");
    // Checked first, because upgradeFailed() speaks of the last confirmed upgrade and could
    // describe an earlier run.
    if (bRefused) {
        result = tr("not confirmed");
    } else if (FirmwarePage::active().upgradeFailed()) {
        result = tr("the device was not upgraded");
        bUpgradeFailed = true;
    }
    const QString line = tr("%1 on %2: %3; %4; status bar: \"%5\"")
                             .arg(pendingOutcome->strAction, pendingOutcome->strDevice, result,
                                 boxes.isEmpty() ? tr("no message box") : boxes.join(QStringLiteral(", ")),
                                 window.statusMessage());
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    // Output to a pipe or file is buffered; flushing lets a reader see the line as soon as the run
    // has settled.
    std::fflush(stdout);
    pendingOutcome.reset();
}

void ScriptedSession::finish(ExitCode code)
{
    // Set before the dialogs are rejected: that lets a waiting runAction() continue, and it must
    // find the session finished.
    bFinished = true;
    deadline.stop();
    ModalAnswerer::rejectOpenModals();
    // Both results are fetched before they are combined, so a failed report does not keep the
    // screenshot from being written.
    const bool bReportWritten = writeReport(code);
    const bool bScreenshotWritten = writeScreenshot();
    // An output that cannot be written turns a session that went well into a failure; one that
    // ended otherwise keeps its own code, which says more about the device than the output does.
    QCoreApplication::exit(code != Done || (bReportWritten && bScreenshotWritten) ? code : UnusableInput);
}

bool ScriptedSession::writeReport(ExitCode code) const
{
    if (script.reportPath().isEmpty())
        return true;
    const FirmwarePage page = FirmwarePage::active();
    QString error;
    // The report holds the code passed in; if the screenshot fails afterwards, only the exit code
    // changes. The last flag is true for a signal, not for a time-out.
    const bool bWritten = SessionReport::write(script.reportPath(),
        report.toJson(page, dialogAnswers.messageBoxes(), window.siteSession(), code, code == Interrupted),
        &error);
    if (!bWritten)
        printError(error);
    return bWritten;
}

bool ScriptedSession::writeScreenshot() const
{
    if (strGrabPath.isEmpty())
        return true;
    QString error;
    const bool bSaved = WindowShot::save(window, strGrabPath, &error);
    if (!bSaved)
        printError(error);
    return bSaved;
}

} // namespace Host
} // namespace Zephon
