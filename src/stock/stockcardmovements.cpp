#include "stockcardmovements.h"

#include "database.h"
#include "dberror.h"
#include "kepttotals.h"
#include "query.h"
#include "sqltext.h"
#include "stockledger.h"
#include "stockquantities.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {
namespace {

using shell::RecordOutcome;
using shell::Right;

}  // namespace

const QString StockCardMovements::kNoMovement = QStringLiteral("Hiç Hareket Görmemiş.");
const QString StockCardMovements::kInDeleted =
    QStringLiteral("Stok Giriş Detayı Silindi.Kalan Stok Sonraki Yeni Bir İşlemde Güncellenecektir.");
const QString StockCardMovements::kOutDeleted =
    QStringLiteral("Stok Çıkış Detayı Silindi.Kalan  Stok Sonraki Yeni Bir İşlemde Güncellenecektir.");

StockCardMovements::StockCardMovements(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

ListStatement StockCardMovements::rows(const QString& code, Direction side) const
{
    return {QStringLiteral("select * from stokhareketi where sirketkodu = :s and stokno = :c and islemturu = :t "
                           "order by islemtarihi, kayit_no"),
            {{QStringLiteral("s"), shell::sqlValue(m_company)},
             {QStringLiteral("c"), shell::sqlValue(code)},
             {QStringLiteral("t"), directionText(side)}}};
}

ListStatement StockCardMovements::allRows(const QString& code) const
{
    return {QStringLiteral("select * from stokhareketi where sirketkodu = :s and stokno = :c "
                           "order by islemtarihi, kayit_no"),
            {{QStringLiteral("s"), shell::sqlValue(m_company)}, {QStringLiteral("c"), shell::sqlValue(code)}}};
}

ListStatement StockCardMovements::warehouseRows(const QString& code) const
{
    return {QStringLiteral("select depokodu as DEPO, coalesce(sum(girismiktar), 0) as GIRIS, "
                           "coalesce(sum(cikismiktar), 0) as CIKIS, "
                           "coalesce(sum(girismiktar), 0) - coalesce(sum(cikismiktar), 0) as KALAN "
                           "from stokhareketi where sirketkodu = :s and stokno = :c group by depokodu"),
            {{QStringLiteral("s"), shell::sqlValue(m_company)}, {QStringLiteral("c"), shell::sqlValue(code)}}};
}

QList<WarehouseStock> StockCardMovements::warehouses(const QString& code)
{
    QList<WarehouseStock> out;
    const ListStatement statement = warehouseRows(code);
    Query q(m_db, m_tr);
    q.prepare(statement.sql);
    q.bindAll(statement.params);
    q.execute();
    while (q.next()) {
        WarehouseStock w;
        w.DEPO = q.value(0).toString();
        w.GIRIS = q.value(1).toDouble();
        w.CIKIS = q.value(2).toDouble();
        w.KALAN = q.value(3).toDouble();
        out.append(w);
    }
    return out;
}

QList<MonthTotals> StockCardMovements::monthly(const QString& code, Direction side)
{
    QList<MonthTotals> out;
    if (shell::sqlValue(code).isNull()) return out;
    const bool in = side == Direction::In;
    Query q(m_db, m_tr);
    // Amounts in TL at each row's document rate: a USD invoice's row adds
    // its TL worth, a foreign row without a rate adds to no TL figure.
    const QString rate = data::KeptTotals::kStockRowTlRate;
    q.prepare(QStringLiteral("select extract(month from islemtarihi), count(*), coalesce(sum(kdvtutari * %3), 0), "
                             "coalesce(sum(%1 * %3), 0), coalesce(sum(%2), 0) from stokhareketi "
                             "where sirketkodu = :s and stokno = :c and islemturu = :t and islemtarihi is not null "
                             "group by 1 order by 1")
                  .arg(in ? QStringLiteral("giristutar") : QStringLiteral("cikistutar"),
                       in ? QStringLiteral("girismiktar") : QStringLiteral("cikismiktar"), rate));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.bind(QStringLiteral("c"), shell::sqlValue(code));
    q.bind(QStringLiteral("t"), directionText(side));
    q.execute();
    while (q.next()) {
        MonthTotals m;
        m.AYLAR = q.value(0).toInt();
        m.ADET = q.value(1).toLongLong();
        m.TKDV = q.value(2).toDouble();
        m.TGENEL = q.value(3).toDouble();
        m.TMIKTAR = q.value(4).toDouble();
        out.append(m);
    }
    return out;
}

int StockCardMovements::runningBalance(const QString& code)
{
    if (shell::sqlValue(code).isNull()) return 0;
    return StockLedger(m_db, m_tr).writeRunningBalances({m_company, code});
}

RecordOutcome StockCardMovements::deleteRow(qint64 kayitNo, const QString& code, Direction side,
                                            const shell::Rights& rights, bool managerCodeUnlocked)
{
    if (kayitNo <= 0) return RecordOutcome::nothing();
    if (!rights.has(Right::SILME) || !rights.has(Right::OZELYETKI2) || !managerCodeUnlocked)
        return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // Only a row of the card shown and of the current company goes.
    StockLedger(m_db, m_tr).removeCardRow(kayitNo, {m_company, code}, RecountShape::TwoQueryWithAverages);
    return RecordOutcome::ok(side == Direction::In ? kInDeleted : kOutDeleted, kayitNo);
}

std::optional<SourceDocument> StockCardMovements::sourceDocument(const QString& islemcinsi, const QString& evrakno,
                                                                 const QDateTime& islemtarihi, const QString& carikodu,
                                                                 const QString& stokhareketkodu)
{
    const std::optional<SourceKind> kind = sourceKindFromText(islemcinsi);
    if (kind == SourceKind::Production || kind == SourceKind::Subcontract) {
        SourceDocument found;
        found.kind =
            kind == SourceKind::Production ? SourceDocument::Kind::Production : SourceDocument::Kind::Subcontract;
        found.key = stokhareketkodu.trimmed().toLongLong();
        return found;
    }
    if (kind != SourceKind::Invoice && kind != SourceKind::DeliveryNote) return std::nullopt;
    SourceDocument found;
    found.kind = kind == SourceKind::Invoice ? SourceDocument::Kind::Invoice : SourceDocument::Kind::DeliveryNote;
    Query q(m_db, m_tr);
    q.prepare(found.kind == SourceDocument::Kind::Invoice
                  ? QStringLiteral("select first 1 kayitno from fatura where sirketkodu = :s and faturano = :n "
                                   "and faturatarihi = :d and carikod = :c order by kayitno")
                  : QStringLiteral("select first 1 kayitno from irsaliye where sirketkodu = :s and irsaliyeo = :n "
                                   "and irsaliyetarihi = :d and carikod = :c order by kayitno"));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.bind(QStringLiteral("n"), shell::sqlValue(evrakno));
    q.bind(QStringLiteral("d"), islemtarihi.isValid() ? QVariant(islemtarihi) : QVariant());
    q.bind(QStringLiteral("c"), shell::sqlValue(carikodu));
    q.execute();
    if (q.next()) found.key = q.value(0).toLongLong();
    return found;
}

void StockCardMovements::recountCards(const QList<std::pair<QString, QString>>& cards)
{
    QList<RecountRequest> requests;
    for (const auto& [code, company] : cards) {
        if (shell::sqlValue(code).isNull() || company.isEmpty()) continue;
        RecountRequest r;
        r.stock = {company, code};
        r.shape = RecountShape::TwoQueryWithAverages;
        requests.append(r);
    }
    if (requests.isEmpty()) return;
    UnitOfWork unit(m_tr);
    StockQuantities(m_db, m_tr).kalanstok(requests);
    unit.commit();
}

}  // namespace nor::stock
