#pragma once

#include "core_global.h"

#include <extensionsystem/iplugin.h>

namespace Core {

/**
 * Base of the host's own plug-ins. It adds nothing to the plug-in framework's base; it marks
 * a plug-in as one written for this host.
 */
class HOSTCORE_EXPORT IZephonPlugin : public KQ::ExtensionSystem::IPlugin
{
    Q_OBJECT

public:
    IZephonPlugin();
    ~IZephonPlugin() override;
};

} // namespace Core
