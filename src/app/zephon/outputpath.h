#pragma once

#include <QString>

namespace Zephon {
namespace Host {

// Whether a file the session writes can be written, checked before the session starts.
class OutputPath
{
public:
    // What to say, each with %1 for the path.
    struct Texts
    {
        QString strIsFolder;
        QString strFolderMissing;
        QString strNotWritable;
    };

    OutputPath() = delete;

    // Why path cannot be written, in those texts, or empty when it can.
    static QString problemWith(const QString &path, const Texts &texts);
};

} // namespace Host
} // namespace Zephon
