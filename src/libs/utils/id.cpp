#include "id.h"

#include <QDebug>
#include <QHash>

namespace KQ {
namespace Utils {

namespace {
// Queued connections and the object pool's "id" lookup carry ids in QVariants, and the
// serializer writes an id property as its text; both need the type known before first use.
void registerIdMetaType()
{
    qRegisterMetaType<Id>();
    qRegisterMetaType<Id>("Utils::Id");
    QMetaType::registerComparators<Id>();
    QMetaType::registerConverter<Id, QString>(&Id::toString);
    QMetaType::registerConverter<QString, Id>([](const QString &name) { return Id(name); });
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(registerIdMetaType)

Id::Id(const char *name)
    : m_name(QString::fromUtf8(name))
{ }

Id::Id(const QString &name)
    : m_name(name)
{ }

uint qHash(const Id &id, uint seed)
{
    return qHash(id.toString(), seed);
}

QDebug operator<<(QDebug debug, const Id &id)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "Id(" << id.toString() << ')';
    return debug;
}

} // namespace Utils
} // namespace KQ
