#pragma once

#include <core/isettingcfgmode.h>
#include <utils/id.h>

#include <memory>

namespace Zephon {
namespace Widgets {
class ICenterWidget;
} // namespace Widgets

namespace Host {

// A mode of the host itself. Unlike a plug-in's mode it also shows its page: it follows the mode
// manager and puts the page, made on the first visit, into the centre area while it is the
// current mode.
class HostPageMode : public SettingCfg::ISettingCfgMode
{
    Q_OBJECT

public:
    HostPageMode(const KQ::Utils::Id &id, QObject *parent = nullptr);
    ~HostPageMode() override;

    void retranslate() override;

protected:
    virtual std::unique_ptr<Widgets::ICenterWidget> createPage() const = 0;
    // The mode's texts, set now and when the language changes.
    virtual void retranslateMode() = 0;
    // The icon under name and its hovered and selected state.
    void setIcons(const char *name, const char *hoverName);

private:
    void modeChanged(const KQ::Utils::Id &newMode);
    void showPage();
    void hidePage();

    std::unique_ptr<Widgets::ICenterWidget> pPage;
};

} // namespace Host
} // namespace Zephon
