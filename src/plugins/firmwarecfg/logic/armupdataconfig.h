#pragma once

#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>

namespace FirmwareCfg {
namespace Internal {

struct ArmUpdataSection
{
    int code = 0;
    int timeout = 0;
};

struct ArmUpdataCard
{
    int slotId = 0;
    int modelId = 0;
    QList<ArmUpdataSection> sections;
};

// The upgrade request a network-path device receives with the image: which cards and sections
// to write, and what to do afterwards.
class ArmUpdataConfig : public QObject
{
    Q_OBJECT

public:
    ArmUpdataConfig() = default;

    // The request document: an array holding one object. Groups and section lists that are
    // empty are left out, as the device expects.
    QJsonArray toJsonArray() const;

    int deviceId = 0;
    int upgradeType = 0;
    QString filePath;
    int reboot = 0;
    int deleteUpgradeFile = 0;
    QList<ArmUpdataCard> mainControl;
    QList<ArmUpdataCard> backPlane;
    QList<ArmUpdataCard> inputCard;
    QList<ArmUpdataCard> outputCard;
};

} // namespace Internal
} // namespace FirmwareCfg
