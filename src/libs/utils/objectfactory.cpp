/*
 * Looks creators up by key; registering a key again replaces its creator.
 */
#include "objectfactory.h"

namespace KQ {
namespace Serializer {

void ObjectFactory::registerCreator(const QString &key, const Creator &creator)
{
    m_creators.insert(key, creator);
}

QObject *ObjectFactory::create(const QString &key) const
{
    const auto it = m_creators.constFind(key);
    // Calling an empty std::function would throw.
    if (it == m_creators.constEnd() || !*it)
        return nullptr;
    return (*it)();
}

} // namespace Serializer
} // namespace KQ
