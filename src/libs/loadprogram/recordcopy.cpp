/*
 * Copies the properties a record's own class declares to another record of exactly that class.
 */
#include "recordcopy.h"

#include <QMetaProperty>

namespace KQ {
namespace NLoad {
namespace Internal {

void copyOwnProperties(QObject &target, const QObject &source)
{
    const QMetaObject *pMeta = source.metaObject();
    Q_ASSERT(pMeta == target.metaObject());
    // Starting at propertyOffset() skips inherited properties such as objectName.
    for (int i = pMeta->propertyOffset(); i < pMeta->propertyCount(); ++i) {
        const QMetaProperty property = pMeta->property(i);
        property.write(&target, property.read(&source));
    }
}

} // namespace Internal
} // namespace NLoad
} // namespace KQ
