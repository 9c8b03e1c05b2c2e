/*
 * Looks up one FIRMALAR row within a company and turns a fixed set of its columns into a map of
 * trimmed texts.
 */
#include "accountcard.h"

#include "database.h"
#include "query.h"

namespace nor::production {

std::optional<QHash<QString, QString>> accountCard(Database& db, const QString& company, qint64 firmaKodu)
{
    Query q(db, db.defaultTransaction());
    q.prepare(QStringLiteral("select * from FIRMALAR where FIRMA_KODU = :key and SIRKETKODU = :company"));
    q.bind(QStringLiteral("key"), firmaKodu);
    q.bind(QStringLiteral("company"), company);
    q.execute();
    if (!q.next()) return std::nullopt;
    QHash<QString, QString> card;
    // Every name listed here is in the map whenever a card is returned, so callers can tell a
    // missing card from a blank field.
    for (const char* c :
         {"CARIKOD", "FIRMA_ADI", "ADRES", "ILCE", "IL", "V_DAIRESI", "V_NO", "YETKILI1", "TEL1", "CEP_TEL", "FAX_TEL",
          "E_MAIL", "OZELKOD1", "ILGILI", "HESAPPARABIRIMI", "SEVKADRESI", "MUSTERITIPI"})
        card.insert(QLatin1String(c), q.value(QLatin1String(c)).toString().trimmed());
    return card;
}

}  // namespace nor::production
