/*
 * Builds each path from the executable's folder and a relative path set at build time, and derives
 * the language list from the catalogue files found there.
 */
#include "hostpaths.h"

#include <QCoreApplication>
#include <QDir>

namespace Zephon {
namespace Host {

QString HostPaths::pluginDir()
{
    return fromExecutable(ZEPHON_PLUGIN_DIR);
}

QString HostPaths::translationsDir()
{
    return fromExecutable(ZEPHON_TRANSLATIONS_DIR);
}

QString HostPaths::demoSite()
{
    return QDir(fromExecutable(ZEPHON_DEMO_DIR)).filePath(QStringLiteral("site.json"));
}

QStringList HostPaths::languages()
{
    QStringList languages {QStringLiteral("en")};
    const QString prefix = QStringLiteral("firmwarecfg_");
    for (const QString &file :
        QDir(translationsDir()).entryList({prefix + QStringLiteral("*.qm")}, QDir::Files)) {
        // Cuts the prefix and the three characters of ".qm": "firmwarecfg_de.qm" has 17
        // characters, 17 - 12 - 3 = 2, which leaves "de".
        const QString language = file.mid(prefix.size(), file.size() - prefix.size() - 3);
        // English is in the list from the start, so a catalogue for it must not add it twice.
        if (!languages.contains(language))
            languages.append(language);
    }
    languages.sort();
    return languages;
}

QString HostPaths::fromExecutable(const char *relativePath)
{
    // The executable lives in bin/; the install directories are relative to the prefix above it.
    const QDir prefix(QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
    // cleanPath() resolves the "..": "/opt/z/bin/.." with "lib" becomes "/opt/z/lib". An absolute
    // argument would be returned without the prefix.
    return QDir::cleanPath(prefix.filePath(QString::fromUtf8(relativePath)));
}

} // namespace Host
} // namespace Zephon
