#pragma once

#include <QString>

namespace Zephon {
namespace Host {

// Whether a file the session writes at its end can be written, checked before the session starts.
class OutputPath
{
public:
    enum Problem { Writable, IsFolder, FolderMissing, NotWritable };

    OutputPath() = delete;

    static Problem check(const QString &path);
};

} // namespace Host
} // namespace Zephon
