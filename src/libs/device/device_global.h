/*
 * Exports the library's classes while it is being built and imports them in its users.
 */
#pragma once

#include <QtGlobal>

#if defined(DEVICEMODEL_LIBRARY)
#define DEVICEMODEL_EXPORT Q_DECL_EXPORT
#else
#define DEVICEMODEL_EXPORT Q_DECL_IMPORT
#endif
