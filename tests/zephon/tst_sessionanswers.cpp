/*
 * Opens real modal message boxes and file dialogs and checks how a SessionAnswers object answers
 * them. Each test creates the object before the dialog, because a modal call returns only once
 * something has closed the dialog, and reads the object's records and failure text afterwards. The
 * table tests run once per data row with a new object. They compare three things: what the modal
 * call returned, what was recorded about the boxes, and whether a given file path was taken or
 * refused.
 */
#include <zephon/scripting/sessionanswers.h>

#include <widgets/framelessmessagebox.h>

#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using Zephon::Host::SessionAnswers;

namespace {
enum BoxKind { Confirmation, Warning, DefaultNamed, StandardQuestion };

// Opens a box of that kind as the page would and returns what its modal run returned.
int runBox(BoxKind kind)
{
    // Every case blocks in a nested event loop, so whoever calls this must already have something
    // in place that closes the box.
    switch (kind) {
    case Confirmation: {
        auto *pBox = new KQ::Widgets::FramelessMessageBox;
        pBox->setWindowTitle(QStringLiteral("Tip"));
        pBox->setText(QStringLiteral("Are you sure to upgrade?"));
        pBox->setInformativeText(QStringLiteral("Click Yes will be upgraded directly"));
        // With this attribute the box goes away when it closes, so it must come from new, and pBox
        // must not be touched after exec() returns.
        pBox->setAttribute(Qt::WA_DeleteOnClose);
        pBox->addButton(new QPushButton(QStringLiteral("Yes")), QMessageBox::AcceptRole);
        pBox->addButton(new QPushButton(QStringLiteral("No")), QMessageBox::RejectRole);
        return pBox->exec();
    }
    case Warning:
        return KQ::Widgets::FramelessMessageBox::warning(
            nullptr, QStringLiteral("Remind"), QStringLiteral("Please select equipment!"));
    case DefaultNamed:
        // Names no default button, unlike the box built in defaultButtonOfABoxThatNamesOne(), so
        // the two can be told apart by the answer they get.
        return QMessageBox(QMessageBox::Information, QStringLiteral("Save"), QStringLiteral("Keep the log?"),
            QMessageBox::Save | QMessageBox::Discard)
            .exec();
    case StandardQuestion:
        return QMessageBox::question(nullptr, QStringLiteral("Question"), QStringLiteral("Go on?"));
    }
    return -1;
}
} // namespace

// Lets BoxKind be a column type of the test table. The macro has to stand at global scope, which
// is why the anonymous namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(BoxKind)

namespace {
constexpr int answerTimeoutMs = 5000;
} // namespace

class tst_SessionAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBoxes_data();
    void messageBoxes();
    void defaultButtonOfABoxThatNamesOne();
    void fileDialogs_data();
    void fileDialogs();
    void fileDialogWarningIsAnsweredInside();
};

void tst_SessionAnswers::initTestCase()
{
    // Redirects the standard locations to test folders, so the user's own settings are neither
    // read nor changed.
    QStandardPaths::setTestModeEnabled(true);
    // The static QFileDialog functions may otherwise open the platform's dialog, which is not a Qt
    // widget that code in this process could find and operate.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void tst_SessionAnswers::messageBoxes_data()
{
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<bool>("answerYes");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");

    QTest::addRow("confirmation, yes")
        << Confirmation << true << QStringLiteral("Yes") << int(QMessageBox::AcceptRole);
    QTest::addRow("confirmation, no")
        << Confirmation << false << QStringLiteral("No") << int(QMessageBox::RejectRole);
    // A box with standard buttons returns the button's own value, here QMessageBox::No, while the
    // confirmation rows above expect a role value (0 for accept, 1 for reject).
    QTest::addRow("standard question, no")
        << StandardQuestion << false << QStringLiteral("No") << int(QMessageBox::No);
    // A box that asks nothing is acknowledged whatever the answer to questions is.
    QTest::addRow("warning") << Warning << false << QStringLiteral("OK") << int(QMessageBox::Ok);
}

void tst_SessionAnswers::messageBoxes()
{
    QFETCH(BoxKind, kind);
    QFETCH(bool, answerYes);
    QFETCH(QString, answer);
    QFETCH(int, result);
    // Must exist before runBox(), which does not come back while the box is open.
    SessionAnswers answers({answerYes}, answerTimeoutMs);
    QCOMPARE(runBox(kind), result);
    QCOMPARE(answers.messageBoxes().size(), 1);
    QCOMPARE(answers.messageBoxes().at(0).strAnswer, answer);
}

void tst_SessionAnswers::defaultButtonOfABoxThatNamesOne()
{
    SessionAnswers answers({true}, answerTimeoutMs);
    QMessageBox box(QMessageBox::Information, QStringLiteral("Save"), QStringLiteral("Keep the log?"),
        QMessageBox::Save | QMessageBox::Discard);
    box.setInformativeText(QStringLiteral("It is large."));
    // The single answer given is yes, yet the expected result is Discard: for a box like this the
    // default button decides, not the yes or no.
    box.setDefaultButton(QMessageBox::Discard);
    QCOMPARE(box.exec(), int(QMessageBox::Discard));
    QCOMPARE(runBox(DefaultNamed), int(QMessageBox::Save));

    // One object has answered both boxes, and its records stand in the order in which the boxes
    // were opened.
    const QList<SessionAnswers::MessageBoxRecord> boxes = answers.messageBoxes();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.at(0).strTitle, QStringLiteral("Save"));
    QCOMPARE(boxes.at(0).strText, QStringLiteral("Keep the log?"));
    QCOMPARE(boxes.at(0).strInformativeText, QStringLiteral("It is large."));
    QCOMPARE(boxes.at(0).strAnswer, QStringLiteral("Discard"));
    // Without a default the accepting button is Enter's.
    QCOMPARE(boxes.at(1).strAnswer, QStringLiteral("Save"));
}

void tst_SessionAnswers::fileDialogs_data()
{
    QTest::addColumn<bool>("giveFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");

    QTest::addRow("a folder") << true << QStringLiteral("package") << true;
    QTest::addRow("no path given") << false << QString() << false;
    // The path exists but names a file, so a dialog that chooses folders has to refuse it and
    // report a failure.
    QTest::addRow("a file for a folder") << true << QStringLiteral("package/PackageCfg.xml") << false;
}

void tst_SessionAnswers::fileDialogs()
{
    QFETCH(bool, giveFolder);
    QFETCH(QString, name);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("package")));
    QFile index(dir.filePath(QStringLiteral("package/PackageCfg.xml")));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.close();
    const QString path = dir.filePath(name);

    SessionAnswers answers({true}, answerTimeoutMs);
    if (giveFolder)
        answers.setFilePath(path);
    const QString chosen = QFileDialog::getExistingDirectory(
        nullptr, QStringLiteral("Choose Update files directory!"), QString(), QFileDialog::ShowDirsOnly);
    QCOMPARE(chosen, taken ? path : QString());
    // Holds in all three rows: the path was taken, was refused, or was never given.
    QVERIFY(!answers.takeUnusedFilePath());
    // Only the third row expects a failure: with taken false and giveFolder true the right side is
    // false, so the text must not be empty. Giving no path leaves the dialog without a choice but
    // is no failure.
    QCOMPARE(answers.failure().isEmpty(), taken || !giveFolder);
    if (!answers.failure().isEmpty())
        QVERIFY2(answers.failure().contains(path), qPrintable(answers.failure()));
    QVERIFY(answers.messageBoxes().isEmpty());
}

void tst_SessionAnswers::fileDialogWarningIsAnsweredInside()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.img"));
    SessionAnswers answers({true}, answerTimeoutMs);
    answers.setFilePath(missing);
    // A missing file makes QFileDialog open a message box from within its own modal run, so two
    // modal loops are nested and both have to be ended before this call returns.
    const QString chosen = QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Choose Update file!"), QString(), QStringLiteral("*.img"));
    QVERIFY(chosen.isEmpty());
    // The dialog's own warning about the name came, was acknowledged, and the dialog was left.
    QCOMPARE(answers.messageBoxes().size(), 1);
    QVERIFY2(answers.messageBoxes().at(0).strText.contains(QLatin1String("missing.img")),
        qPrintable(answers.messageBoxes().at(0).strText));
    QVERIFY(answers.failure().contains(missing));
    // The end of the failure text repeats the name filter passed to the dialog, so changing the
    // filter above changes this text.
    QVERIFY2(answers.failure().endsWith(QLatin1String("this device takes an image file (*.img)")),
        qPrintable(answers.failure()));
}

QTEST_MAIN(tst_SessionAnswers)
#include "tst_sessionanswers.moc"
