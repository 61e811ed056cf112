#pragma once

#include <QString>

namespace KQ {
namespace ExtensionSystem {

/**
 * One entry of a plug-in's "Dependencies" metadata: the name of the plug-in it needs and
 * the lowest version of it that it was built against.
 */
struct PluginDependency
{
    QString name;
    QString version;

    bool operator==(const PluginDependency &other) const
    {
        return name == other.name && version == other.version;
    }
};

} // namespace ExtensionSystem
} // namespace KQ
