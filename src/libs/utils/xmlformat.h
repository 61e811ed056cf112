#pragma once

#include <QString>

namespace KQ {
namespace XmlFormat {

// The element and attribute names of the module description format, for its reader and its writer.
inline const QString ObjectTag = QStringLiteral("object");
inline const QString PropertyTag = QStringLiteral("property");
inline const QString ClassAttribute = QStringLiteral("class");
inline const QString NameAttribute = QStringLiteral("name");

} // namespace XmlFormat
} // namespace KQ
