#include "endsendcmd.h"

namespace KQ {
namespace NLoad {

EndSendCmd::EndSendCmd()
    : CommandHolder(QStringLiteral("EndSendCmd"))
{ }

} // namespace NLoad
} // namespace KQ
