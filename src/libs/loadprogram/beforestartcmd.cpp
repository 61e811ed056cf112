#include "beforestartcmd.h"

#include "commandconfig.h"
#include "recordcopy.h"

namespace KQ {
namespace NLoad {

BeforeStartCmd::BeforeStartCmd()
{
    setObjectName(QStringLiteral("BeforeStartCmd"));
}

BeforeStartCmd::BeforeStartCmd(const BeforeStartCmd &other)
    : BeforeStartCmd()
{
    *this = other;
}

BeforeStartCmd &BeforeStartCmd::operator=(const BeforeStartCmd &other)
{
    if (this != &other)
        Internal::replaceWithCopies(m_commands, other.m_commands, this);
    return *this;
}

BeforeStartCmd::~BeforeStartCmd()
{
    qDeleteAll(m_commands);
}

void BeforeStartCmd::addCommand(CommandConfig *pCommand)
{
    Internal::adopt(m_commands, pCommand, this);
}

} // namespace NLoad
} // namespace KQ
