/*
 * Exports the library's symbols while it is being built and imports them for its users.
 */
#pragma once

#include <QtGlobal>

#if defined(HOSTWIDGETS_LIBRARY)
#define HOSTWIDGETS_EXPORT Q_DECL_EXPORT
#else
#define HOSTWIDGETS_EXPORT Q_DECL_IMPORT
#endif
