#include "connectorconfig.h"

namespace Model {

QString s_SubCard::CardName(const QString &language) const
{
    return localizedNames.value(language, name);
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
    current().reset(new ConnectorConfig(catalogues));
}

void ConnectorConfig::uninstall()
{
    current().reset();
}

} // namespace Model
