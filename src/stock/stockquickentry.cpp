/*
 * Loads and saves the editable columns of one stock card, then brings its quantities up to date.
 * One column list drives both directions: `row` copies those columns out of the card, `store`
 * converts the typed texts of the same columns and updates the card. Every access is by key and
 * company together, so a key of another company finds nothing. After the update the ledger recount
 * runs in the same unit of work, committed once at the end.
 */
#include "stockquickentry.h"

#include "database.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"
#include "stockcard.h"
#include "stockquantities.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {

StockQuickEntry::StockQuickEntry(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

const QList<std::pair<QString, QString>>& StockQuickEntry::rowColumns()
{
    // Built on the first call and kept. The order is the five sale prices, the five purchase
    // prices, then the rest; a column added here is both shown by `row` and accepted by `store`.
    static const QList<std::pair<QString, QString>> columns = [] {
        QList<std::pair<QString, QString>> c;
        for (int i = 1; i <= 5; ++i)
            c.append({QStringLiteral("SATISFIYATI%1").arg(i), QStringLiteral("S.Fiyatı %1").arg(i)});
        for (int i = 1; i <= 5; ++i)
            c.append({QStringLiteral("ALISFIYATI%1").arg(i), QStringLiteral("A.Fiyatı %1").arg(i)});
        c += {{QStringLiteral("STOKACILISMIKTARI"), QStringLiteral("S.Acılıs Mıktarı")},
              {QStringLiteral("MALZEMEADI"), QStringLiteral("Stok Adı")},
              {QStringLiteral("BIRIM"), QStringLiteral("Birim")},
              {QStringLiteral("MARKA"), QStringLiteral("Marka")},
              {QStringLiteral("GRUPKODU"), QStringLiteral("Grup Kodu")},
              {QStringLiteral("URETICI"), QStringLiteral("Üretici")},
              {QStringLiteral("PARABIRIMI"), QStringLiteral("P.Birimi")},
              {QStringLiteral("KDV"), QStringLiteral("Kdv %")},
              {QStringLiteral("IKINCIBIRIM"), QStringLiteral("2.Birim")},
              {QStringLiteral("BIRIMCARPANI"), QStringLiteral("B.Carpani")},
              {QStringLiteral("KODNO"), QStringLiteral("Kod No")},
              {QStringLiteral("AMBALAJSEKLI"), QStringLiteral("Ambalaj Ş.")},
              {QStringLiteral("DEPOLAMAYERI"), QStringLiteral("Depo YeriI")},
              {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1")},
              {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2")},
              {QStringLiteral("ALISVADEGUN"), QStringLiteral("A.Vade")},
              {QStringLiteral("SATISVADEGUN"), QStringLiteral("S.Vade")},
              {QStringLiteral("ACIKLAMA"), QStringLiteral("Acıklama")},
              {QStringLiteral("SATISKARORANI"), QStringLiteral("S.Kar %")},
              {QStringLiteral("ALISISKONTOORANI"), QStringLiteral("A.İsk %")},
              {QStringLiteral("SATISISKONTOORANI"), QStringLiteral("S.İsk.%")}};
        return c;
    }();
    return columns;
}

RecordValues StockQuickEntry::row(qint64 key)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from stok where kayit_no = :k and sirketkodu = :s"));
    q.bind(QStringLiteral("k"), key);
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.execute();
    if (!q.next()) return {};
    RecordValues all = stockCards().fromQuery(q);
    RecordValues shown;
    shown.key = key;
    // The code is shown but is not in `rowColumns`, so `store` ignores a typed `STOKNO`.
    shown.set(QStringLiteral("STOKNO"), all.values.value(QStringLiteral("STOKNO")));
    for (const auto& [column, caption] : rowColumns()) shown.set(column, all.values.value(column));
    return shown;
}

shell::RecordOutcome StockQuickEntry::store(qint64 key, const QHash<QString, QString>& typed)
{
    RecordValues record;
    record.key = key;
    for (const auto& [column, caption] : rowColumns()) {
        // A column missing from `typed` is left out of the record, unlike one present with an
        // empty text.
        if (!typed.contains(column)) continue;
        const TableColumn* c = stockCards().column(column);
        if (!c) continue;
        bool ok = true;
        const QVariant value = stockCards().stored(*c, typed.value(column), &ok);
        // Conversion ends before the unit of work opens, so a bad number in a late column refuses
        // the row with nothing written.
        if (!ok) return shell::RecordOutcome::refused(displayformat::kInvalidNumber, column);
        record.set(column, value);
    }
    UnitOfWork unit(m_tr);
    // The recount needs the code, and `kalanstok` throws without one; a missing card and a card
    // with an empty code are both refused here.
    const QString stokno =
        Query::scalar(m_db, m_tr, QStringLiteral("select stokno from stok where kayit_no = :k and sirketkodu = :s"),
                      {{QStringLiteral("k"), key}, {QStringLiteral("s"), shell::sqlValue(m_company)}})
            .toString();
    if (stokno.isEmpty() || stockCards().update(m_db, m_tr, record, m_company) == 0)
        return shell::RecordOutcome::refused(QStringLiteral("Kayıt Bulunamadı"));
    // Must follow the update, because the remaining quantity includes the opening quantity just
    // stored: with 20 in and 5 out, an opening raised from 10 to 15 moves it from 25 to 30.
    RecountRequest recount;
    recount.stock = {m_company, stokno};
    recount.shape = RecountShape::TwoQuery;
    StockQuantities(m_db, m_tr).kalanstok(recount);
    unit.commit();
    return shell::RecordOutcome::ok({}, key);
}

}  // namespace nor::stock
