#pragma once

#include "loadprogram_global.h"

#include <QByteArray>
#include <QString>

namespace KQ {
namespace Serializer {
class ObjectFactory;
}
namespace NLoad {

class DataPackage;

/**
 * Loads module description files into DataPackage records. The serializer only builds the
 * object tree; the reader then gathers the tree's commands and files into the lists of a
 * fresh package, leaving golden images out.
 */
class LOADPROGRAM_EXPORT DataPackageReader
{
public:
    // Replaces what out holds with the description at path; a file that cannot be loaded
    // leaves out as a fresh package has it, and gives false with the reason in *pError.
    static bool read(const QString &path, DataPackage &out, QString *pError = nullptr);
    // The same from the description's content, read before; path only names it in messages.
    static bool readContent(
        const QByteArray &content, const QString &path, DataPackage &out, QString *pError = nullptr);

    // Creates the five record classes by their class keys.
    static Serializer::ObjectFactory factory();

    // The module folder's description: its first entry ending in ".xml" when the folder is
    // listed by name without regard to case. Empty when the folder holds none.
    static QString descriptionPath(const QString &moduleFolder);
};

} // namespace NLoad
} // namespace KQ
