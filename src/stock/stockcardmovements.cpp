/*
 * Builds and runs the SQL behind one company's stock card ledger: row listings, warehouse totals,
 * monthly sums, deletion, recounting and the way back to a row's source document. The listing
 * methods only return a statement with its bound parameters, which the caller runs, while the
 * others work at once on the database and transaction given at construction. Balance writing, row
 * removal and recounting are handed to StockLedger and StockQuantities, so this class adds the
 * company, the guards and the result messages. Codes that sqlValue turns into null are stopped
 * early in some methods and left to match no row in the others.
 */
#include "stockcardmovements.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "documentsums.h"
#include "query.h"
#include "sqltext.h"
#include "stockledger.h"
#include "stockquantities.h"
#include "stockrowsintl.h"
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

// Database and transaction are kept as references, so both must outlive this object; the company
// is copied in and limits each statement built from it.
StockCardMovements::StockCardMovements(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

ListStatement StockCardMovements::rows(const QString& code, Direction side) const
{
    // Rows of the same date are ordered by kayit_no, so the list keeps one stable order. A code
    // that sqlValue turns into null makes "stokno = :c" true for no row, and the list comes out
    // empty without a separate check.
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
    // Each sum is coalesced before the subtraction because a sum over nothing but nulls is null
    // and would make KALAN null too. A warehouse with 10 in and only null out quantities gives
    // GIRIS 10, CIKIS 0, KALAN 10.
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
        // Values are read by position, so these four reads must follow the column order of the
        // select in warehouseRows. Rows without a depokodu form one group, whose null becomes an
        // empty DEPO.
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
    // A code without a value ends here with an empty list, before any query runs. The statement
    // below is written without "order by" on purpose: monthlyInTl appends further conditions to
    // its end, which is also why the text from rows() or allRows() could not be passed instead.
    if (shell::sqlValue(code).isNull()) return {};
    // A USD invoice's row adds its TL worth, as the movement report's chart adds it.
    return monthlyInTl(
        m_db, m_tr,
        {QStringLiteral("select * from stokhareketi where sirketkodu = :s and stokno = :c"),
         {{QStringLiteral("s"), shell::sqlValue(m_company)}, {QStringLiteral("c"), shell::sqlValue(code)}}},
        side);
}

// Narrows the given statement to one side and to dated rows, groups it by calendar month and reads
// one MonthTotals per group. The statement must already have a "where" and must end inside it,
// since " and …" is added to its text, and it must not use a parameter called monthly_side itself.
// The caller's statement stays unchanged because a copy is extended.
QList<MonthTotals> monthlyInTl(Database& db, Transaction& tr, const columns::ListStatement& rows, Direction side)
{
    const bool in = side == Direction::In;
    columns::ListStatement sided = rows;
    sided.sql += QStringLiteral(" and islemturu = :monthly_side and islemtarihi is not null");
    sided.params.insert(QStringLiteral("monthly_side"), directionText(side));
    // A month's VAT and amount: its TL rows as they stand (the statement) and
    // each foreign row to the kuruş at its rate, added by the grouped routine.
    const shell::GroupedTlSums tl{
        kStockRowSums,
        {{QStringLiteral("TKDV"), QStringLiteral("KDVTUTARI")},
         {QStringLiteral("TGENEL"), in ? QStringLiteral("GIRISTUTAR") : QStringLiteral("CIKISTUTAR")}}};
    // The quantity joins the select list as a plain sum beside the currency-aware ones, since a
    // quantity needs no rate. For the in side the list gains "sum(girismiktar) as TMIKTAR", and
    // TGENEL is taken from GIRISTUTAR.
    QStringList sums = tl.select();
    sums
        << QStringLiteral("sum(%1) as TMIKTAR").arg(in ? QStringLiteral("girismiktar") : QStringLiteral("cikismiktar"));
    // Only the month number is the group key, so a row of March in one year and a row of March in
    // the next both land in AYLAR 3.
    const shell::GroupedStatement g = shell::GroupedStatement::over(
        sided, {{QStringLiteral("extract(month from islemtarihi)"), QStringLiteral("AYLAR")}}, sums, tl);
    Dataset months(db, tr);
    g.openIn(months);
    QList<MonthTotals> out;
    for (int r = 0; r < months.rowCount(); ++r) {
        months.setCurrentRow(r);
        MonthTotals m;
        m.AYLAR = months.value(QStringLiteral("AYLAR")).toInt();
        m.ADET = months.value(QStringLiteral("ADET")).toLongLong();
        m.TKDV = months.asDouble(QStringLiteral("TKDV"));
        m.TGENEL = months.asDouble(QStringLiteral("TGENEL"));
        m.TMIKTAR = months.asDouble(QStringLiteral("TMIKTAR"));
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
    // A key of 0 or below means no row is selected, and this is answered before the rights are
    // looked at, so the user gets no refusal for an empty grid.
    if (kayitNo <= 0) return RecordOutcome::nothing();
    // All three conditions must hold together; missing any one of them returns the refusal before
    // the ledger is touched.
    if (!rights.has(Right::SILME) || !rights.has(Right::OZELYETKI2) || !managerCodeUnlocked)
        return RecordOutcome::refused(shell::refusal::kNotAuthorised);
    // Only a row of the card shown and of the current company goes.
    StockLedger(m_db, m_tr).removeCardRow(kayitNo, {m_company, code}, RecountShape::TwoQueryWithAverages);
    // The side only picks the message text; the row itself is found by its key, company and code.
    return RecordOutcome::ok(side == Direction::In ? kInDeleted : kOutDeleted, kayitNo);
}

std::optional<SourceDocument> StockCardMovements::sourceDocument(const QString& islemcinsi, const QString& evrakno,
                                                                 const QDateTime& islemtarihi, const QString& carikodu,
                                                                 const QString& stokhareketkodu)
{
    // The kind decides how the key is found. Production and subcontract rows carry it themselves
    // in stokhareketkodu, invoices and delivery notes have to be searched for, and any other text
    // gives nullopt.
    const std::optional<SourceKind> kind = sourceKindFromText(islemcinsi);
    if (kind == SourceKind::Production || kind == SourceKind::Subcontract) {
        SourceDocument found;
        found.kind =
            kind == SourceKind::Production ? SourceDocument::Kind::Production : SourceDocument::Kind::Subcontract;
        // Text that is not a number converts to 0, which SourceDocument defines as no such
        // document.
        found.key = stokhareketkodu.trimmed().toLongLong();
        return found;
    }
    if (kind != SourceKind::Invoice && kind != SourceKind::DeliveryNote) return std::nullopt;
    SourceDocument found;
    found.kind = kind == SourceKind::Invoice ? SourceDocument::Kind::Invoice : SourceDocument::Kind::DeliveryNote;
    Query q(m_db, m_tr);
    // Number, date and account must all match. If several documents do, the lowest kayitno is
    // taken, so repeated calls lead to the same one.
    q.prepare(found.kind == SourceDocument::Kind::Invoice
                  ? QStringLiteral("select first 1 kayitno from fatura where sirketkodu = :s and faturano = :n "
                                   "and faturatarihi = :d and carikod = :c order by kayitno")
                  : QStringLiteral("select first 1 kayitno from irsaliye where sirketkodu = :s and irsaliyeo = :n "
                                   "and irsaliyetarihi = :d and carikod = :c order by kayitno"));
    q.bind(QStringLiteral("s"), shell::sqlValue(m_company));
    q.bind(QStringLiteral("n"), shell::sqlValue(evrakno));
    // An invalid date is bound as null, which equals nothing in SQL, so the search finds no row
    // and the key stays 0. The result still carries its kind, so a caller has to check the key as
    // well as the optional.
    q.bind(QStringLiteral("d"), islemtarihi.isValid() ? QVariant(islemtarihi) : QVariant());
    q.bind(QStringLiteral("c"), shell::sqlValue(carikodu));
    q.execute();
    if (q.next()) found.key = q.value(0).toLongLong();
    return found;
}

// Turns the list into recount requests and runs them together in one unit of work. The pairs
// arrive as (code, company), while the stock key takes company first, so the two change places
// here. Pairs lacking either part are skipped: three pairs with one blank code give two requests.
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
    // With nothing left to recount, no unit of work is opened.
    if (requests.isEmpty()) return;
    UnitOfWork unit(m_tr);
    StockQuantities(m_db, m_tr).kalanstok(requests);
    // Reached only when the recount returns normally; an exception from it leaves the unit
    // uncommitted.
    unit.commit();
}

}  // namespace nor::stock
