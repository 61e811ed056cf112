#pragma once

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>

namespace FirmwareCfg {
namespace Internal {

struct ArmProgressSection
{
    int code = 0;
    int rate = 0;
    int result = 0;
};

struct ArmProgressCard
{
    int slotId = 0;
    int modelId = 0;
    QList<ArmProgressSection> sections;
};

// A section the device reported as failed: the group it belongs to ("mainControl", "backPlane",
// "inputCard" or "outputCard"), its component name and the failure code.
struct ArmProgressFailure
{
    QString part;
    QString name;
    int result = 0;
};

// One progress document of a network-path device, as read from its JSON form.
class ArmUpdataProgress : public QObject
{
    Q_OBJECT

public:
    ArmUpdataProgress() = default;
    ArmUpdataProgress(const ArmUpdataProgress &other);
    ArmUpdataProgress &operator=(const ArmUpdataProgress &other);

    // Reads the first element of the document and returns the average rate of all its sections
    // (0 without sections). An empty document changes nothing but failures.
    int fromJsonArray(const QJsonArray &document);

    // Reads a device's answer to a progress poll when it is a progress document: a JSON array
    // whose first object has a whole-number "result", every card and section field it carries a
    // whole number. Anything else is no progress at all: false, the record unchanged, and
    // pProblem says what was wrong.
    bool readAnswer(const QByteArray &answer, QString *pProblem);
    // The average of the sections' rates, each taken within 0-100 first; 0 without sections.
    int shownRate() const;

    int deviceId = 0;
    int result = 1000;
    int updateBaseRate = 0;
    QList<ArmProgressCard> mainControl;
    QList<ArmProgressCard> backPlane;
    QList<ArmProgressCard> inputCard;
    QList<ArmProgressCard> outputCard;
    QList<ArmProgressFailure> failures;
};

} // namespace Internal
} // namespace FirmwareCfg

Q_DECLARE_METATYPE(FirmwareCfg::Internal::ArmUpdataProgress)
