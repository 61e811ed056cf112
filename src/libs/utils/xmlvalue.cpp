#include "xmlvalue.h"

#include <QVariant>

#include <limits>

namespace KQ {

namespace {

// Whether text, trimmed and lowered, is word (ASCII, lower case). Only ASCII letters lower to
// the letters of our words, so comparing ASCII letters in place gives the same answer as
// text.trimmed().toLower() == word.
bool isWord(QStringView text, QLatin1String word)
{
    const QStringView trimmed = text.trimmed();
    if (trimmed.size() != word.size())
        return false;
    for (int i = 0; i < trimmed.size(); ++i) {
        ushort u = trimmed.at(i).unicode();
        if (u >= 'A' && u <= 'Z')
            u += 'a' - 'A';
        if (u != uchar(word.at(i).toLatin1()))
            return false;
    }
    return true;
}

template<typename T> bool toInteger(const QString &text, T *pValue)
{
    bool ok = false;
    if constexpr (std::numeric_limits<T>::is_signed) {
        const qlonglong n = text.toLongLong(&ok, 10);
        ok = ok && n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max();
        *pValue = T(n);
    } else {
        // toULongLong would read "-1" as the largest value.
        const qulonglong n
            = QStringView(text).trimmed().startsWith(QLatin1Char('-')) ? 0 : text.toULongLong(&ok, 10);
        ok = ok && n <= std::numeric_limits<T>::max();
        *pValue = T(n);
    }
    return ok;
}

template<typename T> bool toInteger(const QString &text, QVariant *value)
{
    T n = 0;
    const bool ok = toInteger(text, &n);
    *value = QVariant::fromValue(n);
    return ok;
}

} // namespace

bool XmlValue::toBool(const QString &text, bool *pValue)
{
    if (isWord(text, QLatin1String("true")) || isWord(text, QLatin1String("1")))
        *pValue = true;
    else if (isWord(text, QLatin1String("false")) || isWord(text, QLatin1String("0")))
        *pValue = false;
    else
        return false;
    return true;
}

bool XmlValue::toInt(const QString &text, int *pValue)
{
    int n = 0;
    if (!toInteger(text, &n))
        return false;
    *pValue = n;
    return true;
}

QString XmlValue::toText(const QString &text)
{
    return text.isNull() ? QString() : QString(text.constData(), text.size());
}

bool XmlValue::toVariant(const QString &text, int type, QVariant *value)
{
    switch (type) {
    case QMetaType::QString:
        *value = toText(text);
        return true;
    case QMetaType::Bool: {
        bool b = false;
        const bool ok = toBool(text, &b);
        *value = b;
        return ok;
    }
    case QMetaType::Int:
        return toInteger<int>(text, value);
    case QMetaType::UInt:
        return toInteger<uint>(text, value);
    case QMetaType::Short:
        return toInteger<short>(text, value);
    case QMetaType::UShort:
        return toInteger<ushort>(text, value);
    case QMetaType::Char:
    case QMetaType::SChar:
        return toInteger<signed char>(text, value);
    case QMetaType::UChar:
        return toInteger<uchar>(text, value);
    case QMetaType::Long:
        return toInteger<long>(text, value);
    case QMetaType::ULong:
        return toInteger<ulong>(text, value);
    case QMetaType::LongLong:
        return toInteger<qlonglong>(text, value);
    case QMetaType::ULongLong:
        return toInteger<qulonglong>(text, value);
    default:
        *value = text;
        return value->convert(type);
    }
}

} // namespace KQ
