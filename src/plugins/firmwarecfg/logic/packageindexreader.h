#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

/**
 * Reads the module folder names of a package index (PackageCfg.xml): the text of every child
 * element named "string" of the document element, each text once, where the index gives it
 * first. The index is streamed within the limits of KQ::XmlInput, so a hostile index fails with
 * a reason instead of taking the stack or the memory; one that names a folder a million times
 * costs what one naming costs, for the reader and for whoever reads the folders it lists.
 */
class PackageIndexReader
{
public:
    // False, with the reason (file, line, column and what is wrong), when the index does not
    // read. *pNamings, when given, counts how often the index gives each entry.
    static bool read(
        const QString &path, QStringList *pEntries, QString *pError, QHash<QString, int> *pNamings = nullptr);
};

} // namespace Internal
} // namespace FirmwareCfg
