#include "imagesource.h"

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

qint64 ImageSource::readData(char *pData, qint64 nMaxSize)
{
    // Once refused, the end of the image is never handed out, not even as an end of file.
    if (bChanged)
        return -1;
    const qint64 nPos = file.pos();
    const qint64 nWanted = qMin(nMaxSize, nLength - nPos);
    const qint64 nRead = nWanted > 0 && file.size() == nLength ? file.read(pData, nWanted) : 0;
    if (nRead != nWanted || file.size() != nLength)
        return refuse(tr("the image changed while it was being sent"));
    // Bytes read out of order (after a seek elsewhere) are not hashed, and the end is refused.
    if (nPos == nHashed && nRead > 0) {
        if (served)
            served->add(QByteArray(pData, int(nRead)));
        nHashed += nRead;
    }
    if (nRead > 0 && nPos + nRead == nLength && !isCheckedImage())
        return refuse(tr("the image is not the one that was checked"));
    return nRead;
}

qint64 ImageSource::writeData(const char *, qint64)
{
    return -1;
}

qint64 ImageSource::refuse(const QString &reason)
{
    bChanged = true;
    setErrorString(reason);
    return -1;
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
