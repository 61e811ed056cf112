/*
 * Tests how LoaderRunVerdict judges the parts of a run and sums them up in one yes or no. Parts go
 * in through addPart(), offline slots and later versions may follow, and state() reflects whatever
 * is known when it is called. The table checks one part per row; the second test mixes several
 * cards to check the lists and counts.
 */
#include <firmwarecfg/logic/loaderrunverdict.h>

#include <QtTest>

using FirmwareCfg::Internal::LoaderRunVerdict;
using State = LoaderRunVerdict::State;

Q_DECLARE_METATYPE(State)

class tst_LoaderRunVerdict : public QObject
{
    Q_OBJECT

private slots:
    void partState_data();
    void partState();
    void runOfSeveralCards();
};

void tst_LoaderRunVerdict::partState_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("package");
    QTest::addColumn<State>("state");
    QTest::addColumn<bool>("upgraded");

    const int mc = LoaderRunVerdict::NoSlot;
    // The leading V of the version read back does not matter: V2.1.0 equals 2.1.0.
    QTest::newRow("main controller at the package's version") << mc << true << "V2.1.0"
                                                              << "2.1.0" << State::Upgraded << true;
    QTest::newRow("card at the package's version") << 8 << true << "V2.1.0"
                                                   << "2.1.0" << State::Upgraded << true;
    // Slot 10 is among the offline slots and the version even matches, yet a part that was not
    // written is reported as just that.
    QTest::newRow("offline card, not written") << 10 << false << "V2.1.0"
                                               << "2.1.0" << State::NotWritten << false;
    // Slot 9 is offline, which outweighs the matching version.
    QTest::newRow("card offline after the run") << 9 << true << "V2.1.0"
                                                << "2.1.0" << State::NotBack << false;
    QTest::newRow("still the old version") << 8 << true << "V2.0.3"
                                           << "2.1.0" << State::NotChanged << false;
    QTest::newRow("another version") << mc << true << "V2.0.9"
                                     << "2.1.0" << State::NotChanged << false;
    // NotRead leaves upgraded() true: a version that cannot be compared is not held against the
    // run. The next two rows reach the same state through the text Unknown and through a package
    // without a version.
    QTest::newRow("no version read back") << 8 << true << ""
                                          << "2.1.0" << State::NotRead << true;
    QTest::newRow("Unknown read back") << 8 << true << "Unknown"
                                       << "2.1.0" << State::NotRead << true;
    QTest::newRow("package holds no version") << 8 << true << "V2.0.3"
                                              << "" << State::NotRead << true;
    QTest::newRow("not written outweighs offline") << 9 << false << ""
                                                   << "2.1.0" << State::NotWritten << false;
}

void tst_LoaderRunVerdict::partState()
{
    QFETCH(int, slot);
    QFETCH(bool, written);
    QFETCH(QString, after);
    QFETCH(QString, package);
    QFETCH(State, state);
    QFETCH(bool, upgraded);
    LoaderRunVerdict verdict;
    // The package's version comes before the one read back. Both are strings, so the compiler
    // would not notice them swapped.
    verdict.addPart({QStringLiteral("Card"), QStringLiteral("MCU"), slot, written, package, after});
    // The offline slots arrive after the part and still apply to it, because the state is not
    // fixed when the part is added.
    verdict.setOfflineSlots({9, 10});
    QCOMPARE(verdict.state(0), state);
    QCOMPARE(verdict.upgraded(), upgraded);
    QCOMPARE(verdict.count(state), 1);
}

// The demo's case: a whole upgrade with Out3 offline from the start and In3 not back.
void tst_LoaderRunVerdict::runOfSeveralCards()
{
    LoaderRunVerdict verdict;
    const QString package = QStringLiteral("2.1.0");
    verdict.addPart({QStringLiteral("Main Controller"), QStringLiteral("MCU"), LoaderRunVerdict::NoSlot, true,
        package, QStringLiteral("V2.1.0")});
    verdict.addPart({QStringLiteral("Out3"), QStringLiteral("MCU"), 10, false, package, QString()});
    verdict.addPart({QStringLiteral("Out3"), QStringLiteral("FPGA-A"), 10, false, package, QString()});
    verdict.addPart({QStringLiteral("In3"), QStringLiteral("MCU"), 2, true, package, QString()});
    verdict.addPart({QStringLiteral("Out1"), QStringLiteral("MCU"), 8, true, package, QString()});
    // Written, not known to be offline and without a version: a part waits in NotRead until
    // setAfter() supplies one.
    QCOMPARE(verdict.state(4), State::NotRead);
    verdict.setOfflineSlots({2});
    // In3 sits in slot 2, now offline, so it stays NotBack even with the right version.
    verdict.setAfter(3, QStringLiteral("V2.1.0"));
    verdict.setAfter(4, QStringLiteral("V2.0.3"));
    // Five parts were added, with indexes 0 to 4. Index 7 has no part, and the call leaves the
    // results below as they are.
    verdict.setAfter(7, QStringLiteral("V9"));

    // cards() names Out3 once for its two parts, while count() below goes by parts and gives 2.
    QCOMPARE(verdict.cards(State::NotWritten), QStringList {QStringLiteral("Out3")});
    QCOMPARE(verdict.cards(State::NotBack), QStringList {QStringLiteral("In3")});
    QCOMPARE(verdict.cards(State::NotChanged), QStringList {QStringLiteral("Out1")});
    QCOMPARE(verdict.count(State::NotWritten), 2);
    QCOMPARE(verdict.count(State::Upgraded), 1);
    QVERIFY(!verdict.upgraded());
    QCOMPARE(LoaderRunVerdict::name(State::NotBack), QStringLiteral("not back"));
}

QTEST_GUILESS_MAIN(tst_LoaderRunVerdict)
#include "tst_loaderrunverdict.moc"
