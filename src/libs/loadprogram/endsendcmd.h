#pragma once

#include "commandholder.h"

namespace KQ {
namespace NLoad {

// The commands sent after the files of a module.
class LOADPROGRAM_EXPORT EndSendCmd : public CommandHolder
{
    Q_OBJECT

public:
    EndSendCmd();
};

} // namespace NLoad
} // namespace KQ
