/*
 * Chooses between export and import for the library's classes: HOSTCORE_LIBRARY must be defined
 * only while the library itself is built.
 */
#pragma once

#include <QtGlobal>

#if defined(HOSTCORE_LIBRARY)
#define HOSTCORE_EXPORT Q_DECL_EXPORT
#else
#define HOSTCORE_EXPORT Q_DECL_IMPORT
#endif
