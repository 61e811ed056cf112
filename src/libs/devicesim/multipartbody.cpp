#include "multipartbody.h"

#include "multipartupload.h"

#include <QList>

#include <cstring>

namespace DeviceSim {

namespace {

const char *find(const char *pData, qint64 nLength, const QByteArray &needle)
{
    return static_cast<const char *>(
        memmem(pData, size_t(nLength), needle.constData(), size_t(needle.size())));
}

// A parameter of a Content-Disposition value, unquoted: name="file" gives file.
QByteArray parameter(const QByteArray &value, const QByteArray &name)
{
    for (const QByteArray &field : value.split(';')) {
        const QByteArray trimmed = field.trimmed();
        const int nEquals = trimmed.indexOf('=');
        if (nEquals < 0 || trimmed.left(nEquals).trimmed().toLower() != name)
            continue;
        QByteArray text = trimmed.mid(nEquals + 1).trimmed();
        if (text.size() >= 2 && text.startsWith('"') && text.endsWith('"'))
            text = text.mid(1, text.size() - 2);
        return text;
    }
    return {};
}

} // namespace

MultipartBody::MultipartBody(const QByteArray &boundary, MultipartUpload *pUpload)
    : delimiter("\r\n--" + boundary)
    , pUpload(pUpload)
{
    block.reserve(nBlockBytes + delimiter.size());
}

bool MultipartBody::append(const char *pData, qint64 nLength)
{
    if (phase == Phase::Broken)
        return false;
    if (phase == Phase::Epilogue)
        return true;
    block.append(pData, int(nLength));
    // A part's head is read as soon as it is there, so that the part is known from its first
    // bytes; only its data waits to fill a block.
    return (phase == Phase::PartData && block.size() < nBlockBytes) || readBlock(false);
}

bool MultipartBody::finish()
{
    if (phase != Phase::Epilogue && phase != Phase::Broken)
        readBlock(true);
    pUpload->finish();
    return phase == Phase::Epilogue;
}

// Each step takes what it can of the block; what is left (a delimiter or a part head cut by the
// block's end) waits for the next.
bool MultipartBody::readBlock(bool bLast)
{
    qint64 nOffset = 0;
    while (nOffset < block.size() && phase != Phase::Broken) {
        const qint64 nTaken = readStep(block.constData() + nOffset, block.size() - nOffset, bLast);
        if (nTaken == 0)
            break;
        nOffset += nTaken;
    }
    block.remove(0, int(nOffset));
    if (bLast && phase != Phase::Epilogue)
        phase = Phase::Broken;
    return phase != Phase::Broken;
}

qint64 MultipartBody::readStep(const char *pData, qint64 nLength, bool bLast)
{
    switch (phase) {
    case Phase::Preamble:
        return readPreamble(pData, nLength);
    case Phase::PartHead:
        return readPartHead(pData, nLength);
    case Phase::PartData:
        return readPartData(pData, nLength, bLast);
    case Phase::AfterDelimiter:
        return readAfterDelimiter(pData, nLength);
    case Phase::Epilogue:
        return nLength;
    case Phase::Broken:
        break;
    }
    return 0;
}

// The body opens with the delimiter less its line break; anything before it is preamble.
qint64 MultipartBody::readPreamble(const char *pData, qint64 nLength)
{
    const QByteArray first = delimiter.mid(2);
    if (nLength >= first.size() && std::memcmp(pData, first.constData(), size_t(first.size())) == 0) {
        phase = Phase::AfterDelimiter;
        return first.size();
    }
    if (const char *pFound = find(pData, nLength, delimiter)) {
        phase = Phase::AfterDelimiter;
        return pFound - pData + delimiter.size();
    }
    // Keep what could begin the delimiter.
    return qMax<qint64>(0, nLength - delimiter.size());
}

qint64 MultipartBody::readPartHead(const char *pData, qint64 nLength)
{
    const char *pEnd = find(pData, qMin<qint64>(nLength, nMaxPartHead + 4), QByteArrayLiteral("\r\n\r\n"));
    if (!pEnd) {
        if (nLength > nMaxPartHead)
            phase = Phase::Broken;
        return 0;
    }
    if (!beginPart(QByteArray(pData, int(pEnd - pData))))
        phase = Phase::Broken;
    else
        phase = Phase::PartData;
    return pEnd - pData + 4;
}

qint64 MultipartBody::readPartData(const char *pData, qint64 nLength, bool bLast)
{
    const char *pFound = find(pData, nLength, delimiter);
    // Without the delimiter, its beginning may be at the end of the block.
    const qint64 nData = pFound ? pFound - pData
        : bLast                 ? nLength
                                : qMax<qint64>(0, nLength - delimiter.size() + 1);
    if (nData > 0 && !pUpload->appendData(pData, nData)) {
        phase = Phase::Broken;
        return 0;
    }
    if (!pFound)
        return nData;
    phase = Phase::AfterDelimiter;
    return nData + delimiter.size();
}

// "--" closes the body; a line break (after optional blanks) opens the next part.
qint64 MultipartBody::readAfterDelimiter(const char *pData, qint64 nLength)
{
    if (nLength < 2)
        return 0;
    if (pData[0] == '-' && pData[1] == '-') {
        pUpload->finish();
        phase = Phase::Epilogue;
        return 2;
    }
    qint64 nBlanks = 0;
    while (nBlanks < nLength && (pData[nBlanks] == ' ' || pData[nBlanks] == '\t'))
        ++nBlanks;
    if (nBlanks > nMaxPartHead) {
        phase = Phase::Broken;
        return 0;
    }
    if (nLength - nBlanks < 2)
        return 0;
    if (pData[nBlanks] != '\r' || pData[nBlanks + 1] != '\n') {
        phase = Phase::Broken;
        return 0;
    }
    phase = Phase::PartHead;
    return nBlanks + 2;
}

bool MultipartBody::beginPart(const QByteArray &head)
{
    QByteArray name;
    QByteArray fileName;
    QByteArray contentType;
    for (const QByteArray &line : head.split('\n')) {
        const int nColon = line.indexOf(':');
        if (nColon <= 0)
            continue;
        const QByteArray key = line.left(nColon).trimmed().toLower();
        const QByteArray value = line.mid(nColon + 1).trimmed();
        if (key == "content-disposition") {
            name = parameter(value, "name");
            fileName = parameter(value, "filename");
        } else if (key == "content-type") {
            contentType = value;
        }
    }
    // A part without a name is no form field.
    if (name.isEmpty())
        return false;
    pUpload->beginPart(name, fileName, contentType);
    return true;
}

} // namespace DeviceSim
