/*
 * Switches the library's symbols between export and import.
 */
#pragma once

#include <QtGlobal>

#if defined(LOADPROGRAM_LIBRARY)
#define LOADPROGRAM_EXPORT Q_DECL_EXPORT
#else
#define LOADPROGRAM_EXPORT Q_DECL_IMPORT
#endif
