#pragma once

#include "utils_global.h"

#include <QString>

QT_BEGIN_NAMESPACE
class QVariant;
QT_END_NAMESPACE

namespace KQ {

/**
 * How the XML description format writes a value: strings as written, integers in decimal with
 * an optional sign, bools as true/false (any case) or 1/0. Each conversion is false for a text
 * that does not convert; the caller then leaves its field as it was.
 */
class HOSTUTILS_EXPORT XmlValue
{
public:
    static bool toBool(const QString &text, bool *pValue);
    static bool toInt(const QString &text, int *pValue);
    // A copy of text in a buffer of its own, so that a reader's text buffer stays unshared.
    static QString toText(const QString &text);
    // Into a value of the meta type, for properties found through the meta-object system.
    static bool toVariant(const QString &text, int type, QVariant *pValue);
};

} // namespace KQ
