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
class ModuleDescription;

/**
 * Loads module description files, in the serializer's format and with its rules, straight into
 * records: the commands of the package's two holders and its files with their commands, each
 * found at any depth below them, golden images left out.
 */
class LOADPROGRAM_EXPORT DataPackageReader
{
public:
    // Replaces what out holds with the description at path; a file that cannot be loaded
    // leaves out as a fresh record has it, and gives false with the reason in *pError.
    static bool read(const QString &path, ModuleDescription &out, QString *pError = nullptr);
    // The same into the loader's objects.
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
