#include "serializetoxml.h"
#include "utilslogging.h"

#include "objectfactory.h"
#include "xmlinput.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QMetaProperty>
#include <QObject>
#include <QSaveFile>

#include "wholefile.h"
#include <QVarLengthArray>
#include <QVariant>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>
#include <memory>
#include <vector>

namespace KQ {

namespace {

const QString ObjectTag = QStringLiteral("object");
const QString PropertyTag = QStringLiteral("property");
const QString ClassAttribute = QStringLiteral("class");
const QString NameAttribute = QStringLiteral("name");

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

// QObject's own properties (objectName) belong to the constructor, not to the file.
int firstStoredProperty()
{
    return QObject::staticMetaObject.propertyCount();
}

// The key under which the factory knows a class: its name without namespaces.
QString classKeyOf(const QObject *object)
{
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const int separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

// A property name as indexOfProperty takes it: UTF-8 and terminated, without a heap copy for
// the names of real files, which are short and ASCII.
using PropertyName = QVarLengthArray<char, 64>;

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

// Whether text, trimmed and lowered, is word (ASCII, lower case). Only ASCII letters lower to
// the letters of our words, so comparing ASCII letters in place gives the same answer as
// text.trimmed().toLower() == word.
bool isWord(QStringView text, QLatin1String word)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.size() != word.size())
        return false;
    for (int i = 0; i < trimmed.size(); ++i) {
        ushort u = trimmed.at(i).unicode();
        if (u >= 'A' && u <= 'Z')
            u += 'a' - 'A';
        if (u != uchar(word.at(i).toLatin1()))
            return false;
    }
    return true;
}

bool isBoolText(const QString &text, bool *value)
{
    if (isWord(text, QLatin1String("true")) || isWord(text, QLatin1String("1")))
        *value = true;
    else if (isWord(text, QLatin1String("false")) || isWord(text, QLatin1String("0")))
        *value = false;
    else
        return false;
    return true;
}

template<typename T> bool toInteger(const QString &text, QVariant *value)
{
    bool ok = false;
    if constexpr (std::numeric_limits<T>::is_signed) {
        const qlonglong n = text.toLongLong(&ok, 10);
        ok = ok && n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
        *value = QVariant::fromValue(T(n));
    } else {
        // toULongLong would read "-1" as the largest value.
        const qulonglong n
            = QStringView(text).trimmed().startsWith(QLatin1Char('-')) ? 0 : text.toULongLong(&ok, 10);
        ok = ok && n <= std::numeric_limits<T>::max();
        *value = QVariant::fromValue(T(n));
    }
    return ok;
}

// A copy of text in a buffer of its own, so that the reader's text buffer stays unshared.
QString ownCopy(const QString &text)
{
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

bool toValue(const QString &text, int type, QVariant *value)
{
    switch (type) {
    case QMetaType::QString:
        *value = ownCopy(text);
        return true;
    case QMetaType::Bool: {
        bool b = false;
        const bool ok = isBoolText(text, &b);
        *value = b;
        return ok;
    }
    case QMetaType::Int:
        return toInteger<int>(text, value);
    case QMetaType::UInt:
        return toInteger<uint>(text, value);
    case QMetaType::Short:
        return toInteger<short>(text, value);
    case QMetaType::UShort:
        return toInteger<ushort>(text, value);
    case QMetaType::Char:
    case QMetaType::SChar:
        return toInteger<signed char>(text, value);
    case QMetaType::UChar:
        return toInteger<uchar>(text, value);
    case QMetaType::Long:
        return toInteger<long>(text, value);
    case QMetaType::ULong:
        return toInteger<ulong>(text, value);
    case QMetaType::LongLong:
        return toInteger<qlonglong>(text, value);
    case QMetaType::ULongLong:
        return toInteger<qulonglong>(text, value);
    default:
        *value = text;
        return value->convert(type);
    }
}

// Reads the whole document before it touches the root, so that nothing is applied from a file
// that turns out to be broken further down. The objects the file describes are made and
// filled as they are read, without a tree in between; the root's own properties are kept, and
// the new objects become its children, only once the file has read to its end. Warnings about
// the content are held until then too, so that a broken file gives none of them, and they come
// in the order of the tree: the root's class, an object's properties, then its children.
// Warnings about the file's structure are given as they are found.
class TreeReader
{
public:
    TreeReader(const QString &filePath, const Serializer::ObjectFactory &factory)
        : m_filePath(filePath)
        , m_factory(factory)
    {
        // Kept across properties, so that a value that is no string costs no allocation.
        m_text.reserve(64);
    }

    bool read(QIODevice *device, QObject *root, QString *error)
    {
        m_root = root;
        m_xml.setDevice(device);
        readRoot();
        while (XmlInput::readNext(m_xml)) { }
        if (m_xml.hasError()) {
            *error = located(m_filePath, here(), m_xml.errorString());
            return false;
        }
        applyToRoot();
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
            if (!m_xml.hasError())
                m_xml.raiseError(QStringLiteral("the document has no root element"));
            return;
        }
        if (m_xml.name() != ObjectTag) {
            m_xml.raiseError(QStringLiteral("the root element is <%1>, expected <object>").arg(m_xml.name()));
            return;
        }
        m_rootClassKey = m_xml.attributes().value(ClassAttribute).toString();
        m_rootWhere = here();
        readObject(m_root, 1, &m_rootContentWarnings);
    }

    // The content of an object element into pObject, or only through it when pObject is null
    // (an object of unknown class); its warnings are appended to *pWarnings.
    void readObject(QObject *pObject, int depth, QStringList *pWarnings)
    {
        QStringList propertyWarnings;
        QStringList childWarnings;
        while (readNextStartElement()) {
            if (m_xml.name() == ObjectTag) {
                if (depth >= XmlInput::MaxDepth) {
                    m_xml.raiseError(
                        QStringLiteral("objects are nested deeper than %1 levels").arg(XmlInput::MaxDepth));
                    return;
                }
                readChild(pObject, depth + 1, &childWarnings);
            } else if (m_xml.name() == PropertyTag) {
                readProperty(pObject, &propertyWarnings);
            } else {
                warn(QStringLiteral("unknown element <%1> skipped").arg(m_xml.name()));
                m_xml.skipCurrentElement();
            }
        }
        *pWarnings << propertyWarnings << childWarnings;
    }

    void readChild(QObject *pParent, int depth, QStringList *pWarnings)
    {
        const QString classKey = m_xml.attributes().value(ClassAttribute).toString();
        QObject *pChild = pParent ? m_factory.create(classKey) : nullptr;
        if (pChild)
            adopt(pParent, pChild);
        else if (pParent)
            pWarnings->append(located(m_filePath, here(),
                QStringLiteral("unknown class \"%1\"; the object and its contents are skipped")
                    .arg(classKey)));
        readObject(pChild, depth, pWarnings);
    }

    // The root's children wait outside it until the file has read.
    void adopt(QObject *pParent, QObject *pChild)
    {
        if (pParent == m_root)
            m_rootChildren.emplace_back(pChild);
        else
            pChild->setParent(pParent);
    }

    void readProperty(QObject *pObject, QStringList *pWarnings)
    {
        setPropertyName(m_name, m_xml.attributes().value(NameAttribute));
        const Location where = here();
        m_text.resize(0);
        bool bNested = false;
        while (XmlInput::readNext(m_xml)) {
            const QXmlStreamReader::TokenType token = m_xml.tokenType();
            if (token == QXmlStreamReader::Characters) {
                m_text += m_xml.text();
            } else if (token == QXmlStreamReader::StartElement) {
                bNested = true;
                m_xml.skipCurrentElement();
            } else if (token == QXmlStreamReader::EndElement) {
                break;
            }
        }
        // A property without text holds the null string, as a QString that was never set.
        static const QString NoText;
        const QString &text = m_text.isEmpty() ? NoText : m_text;
        if (m_name.size() == 1)
            warn(QStringLiteral("property without a name skipped"));
        else if (bNested)
            warn(QStringLiteral("property \"%1\" holds elements instead of a value; skipped")
                     .arg(QString::fromUtf8(m_name.constData())));
        else if (pObject == m_root)
            m_rootProperties.push_back({QByteArray(m_name.constData()), ownCopy(text), where});
        else if (pObject)
            applyProperty(pObject, m_name.constData(), text, where, pWarnings);
    }

    void applyProperty(QObject *object, const char *name, const QString &text, const Location &where,
        QStringList *pWarnings) const
    {
        const QMetaObject *meta = object->metaObject();
        const int index = meta->indexOfProperty(name);
        if (index < 0) {
            pWarnings->append(located(m_filePath, where,
                QStringLiteral("class \"%1\" has no property \"%2\"; ignored")
                    .arg(classKeyOf(object), QString::fromUtf8(name))));
            return;
        }
        if (index < firstStoredProperty()) {
            pWarnings->append(located(m_filePath, where,
                QStringLiteral("property \"%1\" is not part of the format; ignored")
                    .arg(QString::fromUtf8(name))));
            return;
        }
        const QMetaProperty metaProperty = meta->property(index);
        QVariant value;
        if (!metaProperty.isWritable() || !toValue(text, metaProperty.userType(), &value)
            || !metaProperty.write(object, value)) {
            pWarnings->append(located(m_filePath, where,
                QStringLiteral("\"%1\" is no valid value for property \"%2\" (%3); left as it was")
                    .arg(text, QString::fromUtf8(name), QString::fromLatin1(metaProperty.typeName()))));
        }
    }

    void applyToRoot()
    {
        QStringList warnings;
        if (m_rootClassKey != classKeyOf(m_root))
            warnings.append(located(m_filePath, m_rootWhere,
                QStringLiteral("the file describes a \"%1\", loading it into a \"%2\"")
                    .arg(m_rootClassKey, classKeyOf(m_root))));
        for (const PropertyNode &property : m_rootProperties)
            applyProperty(m_root, property.name.constData(), property.value, property.where, &warnings);
        for (std::unique_ptr<QObject> &child : m_rootChildren)
            child.release()->setParent(m_root);
        warnings << m_rootContentWarnings;
        for (const QString &warning : qAsConst(warnings))
            qCWarning(lcUtils).noquote() << warning;
    }

    QXmlStreamReader m_xml;
    QString m_filePath;
    const Serializer::ObjectFactory &m_factory;
    QObject *m_root = nullptr;
    QString m_rootClassKey;
    Location m_rootWhere;
    std::vector<PropertyNode> m_rootProperties;
    std::vector<std::unique_ptr<QObject>> m_rootChildren;
    QStringList m_rootContentWarnings;
    PropertyName m_name;
    QString m_text;
};

bool isXmlText(const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        const ushort u = c.unicode();
        const bool bAllowed
            = u == 0x9 || u == 0xA || u == 0xD || (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD);
        if (!bAllowed)
            return false;
    }
    return true;
}

QString valueText(const QVariant &value, bool *ok)
{
    if (value.userType() == QMetaType::Bool) {
        *ok = true;
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    }
    QVariant text = value;
    *ok = text.convert(QMetaType::QString);
    return text.toString();
}

class TreeWriter
{
public:
    explicit TreeWriter(QIODevice *device)
        : m_xml(device)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    bool write(const QObject *root, QString *error)
    {
        m_xml.writeStartDocument();
        if (!writeObject(root, 1, error))
            return false;
        m_xml.writeEndDocument();
        if (m_xml.hasError()) {
            *error = QStringLiteral("the file could not be written completely");
            return false;
        }
        return true;
    }

private:
    bool writeObject(const QObject *object, int depth, QString *error)
    {
        if (depth > XmlInput::MaxDepth) {
            *error = QStringLiteral("objects are nested deeper than %1 levels").arg(XmlInput::MaxDepth);
            return false;
        }
        m_xml.writeStartElement(ObjectTag);
        m_xml.writeAttribute(ClassAttribute, classKeyOf(object));
        if (!writeProperties(object, error))
            return false;
        for (const QObject *child : object->children()) {
            if (!writeObject(child, depth + 1, error))
                return false;
        }
        m_xml.writeEndElement();
        return true;
    }

    // Every stored property the object's classes declare below QObject.
    bool writeProperties(const QObject *object, QString *error)
    {
        const QMetaObject *meta = object->metaObject();
        for (int i = firstStoredProperty(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.isReadable() || !property.isWritable() || !property.isStored(object))
                continue;
            bool ok = false;
            const QString text = valueText(property.read(object), &ok);
            if (!ok) {
                qCWarning(lcUtils).noquote()
                    << QStringLiteral("property \"%1\" of \"%2\" (%3) has no text form; not written")
                           .arg(QString::fromLatin1(property.name()), classKeyOf(object),
                               QString::fromLatin1(property.typeName()));
                continue;
            }
            if (!isXmlText(text)) {
                *error = QStringLiteral("property \"%1\" of \"%2\" holds characters that XML cannot carry")
                             .arg(QString::fromLatin1(property.name()), classKeyOf(object));
                return false;
            }
            m_xml.writeStartElement(PropertyTag);
            m_xml.writeAttribute(NameAttribute, QString::fromLatin1(property.name()));
            m_xml.writeCharacters(text);
            m_xml.writeEndElement();
        }
        return true;
    }

    QXmlStreamWriter m_xml;
};

} // namespace

bool SerializeToXML::loadXml(QObject *root, const QString &filePath, const Serializer::ObjectFactory &factory)
{
    m_errorString.clear();
    if (!root)
        return fail(QStringLiteral("%1: no object to load into").arg(filePath));
    QFile file(filePath);
    QString error;
    if (!XmlInput::open(file, &error))
        return fail(QStringLiteral("%1: %2").arg(filePath, error));

    if (!TreeReader(filePath, factory).read(&file, root, &error))
        return fail(error);
    return true;
}

bool SerializeToXML::loadXmlData(QObject *root, const QByteArray &content, const QString &filePath,
    const Serializer::ObjectFactory &factory)
{
    m_errorString.clear();
    if (!root)
        return fail(QStringLiteral("%1: no object to load into").arg(filePath));
    if (content.size() > XmlInput::MaxFileSize)
        return fail(QStringLiteral("%1: larger than %2 bytes").arg(filePath).arg(XmlInput::MaxFileSize));
    QBuffer buffer;
    buffer.setData(content);
    buffer.open(QIODevice::ReadOnly);
    QString error;
    if (!TreeReader(filePath, factory).read(&buffer, root, &error))
        return fail(error);
    return true;
}

bool SerializeToXML::saveXml(const QObject *root, const QString &filePath)
{
    m_errorString.clear();
    if (!root)
        return fail(QStringLiteral("%1: no object to save").arg(filePath));
    // A failed save must not leave a half-written file in place of a good one.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1: cannot write the file: %2").arg(filePath, file.errorString()));

    QString error;
    if (!TreeWriter(&file).write(root, &error)) {
        file.cancelWriting();
        return fail(QStringLiteral("%1: %2").arg(filePath, error));
    }
    if (!Utils::WholeFile::commit(file, &error))
        return fail(QStringLiteral("%1: cannot write the file: %2").arg(filePath, error));
    return true;
}

bool SerializeToXML::fail(const QString &message)
{
    m_errorString = message;
    qCWarning(lcUtils).noquote() << message;
    return false;
}

} // namespace KQ
