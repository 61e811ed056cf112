/*
 * Checks how the outcome of a network run is turned into what the user gets to see: the kind of
 * ending, the failure text and whether the reason is logged. The data rows pair each outcome with
 * the three expected values, and ending() passes the outcome to NetworkRunEnding::of() and
 * compares the fields of the result.
 */
#include <firmwarecfg/networkrunending.h>

#include <QtTest>

using FirmwareCfg::Internal::NetworkRun;
using FirmwareCfg::Internal::NetworkRunEnding;

// Lets the enum be a column of the test data, which QTest stores by meta type.
Q_DECLARE_METATYPE(NetworkRunEnding::Kind)

// How the page ends a network run, outcome by outcome, without the page.
class tst_NetworkRunEnding : public QObject
{
    Q_OBJECT

private slots:
    void ending_data();
    void ending();
};

void tst_NetworkRunEnding::ending_data()
{
    using Kind = NetworkRunEnding::Kind;
    using Outcome = NetworkRun::Outcome;
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("bLogReason");

    QTest::newRow("succeeded") << Outcome::Succeeded << Kind::Finished << QString() << false;
    // The device restarts whatever a section did; the run's verdict says which.
    QTest::newRow("sections failed") << Outcome::SectionsFailed << Kind::Finished << QString() << false;
    QTest::newRow("upload silent") << Outcome::UploadSilent << Kind::Failed
                                   << QStringLiteral("Upload file failed!") << true;
    // The one failed ending in this table whose reason is not logged.
    QTest::newRow("image changed") << Outcome::ImageChanged << Kind::Failed
                                   << QStringLiteral(
                                          "Upload file failed! The image changed while it was being sent.")
                                   << false;
    // The 42 in the text is the percentage ending() passes to of() for every row; the other texts
    // do not contain it.
    QTest::newRow("device busy") << Outcome::DeviceBusy << Kind::Failed
                                 << QStringLiteral("The device is still upgrading (42 %); nothing was sent.")
                                 << true;
    QTest::newRow("foreign device")
        << Outcome::ForeignDevice << Kind::Failed
        << QStringLiteral("Upgrade failed! The device answering is not the one being upgraded.") << true;
    QTest::newRow("deadline passed") << Outcome::DeadlinePassed << Kind::Failed
                                     << QStringLiteral("Upgrade failed!") << true;
    // Whatever the device said before its restart.
    QTest::newRow("not back") << Outcome::NotBack << Kind::Failed
                              << QStringLiteral("The device did not come back after its restart!") << true;
    // A stopped run is neither finished nor failed, so there is no text to show.
    QTest::newRow("stopped") << Outcome::Stopped << Kind::NoVerdict << QString() << false;
}

void tst_NetworkRunEnding::ending()
{
    QFETCH(NetworkRun::Outcome, outcome);
    QFETCH(NetworkRunEnding::Kind, kind);
    QFETCH(QString, failure);
    QFETCH(bool, bLogReason);
    // Changing this number means changing the text of the busy row as well.
    const NetworkRunEnding ending = NetworkRunEnding::of(outcome, 42);
    QCOMPARE(ending.kind, kind);
    QCOMPARE(ending.failure, failure);
    QCOMPARE(ending.bLogReason, bLogReason);
}

// No widgets are involved, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(tst_NetworkRunEnding)
#include "tst_networkrunending.moc"
