#pragma once

#include <QString>

namespace Zephon {
namespace Host {

// Whether a file the session writes can be written, checked before the session starts and
// again as it is written; and the one way it is written.
class OutputPath
{
public:
    // What to say, each with %1 for the path; strCannotWrite with %2 for the reason.
    struct Texts
    {
        QString strIsFolder;
        QString strFolderMissing;
        QString strNotWritable;
        QString strNotRegularFile;
        QString strCannotWrite;
    };

    OutputPath() = delete;

    // Why path cannot be written, in those texts, or empty when it can.
    static QString problemWith(const QString &path, const Texts &texts);
    // Writes data to path unless problemWith() finds a problem, whose text *pError then holds
    // (the path may have changed since it was first checked). The new content goes through a
    // save file, so a failed write leaves the old one whole; a link to a file keeps being one.
    static bool write(const QString &path, const QByteArray &data, const Texts &texts, QString *pError);
};

} // namespace Host
} // namespace Zephon
