#pragma once

#include "icoreimplementation.h"

namespace Core {
namespace Internal {

// Stands in while no host has installed its own: logs what it is asked to show.
class DefaultCoreImplementation final : public ICoreImplementation
{
public:
    QString overrideLanguage() const override;
    QString trPath() const override;
    void showStatusBarMsg(const QString &text, const QColor &color, int nTimeoutMs) override;
    void showNormalStatusBarMsg(const QString &text, int nTimeoutMs) override;
    void showWaitingDialog(const QString &text, QWidget *parent) override;
    void hideWaitingDialog() override;
    QWidget *dialogParent() const override;
    void setMainToolBarEanble(bool bEnable) override;
    void setNavigationFrameEnabled(bool bEnable) override;
};

} // namespace Internal
} // namespace Core
