#include "serializetoxml.h"
#include "utilslogging.h"

#include "objectfactory.h"
#include "xmlinput.h"

#include <QDebug>
#include <QFile>
#include <QMetaProperty>
#include <QObject>
#include <QSaveFile>
#include <QVariant>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>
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

struct PropertyNode
{
    // In UTF-8, as the meta-object system looks properties up.
    QByteArray name;
    QString value;
    Location where;
};

struct ObjectNode
{
    QString classKey;
    Location where;
    std::vector<PropertyNode> properties;
    std::vector<ObjectNode> children;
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

// Reads the whole document into a tree first, so that nothing is applied from a file that
// turns out to be broken further down.
class TreeReader
{
public:
    explicit TreeReader(const QString &filePath)
        : m_filePath(filePath)
    { }

    bool read(QIODevice *device, ObjectNode *root, QString *error)
    {
        m_xml.setDevice(device);
        readRoot(root);
        while (XmlInput::readNext(m_xml)) { }
        if (m_xml.hasError()) {
            *error = located(m_filePath, here(), m_xml.errorString());
            return false;
        }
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

    void readRoot(ObjectNode *root)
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
        readObject(root, 1);
    }

    void readObject(ObjectNode *node, int depth)
    {
        node->classKey = m_xml.attributes().value(ClassAttribute).toString();
        node->where = here();
        while (readNextStartElement()) {
            if (m_xml.name() == ObjectTag) {
                if (depth >= XmlInput::MaxDepth) {
                    m_xml.raiseError(
                        QStringLiteral("objects are nested deeper than %1 levels").arg(XmlInput::MaxDepth));
                    return;
                }
                node->children.emplace_back();
                readObject(&node->children.back(), depth + 1);
            } else if (m_xml.name() == PropertyTag) {
                readProperty(node);
            } else {
                warn(QStringLiteral("unknown element <%1> skipped").arg(m_xml.name()));
                m_xml.skipCurrentElement();
            }
        }
    }

    void readProperty(ObjectNode *node)
    {
        PropertyNode property;
        property.name = m_xml.attributes().value(NameAttribute).toUtf8();
        property.where = here();
        bool bNested = false;
        while (XmlInput::readNext(m_xml)) {
            const QXmlStreamReader::TokenType token = m_xml.tokenType();
            if (token == QXmlStreamReader::Characters) {
                property.value += m_xml.text();
            } else if (token == QXmlStreamReader::StartElement) {
                bNested = true;
                m_xml.skipCurrentElement();
            } else if (token == QXmlStreamReader::EndElement) {
                break;
            }
        }
        if (property.name.isEmpty())
            warn(QStringLiteral("property without a name skipped"));
        else if (bNested)
            warn(QStringLiteral("property \"%1\" holds elements instead of a value; skipped")
                     .arg(QString::fromUtf8(property.name)));
        else
            node->properties.push_back(std::move(property));
    }

    QXmlStreamReader m_xml;
    QString m_filePath;
};

bool isBoolText(const QString &text, bool *value)
{
    const QString word = text.trimmed().toLower();
    if (word == QLatin1String("true") || word == QLatin1String("1"))
        *value = true;
    else if (word == QLatin1String("false") || word == QLatin1String("0"))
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
        const qulonglong n = text.trimmed().startsWith(QLatin1Char('-')) ? 0 : text.toULongLong(&ok, 10);
        ok = ok && n <= std::numeric_limits<T>::max();
        *value = QVariant::fromValue(T(n));
    }
    return ok;
}

bool toValue(const QString &text, int type, QVariant *value)
{
    switch (type) {
    case QMetaType::QString:
        *value = text;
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

// Writes the tree built from the file onto live objects.
class TreeApplier
{
public:
    TreeApplier(const QString &filePath, const Serializer::ObjectFactory &factory)
        : m_filePath(filePath)
        , m_factory(factory)
    { }

    void applyRoot(QObject *root, const ObjectNode &node) const
    {
        if (node.classKey != classKeyOf(root))
            warn(node.where,
                QStringLiteral("the file describes a \"%1\", loading it into a \"%2\"")
                    .arg(node.classKey, classKeyOf(root)));
        apply(root, node);
    }

private:
    void warn(const Location &where, const QString &message) const
    {
        qCWarning(lcUtils).noquote() << located(m_filePath, where, message);
    }

    void apply(QObject *object, const ObjectNode &node) const
    {
        for (const PropertyNode &property : node.properties)
            applyProperty(object, property);
        for (const ObjectNode &child : node.children)
            createChild(object, child);
    }

    void createChild(QObject *parent, const ObjectNode &node) const
    {
        QObject *child = m_factory.create(node.classKey);
        if (!child) {
            warn(node.where,
                QStringLiteral("unknown class \"%1\"; the object and its contents are skipped")
                    .arg(node.classKey));
            return;
        }
        child->setParent(parent);
        apply(child, node);
    }

    void applyProperty(QObject *object, const PropertyNode &property) const
    {
        const QMetaObject *meta = object->metaObject();
        const int index = meta->indexOfProperty(property.name.constData());
        if (index < 0) {
            warn(property.where,
                QStringLiteral("class \"%1\" has no property \"%2\"; ignored")
                    .arg(classKeyOf(object), QString::fromUtf8(property.name)));
            return;
        }
        if (index < firstStoredProperty()) {
            warn(property.where,
                QStringLiteral("property \"%1\" is not part of the format; ignored")
                    .arg(QString::fromUtf8(property.name)));
            return;
        }
        const QMetaProperty metaProperty = meta->property(index);
        QVariant value;
        if (!metaProperty.isWritable() || !toValue(property.value, metaProperty.userType(), &value)
            || !metaProperty.write(object, value)) {
            warn(property.where,
                QStringLiteral("\"%1\" is no valid value for property \"%2\" (%3); left as it was")
                    .arg(property.value, QString::fromUtf8(property.name),
                        QString::fromLatin1(metaProperty.typeName())));
        }
    }

    QString m_filePath;
    const Serializer::ObjectFactory &m_factory;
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

    ObjectNode tree;
    if (!TreeReader(filePath).read(&file, &tree, &error))
        return fail(error);
    TreeApplier(filePath, factory).applyRoot(root, tree);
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
    if (!file.commit())
        return fail(QStringLiteral("%1: cannot write the file: %2").arg(filePath, file.errorString()));
    return true;
}

bool SerializeToXML::fail(const QString &message)
{
    m_errorString = message;
    qCWarning(lcUtils).noquote() << message;
    return false;
}

} // namespace KQ
