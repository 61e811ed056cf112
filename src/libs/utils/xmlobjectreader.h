#pragma once

#include "utils_global.h"

#include <QByteArray>
#include <QString>

namespace KQ {

/**
 * Reads a file of the host's XML description format into a Sink, which decides what an object
 * of the file becomes: a QObject tree (SerializeToXML) or plain records.
 *
 * The whole document is read before the sink is told it may keep what it got (Sink::commit), so
 * a file that cannot be read or is not well-formed leaves the sink's target as it was. The
 * root's own properties reach the sink last, after all objects below it. Warnings about the
 * content (an unknown class key, a property the sink refuses) are held until then too, so that
 * a broken file gives none of them, and they come in the order of the tree: the root's class, the
 * root's properties, then each object's properties before its children. Warnings about the
 * file's structure are given as they are found.
 */
class HOSTUTILS_EXPORT XmlObjectReader
{
public:
    class Sink
    {
    public:
        virtual ~Sink() = default;

        // The class key of the object the file is read into.
        virtual QString rootClassKey() const = 0;
        // A child of the current object, which it becomes; false for a class the sink does not
        // know: the child and its contents are then skipped, and leaveChild is not called.
        virtual bool enterChild(const QString &classKey) = 0;
        virtual void leaveChild() = 0;
        // Sets a property of the current object from its text in the file: empty when set,
        // otherwise the warning that it was left as it was (one of the texts below).
        virtual QString setProperty(const char *name, const QString &text) = 0;
        // The file read to its end; what the sink made is the target's now.
        virtual void commit() = 0;
    };

    // The warnings of the format for a property that was not set.
    static QString undeclaredProperty(const QString &classKey, const char *name);
    static QString propertyNotInFormat(const char *name);
    static QString invalidValue(const QString &text, const char *name, const char *typeName);

    // False, with file, line and column where known and what is wrong, when the file cannot be
    // opened or read, is not well-formed or has no "object" root element.
    static bool read(const QString &filePath, Sink &sink, QString *pError);
    // The same from a file's content read before, so that what is read is what was hashed;
    // filePath only names it in messages.
    static bool readContent(const QByteArray &content, const QString &filePath, Sink &sink, QString *pError);
};

} // namespace KQ
