#pragma once

#include <QByteArray>

namespace DeviceSim {

class MultipartUpload;

/**
 * Splits a multipart/form-data body, as it streams in, into the parts a MultipartUpload takes.
 * A part's data is gathered into large blocks and each block searched for the delimiter at
 * once, so that the body is read at the speed of the memory, not byte by byte; the heads are
 * read as they arrive.
 */
class MultipartBody
{
public:
    // The boundary as the request's Content-Type names it.
    MultipartBody(const QByteArray &boundary, MultipartUpload *pUpload);

    // False once the body does not read as multipart, or the upload refuses a part.
    bool append(const char *pData, qint64 nLength);
    // True when the body read ended with its close delimiter; call once all of it was appended.
    bool finish();

    // Bytes gathered before a block is searched.
    static constexpr int nBlockBytes = 1 << 20;
    // A part's header lines beyond this are no header a client sends.
    static constexpr int nMaxPartHead = 16 * 1024;

private:
    enum class Phase { Preamble, PartHead, PartData, AfterDelimiter, Epilogue, Broken };

    bool readBlock(bool bLast);
    qint64 readStep(const char *pData, qint64 nLength, bool bLast);
    qint64 readPreamble(const char *pData, qint64 nLength);
    qint64 readPartHead(const char *pData, qint64 nLength);
    qint64 readPartData(const char *pData, qint64 nLength, bool bLast);
    qint64 readAfterDelimiter(const char *pData, qint64 nLength);
    bool beginPart(const QByteArray &head);

    // "\r\n--" and the boundary; the first one may come without its line break.
    const QByteArray delimiter;
    MultipartUpload *pUpload;
    Phase phase = Phase::Preamble;
    QByteArray block;
};

} // namespace DeviceSim
