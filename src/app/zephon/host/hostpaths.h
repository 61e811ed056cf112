#pragma once

#include <QString>
#include <QStringList>

namespace Zephon {
namespace Host {

// Where the host finds its plug-ins, catalogues and demo site: relative to its executable, so
// that the build tree and an installed tree work alike.
class HostPaths
{
public:
    HostPaths() = delete;

    static QString pluginDir();
    static QString translationsDir();
    static QString demoSite();
    // The languages the plug-in's catalogues are there for, English (the texts' own) among them.
    static QStringList languages();

private:
    static QString fromExecutable(const char *relativePath);
};

} // namespace Host
} // namespace Zephon
