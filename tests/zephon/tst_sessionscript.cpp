/*
 * Feeds command lines through QCommandLineParser into a SessionScript and checks what it makes of
 * them: the ordered list of actions, the settings with their defaults, and the error texts for
 * refused values. readScript() is the common path: it registers the script's options, parses the
 * arguments and hands the parser to read(). Each data row gets a new script, so nothing carries
 * over from one row to the next.
 */
#include <zephon/scripting/sessionscript.h>

#include <QCommandLineParser>
#include <QtTest>

using Zephon::Host::SessionScript;

namespace {
// The actions as "kind:argument", in order.
QStringList actionTexts(const SessionScript &script)
{
    // An action reads as its option followed by a space and the value, such as "--device SN1", or
    // as the option alone when it takes no value, such as "--advanced".
    QStringList texts;
    for (const SessionScript::Action &action : script.actions())
        texts.append(action.describe());
    return texts;
}

bool readScript(const QStringList &arguments, SessionScript &script)
{
    QCommandLineParser parser;
    // An option that does not come from the script, registered so that the rows can mix it with
    // the script's own. Without it parse() would fail on --site as unknown.
    parser.addOption(QCommandLineOption(QStringLiteral("site"), QString(), QStringLiteral("file")));
    parser.addOptions(script.options());
    // parse() treats the first entry as the program name and skips it, hence the extra "zephon".
    // Unlike process(), it reports an error by returning false and does not end the program.
    if (!parser.parse(QStringList {QStringLiteral("zephon")} + arguments))
        return false;
    // Reached only when the syntax is right, so a refusal with an error text comes from the
    // script's own check of the values.
    return script.read(parser);
}
} // namespace

class tst_SessionScript : public QObject
{
    Q_OBJECT

private slots:
    void actionsKeepTheirOrder_data();
    void actionsKeepTheirOrder();
    void settings_data();
    void settings();
    void refusedValues_data();
    void refusedValues();
};

void tst_SessionScript::actionsKeepTheirOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("actions");

    // --site alone is a valid command line that gives no action, and actionsKeepTheirOrder() then
    // expects isRequested() to be false.
    QTest::addRow("no action") << QStringList {QStringLiteral("--site"), QStringLiteral("s.json")}
                               << QStringList();
    // Ten arguments become six actions, since four of the options consume a value. The space
    // inside "Main Controller" belongs to the value and must survive.
    QTest::addRow("each kind once") << QStringList {QStringLiteral("--device"), QStringLiteral("SN1"),
        QStringLiteral("--advanced"), QStringLiteral("--package"), QStringLiteral("/p"),
        QStringLiteral("--click"), QStringLiteral("Main Controller"), QStringLiteral("--detect-versions"),
        QStringLiteral("--upgrade"), QStringLiteral("checked")}
                                    << QStringList {QStringLiteral("--device SN1"),
                                           QStringLiteral("--advanced"), QStringLiteral("--package /p"),
                                           QStringLiteral("--click Main Controller"),
                                           QStringLiteral("--detect-versions"),
                                           QStringLiteral("--upgrade checked")};
    // Repeated options take their values in turn, between other options and in either spelling.
    QTest::addRow("repeated clicks between others")
        << QStringList {QStringLiteral("--click=A/In1"), QStringLiteral("--site"), QStringLiteral("s.json"),
               QStringLiteral("--advanced"), QStringLiteral("--click"), QStringLiteral("B"),
               QStringLiteral("--device"), QStringLiteral("SN2"), QStringLiteral("--click"),
               QStringLiteral("C/MCU"), QStringLiteral("--device=SN3")}
        << QStringList {QStringLiteral("--click A/In1"), QStringLiteral("--advanced"),
               QStringLiteral("--click B"), QStringLiteral("--device SN2"), QStringLiteral("--click C/MCU"),
               QStringLiteral("--device SN3")};
    // --shot is also the beginning of --shot-running and --shot-box, so the three must be told
    // apart by their full names. The spelling "--shot=4.png" comes out in the same form as "--shot
    // 1.png".
    QTest::addRow("shots between the actions")
        << QStringList {QStringLiteral("--shot"), QStringLiteral("1.png"), QStringLiteral("--upgrade"),
               QStringLiteral("all"), QStringLiteral("--shot-running"), QStringLiteral("2.png"),
               QStringLiteral("--shot-box"), QStringLiteral("3.png"), QStringLiteral("--shot=4.png")}
        << QStringList {QStringLiteral("--shot 1.png"), QStringLiteral("--upgrade all"),
               QStringLiteral("--shot-running 2.png"), QStringLiteral("--shot-box 3.png"),
               QStringLiteral("--shot 4.png")};
    // The order typed is kept as it is; the actions are not sorted into some preferred sequence.
    QTest::addRow("package before advanced")
        << QStringList {QStringLiteral("--package"), QStringLiteral("x"), QStringLiteral("--advanced")}
        << QStringList {QStringLiteral("--package x"), QStringLiteral("--advanced")};
}

void tst_SessionScript::actionsKeepTheirOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, actions);
    SessionScript script;
    QVERIFY2(readScript(arguments, script), qPrintable(script.errorText()));
    QCOMPARE(actionTexts(script), actions);
    // Among these rows a script counts as requested exactly when it has an action.
    QCOMPARE(script.isRequested(), !actions.isEmpty());
}

void tst_SessionScript::settings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("timeout");

    // No setting is given here, so this row pins the defaults: a single yes, no report path and
    // 600 seconds.
    QTest::addRow("defaults") << QStringList {QStringLiteral("--advanced")} << QList<bool> {true} << QString()
                              << 600;
    QTest::addRow("answer no") << QStringList {QStringLiteral("--answer"), QStringLiteral("no")}
                               << QList<bool> {false} << QString() << 600;
    // One value may hold several answers separated by commas, and they keep their order.
    QTest::addRow("answers in order") << QStringList {QStringLiteral("--answer"), QStringLiteral("yes,no")}
                                      << QList<bool> {true, false} << QString() << 600;
    QTest::addRow("report and time-out")
        << QStringList {QStringLiteral("--report=r.json"), QStringLiteral("--timeout"), QStringLiteral("30")}
        << QList<bool> {true} << QStringLiteral("r.json") << 30;
    // A repeated --answer replaces the earlier one. If the values were joined, the result would be
    // no followed by yes.
    QTest::addRow("the last answer counts") << QStringList {QStringLiteral("--answer"), QStringLiteral("no"),
        QStringLiteral("--answer"), QStringLiteral("yes")}
                                            << QList<bool> {true} << QString() << 600;
}

void tst_SessionScript::settings()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<bool>, answers);
    QFETCH(QString, report);
    QFETCH(int, timeout);
    SessionScript script;
    QVERIFY2(readScript(arguments, script), qPrintable(script.errorText()));
    // Settings count as a request too: the row with only "--answer no" holds no action and must
    // still pass here.
    QVERIFY(script.isRequested());
    QCOMPARE(script.answers(), answers);
    QCOMPARE(script.reportPath(), report);
    QCOMPARE(script.timeoutSeconds(), timeout);
}

void tst_SessionScript::refusedValues_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");

    QTest::addRow("unknown upgrade button") << QStringList {QStringLiteral("--upgrade"),
        QStringLiteral("some")} << QStringLiteral("--upgrade takes machine, all or checked, not \"some\".");
    QTest::addRow("answer maybe") << QStringList {QStringLiteral("--answer=maybe")}
                                  << QStringLiteral("--answer takes yes or no, not \"maybe\".");
    QTest::addRow("time-out zero")
        << QStringList {QStringLiteral("--timeout"), QStringLiteral("0")}
        << QStringLiteral("--timeout takes a whole number of seconds from 1 to 2147483, not \"0\".");
    // The whole value has to be a number; a leading 1 followed by a unit is refused, not read as
    // 1.
    QTest::addRow("time-out not a number")
        << QStringList {QStringLiteral("--timeout"), QStringLiteral("1m")}
        << QStringLiteral("--timeout takes a whole number of seconds from 1 to 2147483, not \"1m\".");
    // The limit follows from counting milliseconds in a signed 32-bit int, whose largest value is
    // 2147483647: 2147483 seconds make 2147483000 and fit, 2147484 seconds make 2147484000 and do
    // not.
    QTest::addRow("time-out beyond a timer")
        << QStringList {QStringLiteral("--timeout"), QStringLiteral("2147484")}
        << QStringLiteral("--timeout takes a whole number of seconds from 1 to 2147483, not \"2147484\".");
    // The parser accepts "--click=" as an option with an empty value, so the refusal has to come
    // from the script.
    QTest::addRow("empty entry") << QStringList {QStringLiteral("--click=")}
                                 << QStringLiteral("--click needs a value.");
    QTest::addRow("empty shot") << QStringList {QStringLiteral("--shot-box=")}
                                << QStringLiteral("--shot-box needs a value.");
    // The report setting has its own wording, "a file name", where the empty actions above say "a
    // value".
    QTest::addRow("empty report") << QStringList {QStringLiteral("--report=")}
                                  << QStringLiteral("--report needs a file name.");
}

void tst_SessionScript::refusedValues()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    SessionScript script;
    QVERIFY(!readScript(arguments, script));
    // Comparing the full text also shows where the refusal came from: if parse() had failed,
    // read() would not have run and could not have set this message.
    QCOMPARE(script.errorText(), error);
}

// No widget is created here, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(tst_SessionScript)
#include "tst_sessionscript.moc"
