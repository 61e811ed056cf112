#include "xmlinput.h"

#include "pathkind.h"

#include <QFile>
#include <QXmlStreamReader>

namespace KQ {

bool XmlInput::open(QFile &file, QString *pError)
{
    // Checked before opening: opening a FIFO would block.
    const Utils::PathKind::Kind kind = Utils::PathKind::of(file.fileName());
    if (kind != Utils::PathKind::Missing && kind != Utils::PathKind::RegularFile) {
        *pError = QStringLiteral("not a file");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *pError = QStringLiteral("cannot open the file: %1").arg(file.errorString());
        return false;
    }
    if (file.size() > MaxFileSize) {
        *pError = QStringLiteral("the file is larger than the limit of %1 MiB").arg(MaxFileSize >> 20);
        file.close();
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
