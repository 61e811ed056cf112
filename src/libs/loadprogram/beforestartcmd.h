#pragma once

#include "commandholder.h"

namespace KQ {
namespace NLoad {

// The commands sent before the files of a module.
class LOADPROGRAM_EXPORT BeforeStartCmd : public CommandHolder
{
    Q_OBJECT

public:
    BeforeStartCmd();
};

} // namespace NLoad
} // namespace KQ
