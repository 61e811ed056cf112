/*
 * Defines the interface's virtual destructor inside the shared library, so an implementation can
 * be deleted through a base pointer.
 */
#include "icoreimplementation.h"

namespace Core {

ICoreImplementation::~ICoreImplementation() = default;

} // namespace Core
