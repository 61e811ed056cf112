#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Qt 5.15's JSON parser leaks the earlier value of a duplicated key when that value is an array or
// an object. The leak is Qt's, and would stop every run over JSON at its first duplicate key, so
// targets whose input goes through QJsonDocument switch leak detection off with this line.
#define FUZZ_TOLERATE_QT_JSON_LEAKS()                                                                        \
    extern "C" const char *__lsan_default_options()                                                          \
    {                                                                                                        \
        return "detect_leaks=0";                                                                             \
    }

namespace FuzzSupport {

// Whether an object of the JSON text names a key twice, as far as a scan of the raw text tells
// (keys are compared as written). Targets skip such input: Qt keeps only the last value, so our
// readers see nothing of it, and the leak above would otherwise grow the fuzzer by about a
// gigabyte a minute, into its memory limit.
bool hasDuplicateKey(const QByteArray &json);

// The JSON text an image's header carries: its length field, then that many bytes of Base64.
QByteArray imageHeaderText(const QByteArray &image);

// A core application for readers that need one, and a message handler that drops the readers'
// diagnostics: printing them would cost more than the reading. LLVMFuzzerInitialize calls it for
// every target.
void initialize();

// Writes data to the file relativePath in a scratch folder kept for the process; returns its path.
QString writeScratchFile(const QString &relativePath, const uint8_t *pData, size_t nSize);
QString scratchPath(const QString &relativePath);

inline QByteArray bytes(const uint8_t *pData, size_t nSize)
{
    return QByteArray(reinterpret_cast<const char *>(pData), int(nSize));
}

} // namespace FuzzSupport
