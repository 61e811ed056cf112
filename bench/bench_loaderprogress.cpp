// How many of the loader's progress records the firmware page handles per second during a run on
// a 30-item tree: the page shown offscreen with its whole-device indicator, then with its upgrade
// tree, and the current item a group of 16 cards whose bars all move with each record. The run
// is a real one, started with "Machine Update" and "All Update" and confirmed as an operator
// does; the loader's own transfer is held at its first chunk, and the records are sent through
// the loader's signal. The baseline is what the same 32 bars take as plain QProgressBars and
// labels in one widget, set with every record.

#include <support/benchsite.h>
#include <support/resultrow.h>

#include <firmwarecfg/firmwareupgrade.h>
#include <firmwarecfg/logic/packagewriter.h>

#include <device/operationinterface.h>
#include <device/sitefile.h>
#include <loadprogram/beforestartcmd.h>
#include <loadprogram/datapackage.h>
#include <loadprogram/fileinfo.h>
#include <loadprogram/nloadprogram.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using KQ::NCDEFINE::st_updataProcess;

constexpr int nInputCards = 16;
constexpr int nOutputCards = 13;
constexpr int nRounds = 5;
constexpr int nRecordsPerRound = 20000;
constexpr int nFileSize = 1 << 20;

void fail(const char *what)
{
    std::fprintf(stderr, "bench_loaderprogress: %s\n", what);
    std::exit(1);
}

// The page's log is formatted as in a host and then dropped, so that the terminal does not set
// the pace.
void dropMessage(QtMsgType, const QMessageLogContext &, const QString &) { }

bool writeModule(FirmwareCfg::Internal::PackageWriter &writer, const QString &folder, int nModelId,
    const QStringList &labels)
{
    KQ::NLoad::DataPackage package;
    package.setModuleID(QString::number(nModelId, 16));
    package.setVersion(QStringLiteral("V1.0.0"));
    QList<qint64> sizes;
    for (const QString &label : labels) {
        auto *pFile = new KQ::NLoad::FileInfo;
        pFile->setFileLabel(label);
        pFile->setFileName(label.toLower() + QStringLiteral(".bin"));
        package.addFile(pFile);
        sizes.append(nFileSize);
    }
    return writer.writeModule(folder, folder + QStringLiteral(".xml"), package, sizes);
}

bool writePackage(const QString &path)
{
    FirmwareCfg::Internal::PackageWriter writer(path);
    return writer.writeIndex({QStringLiteral("Input"), QStringLiteral("Output")})
        && writeModule(writer, QStringLiteral("Input"), 0x1A, {QStringLiteral("MCU"), QStringLiteral("FPGA")})
        && writeModule(writer, QStringLiteral("Output"), 0x3A,
            {QStringLiteral("MCU"), QStringLiteral("FPGA_A"), QStringLiteral("FPGA_B")});
}

// Answers the page's dialogs as an operator would: the folder dialog with the package, every
// message box with its accepting button.
class Operator : public QObject
{
public:
    explicit Operator(const QString &packagePath)
        : strPackagePath(packagePath)
    {
        connect(&poll, &QTimer::timeout, this, &Operator::answer);
        poll.start(5);
    }

private:
    void answer()
    {
        QWidget *pModal = QApplication::activeModalWidget();
        if (auto *pDialog = qobject_cast<QFileDialog *>(pModal)) {
            if (auto *pName = pDialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                pName->setText(strPackagePath);
            static_cast<QDialog *>(pDialog)->accept();
        } else if (auto *pBox = qobject_cast<QMessageBox *>(pModal)) {
            for (QAbstractButton *pButton : pBox->buttons()) {
                const QMessageBox::ButtonRole role = pBox->buttonRole(pButton);
                if (role == QMessageBox::AcceptRole || role == QMessageBox::YesRole) {
                    pButton->click();
                    break;
                }
            }
        }
    }

    QString strPackagePath;
    QTimer poll;
};

QPushButton *button(const QWidget &page, const QString &text)
{
    const auto buttons = page.findChildren<QPushButton *>();
    const auto it = std::find_if(buttons.cbegin(), buttons.cend(),
        [&](const QPushButton *pButton) { return pButton->text() == text; });
    if (it == buttons.cend())
        fail("a button of the page is missing");
    return *it;
}

void waitFor(const std::function<bool()> &condition)
{
    Bench::waitFor(condition, "the page did not get there");
}

// The records of one round: the current item's two files, each sent in steps up to 99.9 %.
QList<st_updataProcess> roundRecords()
{
    QList<st_updataProcess> records;
    for (int i = 0; i < nRecordsPerRound; ++i) {
        st_updataProcess record;
        record.nFileCount = 2;
        record.nFileIndex = i % 2;
        record.nProgramType = i % 2 == 0 ? KQ::NCDEFINE::en_Mcu : KQ::NCDEFINE::en_FPGA;
        record.nSendLength = (i / 2) % 1000 * (nFileSize / 1000);
        record.dPercent = (i / 2) % 1000 / 10.0;
        records.append(record);
    }
    return records;
}

// Records per second of the fastest round, each round followed by the events it queued (repaints).
double bestRate(const std::function<void(const st_updataProcess &)> &handle)
{
    const QList<st_updataProcess> records = roundRecords();
    double dBest = 0;
    for (int nRound = 0; nRound < nRounds; ++nRound) {
        QElapsedTimer clock;
        clock.start();
        for (const st_updataProcess &record : records)
            handle(record);
        QApplication::processEvents();
        dBest = std::max(dBest, records.size() / (clock.nsecsElapsed() / 1e9));
    }
    return dBest;
}

// A run on the page from one of its buttons, measured while the loader holds its first transfer;
// the transfer then fails, which ends the run and releases the page.
double pageRate(FirmwareCfg::Internal::FirmwareUpgrade &page, const QString &buttonText)
{
    KQ::Load::NLoadprogram *pLoader = OperationInterface::instance()->loadProgramInstance();
    button(page, buttonText)->click();
    waitFor([&] { return pLoader->isRunning(); });
    const double dRate
        = bestRate([&](const st_updataProcess &record) { emit pLoader->signal_upDatePercent(record); });
    pLoader->abort();
    emit pLoader->signal_upDataResult(false);
    waitFor([&] { return !qApp->property("Corvale").toBool() && !QApplication::activeModalWidget(); });
    return dRate;
}

// The same bars as plain widgets: for each card of the group the component's and the card's bar
// and label, set with every record, in one visible widget.
double baselineRate()
{
    QWidget display;
    auto *pLayout = new QGridLayout(&display);
    QList<QPair<QProgressBar *, QLabel *>> bars;
    for (int i = 0; i < 2 * nInputCards; ++i) {
        bars.append({new QProgressBar, new QLabel});
        pLayout->addWidget(bars.last().first, i, 0);
        pLayout->addWidget(bars.last().second, i, 1);
    }
    display.resize(400, 900);
    display.show();
    return bestRate([&](const st_updataProcess &record) {
        for (const QPair<QProgressBar *, QLabel *> &bar : qAsConst(bars)) {
            bar.first->setValue(int(record.dPercent));
            bar.second->setText(QStringLiteral("%1%").arg(record.dPercent));
        }
    });
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    qInstallMessageHandler(dropMessage);

    QTemporaryDir dir;
    // The runs go into a history of the benchmark's own, not the user's.
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));
    const QString packagePath = dir.filePath(QStringLiteral("package"));
    QString error;
    if (!dir.isValid() || !writePackage(packagePath))
        fail("cannot write the package");
    // The device takes one byte a second, so the loader's own transfer stays at its first chunk.
    const QByteArray site
        = Bench::processorSite(nInputCards, nOutputCards, {{QStringLiteral("bytesPerSecond"), 1}});
    if (!Model::SiteFile::loadData(site, QStringLiteral("bench site"), &error))
        fail(qPrintable(error));

    Operator operatorAnswers(packagePath);
    FirmwareCfg::Internal::FirmwareUpgrade page;
    page.resize(1280, 900);
    page.show();
    page.activate();
    waitFor([&] { return page.findChild<QCheckBox *>(QStringLiteral("AdvanceCheckBox"))->isEnabled(); });
    button(page, QStringLiteral("Browse"))->click();
    waitFor([&] { return button(page, QStringLiteral("Machine Update"))->isEnabled(); });

    const double dIndicator = pageRate(page, QStringLiteral("Machine Update"));
    page.findChild<QCheckBox *>(QStringLiteral("AdvanceCheckBox"))->click();
    const double dTree = pageRate(page, QStringLiteral("All Update"));
    const double dBaseline = baselineRate();

    Bench::ResultRow {QStringLiteral("loader progress, 30-item tree, indicator shown"), dIndicator,
        QStringLiteral("32 QProgressBars and labels"), dBaseline, QStringLiteral("records/s")}
        .print();
    Bench::ResultRow {QStringLiteral("loader progress, 30-item tree, tree shown"), dTree,
        QStringLiteral("32 QProgressBars and labels"), dBaseline, QStringLiteral("records/s")}
        .print();
    Bench::printNote(
        QStringLiteral("loader progress: the fastest of %1 rounds of %2 records, the current item a "
                       "group of %3 cards; the goal is at least 0.6 of the plain bars' rate with the "
                       "tree shown; the page's log lines are "
                       "formatted and dropped")
            .arg(nRounds)
            .arg(nRecordsPerRound)
            .arg(nInputCards));
    Model::SiteFile::clear();
    return 0;
}
