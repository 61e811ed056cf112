/*
 * Streams an XML index token by token and collects the text of the "string" elements directly
 * below the document element. The static read() opens the file and hands it to an IndexStream,
 * which tracks the depth and gathers text up to the entry's end tag. Both outputs are emptied
 * before reading and again when parsing fails, so a caller gets a complete list or an empty one.
 */
#include "packageindexreader.h"

#include <utils/xmlinput.h>

#include <QFile>
#include <QXmlStreamReader>

namespace FirmwareCfg {
namespace Internal {

namespace {

// Depth 1 is the document element; its direct children are at depth 2.
constexpr int EntryDepth = 2;

class IndexStream
{
public:
    explicit IndexStream(QIODevice *pDevice)
        : m_xml(pDevice)
    { }

    bool read(QStringList *pEntries, QHash<QString, int> *pNamings)
    {
        while (KQ::XmlInput::readNext(m_xml)) {
            if (m_xml.isStartElement())
                enterElement();
            else if (m_xml.isCharacters() && m_bInEntry)
                m_entryText += m_xml.text();
            else if (m_xml.isEndElement())
                leaveElement(pEntries, pNamings);
        }
        return !m_xml.hasError();
    }

    QString errorString() const
    {
        return QStringLiteral("%1:%2: %3")
            .arg(m_xml.lineNumber())
            .arg(m_xml.columnNumber())
            .arg(m_xml.errorString());
    }

private:
    void enterElement()
    {
        // raiseError() turns the nesting limit into an ordinary parse error, which read() then
        // reports through hasError().
        if (++m_nDepth > KQ::XmlInput::MaxDepth) {
            m_xml.raiseError(
                QStringLiteral("elements are nested deeper than %1 levels").arg(KQ::XmlInput::MaxDepth));
            return;
        }
        if (m_nDepth == EntryDepth && m_xml.name() == QLatin1String("string")) {
            m_bInEntry = true;
            m_entryText.clear();
        }
    }

    void leaveElement(QStringList *pEntries, QHash<QString, int> *pNamings)
    {
        // In <a><string>x<b>y</b></string></a> the end of b comes at depth 3, so the entry stays
        // open until depth 2 and its text is "xy".
        if (m_nDepth == EntryDepth && m_bInEntry) {
            // operator[] starts a new text at 0, so its first naming gives 1 and appends it;
            // repeats only raise the count.
            if (++(*pNamings)[m_entryText] == 1)
                pEntries->append(m_entryText);
            m_bInEntry = false;
        }
        --m_nDepth;
    }

    QXmlStreamReader m_xml;
    int m_nDepth = 0;
    // Inside a "string" entry, whose text is all the text below it.
    bool m_bInEntry = false;
    QString m_entryText;
};

} // namespace

bool PackageIndexReader::read(
    const QString &path, QStringList *pEntries, QString *pError, QHash<QString, int> *pNamings)
{
    pEntries->clear();
    QHash<QString, int> namings;
    // The counts also detect repeats, so a local map takes over when the caller wants none.
    if (!pNamings)
        pNamings = &namings;
    pNamings->clear();
    QFile file(path);
    QString error;
    if (!KQ::XmlInput::open(file, &error)) {
        *pError = QStringLiteral("%1: %2").arg(path, error);
        return false;
    }
    IndexStream stream(&file);
    if (!stream.read(pEntries, pNamings)) {
        pEntries->clear();
        pNamings->clear();
        *pError = QStringLiteral("%1:%2").arg(path, stream.errorString());
        return false;
    }
    return true;
}

} // namespace Internal
} // namespace FirmwareCfg
