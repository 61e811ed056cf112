/*
 * Manages a record's owned command list; adding and copying go through shared helpers that receive
 * the list together with this object.
 */
#include "commandholder.h"

#include "commandconfig.h"
#include "recordcopy.h"

namespace KQ {
namespace NLoad {

CommandHolder::CommandHolder(const QString &classKey)
{
    setObjectName(classKey);
}

CommandHolder::CommandHolder(const CommandHolder &other)
    : CommandHolder(other.objectName())
{
    *this = other;
}

CommandHolder &CommandHolder::operator=(const CommandHolder &other)
{
    if (this != &other)
        Internal::replaceWithCopies(m_commands, other.m_commands, this);
    return *this;
}

CommandHolder::~CommandHolder()
{
    // Each deleted command leaves the child list, so ~QObject does not delete it again.
    qDeleteAll(m_commands);
}

void CommandHolder::addCommand(CommandConfig *pCommand)
{
    Internal::adopt(m_commands, pCommand, this);
}

} // namespace NLoad
} // namespace KQ
