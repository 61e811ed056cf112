/*
 * Drives a SessionNarrator by hand and compares the lines it passes to its callback. Each test
 * builds its own Listener, which collects those lines in order, so no state carries over between
 * tests. The cases cover the time before the quiet period ends, the time after it, progress
 * reports and the quiet switch.
 */
#include <zephon/scripting/sessionnarrator.h>

#include <QTest>

using Zephon::Host::SessionNarrator;

// What a long scripted session says on stderr, and that a short one says nothing.
class tst_SessionNarrator : public QObject
{
    Q_OBJECT

private slots:
    void shortSessionSaysNothing();
    void longSessionSaysWhatItDoesByThen();
    void runProgressByQuarters();
    void quietSaysNothing();
};

namespace {
struct Listener
{
    QStringList lines;
    // The callback captures this, so a Listener must stay where it was built. lines is declared
    // first and therefore exists before the narrator and outlives it.
    SessionNarrator narrator {[this](const QString &line) { lines.append(line); }};
};
} // namespace

void tst_SessionNarrator::shortSessionSaysNothing()
{
    Listener listener;
    listener.narrator.start();
    listener.narrator.actionStarted(QStringLiteral("--advanced"));
    listener.narrator.actionStarted(QStringLiteral("--package p"));
    QCOMPARE(listener.lines, QStringList());
}

void tst_SessionNarrator::longSessionSaysWhatItDoesByThen()
{
    Listener listener;
    listener.narrator.start();
    listener.narrator.actionStarted(QStringLiteral("--advanced"));
    listener.narrator.actionStarted(QStringLiteral("--upgrade machine"));
    // Once the quiet period is over, the action under way is said, and every one after it.
    QTRY_COMPARE_WITH_TIMEOUT(listener.lines, QStringList {QStringLiteral("--upgrade machine")}, 5000);
    // Compared without waiting: by now an action must be said within the call itself.
    listener.narrator.actionStarted(QStringLiteral("--detect-versions"));
    QCOMPARE(listener.lines,
        (QStringList {QStringLiteral("--upgrade machine"), QStringLiteral("--detect-versions")}));
}

void tst_SessionNarrator::runProgressByQuarters()
{
    Listener listener;
    listener.narrator.actionStarted(QStringLiteral("--upgrade machine"));
    // Percentages round down to a quarter and a repeated quarter adds no line: 0, 3 and 24 give 0
    // %, 49 stays at 25 %, 99 at 75 %.
    for (int nPercent : {0, 3, 24, 25, 26, 49, 51, 99, 100, 100})
        listener.narrator.runProgress(nPercent);
    QCOMPARE(listener.lines,
        (QStringList {QStringLiteral("--upgrade machine"), QStringLiteral("--upgrade machine: running, 0 %"),
            QStringLiteral("--upgrade machine: running, 25 %"),
            QStringLiteral("--upgrade machine: running, 50 %"),
            QStringLiteral("--upgrade machine: running, 75 %"),
            QStringLiteral("--upgrade machine: running, 100 %")}));
}

void tst_SessionNarrator::quietSaysNothing()
{
    Listener listener;
    listener.narrator.setQuiet(true);
    listener.narrator.start();
    listener.narrator.actionStarted(QStringLiteral("--upgrade machine"));
    listener.narrator.runProgress(50);
    // Waits past the end of the quiet period, otherwise an empty list would prove nothing.
    QTest::qWait(SessionNarrator::QuietMs + 200);
    QCOMPARE(listener.lines, QStringList());
}

QTEST_GUILESS_MAIN(tst_SessionNarrator)
#include "tst_sessionnarrator.moc"
