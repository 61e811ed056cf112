#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace FirmwareCfg {
namespace Internal {

/**
 * A checksum list in the form sha256sum writes and reads: one "<64 hex digits>  <path>" line per
 * file, paths relative to the folder the list lies in ("<hex> *<path>", binary mode, reads too).
 * The list is outside input: a line that does not read is refused with its number, and a path
 * is kept as written, for the checker to refuse one that leaves the folder.
 */
class ChecksumList
{
public:
    struct Entry
    {
        QByteArray digest; // 32 bytes
        QString path;
    };

    // The list beside PackageCfg.xml, and the signature beside the list.
    static const char FileName[];
    static const char SignatureFileName[];
    // A package lists a few hundred files; a larger list is refused instead of read.
    static constexpr qint64 MaxSize = 4 * 1024 * 1024;

    // False, with the reason (line and what is wrong), when text is no checksum list.
    static bool parse(const QByteArray &text, QList<Entry> *pEntries, QString *pError);
    static QByteArray format(const QList<Entry> &entries);
};

} // namespace Internal
} // namespace FirmwareCfg
