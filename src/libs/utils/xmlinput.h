#pragma once

#include "utils_global.h"

#include <QByteArray>
#include <QString>

QT_BEGIN_NAMESPACE
class QFile;
class QXmlStreamReader;
QT_END_NAMESPACE

namespace KQ {

/**
 * The limits every reader of an XML file from outside keeps, chosen far above any real
 * package: a file size, a nesting depth, and no entities beyond XML's predefined ones, so that
 * a hostile file costs bounded memory and time and fails with a reason that names the limit.
 */
class HOSTUTILS_EXPORT XmlInput
{
public:
    static constexpr int MaxDepth = 256;
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Opens the file at its path for reading. False, with the reason, when it cannot be
    // opened, is no plain file or is larger than MaxFileSize.
    static bool open(QFile &file, QString *pError);
    // The whole file at path, with the same checks as open, read with as few calls as its size
    // allows: a package reads thousands of small descriptions.
    static bool readFile(const QString &path, QByteArray *pContent, QString *pError);
    // Reads the token after the current one, raising an error on the reader for a document
    // type that declares entities and for a reference to an entity it cannot expand (the
    // reader would drop it without a word). False at the end of the document or on an error.
    static bool readNext(QXmlStreamReader &xml);
};

} // namespace KQ
