#pragma once

#include <QMap>

namespace FirmwareCfg {
namespace Internal {

// The sizes of the files a loader run sends, by run-list index and file index, as the loader
// counted them before the run, and how far through the whole run a progress record of the
// current item stands. Sums are 64-bit: a run of many large files stays exact.
class RunFileSizes
{
public:
    RunFileSizes() = default;
    RunFileSizes(const QMap<int, QMap<int, int>> &fileSizes, qint64 nTotalLength);

    const QMap<int, QMap<int, int>> &fileSizes() const { return m_fileSizes; }
    qint64 totalLength() const { return m_nTotalLength; }
    // The bytes of each run-list item.
    QMap<int, qint64> itemLengths() const;
    // Bytes sent once every item before nCurrentItem is done and the current one has sent
    // nSentLength bytes of its file nFileIndex, the files before it whole.
    qint64 sentLength(int nCurrentItem, int nFileIndex, int nSentLength) const;
    // The same in per cent of the run's total; 0 for a run without bytes.
    double percent(int nCurrentItem, int nFileIndex, int nSentLength) const;

private:
    QMap<int, QMap<int, int>> m_fileSizes;
    qint64 m_nTotalLength = 0;
};

} // namespace Internal
} // namespace FirmwareCfg
