/*
 * Converts between a tree of QObjects and XML by way of Qt's meta-object properties. Loading
 * leaves the parsing to XmlObjectReader, which drives an ObjectTreeSink: children are made and
 * filled while the text is read, and commit() attaches them to the root after the parse has
 * succeeded. Saving walks the tree with a TreeWriter into a QSaveFile, which WholeFile::commit
 * puts in place. Errors of both directions end in fail(), which keeps the message for
 * errorString() and logs it.
 */
#include "serializetoxml.h"
#include "utilslogging.h"

#include "objectfactory.h"
#include "xmlformat.h"
#include "xmlinput.h"
#include "xmlobjectreader.h"
#include "xmlvalue.h"

#include "wholefile.h"
#include <QDebug>
#include <QMetaProperty>
#include <QObject>
#include <QSaveFile>
#include <QVariant>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

namespace KQ {

namespace {

using XmlFormat::ClassAttribute;
using XmlFormat::NameAttribute;
using XmlFormat::ObjectTag;
using XmlFormat::PropertyTag;

// QObject's own properties (objectName) belong to the constructor, not to the file.
int firstStoredProperty()
{
    // Property indexes run from the topmost base class down, so QObject's count is the first index
    // after its own.
    return QObject::staticMetaObject.propertyCount();
}

// The key under which the factory knows a class: its name without namespaces.
QString classKeyOf(const QObject *object)
{
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const int separator = name.lastIndexOf(QLatin1String("::"));
    // For "A::B::C" the last separator is at 4 and mid(6) leaves "C". Classes that differ only in
    // their namespace share one key.
    return separator < 0 ? name : name.mid(separator + 2);
}

// The objects the file describes are made through the factory and filled as they are read,
// without a tree in between; they become the root's children only once the file has read.
class ObjectTreeSink : public XmlObjectReader::Sink
{
public:
    ObjectTreeSink(QObject *root, const Serializer::ObjectFactory &factory)
        : m_root(root)
        , m_factory(factory)
        , m_objects {root}
    { }

    QString rootClassKey() const override { return classKeyOf(m_root); }

    bool enterChild(const QString &classKey) override
    {
        QObject *pChild = m_factory.create(classKey);
        if (!pChild)
            return false;
        // Size 1 means that the file is at the root, whose new child waits without a parent in
        // m_rootChildren. A deeper object gets its parent at once, so it is deleted with its
        // ancestor if the read fails.
        if (m_objects.size() == 1)
            m_rootChildren.emplace_back(pChild);
        else
            pChild->setParent(m_objects.back());
        m_objects.push_back(pChild);
        return true;
    }

    // Only the position moves back; the object stays with its owner.
    void leaveChild() override { m_objects.pop_back(); }

    QString setProperty(const char *name, const QString &text) override
    {
        QObject *object = m_objects.back();
        const QMetaObject *meta = object->metaObject();
        const int index = meta->indexOfProperty(name);
        if (index < 0)
            return XmlObjectReader::undeclaredProperty(classKeyOf(object), name);
        if (index < firstStoredProperty())
            return XmlObjectReader::propertyNotInFormat(name);
        const QMetaProperty metaProperty = meta->property(index);
        QVariant value;
        // toVariant() must fill value for the property's type before write() takes it. A read-only
        // property gives the same message as a text that does not convert.
        if (!metaProperty.isWritable() || !XmlValue::toVariant(text, metaProperty.userType(), &value)
            || !metaProperty.write(object, value))
            return XmlObjectReader::invalidValue(text, name, metaProperty.typeName());
        return {};
    }

    void commit() override
    {
        // release() gives up ownership before the root takes it, so no child has two owners. The
        // children are added in file order, after those the root already has.
        for (std::unique_ptr<QObject> &child : m_rootChildren)
            child.release()->setParent(m_root);
        m_rootChildren.clear();
    }

private:
    QObject *m_root;
    const Serializer::ObjectFactory &m_factory;
    // The object the file is at, and the ones around it.
    std::vector<QObject *> m_objects;
    // Owns the top-level children until commit(); a sink destroyed earlier deletes them with their
    // subtrees.
    std::vector<std::unique_ptr<QObject>> m_rootChildren;
};

// A surrogate pair passes as one character. A lone surrogate such as 0xD800 falls into the gap
// between the last two ranges and fails, as do 0x0 and 0xFFFE.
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
    // convert() changes the variant in place, so it works on a copy.
    QVariant text = value;
    *ok = text.convert(QMetaType::QString);
    return text.toString();
}

// Writes a tree depth first, an object's properties before its children. When write() returns
// false the device may hold part of a document, which the caller has to discard.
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
        // The stream writer remembers a failed device write, so one check after the last call
        // covers the whole document.
        if (m_xml.hasError()) {
            *error = QStringLiteral("the file could not be written completely");
            return false;
        }
        return true;
    }

private:
    bool writeObject(const QObject *object, int depth, QString *error)
    {
        // The root has depth 1, so level 256 is still written and level 257 refused. The reader
        // draws the line at the same level and could not load a deeper file.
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
            // A value without a text form costs only that property, and the save goes on; a text
            // with forbidden characters, below, fails the whole save.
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
    // If the read fails, the sink is destroyed without a commit() and takes the children made so
    // far with it.
    ObjectTreeSink sink(root, factory);
    QString error;
    if (!XmlObjectReader::read(filePath, sink, &error))
        return fail(error);
    return true;
}

bool SerializeToXML::loadXmlData(QObject *root, const QByteArray &content, const QString &filePath,
    const Serializer::ObjectFactory &factory)
{
    m_errorString.clear();
    if (!root)
        return fail(QStringLiteral("%1: no object to load into").arg(filePath));
    ObjectTreeSink sink(root, factory);
    QString error;
    if (!XmlObjectReader::readContent(content, filePath, sink, &error))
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
    // The reason comes without the path, so it is added here; the messages of a failed load
    // already carry it.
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
