#pragma once

#include "widgets_global.h"

#include <QIcon>

namespace Zephon {
namespace Utils {

/**
 * Themed images of the host. An image "name" of theme "theme" is the resource
 * :/zephon/icons/<theme>/<name>.svg or .png; an empty theme is "default", and a theme
 * that lacks the image falls back to "default". Plug-ins add themes or images by
 * shipping resources under the same prefix.
 */
class HOSTWIDGETS_EXPORT Icon
{
public:
    Icon() = delete;

    /// The image as an icon; a null icon, with a warning, when no theme has it.
    static QIcon fromTheme(const QString &name, const QString &theme = {});

private:
    static QString imagePath(const QString &name, const QString &theme);
};

} // namespace Utils
} // namespace Zephon
