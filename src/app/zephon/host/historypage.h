#pragma once

#include <firmwarecfg/history/historylocation.h>
#include <firmwarecfg/history/historyrun.h>

#include <widgets/icenterwidget.h>

#include <QList>

class QComboBox;
class QLabel;
class QTableWidget;

namespace Zephon {
namespace Host {

// The host's "History" page: the upgrade runs of the history, newest first, of the device chosen
// above them (or of every device); the run selected shows its parts below. It reads the store
// each time it is shown, so that runs of other processes appear too.
class HistoryPage : public Widgets::ICenterWidget
{
    Q_OBJECT

public:
    // Object names the tests and scripted sessions find the tables by.
    static constexpr const char *runTableName = "HistoryRunTable";
    static constexpr const char *partTableName = "HistoryPartTable";

    explicit HistoryPage(const FirmwareCfg::Internal::HistoryLocation &location, QWidget *parent = nullptr);

    void activate() override;
    void retranslate() override;

private:
    void fillDevices();
    void fillRuns();
    void showParts();
    void setHeaders();

    FirmwareCfg::Internal::HistoryLocation storeLocation;
    QComboBox *pDeviceFilter = nullptr;
    QTableWidget *pRunTable = nullptr;
    QTableWidget *pPartTable = nullptr;
    QLabel *pProblemLabel = nullptr;
    QList<FirmwareCfg::Internal::HistoryRun> shownRuns;
};

} // namespace Host
} // namespace Zephon
