#include "icon.h"
#include "widgetslogging.h"

#include <QDebug>
#include <QFileInfo>

namespace Zephon {
namespace Utils {

namespace {
const QString defaultTheme = QStringLiteral("default");
} // namespace

QIcon Icon::fromTheme(const QString &name, const QString &theme)
{
    const QString wanted = theme.isEmpty() ? defaultTheme : theme;
    QString path = imagePath(name, wanted);
    // When the wanted theme is already the default, a second lookup would repeat the one that just
    // failed.
    if (path.isEmpty() && wanted != defaultTheme) {
        path = imagePath(name, defaultTheme);
    }
    if (path.isEmpty()) {
        qCWarning(lcWidgets) << "No image" << name << "in icon theme" << wanted;
        return {};
    }
    return QIcon(path);
}

QString Icon::imagePath(const QString &name, const QString &theme)
{
    if (name.isEmpty()) {
        return {};
    }
    const QString stem = QStringLiteral(":/zephon/icons/%1/%2").arg(theme, name);
    for (const auto suffix : {QLatin1String(".svg"), QLatin1String(".png")}) {
        QString candidate = stem + suffix;
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return {};
}

} // namespace Utils
} // namespace Zephon
