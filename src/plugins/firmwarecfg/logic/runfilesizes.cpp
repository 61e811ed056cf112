/*
 * Works out progress over a whole run by adding the items already done, the finished files of the
 * current item and the bytes sent of its current file.
 */
#include "runfilesizes.h"

#include <numeric>

namespace FirmwareCfg {
namespace Internal {

namespace {

// The sum of the values under the keys 0 to nEnd - 1; a missing key counts 0.
template<class Value> qint64 sumBelow(const QMap<int, Value> &values, int nEnd)
{
    qint64 nSum = 0;
    // The map is sorted by key, so the sum can stop at the first key not below nEnd; negative keys
    // are skipped.
    for (auto it = values.lowerBound(0); it != values.cend() && it.key() < nEnd; ++it)
        nSum += it.value();
    return nSum;
}

} // namespace

RunFileSizes::RunFileSizes(const QMap<int, QMap<int, int>> &fileSizes, qint64 nTotalLength)
    : m_fileSizes(fileSizes)
    , m_nTotalLength(nTotalLength)
{ }

QMap<int, qint64> RunFileSizes::itemLengths() const
{
    QMap<int, qint64> lengths;
    // The qint64 start value makes the addition 64-bit; an int 0 would overflow past 2 GiB.
    for (auto it = m_fileSizes.cbegin(); it != m_fileSizes.cend(); ++it)
        lengths.insert(it.key(), std::accumulate(it->cbegin(), it->cend(), qint64(0)));
    return lengths;
}

// With items {100, 50} and {200, 300}, sentLength(1, 1, 30) is 150 + 30 + 200 = 380.
qint64 RunFileSizes::sentLength(int nCurrentItem, int nFileIndex, int nSentLength) const
{
    const qint64 nDone = sumBelow(itemLengths(), nCurrentItem);
    const qint64 nCurrent = sumBelow(m_fileSizes.value(nCurrentItem), nFileIndex);
    return nDone + nSentLength + nCurrent;
}

double RunFileSizes::percent(int nCurrentItem, int nFileIndex, int nSentLength) const
{
    if (m_nTotalLength == 0)
        return 0;
    return double(sentLength(nCurrentItem, nFileIndex, nSentLength)) / double(m_nTotalLength) * 100.0;
}

} // namespace Internal
} // namespace FirmwareCfg
