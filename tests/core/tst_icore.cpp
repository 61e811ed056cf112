/*
 * Tests that the static functions of ICore pass their calls on to whichever implementation is
 * installed. The first test runs against the default one, which answers with built-in values and
 * writes to the debug log; the others put a RecordingCore in its place and read back what it
 * received.
 */
#include <core/icore.h>
#include <core/icoreimplementation.h>

#include <support/recordingcore.h>

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

using Core::ICore;

class tst_ICore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before the first test and turns QStandardPaths to test locations, away from the user's
    // own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void defaultImplementationLogs();
    void forwardsToInstalledImplementation();
    void recordingCoreRestoresPrevious();
};

void tst_ICore::defaultImplementationLogs()
{
    QCOMPARE(ICore::overrideLanguage(), QStringLiteral("en"));
    // cleanPath() resolves the "..", so for a program in /opt/zephon/bin the expected path is
    // /opt/zephon/share/zephon/translations.
    QCOMPARE(ICore::trPath(),
        QDir::cleanPath(
            QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zephon/translations")));
    QCOMPARE(ICore::dialogParent(), QApplication::activeWindow());

    // The expectation has to be set before the call. It is also the check itself, since a test
    // fails when an ignored message does not arrive.
    QTest::ignoreMessage(QtDebugMsg, "Status bar: Upgrade succeeded #00ff00 0");
    ICore::showStatusBarMsg(QStringLiteral("Upgrade succeeded"), Qt::green, 0);
    QTest::ignoreMessage(QtDebugMsg, "Main tool bar enabled: false");
    ICore::setMainToolBarEanble(false);
}

void tst_ICore::forwardsToInstalledImplementation()
{
    // Constructing the object installs it, so no call of setImplementation() is needed.
    RecordingCore core;
    core.setLanguage(QStringLiteral("zh_CN"));
    core.setTrPath(QStringLiteral("/opt/zephon/translations"));
    QWidget parent;
    core.setDialogParent(&parent);

    QCOMPARE(ICore::overrideLanguage(), QStringLiteral("zh_CN"));
    QCOMPARE(ICore::trPath(), QStringLiteral("/opt/zephon/translations"));
    QCOMPARE(ICore::dialogParent(), &parent);

    ICore::showStatusBarMsg(QStringLiteral("MCU 50%"), Qt::green, 0);
    ICore::showNormalStatusBarMsg(QString(), 3000);
    ICore::showWaitingDialog(QStringLiteral("Reading"), &parent);
    ICore::hideWaitingDialog();
    ICore::setMainToolBarEanble(false);
    ICore::setNavigationFrameEnabled(false);
    ICore::setNavigationFrameEnabled(true);

    const QList<RecordingCore::StatusMessage> messages = core.statusMessages();
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).strText, QStringLiteral("MCU 50%"));
    QCOMPARE(messages.at(0).color, QColor(Qt::green));
    QCOMPARE(messages.at(0).nTimeoutMs, 0);
    // The normal message carries no colour, which is recorded as an invalid QColor.
    QVERIFY(!messages.at(1).color.isValid());
    QCOMPARE(messages.at(1).nTimeoutMs, 3000);
    const QList<RecordingCore::WaitingDialogCall> waiting = core.waitingDialogCalls();
    QCOMPARE(waiting.size(), 2);
    QVERIFY(waiting.at(0).bShown);
    QCOMPARE(waiting.at(0).strText, QStringLiteral("Reading"));
    QCOMPARE(waiting.at(0).pParent.data(), &parent);
    QVERIFY(!core.isWaitingDialogShown());
    QCOMPARE(core.mainToolBarStates(), QList<bool>({false}));
    QVERIFY(!core.isMainToolBarEnabled());
    // Both calls are kept in order, and the last one decides the current state.
    QCOMPARE(core.navigationFrameStates(), QList<bool>({false, true}));
    QVERIFY(core.isNavigationFrameEnabled());
}

// Nested cores must unwind like a stack: the end of inner brings back outer, not the default.
void tst_ICore::recordingCoreRestoresPrevious()
{
    Core::ICoreImplementation *pDefault = ICore::implementation();
    {
        RecordingCore outer;
        {
            RecordingCore inner;
            QCOMPARE(ICore::implementation(), &inner);
        }
        QCOMPARE(ICore::implementation(), &outer);
    }
    QCOMPARE(ICore::implementation(), pDefault);

    // A null pointer selects the default implementation and does not leave ICore without one.
    ICore::setImplementation(nullptr);
    QCOMPARE(ICore::implementation(), pDefault);
}

QTEST_MAIN(tst_ICore)
#include "tst_icore.moc"
