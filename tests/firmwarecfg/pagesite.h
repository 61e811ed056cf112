#pragma once

#include <support/packagebuilder.h>
#include <support/sitebuilder.h>
#include <zephon/scripting/modalanswerer.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// The site the page tests start from: a card catalogue and one active processor whose model has inputs
// in slots 0-3, outputs in 8-11 (MVR 10-11) and expansion slots 12-13.
namespace PageSite {

constexpr int ProcessorModelId = 0x2101;

inline void addCatalogue(SiteBuilder &site)
{
    site.addCard(QStringLiteral("input"), 0x1A, QStringLiteral("HDMI 4K Input"))
        .addCard(QStringLiteral("input"), 0x1B, QStringLiteral("DVI Input"))
        .addCard(QStringLiteral("output"), 0x3A, QStringLiteral("RJ45 Output"))
        .addCard(QStringLiteral("output"), 0x784C, QStringLiteral("Fiber Output"))
        .addCard(QStringLiteral("aux"), 0x60, QStringLiteral("Audio Board"))
        .addCard(QStringLiteral("exp"), 0x70, QStringLiteral("Genlock"));
}

inline SiteBuilder::DeviceEntry &addProcessor(SiteBuilder &site,
    const QString &description = QStringLiteral("Hall A"), const QString &ip = QStringLiteral("127.0.0.1"),
    const QString &sn = QStringLiteral("SN-A"), int nModelId = ProcessorModelId)
{
    return site.addDevice(description, ip, sn, nModelId)
        .config(QStringLiteral("inputFirstSlot"), 0)
        .config(QStringLiteral("inputSlotCount"), 4)
        .config(QStringLiteral("outputFirstSlot"), 8)
        .config(QStringLiteral("outputSlotCount"), 4)
        .config(QStringLiteral("mvrFirstSlot"), 10)
        .config(QStringLiteral("mvrSlotCount"), 2)
        .config(QStringLiteral("expFirstSlot"), 12)
        .config(QStringLiteral("expSlotCount"), 2);
}

// One module per "modelId:LABEL,LABEL" ("0x1A:MCU,FPGA_A"), in a folder named by the model id, each
// label with a small firmware file.
inline void addModules(PackageBuilder &package, const QStringList &modules)
{
    for (const QString &module : modules) {
        const QStringList parts = module.split(QLatin1Char(':'));
        QList<PackageBuilder::File> files;
        for (const QString &label : parts.at(1).split(QLatin1Char(',')))
            files.append({label, label.toLower() + QStringLiteral(".bin"), 16});
        package.addModule(parts.at(0), parts.at(0).toInt(nullptr, 0), QStringLiteral("V1.0"), files);
    }
}

// Shows the page and lets its deferred activation run, as entering the mode does.
template<class Page> void showAndActivate(Page &page)
{
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.activate();
    QTest::qWait(0);
    QCoreApplication::processEvents();
}

// Presses the page's "Browse" and chooses the package folder in the dialog, as an operator does.
inline void browse(QWidget &page, const QString &packagePath)
{
    QPushButton *pBrowse = nullptr;
    for (QPushButton *pButton : page.findChildren<QPushButton *>()) {
        if (pButton->text() == QLatin1String("Browse"))
            pBrowse = pButton;
    }
    QVERIFY(pBrowse);
    ModalAnswerer answerer;
    answerer.fillFileDialog(packagePath);
    pBrowse->click();
    QVERIFY2(answerer.answered(), qPrintable(answerer.errorString()));
}

} // namespace PageSite
