#pragma once

#include <QByteArray>

namespace FirmwareCfg {
namespace Internal {

// What a log line quotes of a device's answer: its beginning and, for a longer one, its size. A
// device may send anything, of any length.
inline QByteArray answerPrefix(const QByteArray &answer)
{
    constexpr int nQuoted = 200;
    if (answer.size() <= nQuoted)
        return answer;
    return answer.left(nQuoted) + "... (" + QByteArray::number(answer.size()) + " bytes)";
}

} // namespace Internal
} // namespace FirmwareCfg
