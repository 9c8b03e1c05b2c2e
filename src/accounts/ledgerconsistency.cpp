/*
 * Checks one account's ledger rows against five modules by running count-and-sum queries on both
 * sides and turning each mismatch into a message. carihesapkontrolu runs the chosen sections;
 * module() reads a module's table with the section's statement, while ledger() reads cari_hareket
 * by the kind of operation. Both return a count and a total, which are compared separately, so one
 * section can give two messages. Tolerances differ: notes, cheques and bank are compared to the
 * kuruş, while cash and invoices let differences below 1.00 pass.
 */
#include "ledgerconsistency.h"

#include "decimal.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"

#include <cmath>

namespace nor::accounts {
namespace {

// Used for the invoice totals alone, both to compare them and to print them.
const QString kAmountPattern = QStringLiteral("#,###.00");

// The module sides. Each names the account (:c) and the company (:s); the
// kinds a section counts are fixed words bound as values.
const QString kCash = QStringLiteral(
    "select count(*), sum(tutar) from kasa where carikod = :c and sirketkodu = :s"
    " and evrakturu in (:k1, :k2, :k3, :k4, :k5)");
const QString kNotesIn =
    QStringLiteral("select count(*), sum(vadelitutar) from senetler where giriscarikodu = :c and sirketkodu = :s");
// Extends kNotesIn, so opening papers are a subset of the incoming ones; the calculation in
// `papers` relies on this. It must stay below kNotesIn, because constants in one file are
// initialised in the order they are written.
const QString kNotesOpening = kNotesIn + QStringLiteral(" and ozelkod1 = :devir");
// A firm that never endorses a paper leaves the endorsement account empty
// on nearly every row, and the optimiser then judges that column's index
// useless and reads the whole company's papers through the company index;
// the company condition is written so that no index serves it, and the
// account's index finds the account's few rows.
const QString kNotesOut = QStringLiteral(
    "select count(*), sum(vadelitutar) from senetler where cikiscarikodu = :c and sirketkodu || '' = :s");
const QString kChequesIn =
    QStringLiteral("select count(*), sum(vadelitutar) from cekler where giriscarikodu = :c and sirketkodu = :s");
const QString kChequesOpening = kChequesIn + QStringLiteral(" and ozelkod1 = :devir");
// The company condition has the same form as in kNotesOut, for the same reason.
const QString kChequesOut =
    QStringLiteral("select count(*), sum(vadelitutar) from cekler where cikiscarikodu = :c and sirketkodu || '' = :s");
// Cancelled invoices are left out. A row whose faturadurumu is NULL also fails the `<>` test and
// is not counted.
const QString kInvoices = QStringLiteral(
    "select count(*), sum(geneltoplam) from fatura where carikod = :c and sirketkodu = :s"
    " and faturadurumu <> :iptal");
const QString kBank = QStringLiteral(
    "select count(*), sum(tutar) from banka where carikod = :c and sirketkodu = :s"
    " and evrakcinsi in (:k1, :k2, :k3)");

// Fixed words of the conditions, bound as values.
const QVariantHash kCashKinds = {{QStringLiteral("k1"), QStringLiteral("KASA")},
                                 {QStringLiteral("k2"), QStringLiteral("FTR")},
                                 {QStringLiteral("k3"), QStringLiteral("IRSLY")},
                                 {QStringLiteral("k4"), QStringLiteral("SZLSM")},
                                 {QStringLiteral("k5"), QStringLiteral("OPLN")}};
// The keys must match the placeholders of kBank one for one; a further kind needs both a new key
// here and a new placeholder there.
const QVariantHash kBankKinds = {{QStringLiteral("k1"), QStringLiteral("BANKA")},
                                 {QStringLiteral("k2"), QStringLiteral("FTR")},
                                 {QStringLiteral("k3"), QStringLiteral("OPLN")}};
const QVariantHash kOpeningWord = {{QStringLiteral("devir"), QStringLiteral("DEVİR")}};
const QVariantHash kInvoiceWord = {{QStringLiteral("iptal"), QStringLiteral("İPTAL")}};

// Amounts in a message as every box shows them ("1.250,00"); counts whole.
QString plain(double v)
{
    return displayformat::formatNumber(v, QStringLiteral("#,##0.00"));
}
// The argument's type picks the overload: 1250 as a qint64 gives "1250", as a double "1.250,00".
// Counts must therefore stay integers up to this call.
QString plain(qint64 v)
{
    return QString::number(v);
}

// The two pieces around the ledger's count, by section.
struct CountPieces {
    // Stands before the ledger's count; `second` stands between the two counts and closes the
    // first bracket.
    QString first;
    QString second;
};
const CountPieces kCashCount{QStringLiteral("Cari Hareketteki Kasa İşlem Adeti [ "),
                             QStringLiteral(" ]  İle Kasa Modülündeki İşlem Adeti [ ")};
const CountPieces kNotesCount{QStringLiteral("Cari Hareketteki Senet İşlem Adeti [ "),
                              QStringLiteral(" ]  İle Senet Modülündeki İşlem Adeti [ ")};
const CountPieces kChequesCount{QStringLiteral("Cari Hareketteki Çek İşlem Adeti [ "),
                                QStringLiteral(" ]  İle Çek Modülündeki İşlem Adeti [ ")};
const CountPieces kInvoicesCount{QStringLiteral("Cari Hareketteki FATURA İşlem Adeti [ "),
                                 QStringLiteral(" ]  İle FATURA Modülündeki İşlem Adeti [ ")};
const CountPieces kBankCount{QStringLiteral("Cari Hareketteki Banka İşlem Adeti [ "),
                             QStringLiteral(" ]  İle Banka Modülündeki İşlem Adeti [ ")};

// The ledger's figure comes first. For cash with 5 ledger rows and 4 module rows the text reads
// "Cari Hareketteki Kasa İşlem Adeti [ 5 ]  İle Kasa Modülündeki İşlem Adeti [ 4 ] Aynı Değil".
QString countMessage(const CountPieces& pieces, qint64 ledger, qint64 module)
{
    return pieces.first + plain(ledger) + pieces.second + plain(module) + QStringLiteral(" ] Aynı Değil");
}

// Compares whole kuruş, not texts: 100.00 and 100.01 differ, while noise far below a kuruş from
// summing doubles does not count.
bool formattedDiffer(double a, double b)
{
    return toKurus(a) != toKurus(b);
}

}  // namespace

LedgerConsistency::LedgerConsistency(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

// The statement must return the count in its first column and the sum in its second, and use :c
// and :s; `words` has to supply each other placeholder it names.
LedgerConsistency::Sum LedgerConsistency::module(const QString& sql, const QString& company, const QString& carikod,
                                                 const QVariantHash& words)
{
    Query q(m_db, m_tr);
    q.prepare(sql);
    q.bindAll(words);
    q.bind(QStringLiteral("c"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.execute();
    Sum s;
    if (q.next()) {
        s.count = q.value(0).toLongLong();
        // SUM over no rows is NULL in SQL, so an account without rows is given a plain 0.
        s.total = s.count == 0 ? 0.0 : q.value(1).toDouble();
    }
    return s;
}

// Debit and credit are added, not netted, because the module side sums amounts without regard to
// direction: a 100.00 debit and a 40.00 credit make 140.00.
LedgerConsistency::Sum LedgerConsistency::ledger(const QString& company, const QString& carikod, const QString& kind,
                                                 bool returnsOnly)
{
    QString sql = QStringLiteral(
        "select count(*), sum(borc), sum(alacak) from cari_hareket where carikod = :c and islemturu = :k"
        " and sirketkodu = :s");
    if (returnsOnly) sql += QStringLiteral(" and aciklama = :iade");
    Query q(m_db, m_tr);
    q.prepare(sql);
    q.bind(QStringLiteral("c"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("k"), kind);
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    // Bound under the same condition that appended the placeholder, so statement and values stay
    // matched.
    if (returnsOnly) q.bind(QStringLiteral("iade"), QStringLiteral("İADE"));
    q.execute();
    Sum s;
    if (q.next()) {
        s.count = q.value(0).toLongLong();
        // If one of the two columns is NULL in all rows, its sum is NULL and converts to 0,
        // leaving the other sum intact.
        s.total = s.count == 0 ? 0.0 : q.value(1).toDouble() + q.value(2).toDouble();
    }
    return s;
}

QStringList LedgerConsistency::carihesapkontrolu(const QString& company, const QString& carikod,
                                                 const ConsistencySections& sections)
{
    QStringList out;
    const bool amounts = !sections.countsOnly;

    // Notes and cheques: what came from the account and what went to it,
    // against the ledger's rows less the returns; opening papers have no
    // ledger row but count on the ledger side.
    const auto papers = [&](const CountPieces& count, const QString& kind, const QString& in, const QString& opening,
                            const QString& outSql, const QString& totalFirst, const QString& totalSecond) {
        // Example: 5 papers came in for 500.00, one of them an opening paper of 100.00, and 2 went
        // out for 150.00. The ledger holds 7 rows for 600.00, one of them a return of 50.00.
        // Counts are 7 + 1 - 1 = 7 against 5 + 2 = 7, and totals 600.00 - 50.00 = 550.00 against
        // 500.00 + 150.00 - 100.00 = 550.00, so nothing is reported.
        const Sum n1 = module(in, company, carikod), n2 = module(opening, company, carikod, kOpeningWord),
                  n3 = module(outSql, company, carikod);
        // The returns are also contained in the unrestricted sum, which is why they can be
        // subtracted from it.
        const Sum n4 = ledger(company, carikod, kind, true), n5 = ledger(company, carikod, kind, false);
        // Opening papers are evened out in opposite ways: their count is added to the ledger side
        // here, while their total is taken off the module side below.
        const qint64 moduleCount = n1.count + n3.count, ledgerCount = n5.count + n2.count - n4.count;
        const double moduleTotal = n1.total + n3.total - n2.total, ledgerTotal = n5.total - n4.total;
        if (ledgerCount != moduleCount) out << countMessage(count, ledgerCount, moduleCount);
        // Independent of the count test, so equal counts with different totals are still reported.
        if (amounts && formattedDiffer(ledgerTotal, moduleTotal))
            out << totalFirst + plain(ledgerTotal) + totalSecond + plain(moduleTotal) + QStringLiteral(" ] Aynı Değil");
    };

    if (sections.cash) {
        const Sum m = module(kCash, company, carikod, kCashKinds),
                  l = ledger(company, carikod, QStringLiteral("Nakit"), false);
        if (l.count != m.count) out << countMessage(kCashCount, l.count, m.count);
        // 100.00 against 100.99 passes, 100.00 against 101.00 is reported.
        if (amounts && std::fabs(l.total - m.total) >= 1.0)
            out << QStringLiteral("Cari Hareketteki Toplam Kasa Tutarı [ ") + plain(l.total) +
                       QStringLiteral(" ]  İle Kasa Modülündeki Toplam Tutar [ ") + plain(m.total) +
                       QStringLiteral(" ] Aynı Değil");
    }
    // The word passed as the kind is matched against islemturu, so it has to equal what the ledger
    // rows hold.
    if (sections.notes)
        papers(kNotesCount, QStringLiteral("Senet"), kNotesIn, kNotesOpening, kNotesOut,
               QStringLiteral("Cari Hareketteki Toplam Senet Tutarı ["),
               QStringLiteral(" ]  İle Senet Modülündeki Toplam Tutar [ "));
    if (sections.cheques)
        papers(kChequesCount, QStringLiteral("Çek"), kChequesIn, kChequesOpening, kChequesOut,
               QStringLiteral("Cari Hareketteki Çek Tutarı ["),
               QStringLiteral(" ]  İle Çek Modülündeki Toplam Tutar [ "));
    if (sections.invoices) {
        // The ledger side has no condition on cancelled invoices; a ledger row of this kind counts
        // whatever the state of its invoice.
        const Sum m = module(kInvoices, company, carikod, kInvoiceWord),
                  l = ledger(company, carikod, QStringLiteral("Fatura"), false);
        if (l.count != m.count) out << countMessage(kInvoicesCount, l.count, m.count);
        const QString lt = displayformat::formatNumber(l.total, kAmountPattern),
                      mt = displayformat::formatNumber(m.total, kAmountPattern);
        // The totals must differ by at least 1.00 and also in their printed form, so the message
        // cannot show two identical figures.
        if (amounts && std::fabs(l.total - m.total) >= 1.0 && lt != mt)
            out << QStringLiteral("Cari Hareketteki Toplam FATURA Tutarı [ ") + lt +
                       QStringLiteral(" ]  İle FATURA Modülündeki Toplam Tutar [ ") + mt +
                       QStringLiteral(" ] Aynı Değil");
    }
    if (sections.bank) {
        const Sum m = module(kBank, company, carikod, kBankKinds),
                  l = ledger(company, carikod, QStringLiteral("Havale"), false);
        if (l.count != m.count) out << countMessage(kBankCount, l.count, m.count);
        // No tolerance of 1.00 here: a bank total that is off by 0.01 is reported, unlike a cash
        // total.
        if (amounts && formattedDiffer(l.total, m.total))
            out << QStringLiteral("Cari Hareketteki Toplam Banka Tutarı [ ") + plain(l.total) +
                       QStringLiteral(" ]  İle Banka Modülündeki Toplam Tutar [ ") + plain(m.total) +
                       QStringLiteral(" ] Aynı Değil");
    }
    return out;
}

}  // namespace nor::accounts
