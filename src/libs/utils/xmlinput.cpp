#include "xmlinput.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KQ {

namespace {

// Opened without waiting for a writer and checked on what was opened: an ordinary open of a FIFO
// blocks, and a check of the path before opening it may meet another file than the open. The
// descriptor, or -1 with the reason.
int openChecked(const QString &path, qint64 *pSize, QString *pError)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *pError = QStringLiteral("cannot open the file: %1").arg(qt_error_string(errno));
        return -1;
    }
    struct stat status
    { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        *pError = QStringLiteral("not a file");
        return -1;
    }
    if (status.st_size > XmlInput::MaxFileSize) {
        ::close(fd);
        *pError
            = QStringLiteral("the file is larger than the limit of %1 MiB").arg(XmlInput::MaxFileSize >> 20);
        return -1;
    }
    *pSize = status.st_size;
    return fd;
}

// Up to MaxFileSize bytes, and one more to tell a file that grew past the limit since its check.
bool readAll(int fd, qint64 nExpected, QByteArray *pContent, QString *pError)
{
    QByteArray content(int(nExpected + 1), Qt::Uninitialized);
    qint64 nRead = 0;
    for (;;) {
        if (nRead == content.size()) {
            if (content.size() > XmlInput::MaxFileSize) {
                *pError = QStringLiteral("the file is larger than the limit of %1 MiB")
                              .arg(XmlInput::MaxFileSize >> 20);
                return false;
            }
            content.resize(int(qMin<qint64>(qint64(content.size()) * 2, XmlInput::MaxFileSize + 1)));
        }
        const ssize_t n = ::read(fd, content.data() + nRead, size_t(content.size() - nRead));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *pError = QStringLiteral("cannot read the file: %1").arg(qt_error_string(errno));
            return false;
        }
        if (n == 0)
            break;
        nRead += n;
    }
    content.truncate(int(nRead));
    *pContent = content;
    return true;
}

} // namespace

bool XmlInput::open(QFile &file, QString *pError)
{
    qint64 nSize = 0;
    const int fd = openChecked(file.fileName(), &nSize, pError);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *pError = QStringLiteral("cannot open the file: %1").arg(file.errorString());
        return false;
    }
    return true;
}

bool XmlInput::readFile(const QString &path, QByteArray *pContent, QString *pError)
{
    qint64 nSize = 0;
    const int fd = openChecked(path, &nSize, pError);
    if (fd < 0)
        return false;
    const bool bRead = readAll(fd, nSize, pContent, pError);
    ::close(fd);
    return bRead;
}

// Entities declared in the document would let a small file expand into gigabytes; none of
// our formats uses them.
bool XmlInput::readNext(QXmlStreamReader &xml)
{
    switch (xml.readNext()) {
    case QXmlStreamReader::DTD:
        if (!xml.entityDeclarations().isEmpty())
            xml.raiseError(QStringLiteral("the document declares entities, which are not allowed"));
        break;
    case QXmlStreamReader::EntityReference:
        xml.raiseError(QStringLiteral("reference to the undeclared entity \"%1\"").arg(xml.name()));
        break;
    case QXmlStreamReader::Invalid:
    case QXmlStreamReader::EndDocument:
        return false;
    default:
        break;
    }
    return !xml.hasError();
}

} // namespace KQ
