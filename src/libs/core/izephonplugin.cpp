/*
 * Defines the plug-in base's constructor and destructor, both defaulted, inside the shared
 * library.
 */
#include "izephonplugin.h"

namespace Core {

IZephonPlugin::IZephonPlugin() = default;

IZephonPlugin::~IZephonPlugin() = default;

} // namespace Core
