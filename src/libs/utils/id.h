#pragma once

#include "utils_global.h"

#include <QMetaType>
#include <QString>

QT_BEGIN_NAMESPACE
class QDebug;
QT_END_NAMESPACE

namespace KQ {
namespace Utils {

/**
 * An identifier made from a text, used for modes, centre widgets and pooled objects.
 * Two ids are equal when their texts are equal; an id made from an empty text is invalid.
 */
class HOSTUTILS_EXPORT Id
{
public:
    Id() = default;
    Id(const char *name);
    explicit Id(const QString &name);

    QString toString() const { return m_name; }
    bool isValid() const { return !m_name.isEmpty(); }

    bool operator==(const Id &other) const { return m_name == other.m_name; }
    bool operator!=(const Id &other) const { return m_name != other.m_name; }
    bool operator==(const QString &name) const { return m_name == name; }
    bool operator!=(const QString &name) const { return m_name != name; }
    // Without these a literal would be ambiguous between the Id and the QString overloads.
    bool operator==(const char *name) const { return *this == Id(name); }
    bool operator!=(const char *name) const { return *this != Id(name); }
    bool operator<(const Id &other) const { return m_name < other.m_name; }

private:
    QString m_name;
};

HOSTUTILS_EXPORT uint qHash(const Id &id, uint seed = 0);
HOSTUTILS_EXPORT QDebug operator<<(QDebug debug, const Id &id);

} // namespace Utils
} // namespace KQ

Q_DECLARE_METATYPE(KQ::Utils::Id)
