/*
 * Adds up a site card's money figures from its movement rows and writes them back onto the card.
 * The refresh reads the card first, because its number and currency select the rows to sum; it
 * then derives the totals, asks the currency check about the same number and stores the result,
 * all in the database's default transaction. The currency check only reads and can also be called
 * on its own. Both keep to the company of the login context.
 */
#include "sitefigures.h"

#include "database.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::contracts {

const QString SiteFigures::kManyCurrencies = QStringLiteral(
    "U Y A R I !  Bu Proje Hareketlerinde Birden Fazla Para Birimi İşlemi Görünmekte. "
    "Borc-Alacak-Bakiye Düzgün Görünmez.");

SiteFigures::SiteFigures(Database& db, shell::LoginContext ctx) : m_db(db), m_ctx(std::move(ctx)) {}

// Needs at most two one-row reads instead of counting distinct currencies. With rows in TL and USD
// the first read gives "TL", the second looks from "TL!" on and meets "USD", so the result is
// true; with TL alone nothing reaches "TL!" and it is false. A site without rows gives false.
bool SiteFigures::manyCurrencies(const QString& projectNumber) const
{
    // Two steps along the site's (company, site, currency) index: its first
    // currency (an empty one first), then whether any other comes after it.
    // An empty currency and none count as one, as they always did.
    Transaction& tr = m_db.defaultTransaction();
    // Both statements bind this same pair, so they look at the same site; the second adds only the
    // currency bound.
    const QVariantHash site{{QStringLiteral("number"), projectNumber},
                            {QStringLiteral("company"), m_ctx.aktifsirketkodu}};
    Query first(m_db, tr);
    // The coalesce turns a missing currency into an empty text, so the bound built from it is "!"
    // and a following "TL" still lies above it.
    first.prepare(QStringLiteral(
        "select first 1 coalesce(PARABIRIMI, '') from SANTIYEHAREKET where SIRKETKODU = :company and PROJENO = "
        ":number order by SIRKETKODU, PROJENO, PARABIRIMI"));
    for (auto it = site.cbegin(); it != site.cend(); ++it) first.bind(it.key(), it.value());
    first.execute();
    if (!first.next()) return false;
    // An index bound is taken inclusively, so "> first" would read every row
    // of the first currency to rule it out; in the column's byte order the
    // least text above it is the text and "!" (a trailing blank compares as
    // none), from which the index starts past that currency's rows.
    QVariantHash after = site;
    // PARABIRIMI is described as five characters wide in the table's record description, so the
    // text plus the mark fits the six of the cast below.
    after.insert(QStringLiteral("currency"), first.value(0).toString() + QLatin1Char('!'));
    first.close();
    // A null scalar means that no row lies at or above the bound, hence no second currency.
    return !Query::scalar(
                m_db, tr,
                QStringLiteral(
                    "select first 1 1 from SANTIYEHAREKET where SIRKETKODU = :company and "
                    "PROJENO = :number and PARABIRIMI >= cast(:currency as varchar(6)) order by SIRKETKODU, PROJENO, "
                    "PARABIRIMI"),
                after)
                .isNull();
}

// Returns before the commit when the card is missing or its number is blank, so no figures are
// stored then. The figures are recomputed from the rows rather than adjusted, so a second run over
// unchanged rows and an unchanged price gives the same values.
std::optional<SiteFigureValues> SiteFigures::refresh(qint64 siteKey)
{
    Transaction& tr = m_db.defaultTransaction();
    UnitOfWork unit(tr);
    Query card(m_db, tr);
    card.prepare(QStringLiteral(
        "select PROJENO, PARABIRIMI, TOPLAMBEDEL from SANTIYELER where KAYITNO = :key and SIRKETKODU = :company"));
    card.bind(QStringLiteral("key"), siteKey);
    card.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    card.execute();
    if (!card.next()) return std::nullopt;
    const QString number = card.value(0).toString().trimmed();
    QString currency = card.value(1).toString().trimmed();
    const double price = card.value(2).toDouble();
    card.close();
    if (number.isEmpty()) return std::nullopt;
    // The sums match rows by this text: a card without a currency gets its TL rows, and USD rows
    // are left out rather than converted.
    if (currency.isEmpty()) currency = QStringLiteral("TL");

    // Every category in one pass over the site's rows.
    Query sums(m_db, tr);
    // Collected money is picked by ISLEMTURU while the other sums go by EVRAKTURU, so a credit of
    // kind "Kasa" counts as collected whatever its category.
    sums.prepare(QStringLiteral(
        "select sum(iif(EVRAKTURU = :alim, coalesce(BORC, 0), 0)), sum(iif(EVRAKTURU = :satis, coalesce(ALACAK, 0), "
        "0)), sum(iif(EVRAKTURU = :gider, coalesce(BORC, 0), 0)), sum(iif(EVRAKTURU = :iscilik, coalesce(BORC, 0), "
        "0)), sum(iif(EVRAKTURU = :nakliye, coalesce(BORC, 0), 0)), sum(iif(ISLEMTURU <> :fatura, coalesce(ALACAK, "
        "0), 0)), sum(iif(EVRAKTURU = :muhtelif, coalesce(BORC, 0), 0)), sum(iif(EVRAKTURU in (:hamaliye, "
        ":komisyon), coalesce(BORC, 0), 0)) from SANTIYEHAREKET where PROJENO = :number and SIRKETKODU = :company "
        "and PARABIRIMI = :currency"));
    sums.bind(QStringLiteral("alim"), QStringLiteral("ALIM FATURASI"));
    sums.bind(QStringLiteral("satis"), QStringLiteral("SATIŞ FATURASI"));
    sums.bind(QStringLiteral("gider"), QStringLiteral("GİDER FATURASI"));
    sums.bind(QStringLiteral("iscilik"), QStringLiteral("İŞÇİLİK"));
    sums.bind(QStringLiteral("nakliye"), QStringLiteral("NAKLİYE"));
    sums.bind(QStringLiteral("fatura"), QStringLiteral("Fatura"));
    sums.bind(QStringLiteral("muhtelif"), QStringLiteral("MUHTELİF"));
    sums.bind(QStringLiteral("hamaliye"), QStringLiteral("HAMALİYE"));
    sums.bind(QStringLiteral("komisyon"), QStringLiteral("KOMİSYON"));
    sums.bind(QStringLiteral("number"), number);
    sums.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    sums.bind(QStringLiteral("currency"), currency);
    sums.execute();
    SiteFigureValues f;
    if (sums.next()) {
        f.faturalarToplamTutari = sums.value(0).toDouble();
        f.alacakTutari = sums.value(1).toDouble();
        f.borcTutari = sums.value(2).toDouble();
        f.iscilikTutari = sums.value(3).toDouble();
        f.nakliyeTutari = sums.value(4).toDouble();
        f.tahsilatTutari = sums.value(5).toDouble();
        f.muhtelifGiderler = sums.value(6).toDouble();
        f.otherSpent = sums.value(7).toDouble();
    }
    sums.close();
    // Porterage and commission are paid out like the rest: they count as spent.
    f.harcananTutar =
        f.faturalarToplamTutari + f.borcTutari + f.iscilikTutari + f.nakliyeTutari + f.muhtelifGiderler + f.otherSpent;
    // With a price of 1000, sales of 800, collections of 500 and 600 spent, 300 is left to collect
    // and the difference to the price is 400. Both turn negative when more is collected than
    // earned or more is spent than the price.
    f.kalanTutar = f.alacakTutari - f.tahsilatTutari;
    f.farkTutari = price - f.harcananTutar;
    f.manyCurrencies = manyCurrencies(number);

    Query store(m_db, tr);
    // HAKEDIS takes the same parameter as ALACAKTUTARI, so the two stay equal. Porterage and
    // commission reach the card only inside HARCANAN_TUTAR, and the currency warning is returned
    // but not stored.
    store.prepare(QStringLiteral(
        "update SANTIYELER set FATURALARTOPLAMTUTARI = :faturalar, ALACAKTUTARI = :alacak, HAKEDIS = :alacak, "
        "BORCTUTARI = :borc, ISCILIKTUTARI = :iscilik, NAKLIYETUTARI = :nakliye, TAHSILATTUTARI = :tahsilat, "
        "MUHTELIFGIDERLER = :muhtelif, HARCANAN_TUTAR = :harcanan, KALANTUTAR = :kalan, FARKTUTARI = :fark "
        "where KAYITNO = :key and SIRKETKODU = :company"));
    store.bind(QStringLiteral("faturalar"), f.faturalarToplamTutari);
    store.bind(QStringLiteral("alacak"), f.alacakTutari);
    store.bind(QStringLiteral("borc"), f.borcTutari);
    store.bind(QStringLiteral("iscilik"), f.iscilikTutari);
    store.bind(QStringLiteral("nakliye"), f.nakliyeTutari);
    store.bind(QStringLiteral("tahsilat"), f.tahsilatTutari);
    store.bind(QStringLiteral("muhtelif"), f.muhtelifGiderler);
    store.bind(QStringLiteral("harcanan"), f.harcananTutar);
    store.bind(QStringLiteral("kalan"), f.kalanTutar);
    store.bind(QStringLiteral("fark"), f.farkTutari);
    store.bind(QStringLiteral("key"), siteKey);
    store.bind(QStringLiteral("company"), m_ctx.aktifsirketkodu);
    store.execute();
    unit.commit();
    return f;
}

}  // namespace nor::contracts
