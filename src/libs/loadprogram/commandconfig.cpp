/*
 * Copies a command record field by field, because QObject itself cannot be copied; copy
 * construction is default construction followed by assignment.
 */
#include "commandconfig.h"

namespace KQ {
namespace NLoad {

CommandConfig::CommandConfig()
{
    setObjectName(QStringLiteral("CommandConfig"));
}

CommandConfig::CommandConfig(const CommandConfig &other)
    : CommandConfig()
{
    *this = other;
}

// Parent, children and object name stay the target's own. A new member has to be added to this
// list, or copies silently lose it.
CommandConfig &CommandConfig::operator=(const CommandConfig &other)
{
    if (this != &other) {
        m_strCmdName = other.m_strCmdName;
        m_strData = other.m_strData;
        m_bIsCommonCmd = other.m_bIsCommonCmd;
        m_nAddress = other.m_nAddress;
        m_nWaitTime = other.m_nWaitTime;
        m_nTimeOut = other.m_nTimeOut;
        m_nExecuteTimes = other.m_nExecuteTimes;
        m_nCmdFromNoneType = other.m_nCmdFromNoneType;
        m_nSpecialPackID = other.m_nSpecialPackID;
    }
    return *this;
}

} // namespace NLoad
} // namespace KQ
