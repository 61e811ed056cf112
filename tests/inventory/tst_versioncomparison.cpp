/*
 * Checks how the version in a package ranks against the one on the device. The result describes
 * the package: Newer means that the package is ahead of the device. The rows cover the numeric
 * comparison part by part, the spellings that are tolerated, and texts that are no version, where
 * one such text on either side is enough for Unknown.
 */
#include <firmwarecfg/logic/versioncomparison.h>

#include <QtTest>

using FirmwareCfg::Internal::VersionComparison;
using Order = VersionComparison::Order;

// Order is stored in a test column and fetched back, which needs the type to be known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(VersionComparison::Order)

class tst_VersionComparison : public QObject
{
    Q_OBJECT

private slots:
    void compare_data();
    void compare();
};

void tst_VersionComparison::compare_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("package");
    QTest::addColumn<Order>("order");

    // Compared as text, "10" would sort before "9" and the package would seem older.
    QTest::newRow("a part of two digits is numeric") << "V1.9.3"
                                                     << "V1.10.0" << Order::Newer;
    QTest::newRow("V1.10 vs V1.9") << "V1.10"
                                   << "V1.9" << Order::Older;
    QTest::newRow("same text") << "V3.0.1"
                               << "V3.0.1" << Order::Same;
    QTest::newRow("without V") << "V3.0.1"
                               << "3.0.1" << Order::Same;
    QTest::newRow("lower-case v") << "v2.0"
                                  << "V2.1" << Order::Newer;
    // The shorter version is filled up with zeros, so 1.10 equals 1.10.0 but is behind 1.10.1.
    QTest::newRow("missing part counts as 0") << "V1.10"
                                              << "V1.10.0" << Order::Same;
    QTest::newRow("missing part behind a newer one") << "V1.10"
                                                     << "V1.10.1" << Order::Newer;
    QTest::newRow("a longer one is older") << "V2.0.0.1"
                                           << "V2" << Order::Older;
    QTest::newRow("leading zeros") << "V1.08"
                                   << "V1.8" << Order::Same;
    // The first differing part settles it: 3 against 1, although 8 is greater than 0 in the next
    // part.
    QTest::newRow("major decides") << "V3.0.4"
                                   << "V1.8.3" << Order::Older;
    QTest::newRow("blanks around") << " V1.2 "
                                   << "1.3" << Order::Newer;
    QTest::newRow("device Unknown") << "Unknown"
                                    << "V1.0" << Order::Unknown;
    QTest::newRow("package Unknown") << "V1.0"
                                     << "Unknown" << Order::Unknown;
    QTest::newRow("package holds none") << "V1.0"
                                        << "" << Order::Unknown;
    QTest::newRow("only V") << "V"
                            << "V1" << Order::Unknown;
    QTest::newRow("text that is no version") << "V1.0"
                                             << "beta" << Order::Unknown;
    // One bad part spoils the whole text; "V1.1-rc1" is not read as 1.1.
    QTest::newRow("suffix") << "V1.0"
                            << "V1.1-rc1" << Order::Unknown;
    QTest::newRow("empty part") << "V1..2"
                                << "V1.2" << Order::Unknown;
    QTest::newRow("trailing dot") << "V1.2."
                                  << "V1.2" << Order::Unknown;
    // Common integer parsers such as strtoul accept a leading plus, so this row pins down that a
    // part consists of digits only.
    QTest::newRow("sign") << "V1.+2"
                          << "V1.2" << Order::Unknown;
    // 99999999999 does not fit in 32 bits; it makes the version unknown rather than wrapping to
    // some smaller number.
    QTest::newRow("too large a part") << "V1.99999999999"
                                      << "V1.2" << Order::Unknown;
    // 4294967295 is the largest unsigned 32-bit value. Both numbers exceed the signed range, so
    // parts must be held unsigned or wider to be told apart here.
    QTest::newRow("largest part") << "V4294967295"
                                  << "V4294967294" << Order::Older;
}

void tst_VersionComparison::compare()
{
    QFETCH(QString, device);
    QFETCH(QString, package);
    QFETCH(Order, order);
    QCOMPARE(VersionComparison::compare(device, package), order);
}

QTEST_GUILESS_MAIN(tst_VersionComparison)
#include "tst_versioncomparison.moc"
