#pragma once

#include "utils_global.h"

#include <QHash>
#include <QString>

#include <functional>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

namespace KQ {
namespace Serializer {

/**
 * Maps a class key to a function that makes a new object of that class, so that the XML
 * serializer can build object trees of classes it does not know.
 */
class HOSTUTILS_EXPORT ObjectFactory
{
public:
    using Creator = std::function<QObject *()>;

    void registerCreator(const QString &key, const Creator &creator);
    template<class T> void registerClass(const QString &key)
    {
        registerCreator(key, [] { return new T; });
    }

    // A new object without parent, or null for a key that was never registered.
    QObject *create(const QString &key) const;

private:
    QHash<QString, Creator> m_creators;
};

} // namespace Serializer
} // namespace KQ
