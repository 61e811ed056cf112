#pragma once

#include "loadprogram_global.h"

#include <QString>

namespace KQ {
namespace NLoad {

/**
 * Where the paths of a package lead once symbolic links are followed. A package is outside
 * input: a link in it must not make us read, or send to a device, files it does not hold.
 */
class LOADPROGRAM_EXPORT PackagePath
{
public:
    // Whether path, resolved, lies inside folder, resolved, and is not folder itself. False
    // when either does not exist.
    static bool resolvesBelow(const QString &path, const QString &folder);
    // Whether both name the same existing file or folder once resolved.
    static bool resolvesTo(const QString &path, const QString &folder);
};

} // namespace NLoad
} // namespace KQ
