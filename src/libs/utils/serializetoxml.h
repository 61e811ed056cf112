#pragma once

#include "utils_global.h"

#include <QString>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace KQ {

namespace Serializer {
class ObjectFactory;
}

/**
 * Loads an object tree from, and writes it to, the host's XML description format:
 * a root element "object" with attribute "class", "property" elements with attribute
 * "name" and the value as text, and nested "object" elements for child objects.
 *
 * Loading reads the whole file before it touches the root, so a file that cannot be read
 * or is not well-formed leaves the root as it was. Problems inside a well-formed file (an
 * unknown class key, an undeclared property, a value that does not convert) only skip that
 * part, with a warning. Object names are not part of the format. Files are read within the
 * limits of XmlInput: deeper nesting, a larger file or declared entities are refused.
 */
class HOSTUTILS_EXPORT SerializeToXML
{
public:
    bool loadXml(QObject *root, const QString &filePath, const Serializer::ObjectFactory &factory);
    // The same from a file's content read before, so that what is loaded is what was hashed;
    // filePath only names it in messages.
    bool loadXmlData(QObject *root, const QByteArray &content, const QString &filePath,
        const Serializer::ObjectFactory &factory);
    bool saveXml(const QObject *root, const QString &filePath);

    // Why the last load or save failed: file, line and column where known, and what is wrong.
    QString errorString() const { return m_errorString; }

private:
    bool fail(const QString &message);

    QString m_errorString;
};

} // namespace KQ
