#pragma once

#include <QList>
#include <QObject>

namespace KQ {
namespace NLoad {
namespace Internal {

// Takes p into list and into owner's children, so that the serializer writes it with owner.
template<class T> void adopt(QList<T *> &list, T *p, QObject *owner)
{
    p->setParent(owner);
    list.append(p);
}

// Releases the entries of list and fills it with copies of source's entries, owned by owner.
template<class T> void replaceWithCopies(QList<T *> &list, const QList<T *> &source, QObject *owner)
{
    qDeleteAll(list);
    list.clear();
    for (const T *pSource : source) {
        auto *pCopy = new T(*pSource);
        adopt(list, pCopy, owner);
    }
}

} // namespace Internal
} // namespace NLoad
} // namespace KQ
