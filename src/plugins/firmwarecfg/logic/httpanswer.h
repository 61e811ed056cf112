#pragma once

#include <QByteArray>

namespace FirmwareCfg {
namespace Internal {

// Reads a device's answer to a request as it arrives on the connection: the status line, the
// header lines, and a body framed by its Content-Length, in chunks, or by the end of the
// connection. Interim answers (1xx) are passed over. A device may send anything: an answer
// that does not read, or grows beyond its limits, ends as invalid.
class HttpAnswer
{
public:
    enum class Phase { Head, Body, Chunked, Complete, Invalid };

    static constexpr int maxHeadBytes = 64 * 1024;
    static constexpr int maxBodyBytes = 1 << 20;

    // Takes the next bytes of the connection.
    void take(const QByteArray &bytes);
    // The connection ended: a body without a length is complete now, anything else cut short.
    void takeEnd();

    Phase phase() const { return m_phase; }
    bool isComplete() const { return m_phase == Phase::Complete; }
    // Any byte of an answer arrived.
    bool hasBegun() const { return m_bBegun; }
    int status() const { return m_nStatus; }
    QByteArray body() const { return m_body; }

private:
    void readHead();
    bool readStatusLine(const QByteArray &line);
    bool readHeaderLine(const QByteArray &line);
    void beginBody();
    void readBody();
    void readChunks();
    void keep(const char *pData, qint64 nLength);
    void invalidate() { m_phase = Phase::Invalid; }

    Phase m_phase = Phase::Head;
    bool m_bBegun = false;
    QByteArray m_pending;
    int m_nStatus = 0;
    qint64 m_nLength = -1;
    bool m_bChunked = false;
    // Of the chunk being read; -1 while its size line is awaited.
    qint64 m_nChunkLeft = -1;
    QByteArray m_body;
};

} // namespace Internal
} // namespace FirmwareCfg
