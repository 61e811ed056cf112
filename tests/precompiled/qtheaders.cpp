// Compiles the precompiled header once on its own, so that the target has a unit to build it for.
#include "qtheaders.h"
