/*
 * Exports the marked classes where HOSTUTILS_LIBRARY is defined and imports them elsewhere.
 */
#pragma once

#include <QtGlobal>

#if defined(HOSTUTILS_LIBRARY)
#define HOSTUTILS_EXPORT Q_DECL_EXPORT
#else
#define HOSTUTILS_EXPORT Q_DECL_IMPORT
#endif
