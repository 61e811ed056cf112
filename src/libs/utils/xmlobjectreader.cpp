/*
 * Parses an object description in one pass and feeds it to a Sink. Child objects reach the sink
 * while they are read, but the root's properties wait in m_rootProperties until the document has
 * read to its end. Then commit() sets them, calls the sink's own commit() and logs the collected
 * warnings. An error on the stream reader, raised by the parser or by the code here, ends the
 * reading loops, and read() turns it into one message with its place and skips commit().
 */
#include "xmlobjectreader.h"
#include "utilslogging.h"

#include "xmlformat.h"
#include "xmlinput.h"
#include "xmlvalue.h"

#include <QDebug>
#include <QStringList>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <vector>

namespace KQ {

namespace {

using XmlFormat::ClassAttribute;
using XmlFormat::NameAttribute;
using XmlFormat::ObjectTag;
using XmlFormat::PropertyTag;

// A place in the file, noted while the parser is there, for messages made after it has moved on.
struct Location
{
    qint64 line = 0;
    qint64 column = 0;
};

// A property of the root, kept until the file has read to its end.
struct PropertyNode
{
    // In UTF-8, as the meta-object system looks properties up.
    QByteArray name;
    QString value;
    Location where;
};

QString located(const QString &filePath, const Location &where, const QString &message)
{
    return QStringLiteral("%1:%2:%3: %4").arg(filePath).arg(where.line).arg(where.column).arg(message);
}

// A property name as the sink takes it: UTF-8 and terminated, without a heap copy for the names
// of real files, which are short and ASCII.
using PropertyName = QVarLengthArray<char, 64>;

// ASCII is copied unit by unit; the first unit from 0x80 up discards that copy and converts the
// whole text instead. For "aé" the 'a' is dropped, then three UTF-8 bytes and the zero are
// appended, so the size is 4.
void setPropertyName(PropertyName &name, QStringView text)
{
    name.clear();
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            const QByteArray utf8 = text.toUtf8();
            name.clear();
            name.append(utf8.constData(), utf8.size());
            break;
        }
        name.append(char(c.unicode()));
    }
    name.append('\0');
}

// Reads one document, once. The methods share the parser's position: readObject() and
// readProperty() start at their element's start tag and, unless an error stops them, return at its
// end tag. The sink is held by reference and must outlive the reader.
class DocumentReader
{
public:
    DocumentReader(const QByteArray &content, const QString &filePath, XmlObjectReader::Sink &sink)
        : m_xml(content)
        , m_filePath(filePath)
        , m_sink(sink)
    {
        // Kept across properties, so that a value that is no string costs no allocation.
        m_text.reserve(64);
    }

    bool read(QString *error)
    {
        readRoot();
        // readRoot() stops at the root's end tag. Reading on to the end of the document lets an
        // error behind it, such as a second root element, fail the load before commit().
        while (XmlInput::readNext(m_xml)) { }
        if (m_xml.hasError()) {
            *error = located(m_filePath, here(), m_xml.errorString());
            return false;
        }
        commit();
        return true;
    }

private:
    Location here() const { return {m_xml.lineNumber(), m_xml.columnNumber()}; }

    void warn(const QString &message) const
    {
        qCWarning(lcUtils).noquote() << located(m_filePath, here(), message);
    }

    // The next child element of the current one; false at its end. Unlike
    // QXmlStreamReader::readNextStartElement it passes no token by unchecked.
    bool readNextStartElement()
    {
        while (XmlInput::readNext(m_xml)) {
            if (m_xml.isEndElement())
                return false;
            if (m_xml.isStartElement())
                return true;
        }
        return false;
    }

    void readRoot()
    {
        if (!readNextStartElement()) {
            // An error that is already there tells more, so it is not replaced.
            if (!m_xml.hasError())
                m_xml.raiseError(QStringLiteral("the document has no root element"));
            return;
        }
        if (m_xml.name() != ObjectTag) {
            m_xml.raiseError(QStringLiteral("the root element is <%1>, expected <object>").arg(m_xml.name()));
            return;
        }
        // Serves only for the comparison in commit(), where a different class gives a warning and
        // the load goes on.
        m_rootClassKey = m_xml.attributes().value(ClassAttribute).toString();
        m_rootWhere = here();
        readObject(Content::Root, 1, &m_rootContentWarnings);
    }

    // What the sink makes of an object element's content.
    enum class Content { Root, Child, Skipped };

    // The content of an object element; its warnings are appended to *pWarnings.
    void readObject(Content content, int depth, QStringList *pWarnings)
    {
        // Two lists put an object's property warnings before those of its children, whatever their
        // order in the file.
        QStringList propertyWarnings;
        QStringList childWarnings;
        while (readNextStartElement()) {
            if (m_xml.name() == ObjectTag) {
                // depth is this object's own level, so an object at level 256 may hold properties
                // but no further object. Skipped objects count too, because the recursion passes
                // through them as well.
                if (depth >= XmlInput::MaxDepth) {
                    m_xml.raiseError(
                        QStringLiteral("objects are nested deeper than %1 levels").arg(XmlInput::MaxDepth));
                    return;
                }
                readChild(content != Content::Skipped, depth + 1, &childWarnings);
            } else if (m_xml.name() == PropertyTag) {
                readProperty(content, &propertyWarnings);
            } else {
                warn(QStringLiteral("unknown element <%1> skipped").arg(m_xml.name()));
                m_xml.skipCurrentElement();
            }
        }
        *pWarnings << propertyWarnings << childWarnings;
    }

    // Below a skipped parent the sink is not asked, so an unknown class gives one warning and not
    // one for each object inside it.
    void readChild(bool bParentKnown, int depth, QStringList *pWarnings)
    {
        const QString classKey = m_xml.attributes().value(ClassAttribute).toString();
        const bool bKnown = bParentKnown && m_sink.enterChild(classKey);
        if (bParentKnown && !bKnown)
            pWarnings->append(located(m_filePath, here(),
                QStringLiteral("unknown class \"%1\"; the object and its contents are skipped")
                    .arg(classKey)));
        // A skipped object's contents are walked all the same, which brings the parser to its end
        // tag.
        readObject(bKnown ? Content::Child : Content::Skipped, depth, pWarnings);
        // Runs after a parse error too, so each successful enterChild() has its leaveChild().
        if (bKnown)
            m_sink.leaveChild();
    }

    // Reads the value to the property's end tag, then acts by content: a root property is stored
    // for commit(), a child's goes to the sink at once, and a skipped object's is dropped.
    void readProperty(Content content, QStringList *pWarnings)
    {
        setPropertyName(m_name, m_xml.attributes().value(NameAttribute));
        // Noted before the value is read, so that a warning points at the start tag.
        const Location where = here();
        // Unlike clear(), this keeps the buffer reserved in the constructor.
        m_text.resize(0);
        bool bNested = false;
        while (XmlInput::readNext(m_xml)) {
            const QXmlStreamReader::TokenType token = m_xml.tokenType();
            if (token == QXmlStreamReader::Characters) {
                // A value can arrive in several pieces, for example around a comment, so they are
                // joined.
                m_text += m_xml.text();
            } else if (token == QXmlStreamReader::StartElement) {
                bNested = true;
                m_xml.skipCurrentElement();
            } else if (token == QXmlStreamReader::EndElement) {
                // skipCurrentElement() has consumed the end tags of nested elements, so this one
                // is the property's own.
                break;
            }
        }
        // A property without text holds the null string, as a QString that was never set.
        static const QString NoText;
        const QString &text = m_text.isEmpty() ? NoText : m_text;
        // Size 1 is the terminating zero alone: the attribute is missing or empty.
        if (m_name.size() == 1)
            warn(QStringLiteral("property without a name skipped"));
        else if (bNested)
            warn(QStringLiteral("property \"%1\" holds elements instead of a value; skipped")
                     .arg(QString::fromUtf8(m_name.constData())));
        else if (content == Content::Root)
            m_rootProperties.push_back({QByteArray(m_name.constData()), XmlValue::toText(text), where});
        else if (content == Content::Child)
            setProperty(m_name.constData(), text, where, pWarnings);
    }

    void setProperty(const char *name, const QString &text, const Location &where, QStringList *pWarnings)
    {
        // An empty answer means that the sink took the value.
        const QString problem = m_sink.setProperty(name, text);
        if (!problem.isEmpty())
            pWarnings->append(located(m_filePath, where, problem));
    }

    void commit()
    {
        QStringList warnings;
        const QString rootClassKey = m_sink.rootClassKey();
        if (m_rootClassKey != rootClassKey)
            warnings.append(located(m_filePath, m_rootWhere,
                QStringLiteral("the file describes a \"%1\", loading it into a \"%2\"")
                    .arg(m_rootClassKey, rootClassKey)));
        // Set before the sink's commit(), so an ObjectTreeSink's root has its own values when the
        // children are attached.
        for (const PropertyNode &property : m_rootProperties)
            setProperty(property.name.constData(), property.value, property.where, &warnings);
        m_sink.commit();
        warnings << m_rootContentWarnings;
        for (const QString &warning : qAsConst(warnings))
            qCWarning(lcUtils).noquote() << warning;
    }

    QXmlStreamReader m_xml;
    QString m_filePath;
    XmlObjectReader::Sink &m_sink;
    QString m_rootClassKey;
    Location m_rootWhere;
    std::vector<PropertyNode> m_rootProperties;
    // Logged in commit(), so a failed parse drops them; warn() logs at once, whatever becomes of
    // the file.
    QStringList m_rootContentWarnings;
    // Overwritten by the next readProperty(), which is why a root property stores its own copy.
    PropertyName m_name;
    QString m_text;
};

} // namespace

QString XmlObjectReader::undeclaredProperty(const QString &classKey, const char *name)
{
    return QStringLiteral("class \"%1\" has no property \"%2\"; ignored")
        .arg(classKey, QString::fromUtf8(name));
}

QString XmlObjectReader::propertyNotInFormat(const char *name)
{
    return QStringLiteral("property \"%1\" is not part of the format; ignored").arg(QString::fromUtf8(name));
}

QString XmlObjectReader::invalidValue(const QString &text, const char *name, const char *typeName)
{
    return QStringLiteral("\"%1\" is no valid value for property \"%2\" (%3); left as it was")
        .arg(text, QString::fromUtf8(name), QString::fromLatin1(typeName));
}

bool XmlObjectReader::read(const QString &filePath, Sink &sink, QString *pError)
{
    QByteArray content;
    QString error;
    // This reason lacks the path, so it is added; DocumentReader's errors already carry it with
    // line and column.
    if (!XmlInput::readFile(filePath, &content, &error)) {
        *pError = QStringLiteral("%1: %2").arg(filePath, error);
        return false;
    }
    return DocumentReader(content, filePath, sink).read(pError);
}

bool XmlObjectReader::readContent(
    const QByteArray &content, const QString &filePath, Sink &sink, QString *pError)
{
    // This content has not passed readFile()'s size check, so the limit is applied here; exactly
    // 16777216 bytes still pass.
    if (content.size() > XmlInput::MaxFileSize) {
        *pError = QStringLiteral("%1: larger than %2 bytes").arg(filePath).arg(XmlInput::MaxFileSize);
        return false;
    }
    return DocumentReader(content, filePath, sink).read(pError);
}

} // namespace KQ
