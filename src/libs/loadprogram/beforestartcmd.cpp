#include "beforestartcmd.h"

namespace KQ {
namespace NLoad {

BeforeStartCmd::BeforeStartCmd()
    : CommandHolder(QStringLiteral("BeforeStartCmd"))
{ }

} // namespace NLoad
} // namespace KQ
