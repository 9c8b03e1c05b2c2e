/*
 * Builds the queries of a stock movement list, and reads, saves and removes single rows of
 * `stokhareketi`, with a recount and statistics per direction beside them. An edit starts with
 * newRow() or load() and ends in save() or remove(). Those two work through StockLedger, which
 * takes a linked document as a whole, so the other rows of the document are read and handed back
 * with the edited one. storedRow() tells what the table holds before the change, and its link
 * decides whether the row is handled through its document or alone. Each write runs in a
 * UnitOfWork on the shared transaction and ends with commit().
 */
#include "stockmovementwindowservice.h"

#include "database.h"
#include "dayrate.h"
#include "documentsums.h"
#include "kepttotals.h"
#include "layoutprint.h"
#include "listmoney.h"
#include "moneycolumns.h"
#include "query.h"
#include "report.h"
#include "sqltext.h"
#include "stockledger.h"
#include "stockledgererror.h"
#include "stockrowsintl.h"
#include "stockvocabulary.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {

namespace {

// The condition that is always true lets every further condition start with " and", whichever of
// them are present.
const QString kSelectMovementWindow = QStringLiteral("select * from stokhareketi where 1=1 ");
const QString kByDateMovementWindow = QStringLiteral(" order by stokhareketi.islemtarihi ");

double orZeroMovementWindow(const Amount& a)
{
    return a.value_or(0.0);
}

// An aggregate over no rows is null in SQL; the statistics show it as 0.
double numberMovementWindow(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

}  // namespace

// What the table holds of a row before an edit. save() compares it with the typed row, because the
// old kind, stock code and currencies decide what has to be removed or kept.
struct StockMovementWindowService::StoredRow {
    QString company;
    QString stokno;
    QString kind;                           // `ISLEMCINSI`
    std::optional<StockDocumentLink> link;  // empty for a row written without a usable link
    QString currency;                       // `PARABIRIMI`, "TL" when empty
    QString documentCurrency;               // `EVRAKPARABIRIMI`; empty on a row written before rows carried it
};

// Appends one condition per criterion given and binds its value in `params`; an empty kind or a
// missing date adds nothing, so a range may be open at either end. Both dates are inclusive and
// bound as midnight of their day, the form newRow() gives ISLEMTARIHI.
QString movementKindAndDates(const QString& islemturu, const std::optional<QDate>& from, const std::optional<QDate>& to,
                             QVariantHash& params)
{
    QString cond;
    if (!islemturu.isEmpty()) {
        cond += QStringLiteral(" and islemturu = :islemturu");
        params.insert(QStringLiteral("islemturu"), islemturu);
    }
    if (from) {
        cond += QStringLiteral(" and islemtarihi >= :tarih1");
        params.insert(QStringLiteral("tarih1"), QDateTime(*from, QTime(0, 0)));
    }
    if (to) {
        cond += QStringLiteral(" and islemtarihi <= :tarih2");
        params.insert(QStringLiteral("tarih2"), QDateTime(*to, QTime(0, 0)));
    }
    return cond;
}

// The company condition is added in every case, while an empty stock or account code widens the
// result to all of them. The text starts with " and", so it has to follow an existing where
// clause, and `params` must be bound with it.
QString movementScopeCondition(const MovementScope& scope, QVariantHash& params)
{
    QString out;
    if (!scope.stokno.isEmpty()) {
        out += QStringLiteral(" and stokno = :stokno");
        params.insert(QStringLiteral("stokno"), shell::sqlValue(scope.stokno));
    }
    if (!scope.carikodu.isEmpty()) {
        out += QStringLiteral(" and carikodu = :carikodu");
        params.insert(QStringLiteral("carikodu"), shell::sqlValue(scope.carikodu));
    }
    out += QStringLiteral(" and sirketkodu = :sirketkodu");
    params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(scope.company));
    return out;
}

StockMovementWindowService::StockMovementWindowService(Database& db, Transaction& tr, QString company, QDate today)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_today(today)
{}

// A new row starts as an entry of one unit carried over, priced at the item's first sale price.
// The exit side and the maturity fields are set to 0 rather than left empty, and both rates start
// at 1.
ManualMovement StockMovementWindowService::newRow(const StockMovementInputs& s, QDate today)
{
    ManualMovement out;
    out.ISLEMCINSI = sourceKindText(SourceKind::CarriedOver);
    StockMovement& m = out.movement;
    m.ISLEMTARIHI = QDateTime(today, QTime(0, 0));
    m.ISLEMTURU = directionText(Direction::In);
    m.GIRISMIKTAR = 1.0;
    m.GIRISIBIRIMFIYAT = s.SATISFIYATI1;
    m.CIKISMIKTAR = 0.0;
    m.CIKISBIRIMFIYAT = 0.0;
    m.CIKISTUTAR = 0.0;
    m.STOKNO = s.STOKNO;
    m.MALZEMEADI = s.MALZEMEADI;
    m.MARKA = s.MARKA;
    m.PARABIRIMI = s.PARABIRIMI;
    m.GRUPKODU = s.GRUPKODU;
    m.URETICI = s.URETICI;
    m.DEPOKODU = s.DEPOKODU;
    m.BARKODKODU = s.BARKODKODU;
    m.MODEL = s.MODEL;
    m.RENK = s.RENK;
    m.IKINCIBIRIM = s.IKINCIBIRIM;
    m.KDVORANI = s.KDV;
    m.BIRIMCARPANI = s.BIRIMCARPANI;
    m.DOVIZKURU = 1.0;
    m.ALISDOVIZKURU = 1.0;
    m.OZELCARPAN1 = 0.0;
    m.OZELCARPAN2 = 0.0;
    m.OZELCARPAN3 = 0.0;
    m.OZELTOPLAM = 0.0;
    m.ALISVADEGUN = 0.0;
    m.SATISVADEGUN = 0.0;
    m.VADEGUNFARKI = 0.0;
    m.GUNVADEORANI = 0.0;
    m.VADELITUTAR = 0.0;
    // Comes last because it needs the quantities and prices set above: 1 unit at 12.50 gives
    // GIRISTUTAR 12.50 and CIKISTUTAR 0.
    recomputeAmounts(m);
    return out;
}

// Both sides are computed whatever the direction. An empty quantity or price counts as 0, so the
// amount becomes 0 and never stays empty.
void StockMovementWindowService::recomputeAmounts(StockMovement& row)
{
    row.GIRISTUTAR = orZeroMovementWindow(row.GIRISMIKTAR) * orZeroMovementWindow(row.GIRISIBIRIMFIYAT);
    row.CIKISTUTAR = orZeroMovementWindow(row.CIKISMIKTAR) * orZeroMovementWindow(row.CIKISBIRIMFIYAT);
}

// Clears the side opposite to the row's direction, so that a row turned from entry to exit keeps
// no entry figures. A text that names neither direction leaves both sides as they are.
void StockMovementWindowService::applyDirection(StockMovement& row)
{
    const std::optional<Direction> d = directionFromText(row.ISLEMTURU);
    if (d == Direction::Out) {
        row.GIRISMIKTAR = 0.0;
        row.GIRISIBIRIMFIYAT = 0.0;
        row.GIRISTUTAR = 0.0;
    } else if (d == Direction::In) {
        row.CIKISMIKTAR = 0.0;
        row.CIKISBIRIMFIYAT = 0.0;
        row.CIKISTUTAR = 0.0;
    }
}

QStringList StockMovementWindowService::directionTexts()
{
    return {directionText(Direction::In), directionText(Direction::Out)};
}

QStringList StockMovementWindowService::secondUnitTexts()
{
    return {QStringLiteral("Adet"), QStringLiteral("Top"), QStringLiteral("Koli"), QStringLiteral("Pkt"),
            QStringLiteral("Trb"),  QStringLiteral("ml"),  QStringLiteral("gr"),   QStringLiteral("Kg"),
            QStringLiteral("Lt"),   QStringLiteral("m"),   QStringLiteral("m2"),   QStringLiteral("m3"),
            QStringLiteral("cm"),   QStringLiteral("mm"),  QStringLiteral("sefer")};
}

QStringList StockMovementWindowService::currencyTexts()
{
    return {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")};
}

// An empty `stokno` drops the stock condition and lists the movements of the whole company;
// filterQuery() returns no query in that case.
MovementListQuery StockMovementWindowService::listQuery(const QString& stokno) const
{
    MovementListQuery q;
    q.sql = kSelectMovementWindow + movementScopeCondition(MovementScope{m_company, stokno, {}}, q.params) +
            kByDateMovementWindow;
    return q;
}

// The scope, with its company, comes from the filter and not from this service. Scope and criteria
// write into the same parameter map, which works because their parameter names differ.
std::optional<MovementListQuery> StockMovementWindowService::filterQuery(const MovementFilter& f)
{
    if (f.scope.stokno.isEmpty()) return std::nullopt;
    MovementListQuery q;
    QString cond = movementScopeCondition(f.scope, q.params);
    cond += movementKindAndDates(f.islemturu, f.from, f.to, q.params);
    q.sql = kSelectMovementWindow + cond + kByDateMovementWindow;
    return q;
}

QString StockMovementWindowService::caption(const QString& stokno, const QString& malzemeadi)
{
    return QStringLiteral("Stok Hareketleri                     Stok Kodu: ") + stokno + QStringLiteral("Stok Adı: ") +
           malzemeadi;
}

// Returns nothing when the number is unknown or belongs to another company, since the company is
// part of the condition. The callers turn that into a "not found" error.
std::optional<StockMovementWindowService::StoredRow> StockMovementWindowService::storedRow(qint64 kayitNo)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select sirketkodu, stokno, islemcinsi, stokhareketkodu, parabirimi, evrakparabirimi "
                       "from stokhareketi where kayit_no = :kayit_no and sirketkodu = :sirketkodu"));
    q.bind(QStringLiteral("kayit_no"), kayitNo);
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_company));
    q.execute();
    if (!q.next()) return std::nullopt;
    StoredRow out;
    out.company = q.value(0).toString();
    out.stokno = q.value(1).toString();
    out.currency = MoneyColumns::currencyOf(q.value(4));
    // Emptiness is tested on the raw text first, because currencyOf() would turn an empty value
    // into "TL" and hide that the row never carried a document currency.
    out.documentCurrency = q.value(5).toString().trimmed();
    if (!out.documentCurrency.isEmpty()) out.documentCurrency = MoneyColumns::currencyOf(q.value(5));
    out.kind = q.value(2).toString();
    bool ok = false;
    // Empty or non-numeric text leaves `ok` false, and the row is then returned without a link.
    const qint64 key = q.value(3).toString().trimmed().toLongLong(&ok);
    // Only a link the ledger itself would write finds the row's document.
    if (ok && key > 0 && sourceKindFromText(out.kind) &&
        StockDocumentLink{out.company, out.kind, key}.stokhareketkodu() == q.value(3).toString())
        out.link = StockDocumentLink{out.company, out.kind, key};
    return out;
}

// Draws keys until one has no rows under this kind. If the generator gives 41 and document 41 of
// the kind already has rows, the next number is tried.
StockDocumentLink StockMovementWindowService::freshLink(const QString& kind)
{
    // A hand-entered row is a document of its own; its key must not meet
    // the rows of another document of the same kind.
    for (;;) {
        const StockDocumentLink link{m_company, kind, m_db.genId(m_tr, QStringLiteral("AUTOINCSTOKHAREKETI"))};
        StockLedger ledger(m_db, m_tr, m_today);
        if (ledger.documentRows(link).isEmpty()) return link;
    }
}

// Reading can write: a row without a usable link is given a fresh one here, in a unit of work of
// its own, so that it can be read through the ledger like any other row. A row whose kind is not
// recognised is refused before that happens.
ManualMovement StockMovementWindowService::load(qint64 kayitNo)
{
    std::optional<StoredRow> stored = storedRow(kayitNo);
    if (!stored) throw StockLedgerError({QStringLiteral("Stok Hareket Kaydı Bulunamadı")});
    StockLedger ledger(m_db, m_tr, m_today);
    if (!stored->link) {
        if (!sourceKindFromText(stored->kind))
            throw StockLedgerError({QStringLiteral("İşlem Cinsi Tanınmıyor: %1").arg(stored->kind)});
        UnitOfWork unit(m_tr);
        const StockDocumentLink link = freshLink(stored->kind);
        ledger.linkRow(kayitNo, link);
        unit.commit();
        stored->link = link;
    }
    // The movement is taken from the ledger's rows of the document, so the row is looked up again
    // by its number among them.
    for (const StockLedgerRow& r : ledger.documentRows(*stored->link))
        if (r.KAYIT_NO == kayitNo) return ManualMovement{r.KAYIT_NO, r.ISLEMCINSI, r.movement};
    throw StockLedgerError({QStringLiteral("Stok Hareket Kaydı Bulunamadı")});
}

// Settles the document currency and rate before the row is written. A stored row in TL with a USD
// document keeps what it has and returns early. Otherwise the document currency becomes the row's
// own, without a rate for TL and with one for a foreign currency. The comparison uses the stored
// currencies, not the typed ones.
void StockMovementWindowService::takeDocumentCurrency(ManualMovement& row, const std::optional<StoredRow>& stored)
{
    // A row whose amounts are in another currency than its own was posted
    // by a document in that currency: it keeps the document's. A row
    // written before rows carried one takes its own, as typed rows do.
    if (stored && !stored->documentCurrency.isEmpty() && stored->documentCurrency != stored->currency) return;
    StockMovement& m = row.movement;
    const QString currency = MoneyColumns::currencyOf(m.PARABIRIMI);
    if (!shell::DayRate::isForeign(currency)) {
        m.setDocumentCurrency(currency, std::nullopt, std::nullopt);
        return;
    }
    // A rate the row already holds in this currency stays; else the day's.
    const std::optional<double> held =
        MoneyColumns::currencyOf(m.EVRAKPARABIRIMI) == currency && shell::DayRate::isGiven(m.EVRAKKURU) ? m.EVRAKKURU
                                                                                                        : std::nullopt;
    // The rate is asked for the movement's date, not for today, so a row entered late gets the
    // rate of its own day. A refusal stops the save before the ledger is touched.
    const shell::DayRate::Outcome rate = shell::DayRate(m_db, m_tr).rateFor(currency, m.ISLEMTARIHI.date(), held);
    if (!rate.refusal.isEmpty()) throw StockLedgerError({rate.refusal});
    m.setDocumentCurrency(currency, rate.rate, rate.rate);
}

// Writes a new row when KAYIT_NO is not positive, else changes the stored one, and returns the
// number of the row as written. Callers must go on with the returned number, since it is read back
// after the document was replaced and need not be the typed one.
qint64 StockMovementWindowService::save(const ManualMovement& typed, RecountShape shape)
{
    // Refuse before anything is written.
    const QStringList refused =
        StockLedger::problems(StockDocumentLink{m_company, typed.ISLEMCINSI, 1}, {typed.movement});
    if (!refused.isEmpty()) throw StockLedgerError(refused);

    UnitOfWork unit(m_tr);
    std::optional<StoredRow> old;
    if (typed.KAYIT_NO > 0) {
        // Read before any write, because the old link and stock code are needed to take the row
        // out of its former place.
        old = storedRow(typed.KAYIT_NO);
        if (!old) throw StockLedgerError({QStringLiteral("Stok Hareket Kaydı Bulunamadı")});
    }
    // Works on a copy, so the caller's row does not receive the currency and rate filled in here.
    ManualMovement row = typed;
    takeDocumentCurrency(row, old);

    StockLedger ledger(m_db, m_tr, m_today);
    qint64 newKey = 0;

    if (old && old->link && old->link->kind == row.ISLEMCINSI) {
        // The row stays in its document, in its place among the others.
        const QList<StockLedgerRow> rows = ledger.documentRows(*old->link);
        QList<StockMovement> movements;
        qsizetype at = -1;
        // Rebuilds the document in its order with the typed row in place of the old one. With rows
        // 10, 11 and 12 and an edit of 11, `at` is 1 and the list is row 10, the typed row, row
        // 12.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            if (rows.at(i).KAYIT_NO == row.KAYIT_NO) {
                at = i;
                movements << row.movement;
            } else {
                movements << rows.at(i).movement;
            }
        }
        ledger.replaceDocument(*old->link, movements, shape);
        // Finds the row by position, not by its old number; this relies on the ledger returning
        // the rows in the order they were passed.
        newKey = ledger.documentRows(*old->link).at(at).KAYIT_NO;
    } else {
        if (old && old->link) {
            // The kind changed: the row leaves its old document, the rest stays.
            QList<StockMovement> others;
            for (const StockLedgerRow& r : ledger.documentRows(*old->link))
                if (r.KAYIT_NO != row.KAYIT_NO) others << r.movement;
            // A document left without rows is removed; otherwise the remaining rows are written
            // back under the same link.
            if (others.isEmpty())
                ledger.removeDocument(*old->link, shape);
            else
                ledger.replaceDocument(*old->link, others, shape);
        } else if (old) {
            // Passes the stored stock code, not the typed one, because the user may have changed
            // the code in this very edit.
            ledger.removeRow(row.KAYIT_NO, m_company, old->stokno, shape);
        }
        // Reached by new rows, rows without a link and rows whose kind changed. Each becomes a
        // document with a single row, which is why the first row read back is the saved one.
        const StockDocumentLink link = freshLink(row.ISLEMCINSI);
        ledger.replaceDocument(link, {row.movement}, shape);
        newKey = ledger.documentRows(link).constFirst().KAYIT_NO;
    }
    // One commit covers both leaving the old document and entering the new one, so the row is not
    // committed as missing or doubled in between.
    unit.commit();
    return newKey;
}

// A linked row is removed by writing its document back without it, or by removing the document
// when it was the last row. A row without a link is deleted directly by its number.
void StockMovementWindowService::remove(qint64 kayitNo, RecountShape shape)
{
    UnitOfWork unit(m_tr);
    const std::optional<StoredRow> old = storedRow(kayitNo);
    if (!old) throw StockLedgerError({QStringLiteral("Stok Hareket Kaydı Bulunamadı")});
    StockLedger ledger(m_db, m_tr, m_today);
    if (old->link) {
        QList<StockMovement> others;
        for (const StockLedgerRow& r : ledger.documentRows(*old->link))
            if (r.KAYIT_NO != kayitNo) others << r.movement;
        if (others.isEmpty())
            ledger.removeDocument(*old->link, shape);
        else
            ledger.replaceDocument(*old->link, others, shape);
    } else {
        ledger.removeRow(kayitNo, m_company, old->stokno, shape);
    }
    unit.commit();
}

// A blank code does nothing. Otherwise the quantities of this one item are recounted within the
// service's company.
void StockMovementWindowService::recount(const QString& stokno, RecountShape shape)
{
    if (stokno.trimmed().isEmpty()) return;
    UnitOfWork unit(m_tr);
    StockQuantities(m_db, m_tr, m_today).kalanstok(RecountRequest{{m_company, stokno}, shape, false, std::nullopt});
    unit.commit();
}

QString movementReportLayout()
{
    return QStringLiteral("stokhareket1.frf");
}

// The list is bound after clearData(), which would otherwise drop it again. The money columns must
// use the same alias as the dataset they describe.
void prepareMovementReport(Report& report, const QString& layoutPath, Dataset& list)
{
    report.load(layoutPath);
    report.clearData();
    report.setDataset(shell::kListAlias, list);
    // The amounts add up per currency, each row in its document's.
    report.setMoneyColumns(shell::kListAlias, shell::tableMoney(QStringLiteral("STOKHAREKETI")));
}

// Runs the same steps for the entry and the exit side. `cond` and `params` serve both the
// aggregate query and the amount figures, so the two always cover the same rows.
MovementStatistics StockMovementWindowService::statistics(const MovementScope& scope)
{
    auto side = [&](Direction d) {
        const bool in = d == Direction::In;
        // Prices and amounts in TL, each row at its document's rate.
        const QString rate = data::KeptTotals::kStockRowTlRate;
        const QString price =
            (in ? QStringLiteral("girisibirimfiyat * ") : QStringLiteral("cikisbirimfiyat * ")) + rate;
        const QString qty = in ? QStringLiteral("girismiktar") : QStringLiteral("cikismiktar");
        QVariantHash params;
        const QString cond = QStringLiteral(" and islemturu = :islemturu") + movementScopeCondition(scope, params);
        params.insert(QStringLiteral("islemturu"), directionText(d));
        Query q(m_db, m_tr);
        // The average price is taken per row, not weighted by quantity, and count(*) includes rows
        // whose price is null: 10, 20 and a null give 30 / 3 = 10, where avg() would give 15.
        // arg() puts the price expression into all three places of %1.
        q.prepare(QStringLiteral("select avg(iskontoorani) ortisk, max(%1) maxbfiyat, min(%1) minbfiyat, "
                                 "sum(%1) / count(*) ortbfiyat, sum(%2) tmiktar from stokhareketi where 1=1 ")
                      .arg(price, qty) +
                  cond);
        q.bindAll(params);
        q.execute();
        MovementSideStatistics s;
        // Without matching rows the query still returns one row, of nulls, which become zeros.
        if (q.next()) {
            s.averageDiscount = numberMovementWindow(q.value(0));
            s.highestPrice = numberMovementWindow(q.value(1));
            s.lowestPrice = numberMovementWindow(q.value(2));
            s.averagePrice = numberMovementWindow(q.value(3));
            s.quantity = numberMovementWindow(q.value(4));
        }
        q.close();
        // The amount in TL by the money model: the TL rows as they stand and
        // each foreign row to the kuruş at its rate, those without one named.
        const QList<TlFigure> figure =
            kStockRowSums.figures(m_db, m_tr, {QStringLiteral("select * from stokhareketi where 1=1") + cond, params},
                                  {in ? QStringLiteral("giristutar") : QStringLiteral("cikistutar")});
        // One column was asked for, so the list is read at index 0. Amounts without a rate are not
        // in `tl`; they are passed on separately in `withoutRate`.
        s.amount = figure[0].tl;
        s.withoutRate = figure[0].withoutRate;
        return s;
    };
    return MovementStatistics{side(Direction::In), side(Direction::Out)};
}

}  // namespace nor::stock
