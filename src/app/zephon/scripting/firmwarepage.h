#pragma once

#include <QCoreApplication>
#include <QJsonArray>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace KQ {
namespace Utils {
class PathChooser;
} // namespace Utils
} // namespace KQ

namespace Zephon {
namespace Widgets {
class ICenterWidget;
} // namespace Widgets

namespace Host {

/**
 * The firmware page as the host sees it: its controls, found through Qt's object tree by class,
 * object name and the texts the page shows, and the gestures a user makes on them. The host
 * knows no class of the plug-in; it reads the page the way an operator reads the screen.
 *
 * Every gesture returns an empty text when it was made, or why it could not be made (the
 * control is missing, not shown or disabled).
 */
class FirmwarePage
{
    Q_DECLARE_TR_FUNCTIONS(Zephon::Host::FirmwarePage)

public:
    // The page's buttons by the text they show in English.
    static constexpr const char *BrowseText = "Browse";
    static constexpr const char *MachineUpdateText = "Machine Update";
    static constexpr const char *AllUpdateText = "All Update";
    static constexpr const char *UpdateText = "Update";
    static constexpr const char *DetectVersionText = "Detect Version";
    static constexpr const char *SelectOutdatedText = "Select outdated";
    static constexpr const char *RetryFailedText = "Retry failed";

    // The firmware page when pPage is it; none for any other page.
    explicit FirmwarePage(Widgets::ICenterWidget *pPage);
    // The firmware page when it is the active page of the centre area.
    static FirmwarePage active();

    QComboBox *deviceSelector() const;
    KQ::Utils::PathChooser *pathChooser() const;
    QCheckBox *advancedCheckBox() const;
    QTreeWidget *upgradeTree() const;
    QWidget *progressIndicator() const;
    QAbstractButton *button(const char *englishText) const;
    // The run's table of every device, and the button whose menu ticks the other devices.
    QTableWidget *fleetTable() const;
    QToolButton *alsoUpgradeButton() const;

    // One row of the fleet table: the device's serial number and address, its outcome
    // ("succeeded", "failed", "stopped" or "pending") and the reason of a failure.
    struct FleetRow
    {
        QString sn;
        QString ip;
        QString outcome;
        QString reason;
    };
    // The rows of the fleet table; none when the last run went to the page's device alone.
    QList<FleetRow> fleetRows() const;

    // The entry named by its column-0 texts from the top level down, joined by "/"; the first
    // of equally named siblings.
    QTreeWidgetItem *entry(const QString &path) const;
    // The entry's texts from the top level down.
    static QStringList pathOf(const QTreeWidgetItem *pItem);
    // The selector's entry for a device: description, IP address and serial number.
    static QStringList deviceInfo(const QComboBox *pSelector, int nRow);
    // The version label of an entry (column 1) and its progress display (column 2), or none.
    static QLabel *versionLabel(const QTreeWidget *pTree, QTreeWidgetItem *pItem);
    // The package column: the version text the package holds for an entry, empty where it holds
    // none, and how it compares with the device's: "newer", "same", "older", or "unknown" also
    // where the package holds no firmware for the entry.
    static QString packageVersion(const QTreeWidgetItem *pItem);
    static QString packageComparison(const QTreeWidgetItem *pItem);
    static QWidget *progressBar(const QTreeWidget *pTree, QTreeWidgetItem *pItem);

    bool isShown() const { return pPage; }
    QWidget *widget() const { return pPage; }
    // The page says it is at work (and notifies busyChanged() when that changes).
    bool isBusy() const;
    // The page says that the last upgrade confirmed on it did not upgrade the device.
    // The roll-call of the page's last loader run: {path, before, after, package, changed} per part.
    QJsonArray rollCall() const;
    bool upgradeFailed() const;
    // A property the page publishes for its host (packageIntegrity, packageDamaged, ...); invalid
    // without a page.
    QVariant property(const char *name) const;

    QString pickDevice(const QString &serialNumber) const;
    QString checkAdvanced() const;
    QString press(const char *englishText) const;
    QString clickEntry(const QString &path) const;
    QString alsoUpgrade(const QString &serialNumber) const;
    // Nothing to do when no device failed.
    QString retryFailed() const;

private:
    template<class Widget> Widget *find(const char *objectName = nullptr) const;
    QString usable(const QWidget *pControl, const QString &name) const;
    QString clickCheckBox(QTreeWidget *pTree, QTreeWidgetItem *pItem, const QString &path) const;

    QPointer<QWidget> pPage;
};

} // namespace Host
} // namespace Zephon
