/*
 * Holds the installed card catalogues in one replaceable object and the host language beside it.
 * install() and uninstall() touch only the catalogues, so the language survives both. CardName()
 * reads the language at each call, so a later setHostLanguage() takes effect at once.
 */
#include "connectorconfig.h"

namespace Model {

namespace {
QString &hostLanguageSetting()
{
    static QString language;
    return language;
}
} // namespace

// With an empty argument and the host language "zh_CN", a card without a "zh_CN" entry returns its
// plain name.
QString s_SubCard::CardName(const QString &language) const
{
    return localizedNames.value(language.isEmpty() ? ConnectorConfig::hostLanguage() : language, name);
}

void ConnectorConfig::setHostLanguage(const QString &language)
{
    hostLanguageSetting() = language;
}

QString ConnectorConfig::hostLanguage()
{
    return hostLanguageSetting();
}

ConnectorConfig::ConnectorConfig(const Catalogues &catalogues)
    : m_catalogues(catalogues)
{ }

std::unique_ptr<ConnectorConfig> &ConnectorConfig::current()
{
    static std::unique_ptr<ConnectorConfig> pInstance;
    return pInstance;
}

ConnectorConfig *ConnectorConfig::instance()
{
    return current().get();
}

void ConnectorConfig::install(const Catalogues &catalogues)
{
    // The previous object is deleted here, so a pointer from instance() must not be kept across
    // install() or uninstall().
    current().reset(new ConnectorConfig(catalogues));
}

void ConnectorConfig::uninstall()
{
    current().reset();
}

} // namespace Model
