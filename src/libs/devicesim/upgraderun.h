#pragma once

#include "requestdocument.h"
#include "simulatoroptions.h"

#include <QByteArray>
#include <QVector>

namespace DeviceSim {

/**
 * One upgrade of the simulated device: writes the sections of a request one after another at
 * the configured speed and tells the progress document at any time after the upload.
 */
class UpgradeRun
{
public:
    UpgradeRun(const RequestDocument &request, const SimulatorOptions &options);

    // The progress document msElapsed after the upload was accepted.
    QByteArray progressDocument(qint64 msElapsed) const;
    bool isFinished(qint64 msElapsed) const;

private:
    struct SectionState
    {
        int rate = 0;
        int result = 0;
    };

    int sectionCount() const;
    int failingSection() const;
    qint64 msPerSection() const;
    qint64 sectionDuration(int nSection, int nFailing) const;
    // One state per section, in document order, and whether every section is done.
    QVector<SectionState> statesAt(qint64 msElapsed, bool *pbFinished) const;

    RequestDocument request;
    SimulatorOptions options;
};

} // namespace DeviceSim
