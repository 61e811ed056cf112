#pragma once

#include <QCommandLineOption>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <limits>

class QCommandLineParser;

namespace Zephon {
namespace Host {

/**
 * What a scripted session does on the firmware page: the actions of the command line in the
 * order given, the answer to the run's confirmation, where the report goes and how long the
 * session may take.
 */
class SessionScript
{
    Q_DECLARE_TR_FUNCTIONS(Zephon::Host::SessionScript)

public:
    struct Action
    {
        enum Kind {
            PickDevice,
            CheckAdvanced,
            ChoosePackage,
            ClickEntry,
            DetectVersions,
            SelectOutdated,
            // Presses "Retry failed", of the loader run or of a run to several devices.
            RetryFailed,
            Upgrade,
            // Ticks a device under "Also upgrade…".
            AlsoUpgrade,
            // Screenshots: of the settled page, of a run half way, of the next message box.
            Shot,
            ShotRunning,
            ShotBox,
        };
        Kind kind = PickDevice;
        // The serial number (of the device to pick or to tick), package path, entry path, upgrade button
        // (machine, all, checked) or the screenshot's file.
        QString strArgument;
        // The option as the command line gives it, for messages.
        QString describe() const;
        bool isShot() const { return kind == Shot || kind == ShotRunning || kind == ShotBox; }
    };

    static constexpr int DefaultTimeoutSeconds = 600;
    // What a timer can wait for.
    static constexpr int MaxTimeoutSeconds = std::numeric_limits<int>::max() / 1000;

    SessionScript();

    QList<QCommandLineOption> options() const;
    // Reads the options of a parsed command line; false, with errorText(), for values that
    // cannot be used.
    bool read(const QCommandLineParser &parser);
    QString errorText() const { return strError; }

    // Any option of the session was given.
    bool isRequested() const { return bRequested; }
    const QList<Action> &actions() const { return actionList; }
    // Never empty.
    QList<bool> answers() const { return answerList; }
    // Empty: no report.
    QString reportPath() const { return strReport; }
    int timeoutSeconds() const { return nTimeoutSeconds; }

private:
    bool readAction(const QString &name, const QString &value);
    bool fail(const QString &text);

    QCommandLineOption deviceOption;
    QCommandLineOption advancedOption;
    QCommandLineOption packageOption;
    QCommandLineOption clickOption;
    QCommandLineOption detectOption;
    QCommandLineOption selectOutdatedOption;
    QCommandLineOption retryFailedOption;
    QCommandLineOption upgradeOption;
    QCommandLineOption alsoOption;
    QCommandLineOption shotOption;
    QCommandLineOption shotRunningOption;
    QCommandLineOption shotBoxOption;
    QCommandLineOption answerOption;
    QCommandLineOption reportOption;
    QCommandLineOption timeoutOption;

    bool bRequested = false;
    QList<Action> actionList;
    QList<bool> answerList {true};
    QString strReport;
    int nTimeoutSeconds = DefaultTimeoutSeconds;
    QString strError;
};

} // namespace Host
} // namespace Zephon
