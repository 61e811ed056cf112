/*
 * Reads a file for an upload and holds it to the length measured in open(). A read that comes up
 * short or finds another length fails and sets bChanged.
 */
#include "imagesource.h"

namespace FirmwareCfg {
namespace Internal {

ImageSource::ImageSource(const QString &path, QObject *pParent)
    : QIODevice(pParent)
    , file(path)
{ }

bool ImageSource::open(OpenMode mode)
{
    if (mode != ReadOnly || !file.open(QIODevice::ReadOnly)) {
        setErrorString(file.errorString());
        return false;
    }
    nLength = file.size();
    bChanged = false;
    // Unbuffered, so that reads reach readData() and its length check.
    return QIODevice::open(ReadOnly | Unbuffered);
}

void ImageSource::close()
{
    file.close();
    QIODevice::close();
}

bool ImageSource::seek(qint64 nPos)
{
    return nPos >= 0 && nPos <= nLength && file.seek(nPos) && QIODevice::seek(nPos);
}

qint64 ImageSource::readData(char *pData, qint64 nMaxSize)
{
    // At position 900 of 1000, a request for 256 bytes wants 100. At the end it wants 0 and
    // returns 0, provided the length still holds.
    const qint64 nWanted = qMin(nMaxSize, nLength - file.pos());
    const qint64 nRead = nWanted > 0 && file.size() == nLength ? file.read(pData, nWanted) : 0;
    if (nRead == nWanted && file.size() == nLength)
        return nRead;
    bChanged = true;
    setErrorString(tr("the image changed while it was being sent"));
    return -1;
}

qint64 ImageSource::writeData(const char *, qint64)
{
    return -1;
}

} // namespace Internal
} // namespace FirmwareCfg
