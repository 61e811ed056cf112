#pragma once

#include "utils_global.h"

#include <QString>

namespace KQ {
namespace Utils {

/**
 * What a path names, following symbolic links. Only a regular file is read as a package, an
 * image or a document, or replaced by a save: opening a FIFO or a device blocks or reads without
 * end, and renaming over a device node or a folder destroys it.
 */
class HOSTUTILS_EXPORT PathKind
{
public:
    enum Kind { Missing, RegularFile, Folder, Fifo, Socket, CharacterDevice, BlockDevice, Unknown };

    static Kind of(const QString &path);
    /// Empty for a regular file (or a link to one); otherwise what the path is instead, as a
    /// phrase for a refusal: "is a folder", "is a FIFO (named pipe)", "does not exist", ...
    static QString notRegularFile(const QString &path);
    static QString phrase(Kind kind);
};

} // namespace Utils
} // namespace KQ
