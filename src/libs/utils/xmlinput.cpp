#include "xmlinput.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace KQ {

bool XmlInput::open(QFile &file, QString *pError)
{
    // Opened without waiting for a writer and checked on what was opened: an ordinary open of a
    // FIFO blocks, and a check of the path before opening it may meet another file than the open.
    const int fd = ::open(
        QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *pError = QStringLiteral("cannot open the file: %1").arg(qt_error_string(errno));
        return false;
    }
    struct stat status
    { };
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        *pError = QStringLiteral("not a file");
        return false;
    }
    if (status.st_size > MaxFileSize) {
        ::close(fd);
        *pError = QStringLiteral("the file is larger than the limit of %1 MiB").arg(MaxFileSize >> 20);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *pError = QStringLiteral("cannot open the file: %1").arg(file.errorString());
        return false;
    }
    return true;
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
