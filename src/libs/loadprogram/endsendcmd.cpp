#include "endsendcmd.h"

#include "commandconfig.h"
#include "recordcopy.h"

namespace KQ {
namespace NLoad {

EndSendCmd::EndSendCmd()
{
    setObjectName(QStringLiteral("EndSendCmd"));
}

EndSendCmd::EndSendCmd(const EndSendCmd &other)
    : EndSendCmd()
{
    *this = other;
}

EndSendCmd &EndSendCmd::operator=(const EndSendCmd &other)
{
    if (this != &other)
        Internal::replaceWithCopies(m_commands, other.m_commands, this);
    return *this;
}

EndSendCmd::~EndSendCmd()
{
    qDeleteAll(m_commands);
}

void EndSendCmd::addCommand(CommandConfig *pCommand)
{
    Internal::adopt(m_commands, pCommand, this);
}

} // namespace NLoad
} // namespace KQ
