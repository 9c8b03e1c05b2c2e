/*
 * Keeps the expense rows of an invoice and derives their amounts from the invoice's net amount. A
 * row starts in `newRow` or is read by `rows`, is edited by the caller, and goes back through
 * `save`, which checks it, recomputes it and then inserts or updates it. `KAYITNO` decides between
 * the two: 0 means not stored yet. The invoice itself is only read here; a new header discount is
 * handed back to the caller.
 */
#include "invoiceexpenses.h"

#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::invoicing {
namespace {

// The text as `sqlValue` would store it, so that the emptiness checks in `saveProblems` judge the
// same form that is written.
QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

// Cuts to the column width and turns an empty result into a database null.
QVariant textOrNull(const QString& text, int width)
{
    const QString s = stored(text).left(width);
    return s.isEmpty() ? QVariant() : QVariant(s);
}

}  // namespace

InvoiceExpenses::InvoiceExpenses(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

// For a net amount of 2000 and the rates 5, 2.5, 0 and 0 the amounts are 100, 50, 0 and 0, and the
// total is 150. The total is reset first, so repeated calls do not add up.
void InvoiceExpenses::hesapla(InvoiceExpenseRow& row, double netTutar)
{
    row.GIDERLERTOPLAMI = 0.0;
    for (int k = 0; k < 4; ++k) {
        row.GIDERTUTAR[k] = row.GIDERORAN[k] / 100.0 * netTutar;
        row.GIDERLERTOPLAMI += row.GIDERTUTAR[k];
    }
}

QList<InvoiceExpenseRow> InvoiceExpenses::rows(qint64 invoiceKey)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select kayitno, sirketkodu, carikod, cariunvan, faturano, faturakayitno, faturatarihi, "
                       "gideroran1, gideroran2, gideroran3, gideroran4, gidertutar1, gidertutar2, gidertutar3, "
                       "gidertutar4, giderlertoplami from faturagiderler where sirketkodu = :s and "
                       "faturakayitno = :k order by kayitno"));
    q.bind(QStringLiteral("s"), m_company);
    // The invoice key is kept as text in this table, so it is bound as text too.
    q.bind(QStringLiteral("k"), QString::number(invoiceKey));
    q.execute();
    QList<InvoiceExpenseRow> out;
    while (q.next()) {
        InvoiceExpenseRow r;
        r.KAYITNO = q.value(0).toLongLong();
        r.SIRKETKODU = q.value(1).toString();
        r.CARIKOD = q.value(2).toString();
        r.CARIUNVAN = q.value(3).toString();
        r.FATURANO = q.value(4).toString();
        r.FATURAKAYITNO = q.value(5).toString();
        r.FATURATARIHI = q.value(6).toDateTime();
        for (int k = 0; k < 4; ++k) {
            // The positions follow the select list: rates in 7 to 10, amounts in 11 to 14, total
            // in 15. A column added to the middle of the select shifts them all.
            r.GIDERORAN[k] = q.value(7 + k).toDouble();
            r.GIDERTUTAR[k] = q.value(11 + k).toDouble();
        }
        r.GIDERLERTOPLAMI = q.value(15).toDouble();
        out << r;
    }
    return out;
}

double InvoiceExpenses::invoiceNet(qint64 invoiceKey)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select nettutar from fatura where sirketkodu = :s and kayitno = :k"),
                         {{QStringLiteral("s"), m_company}, {QStringLiteral("k"), invoiceKey}})
        .toDouble();
}

// The amounts stay 0 until `save` computes them, and `KAYITNO` stays 0, which marks the row as
// new.
InvoiceExpenseRow InvoiceExpenses::newRow(const InvoiceHeader& invoice, const std::array<double, 4>& defaultRates) const
{
    InvoiceExpenseRow r;
    r.SIRKETKODU = m_company;
    r.CARIKOD = invoice.CARIKOD;
    r.CARIUNVAN = invoice.CARIUNVAN;
    r.FATURANO = invoice.FATURANO;
    r.FATURAKAYITNO = QString::number(invoice.KAYITNO);
    r.FATURATARIHI = invoice.FATURATARIHI;
    r.GIDERORAN = defaultRates;
    return r;
}

QStringList InvoiceExpenses::saveProblems(const InvoiceExpenseRow& row)
{
    QStringList out;
    // A row that is already stored is not checked again; the refusals apply to new rows.
    if (row.KAYITNO != 0) return out;
    if (stored(row.FATURANO).isEmpty()) out << QStringLiteral("Fatura No Boş Olamaz");
    if (stored(row.CARIKOD).isEmpty()) out << QStringLiteral("Cari Kod Boş Olamaz");
    if (stored(row.CARIUNVAN).isEmpty()) out << QStringLiteral("Cari Ünvan Boş Olamaz");
    return out;
}

// Changes the caller's row as well: it receives the computed amounts and, when new, its key.
ExpenseSaveResult InvoiceExpenses::save(InvoiceExpenseRow& row, bool invoiceLocked)
{
    ExpenseSaveResult result;
    result.problems = saveProblems(row);
    // At this point `saved` only means that no problem was found; nothing has been written yet.
    if (!result.saved()) return result;

    UnitOfWork unit(m_tr);
    // The net amount is read from the database, not from the screen, so unsaved changes to the
    // invoice do not count. If the invoice is not found the net is 0, and so are all amounts.
    hesapla(row, invoiceNet(row.FATURAKAYITNO.toLongLong()));
    const bool isNew = row.KAYITNO == 0;
    if (isNew)
        row.KAYITNO =
            Query::scalar(m_db, m_tr, QStringLiteral("select gen_id(AUTOINCFATURAGIDERLER, 1) from rdb$database"))
                .toLongLong();
    QVariantHash p{
        {QStringLiteral("kayitno"), row.KAYITNO},
        {QStringLiteral("sirketkodu"), textOrNull(row.SIRKETKODU, 10)},
        {QStringLiteral("carikod"), textOrNull(row.CARIKOD, 10)},
        {QStringLiteral("cariunvan"), textOrNull(row.CARIUNVAN, 80)},
        {QStringLiteral("faturano"), textOrNull(row.FATURANO, 15)},
        {QStringLiteral("faturakayitno"), textOrNull(row.FATURAKAYITNO, 10)},
        {QStringLiteral("faturatarihi"), row.FATURATARIHI.isValid() ? QVariant(row.FATURATARIHI) : QVariant()},
        {QStringLiteral("giderlertoplami"), row.GIDERLERTOPLAMI}};
    for (int k = 0; k < 4; ++k) {
        p.insert(QStringLiteral("gideroran%1").arg(k + 1), row.GIDERORAN[k]);
        p.insert(QStringLiteral("gidertutar%1").arg(k + 1), row.GIDERTUTAR[k]);
    }
    // This one list makes both statements: it is split at comma plus space, and each name doubles
    // as its parameter name. A new column therefore needs that exact separator here and an entry
    // in `p`.
    const QString columns = QStringLiteral(
        "sirketkodu, carikod, cariunvan, faturano, faturakayitno, faturatarihi, gideroran1, gideroran2, gideroran3, "
        "gideroran4, gidertutar1, gidertutar2, gidertutar3, gidertutar4, giderlertoplami");
    if (isNew) {
        QStringList params;
        for (const QString& c : columns.split(QStringLiteral(", "))) params << QLatin1Char(':') + c;
        Query::exec(m_db, m_tr,
                    QStringLiteral("insert into faturagiderler (kayitno, %1) values (:kayitno, %2)")
                        .arg(columns, params.join(QStringLiteral(", "))),
                    p);
    } else {
        QStringList sets;
        for (const QString& c : columns.split(QStringLiteral(", "))) sets << c + QStringLiteral(" = :") + c;
        Query::exec(m_db, m_tr,
                    QStringLiteral("update faturagiderler set %1 where kayitno = :kayitno")
                        .arg(sets.join(QStringLiteral(", "))),
                    p);
    }
    unit.commit();
    // Set after the commit, so a failed write hands back no discount. For a locked invoice it
    // stays empty, which tells the caller to leave the header alone.
    if (!invoiceLocked) result.headerDiscount = row.GIDERLERTOPLAMI;
    return result;
}

void InvoiceExpenses::remove(qint64 rowKey)
{
    UnitOfWork unit(m_tr);
    // The company is part of the condition, so a key belonging to another company deletes nothing.
    Query::exec(m_db, m_tr, QStringLiteral("delete from faturagiderler where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("k"), rowKey}, {QStringLiteral("s"), m_company}});
    unit.commit();
}

}  // namespace nor::invoicing
