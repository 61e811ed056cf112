/*
 * Feeds raw HTTP responses to HttpAnswer and checks the phase, status and body it arrives at. A
 * table holds one response per row, with a flag for whether the connection then closes. For each
 * row the test builds a fresh parser per piece size, passes the bytes to take() and, if the flag
 * is set, calls takeEnd() after the last of them. No socket or event loop takes part, so the
 * program needs no application object.
 */
#include <firmwarecfg/logic/httpanswer.h>

#include <QTest>

using FirmwareCfg::Internal::HttpAnswer;

// Lets a Phase travel through the test table as a QVariant; addColumn() and QFETCH do not compile
// for it otherwise.
Q_DECLARE_METATYPE(HttpAnswer::Phase)

class tst_HttpAnswer : public QObject
{
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
};

void tst_HttpAnswer::reads_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("bClosed");
    QTest::addColumn<HttpAnswer::Phase>("phase");
    QTest::addColumn<int>("nStatus");
    QTest::addColumn<QByteArray>("body");

    using Phase = HttpAnswer::Phase;
    // A head of 38 bytes and a body of 2; other rows append to it, prefix it or trim it.
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    QTest::newRow("by its length") << ok << false << Phase::Complete << 200 << QByteArray("ok");
    QTest::newRow("bytes beyond its length are not the body")
        << ok + "junk" << false << Phase::Complete << 200 << QByteArray("ok");
    // One of the two promised bytes is missing when the connection ends, so a known length turns
    // an early end into an error.
    QTest::newRow("cut short") << ok.left(ok.size() - 1) << true << Phase::Invalid << 200 << QByteArray("o");
    // Chunks of 5 and 1 bytes join to "hello!". The bytes stop right after the zero chunk's line,
    // and that already completes the answer.
    QTest::newRow("in chunks, extensions and trailer passed over")
        << QByteArray(
               "HTTP/1.1 400 Bad\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n1\r\n!\r\n0\r\n")
        << false << Phase::Complete << 400 << QByteArray("hello!");
    // After the 2 bytes of data comes X where the line break belongs.
    QTest::newRow("a chunk without its line break")
        << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nokX\r\n") << false
        << Phase::Invalid << 200 << QByteArray();
    // With neither a length nor chunks, the end of the connection is what completes the body; the
    // next row leaves it open and stays in Body.
    QTest::newRow("until the connection ends") << QByteArray("HTTP/1.0 503 Busy\r\n\r\nbusy") << true
                                               << Phase::Complete << 503 << QByteArray("busy");
    QTest::newRow("until the connection ends, still open")
        << QByteArray("HTTP/1.0 503 Busy\r\n\r\nbusy") << false << Phase::Body << 503 << QByteArray("busy");
    QTest::newRow("an interim answer first")
        << "HTTP/1.1 100 Continue\r\n\r\n" + ok << false << Phase::Complete << 200 << QByteArray("ok");
    QTest::newRow("no body") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << false << Phase::Complete
                             << 204 << QByteArray();
    QTest::newRow("head without its end") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n") << true
                                          << Phase::Invalid << 200 << QByteArray();
    QTest::newRow("no status line") << QByteArray("ok\r\n\r\n") << false << Phase::Invalid << 0
                                    << QByteArray();
    QTest::newRow("a status of four digits")
        << QByteArray("HTTP/1.1 2000 OK\r\n\r\n") << false << Phase::Invalid << 0 << QByteArray();
    QTest::newRow("two lengths that differ")
        << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\nok") << false
        << Phase::Invalid << 200 << QByteArray();
    QTest::newRow("a negative length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -2\r\n\r\nok")
                                       << false << Phase::Invalid << 200 << QByteArray();
    QTest::newRow("a body beyond the limit")
        << "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(HttpAnswer::maxBodyBytes + 1)
            + "\r\n\r\n" + QByteArray(HttpAnswer::maxBodyBytes + 1, 'x')
        << false << Phase::Invalid << 200 << QByteArray();
    // The size is in hexadecimal, as chunk sizes are, and no data follows: the size line alone
    // must bring the refusal.
    QTest::newRow("a chunk beyond the limit") << "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
            + QByteArray::number(HttpAnswer::maxBodyBytes + 1, 16) + "\r\n"
                                              << false << Phase::Invalid << 200 << QByteArray();
    // The head is 20 bytes over the limit and its last line never ends.
    QTest::newRow("a head beyond the limit")
        << "HTTP/1.1 200 OK\r\nX: " + QByteArray(HttpAnswer::maxHeadBytes, 'x') << false << Phase::Invalid
        << 200 << QByteArray();
}

// Each answer read whole, byte by byte and in pieces of seven: the pieces must not matter.
void tst_HttpAnswer::reads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, bClosed);
    QFETCH(HttpAnswer::Phase, phase);
    QFETCH(int, nStatus);
    QFETCH(QByteArray, body);

    // For the 40 bytes of the first row this means 1, 40 and 6 calls of take().
    for (int nPiece : {bytes.size(), 1, 7}) {
        HttpAnswer answer;
        for (int nOffset = 0; nOffset < bytes.size(); nOffset += nPiece)
            answer.take(bytes.mid(nOffset, nPiece));
        if (bClosed)
            answer.takeEnd();
        QCOMPARE(answer.phase(), phase);
        QCOMPARE(answer.status(), nStatus);
        // The body column of an Invalid row is not compared, so its value there does not matter.
        if (phase != HttpAnswer::Phase::Invalid)
            QCOMPARE(answer.body(), body);
        QVERIFY(answer.hasBegun());
    }
}

QTEST_APPLESS_MAIN(tst_HttpAnswer)
#include "tst_httpanswer.moc"
