#pragma once

#include <firmwarecfg/logic/updatamodel.h>

#include <QList>
#include <QString>

#include <memory>

namespace Model {
class Device;
} // namespace Model

namespace FirmwareCfg {
namespace Internal {

class NUpdataConfig;

// The package the operator chose for the page's device, read for one transfer path: a folder of
// modules that the loader writes, or one image that is uploaded to the device over HTTP, whose
// address the HTTP client then takes.
class ChosenPackage
{
public:
    ChosenPackage();
    ~ChosenPackage();
    ChosenPackage(const ChosenPackage &) = delete;
    ChosenPackage &operator=(const ChosenPackage &) = delete;

    // A device the device configuration upgrades over the network.
    static bool isNetworkDevice(const Model::Device &device);

    // The reader of the package's modules and files.
    const NUpdataConfig *reader() const { return m_pReader.get(); }
    // No module to upgrade: none was chosen, it was dropped or the package holds none.
    bool isEmpty() const { return m_modules.isEmpty(); }
    bool isNetwork() const { return m_bNetwork; }
    // The model ids an image names for the main controller and the backplane.
    int mainControllerModelId() const { return m_nMainCtrlModelId; }
    int backplaneModelId() const { return m_nBackplaneModelId; }

    // The next package is read for this path.
    void takePath(bool bNetwork, const QString &deviceAddress);
    // The package stays for the next device of its path; for a device of the other path it is
    // dropped, and that path taken: false then.
    bool keepFor(bool bNetworkDevice, const QString &deviceAddress);
    // False when nothing is at the path any more; the modules are then left as they were.
    bool read(const QString &path);
    void clear() { m_modules.clear(); }

private:
    bool readImage(const QString &path);
    bool readFolder(const QString &path);
    void logModules() const;

    std::unique_ptr<NUpdataConfig> m_pReader;
    QList<UpDataModel> m_modules;
    bool m_bNetwork = false;
    int m_nMainCtrlModelId = 0;
    int m_nBackplaneModelId = 0;
};

} // namespace Internal
} // namespace FirmwareCfg
