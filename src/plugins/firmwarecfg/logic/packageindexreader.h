#pragma once

#include <QString>
#include <QStringList>

namespace FirmwareCfg {
namespace Internal {

/**
 * Reads the module folder names of a package index (PackageCfg.xml): the text of every child
 * element named "string" of the document element, in document order. The index is streamed
 * within the limits of KQ::XmlInput, so a hostile index fails with a reason instead of taking
 * the stack or the memory.
 */
class PackageIndexReader
{
public:
    // False, with the reason (file, line, column and what is wrong), when the index does not read.
    static bool read(const QString &path, QStringList *pEntries, QString *pError);
};

} // namespace Internal
} // namespace FirmwareCfg
