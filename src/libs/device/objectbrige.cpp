/*
 * Gives out the process-wide holder of the active device.
 */
#include "objectbrige.h"

namespace Model {

object_brige *object_brige::instance()
{
    static object_brige brige;
    return &brige;
}

} // namespace Model
