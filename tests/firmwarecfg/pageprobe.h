#pragma once

#include <firmwarecfg/contract/firmwarepagecontract.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>

#include <algorithm>

// Finds the firmware page's controls the way a host or an operator does: by their kind, their
// object name or the text they show.
namespace PageProbe {

inline QPushButton *button(const QWidget &page, const QString &text)
{
    const QList<QPushButton *> buttons = page.findChildren<QPushButton *>();
    const auto it = std::find_if(buttons.cbegin(), buttons.cend(),
        [&text](const QPushButton *pButton) { return pButton->text() == text; });
    return it == buttons.cend() ? nullptr : *it;
}

inline QComboBox *deviceSelector(const QWidget &page)
{
    return page.findChild<QComboBox *>();
}

inline QPushButton *browseButton(const QWidget &page)
{
    return button(page, QStringLiteral("Browse"));
}

inline QPushButton *machineUpdateButton(const QWidget &page)
{
    return page.findChild<QPushButton *>(QLatin1String(FirmwareCfg::Constants::MACHINE_UPDATE_BUTTON));
}

inline QPushButton *updateButton(const QWidget &page)
{
    return button(page, QStringLiteral("Update"));
}

inline QPushButton *allUpdateButton(const QWidget &page)
{
    return button(page, QStringLiteral("All Update"));
}

inline QPushButton *detectVersionButton(const QWidget &page)
{
    return button(page, QStringLiteral("Detect Version"));
}

inline QCheckBox *advanceCheckBox(const QWidget &page)
{
    return page.findChild<QCheckBox *>(QLatin1String(FirmwareCfg::Constants::ADVANCED_CHECK_BOX));
}

// The first widget of that kind in the page, or the one of that object name.
template<class Widget> Widget *part(const QWidget &page, const QString &objectName = QString())
{
    return page.findChild<Widget *>(objectName);
}

} // namespace PageProbe
