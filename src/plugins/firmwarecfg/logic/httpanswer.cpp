#include "httpanswer.h"

#include <QList>

namespace FirmwareCfg {
namespace Internal {

namespace {

// A line of the head or of the chunk framing, without its line break; false while the line has
// not arrived whole.
bool takeLine(QByteArray &pending, QByteArray *pLine)
{
    const int nEnd = pending.indexOf('\n');
    if (nEnd < 0)
        return false;
    *pLine = pending.left(nEnd);
    if (pLine->endsWith('\r'))
        pLine->chop(1);
    pending.remove(0, nEnd + 1);
    return true;
}

bool readNumber(const QByteArray &text, int nBase, qint64 *pValue)
{
    bool bOk = false;
    *pValue = text.trimmed().toLongLong(&bOk, nBase);
    return bOk && *pValue >= 0 && !text.trimmed().startsWith('+');
}

} // namespace

void HttpAnswer::take(const QByteArray &bytes)
{
    if (bytes.isEmpty() || m_phase == Phase::Complete || m_phase == Phase::Invalid)
        return;
    m_bBegun = true;
    m_pending.append(bytes);
    if (m_phase == Phase::Head)
        readHead();
    if (m_phase == Phase::Body)
        readBody();
    if (m_phase == Phase::Chunked)
        readChunks();
}

void HttpAnswer::takeEnd()
{
    if (m_phase == Phase::Body && m_nLength < 0)
        m_phase = Phase::Complete;
    else if (m_phase != Phase::Complete)
        invalidate();
}

void HttpAnswer::readHead()
{
    QByteArray line;
    while (m_phase == Phase::Head && takeLine(m_pending, &line)) {
        if (m_nStatus == 0 ? !readStatusLine(line) : !line.isEmpty() && !readHeaderLine(line))
            return invalidate();
        if (line.isEmpty())
            beginBody();
    }
    if (m_phase == Phase::Head && m_pending.size() > maxHeadBytes)
        invalidate();
}

bool HttpAnswer::readStatusLine(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split(' ');
    qint64 nStatus = 0;
    if (fields.size() < 2 || !fields.first().startsWith("HTTP/1.") || fields.at(1).size() != 3
        || !readNumber(fields.at(1), 10, &nStatus) || nStatus < 100)
        return false;
    m_nStatus = int(nStatus);
    return true;
}

bool HttpAnswer::readHeaderLine(const QByteArray &line)
{
    const int nColon = line.indexOf(':');
    if (nColon <= 0)
        return false;
    const QByteArray name = line.left(nColon).trimmed().toLower();
    const QByteArray value = line.mid(nColon + 1).trimmed();
    if (name == "content-length") {
        qint64 nLength = 0;
        // Two lengths that differ leave the body's end unknown.
        if (!readNumber(value, 10, &nLength) || (m_nLength >= 0 && nLength != m_nLength))
            return false;
        m_nLength = nLength;
    } else if (name == "transfer-encoding") {
        m_bChunked = value.toLower().endsWith("chunked");
    }
    return true;
}

void HttpAnswer::beginBody()
{
    // An interim answer is followed by the real one on the same connection.
    if (m_nStatus < 200) {
        m_nStatus = 0;
        m_nLength = -1;
        m_bChunked = false;
        return;
    }
    if (m_nStatus == 204 || m_nStatus == 304 || (!m_bChunked && m_nLength == 0))
        m_phase = Phase::Complete;
    else
        m_phase = m_bChunked ? Phase::Chunked : Phase::Body;
}

void HttpAnswer::readBody()
{
    const qint64 nTaken
        = m_nLength < 0 ? m_pending.size() : qMin<qint64>(m_pending.size(), m_nLength - m_body.size());
    keep(m_pending.constData(), nTaken);
    m_pending.clear();
    if (m_phase == Phase::Body && m_nLength >= 0 && m_body.size() == m_nLength)
        m_phase = Phase::Complete;
}

void HttpAnswer::readChunks()
{
    QByteArray line;
    while (m_phase == Phase::Chunked) {
        if (m_nChunkLeft < 0) {
            if (!takeLine(m_pending, &line))
                break;
            // Chunk extensions follow a semicolon.
            const int nExtension = line.indexOf(';');
            if (!readNumber(nExtension < 0 ? line : line.left(nExtension), 16, &m_nChunkLeft)
                || m_nChunkLeft > maxBodyBytes - m_body.size())
                return invalidate();
            if (m_nChunkLeft == 0) {
                // Trailer lines are not kept; the answer is complete with the size line of the
                // last chunk, as a client need not wait for them.
                m_phase = Phase::Complete;
                return;
            }
            continue;
        }
        // The chunk's data and the line break that closes it.
        if (m_pending.size() < m_nChunkLeft + 2)
            break;
        if (m_pending.mid(int(m_nChunkLeft), 2) != "\r\n")
            return invalidate();
        keep(m_pending.constData(), m_nChunkLeft);
        m_pending.remove(0, int(m_nChunkLeft) + 2);
        m_nChunkLeft = -1;
    }
    if (m_phase == Phase::Chunked && m_pending.size() > maxHeadBytes && m_nChunkLeft < 0)
        invalidate();
}

void HttpAnswer::keep(const char *pData, qint64 nLength)
{
    if (m_body.size() + nLength > maxBodyBytes)
        return invalidate();
    m_body.append(pData, int(nLength));
}

} // namespace Internal
} // namespace FirmwareCfg
