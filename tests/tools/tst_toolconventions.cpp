/*
 * Runs the built command line tools as separate processes and compares their exit codes and output
 * with the expected text. The help and version tests share the rows of addTools(), one for each
 * tool and one for each fwpkg command; the usage errors have a table of their own. Each row goes
 * through run(), which returns the exit code and both output streams for the test to judge.
 */
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// The three tools speak one convention: --help with a usage line of how they are called and their
// exit statuses, --version, and usage errors as "tool: what is wrong; see tool --help".
class tst_ToolConventions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot named with _data first and then runs the slot of the same name once for
    // each row, so the two names must stay in step.
    void help_data();
    void help();
    void version_data();
    void version();
    void usageError_data();
    void usageError();
};

namespace {
struct Run
{
    // Stays -1 when the program did not start, did not finish in time or crashed. No test expects
    // -1, so each of these fails the comparison.
    int nExitCode = -1;
    QString out;
    QString err;
};

Run run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    // Also false when the program could not be started. On a timeout the QProcess destructor kills
    // the program, so none is left running.
    if (!process.waitForFinished(60000))
        return result;
    // After a crash exitCode() means nothing, so it is not passed on.
    result.nExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// The paths come from macros set by the build, which must expand to string literals.
const QString fwpkg = QStringLiteral(FWPKG_BINARY);
const QString devicesim = QStringLiteral(DEVICESIM_BINARY);
const QString zephon = QStringLiteral(ZEPHON_BINARY);
// A command is tested for its help and version only if it is listed here.
const QStringList fwpkgCommands {QStringLiteral("inspect"), QStringLiteral("keygen"),
    QStringLiteral("make-image"), QStringLiteral("make-package"), QStringLiteral("sign"),
    QStringLiteral("upload"), QStringLiteral("verify")};

void addTools()
{
    // The columns come before the rows, and each row must stream its values in this order and with
    // these types.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("prefix");
    QTest::addColumn<QString>("name");
    // The options of the log each one writes: -q for less, -v for more.
    QTest::addColumn<QStringList>("logOptions");
    const QStringList quietAndVerbose {QStringLiteral("-q, --quiet"), QStringLiteral("-v, --verbose")};
    QTest::newRow("zephon") << zephon << QStringList() << QStringLiteral("zephon") << quietAndVerbose;
    // It logs every request already; -q takes that off.
    QTest::newRow("corvale-devicesim") << devicesim << QStringList() << QStringLiteral("corvale-devicesim")
                                       << QStringList {QStringLiteral("-q, --quiet")};
    // The overview lists commands; their options are in their own help.
    QTest::newRow("fwpkg") << fwpkg << QStringList() << QStringLiteral("fwpkg") << QStringList();
    // For "sign" the row is named "fwpkg sign", runs fwpkg with the prefix "sign" and expects the
    // usage line to name "fwpkg sign".
    for (const QString &command : fwpkgCommands)
        QTest::newRow(qPrintable(QStringLiteral("fwpkg ") + command))
            << fwpkg << QStringList {command} << QStringLiteral("fwpkg ") + command << quietAndVerbose;
}
} // namespace

void tst_ToolConventions::help_data()
{
    addTools();
}

void tst_ToolConventions::help()
{
    QFETCH(QString, program);
    QFETCH(QStringList, prefix);
    QFETCH(QString, name);
    QFETCH(QStringList, logOptions);

    // The prefix goes first, giving for instance "fwpkg sign --help"; for the rows without a
    // command it is empty.
    const Run help = run(program, prefix + QStringList {QStringLiteral("--help")});
    QCOMPARE(help.nExitCode, 0);
    for (const QString &option : logOptions)
        QVERIFY2(help.out.contains(option), qPrintable(option));
    // The space after the name keeps a longer name with the same beginning from passing.
    QVERIFY2(help.out.startsWith(QStringLiteral("Usage: ") + name + QLatin1Char(' ')), qPrintable(help.out));
    QVERIFY2(help.out.contains(QLatin1String("Exit status")), qPrintable(help.out));
    // The usage line names the options after the command, where they are taken.
    if (!prefix.isEmpty()) {
        QVERIFY2(help.out.startsWith(QStringLiteral("Usage: %1 [options]").arg(name)), qPrintable(help.out));
        // "fwpkg help sign" has to print exactly what "fwpkg sign --help" prints.
        const Run helpCommand = run(program, QStringList {QStringLiteral("help")} + prefix);
        QCOMPARE(helpCommand.nExitCode, 0);
        QCOMPARE(helpCommand.out, help.out);
    }
}

void tst_ToolConventions::version_data()
{
    addTools();
}

void tst_ToolConventions::version()
{
    QFETCH(QString, program);
    QFETCH(QStringList, prefix);

    const Run version = run(program, prefix + QStringList {QStringLiteral("--version")});
    QCOMPARE(version.nExitCode, 0);
    // The expected name is the program's file name, not the row's, so "fwpkg sign --version"
    // answers as fwpkg itself does.
    QCOMPARE(version.out.trimmed(),
        QFileInfo(program).fileName() + QLatin1Char(' ') + QStringLiteral(FWCFG_VERSION));
}

void tst_ToolConventions::usageError_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    // The rows give this column plain literals, which Qt Test stores as QString.
    QTest::addColumn<QString>("err");

    QTest::newRow("zephon, unknown option") << zephon << QStringList {QStringLiteral("--frob")}
                                            << "zephon: unknown option 'frob'; see zephon --help";
    QTest::newRow("corvale-devicesim, unknown option")
        << devicesim << QStringList {QStringLiteral("--frob")}
        << "corvale-devicesim: unknown option 'frob'; see corvale-devicesim --help";
    QTest::newRow("fwpkg inspect, unknown option")
        << fwpkg << QStringList {QStringLiteral("inspect"), QStringLiteral("--frob"), QStringLiteral("x")}
        << "fwpkg inspect: unknown option 'frob'; see fwpkg inspect --help";
    QTest::newRow("fwpkg, unknown command")
        << fwpkg << QStringList {QStringLiteral("frob")} << "fwpkg: unknown command 'frob'; see fwpkg --help";
    // Here the message quotes the option with its dashes, unlike the unknown options above.
    QTest::newRow("fwpkg, an option before the command")
        << fwpkg << QStringList {QStringLiteral("--trust"), QStringLiteral("x"), QStringLiteral("inspect")}
        << "fwpkg: '--trust' before the command; the command comes first, its options after it; see fwpkg "
           "--help";
    QTest::newRow("fwpkg help, unknown command")
        << fwpkg << QStringList {QStringLiteral("help"), QStringLiteral("frob")}
        << "fwpkg: unknown command 'frob'; see fwpkg --help";
    QTest::newRow("fwpkg verify, missing argument")
        << fwpkg << QStringList {QStringLiteral("verify")}
        << "fwpkg verify: missing argument; see fwpkg verify --help";
}

void tst_ToolConventions::usageError()
{
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, err);

    const Run result = run(program, arguments);
    QCOMPARE(result.nExitCode, 2);
    // Only the first line of the error output is compared; further lines do not matter.
    QCOMPARE(result.err.section(QLatin1Char('\n'), 0, 0), err);
}

// Needs no display, as the tests only start processes.
QTEST_GUILESS_MAIN(tst_ToolConventions)
#include "tst_toolconventions.moc"
