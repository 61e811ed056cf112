#pragma once

#include "commandconfig.h"

#include <QMetaType>

namespace KQ {
namespace NLoad {

// The loader's step record: the command it is executing.
struct COMMANDCONFIG
{
    CommandConfig cmdConfig;
};
using ST_COMMANDCONFIG = COMMANDCONFIG;

} // namespace NLoad
} // namespace KQ

Q_DECLARE_METATYPE(KQ::NLoad::COMMANDCONFIG)
