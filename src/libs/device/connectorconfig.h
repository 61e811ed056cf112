#pragma once

#include "device_global.h"

#include <QList>
#include <QMap>
#include <QString>

#include <memory>

namespace Model {

/// A card model of the catalogue: its model id and its name, optionally per language.
struct DEVICEMODEL_EXPORT s_SubCard
{
    quint16 modelId = 0;
    QString name;
    QMap<QString, QString> localizedNames; // language ("zh_CN") -> name

    /// The name for the language, the host's language when it is empty (ConnectorConfig::setHostLanguage);
    /// the plain name for a language the card has no name in.
    QString CardName(const QString &language) const;
};

struct s_InputCard : s_SubCard
{ };
struct s_OutputCard : s_SubCard
{ };
struct s_AuxCard : s_SubCard
{ };
struct s_ExpCard : s_SubCard
{ };

/// The catalogues of the card models the host knows, by kind of card.
class DEVICEMODEL_EXPORT ConnectorConfig
{
public:
    struct Catalogues
    {
        QList<s_InputCard> input;
        QList<s_OutputCard> output;
        QList<s_AuxCard> aux;
        QList<s_ExpCard> exp;
    };

    /// Null until catalogues have been installed.
    static ConnectorConfig *instance();
    static void install(const Catalogues &catalogues);
    /// The language the host shows its texts in; a card's name in it is its name for an empty language.
    static void setHostLanguage(const QString &language);
    static QString hostLanguage();
    static void uninstall();

    QList<s_InputCard> inputCards() const { return m_catalogues.input; }
    QList<s_OutputCard> outputCards() const { return m_catalogues.output; }
    QList<s_AuxCard> auxCards() const { return m_catalogues.aux; }
    QList<s_ExpCard> expCards() const { return m_catalogues.exp; }

private:
    explicit ConnectorConfig(const Catalogues &catalogues);

    static std::unique_ptr<ConnectorConfig> &current();

    Catalogues m_catalogues;
};

} // namespace Model
