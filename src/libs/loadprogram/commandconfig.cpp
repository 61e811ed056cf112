#include "commandconfig.h"

#include "recordcopy.h"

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

CommandConfig &CommandConfig::operator=(const CommandConfig &other)
{
    if (this != &other)
        Internal::copyOwnProperties(*this, other);
    return *this;
}

} // namespace NLoad
} // namespace KQ
