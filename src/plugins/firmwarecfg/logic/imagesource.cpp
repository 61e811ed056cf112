#include "imagesource.h"

#include <cstring>

namespace FirmwareCfg {
namespace Internal {

ImageSource::ImageSource(const QString &path, const QByteArray &checkedDigest, QObject *pParent)
    : QIODevice(pParent)
    , file(path)
    , checkedDigest(checkedDigest)
{ }

bool ImageSource::open(OpenMode mode)
{
    if (mode != ReadOnly || !file.open(QIODevice::ReadOnly)) {
        setErrorString(file.errorString());
        return false;
    }
    nLength = file.size();
    bChanged = false;
    startHashing();
    // An empty image has no last bytes to hold back.
    if (nLength == 0 && !isCheckedImage()) {
        refuse(tr("the image is not the one that was checked"));
        file.close();
        return false;
    }
    return QIODevice::open(ReadOnly | Unbuffered);
}

void ImageSource::close()
{
    file.close();
    QIODevice::close();
}

bool ImageSource::seek(qint64 nPos)
{
    if (nPos < 0 || nPos > nLength || !file.seek(nPos) || !QIODevice::seek(nPos))
        return false;
    // A network layer that sends the body again starts from the beginning.
    if (nPos == 0)
        startHashing();
    return true;
}

bool ImageSource::readBlock(qint64 nMaxSize, QByteArray *pBlock)
{
    if (!nextBlock(nMaxSize, pBlock))
        return false;
    // The block is read past QIODevice::read(), whose position would otherwise stay behind.
    return QIODevice::seek(file.pos());
}

qint64 ImageSource::readData(char *pData, qint64 nMaxSize)
{
    QByteArray block;
    if (!nextBlock(nMaxSize, &block))
        return -1;
    std::memcpy(pData, block.constData(), size_t(block.size()));
    return block.size();
}

bool ImageSource::nextBlock(qint64 nMaxSize, QByteArray *pBlock)
{
    pBlock->clear();
    // Once refused, the end of the image is never handed out, not even as an end of file.
    if (bChanged)
        return false;
    const qint64 nPos = file.pos();
    // A block is a QByteArray: a larger request is served in part, as QIODevice allows.
    const qint64 nWanted = qBound<qint64>(0, qMin(nMaxSize, nLength - nPos), qint64(1) << 30);
    if (nWanted > 0 && file.size() == nLength) {
        pBlock->resize(int(nWanted));
        pBlock->resize(int(qMax<qint64>(0, file.read(pBlock->data(), nWanted))));
    }
    if (pBlock->size() != nWanted || file.size() != nLength) {
        pBlock->clear();
        return refuse(tr("the image changed while it was being sent"));
    }
    hash(nPos, *pBlock);
    if (!pBlock->isEmpty() && nPos + nWanted == nLength && !isCheckedImage()) {
        pBlock->clear();
        return refuse(tr("the image is not the one that was checked"));
    }
    return true;
}

// Bytes read out of order (after a seek elsewhere) are not hashed, and the end is refused.
void ImageSource::hash(qint64 nPos, const QByteArray &block)
{
    if (nPos != nHashed || block.isEmpty())
        return;
    if (served)
        served->add(block);
    nHashed += block.size();
}

qint64 ImageSource::writeData(const char *, qint64)
{
    return -1;
}

bool ImageSource::refuse(const QString &reason)
{
    bChanged = true;
    setErrorString(reason);
    return false;
}

bool ImageSource::isCheckedImage()
{
    if (!served)
        return true;
    const bool bChecked = nHashed == nLength && served->finish() == checkedDigest;
    // The hasher takes no more blocks: an end read again is judged as after a new start, on a
    // hash of only what is read from there.
    startHashing();
    return bChecked;
}

void ImageSource::startHashing()
{
    served = checkedDigest.isEmpty() ? nullptr : std::make_unique<KQ::BlockHasher>();
    nHashed = 0;
}

} // namespace Internal
} // namespace FirmwareCfg
