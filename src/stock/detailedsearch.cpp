/*
 * Builds the word search over a company's stock cards, turns a chosen card into the values of a
 * document line, and deletes the serial numbers of the stock that line held before. The search and
 * the fill only prepare a statement or values; the delete alone uses the database and the
 * transaction. It works from the stock code in the target, so the target has to be taken while the
 * line still holds its old stock.
 */
#include "detailedsearch.h"

#include "query.h"
#include "sqltext.h"
#include "stockvocabulary.h"
#include "unitofwork.h"

namespace nor::stock {

DetailedSearch::DetailedSearch(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

ListStatement DetailedSearch::searchStatement(const QString& company, const QString& word)
{
    ListStatement s;
    // The condition that is true for every row lets each later one start with "and", whether or
    // not a word was given.
    s.sql = QStringLiteral("select * from stok where 1=1 ");
    if (!word.isEmpty()) {
        s.sql += QStringLiteral(" and malzemeadi like :kelime escape '\\'");
        s.params.insert(QStringLiteral("kelime"), shell::likePattern(word, shell::Match::Contains));
    }
    s.sql += QStringLiteral(" and sirketkodu = :sirketkodu ");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    return s;
}

QStringList DetailedSearch::priceColumns()
{
    QStringList out;
    for (int i = 1; i <= 5; ++i) out << QStringLiteral("SATISFIYATI%1").arg(i);
    for (int i = 1; i <= 5; ++i) out << QStringLiteral("ALISFIYATI%1").arg(i);
    return out;
}

// The word follows the way the goods move, so a return goes against its invoice: "ALIM İADE
// FATURASI" counts as out, like a sale. The comparison is exact, and the empty answer for any
// other text makes removeSerialsOfReplacedStock delete nothing.
QString DetailedSearch::invoiceDirection(const QString& t)
{
    if (t == QStringLiteral("SATIŞ FATURASI") || t == QStringLiteral("ALIM İADE FATURASI") ||
        t == QStringLiteral("GELİR FATURASI"))
        return directionText(Direction::Out);
    if (t == QStringLiteral("SATIŞ İADE FATURASI") || t == QStringLiteral("ALIM FATURASI") ||
        t == QStringLiteral("GİDER FATURASI"))
        return directionText(Direction::In);
    return {};
}

DetailedSearchFill DetailedSearch::fill(const RecordValues& card, const DetailedSearchTarget& target)
{
    DetailedSearchFill out;
    RecordValues& l = out.line;
    l.set(QStringLiteral("STOKKODU"), card.text(QStringLiteral("STOKNO")));
    l.set(QStringLiteral("BIRIM"), card.text(QStringLiteral("BIRIM")));
    // The box text is normalised before the lookup, so " satisfiyati2 " still finds SATISFIYATI2.
    const QString priceColumn = target.priceColumn.trimmed().toUpper();
    const bool known = priceColumns().contains(priceColumn);
    l.set(QStringLiteral("TUTAR"), known && !card.isBlank(priceColumn) ? card.number(priceColumn) : 0.0);
    l.set(QStringLiteral("STOKADI"), card.text(QStringLiteral("MALZEMEADI")));
    l.set(QStringLiteral("MARKA"), card.text(QStringLiteral("MARKA")));
    l.set(QStringLiteral("KDVORANI"), card.number(QStringLiteral("KDV")));
    const QString currency = card.text(QStringLiteral("PARABIRIMI"));
    l.set(QStringLiteral("PARABIRIMI"), currency);
    l.set(QStringLiteral("BIRIMCARPANI"), card.number(QStringLiteral("BIRIMCARPANI")));
    l.set(QStringLiteral("IKINCIBIRIM"), card.text(QStringLiteral("IKINCIBIRIM")));

    // The line's present rate stays unless a case below replaces it. With a usdRate of 32.5, a USD
    // card gives 32.5 on an invoice, while on another document it keeps currentRate; so does a
    // card in any further currency.
    double rate = target.currentRate;
    if (currency == QStringLiteral("TL") || currency == QStringLiteral("YTL"))
        rate = 1.0;
    else if (target.kind == DocumentKind::Invoice && currency == QStringLiteral("USD"))
        rate = target.usdRate;
    else if (target.kind == DocumentKind::Invoice && currency == QStringLiteral("EURO"))
        rate = target.euroRate;
    l.set(QStringLiteral("DOVIZKURU"), rate);

    if (target.kind == DocumentKind::Invoice) out.sonstokkodu = card.text(QStringLiteral("STOKNO"));
    out.remainingQuantity = card.number(QStringLiteral("KALANSTOKMIKTARI"));
    return out;
}

qint64 DetailedSearch::removeSerialsOfReplacedStock(const DetailedSearchTarget& target)
{
    if (target.kind != DocumentKind::Invoice || target.currentStockCode.trimmed().isEmpty()) return 0;
    const QString direction = invoiceDirection(target.invoiceType);
    if (direction.isEmpty()) return 0;
    // The unit is opened only after the early returns, so a call with nothing to delete starts no
    // work.
    UnitOfWork unit(m_tr);
    const qint64 removed = Query::exec(
        m_db, m_tr,
        QStringLiteral("delete from serinolar where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu "
                       "and evrakturu = :evrakturu and islemturu = :islemturu and stokno = :stokno"),
        {{QStringLiteral("evrakkayitno"), target.invoiceKey},
         {QStringLiteral("sirketkodu"), shell::sqlValue(target.company)},
         {QStringLiteral("evrakturu"), QStringLiteral("FATURA")},
         {QStringLiteral("islemturu"), direction},
         {QStringLiteral("stokno"), shell::sqlValue(target.currentStockCode)}});
    unit.commit();
    return removed;
}

}  // namespace nor::stock
