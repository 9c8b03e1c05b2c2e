/*
 * Turns a stored invoice into a draft general-ledger voucher and has the ledger's writer post it.
 * gm_stokkdv is the entry point: it reads the header by key, settles the cases where no voucher is
 * made, lets build collect the lines and then records the voucher's number and mark on the
 * invoice. removeVoucher takes the rows away again. Both writing paths run in a UnitOfWork on the
 * given transaction, so voucher and invoice mark change together.
 */
#include "invoicevoucher.h"

#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "vouchererror.h"
#include "voucherwriter.h"

#include <optional>

namespace nor::invoicing {
namespace {

const QString kYes = QStringLiteral("E");
const QString kNo = QStringLiteral("H");

// Passes the text through the conversion used for bound values; a null result becomes an empty
// string, so callers can test isEmpty.
QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

}  // namespace

const QString InvoiceVoucher::kAsk = QStringLiteral("Bu Kaydın Muhasebe Entegrasyonunu Yapmak İstiyor musunuz ? ");
const QString InvoiceVoucher::kAskReplace =
    QStringLiteral("Bu Kaydın Muhasebe Entegrasyonunu Zaten Var.Eskisi Silinip Yeniden Oluşturulsun mu ? ");
const QString InvoiceVoucher::kEvrakTuru = ledger::source::kInvoice;

InvoiceVoucher::InvoiceVoucher(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// A mark of "E" answers without a query. Otherwise the rows are counted by key, company and
// document type, the same three values the writer is given to replace or remove a voucher.
bool InvoiceVoucher::hasVoucher(const InvoiceHeader& header)
{
    if (header.GM == kYes) return true;
    // Rows written before the mark was kept count as a voucher too.
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from gmuhasebe1 where evrakkayitno = :k and sirketkodu = :s "
                                        "and evrakturu = :t"),
                         {{QStringLiteral("k"), static_cast<double>(header.KAYITNO)},
                          {QStringLiteral("s"), m_context.sirketkodu},
                          {QStringLiteral("t"), kEvrakTuru}})
               .toLongLong() > 0;
}

QString InvoiceVoucher::voucherNumber(const InvoiceHeader& header, bool newNumber)
{
    return newNumber ? QString() : stored(header.GMFISNO);
}

ledger::VoucherDraft InvoiceVoucher::build(const InvoiceHeader& header, const QString& yevmiyeNo)
{
    const bool outgoing = direction(header.FATURATURU) == InvoiceDirection::Outgoing;
    const QString description = header.FATURATARIHI.date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                                stored(header.FATURANO) + QLatin1Char(' ') + stored(header.CARIUNVAN);

    ledger::VoucherDraft draft;
    draft.yevmiyeno = yevmiyeNo;
    // The invoice's amounts are in its currency: the writer posts them in TL
    // at the invoice's own rate of it, and refuses the voucher without one.
    const QString currency = stored(header.DOVIZPARABIRIMI).trimmed().toUpper();
    // The text was trimmed and upper-cased first, so " usd " takes USDKURU. A currency other than
    // EURO and USD goes to the writer without a rate.
    const std::optional<double> rate = currency == QLatin1String("EURO")  ? std::optional<double>(header.EUROKURU)
                                       : currency == QLatin1String("USD") ? std::optional<double>(header.USDKURU)
                                                                          : std::nullopt;
    // The voucher numbers keep the invoice's steps: the account line first,
    // then one number per stock code two above it, the VAT lines three above.
    auto add = [&](const QString& code, int fisnoStep, int sira, double amount, bool debit) {
        ledger::VoucherLine l;
        l.hesapkodu = code;
        l.fistarihi = header.FATURATARIHI;
        l.fisturu = ledger::voucherkind::kMahsup;
        l.aciklama = description;
        l.evrakno = stored(header.FATURANO);
        l.evraksirano = sira;
        l.fisnoStep = fisnoStep;
        (debit ? l.borc : l.alacak) = amount;
        l.parabirimi = currency;
        l.kur = rate;
        draft.lines << l;
    };

    // The account line takes the invoice's side and the stock and VAT lines the opposite one. A
    // sale of 1000 net with 200 VAT debits the account 1200 and credits 1000 and 200; a purchase
    // swaps the sides.
    add(stored(header.MUHASEBEKODU), 1, 1, header.GENELTOPLAM, outgoing);

    const QVariantHash keys{{QStringLiteral("k"), static_cast<double>(header.KAYITNO)},
                            {QStringLiteral("s"), m_context.sirketkodu}};
    // Lines without a stock ledger code are left out of the sums. If they carry an amount, the
    // draft falls short of the grand total and cannot balance.
    Query stock(m_db, m_tr);
    stock.prepare(
        QStringLiteral("select muhasebekodustok, sum(nettutar) from faturahareketi where faturakayitno = :k "
                       "and sirketkodu = :s and muhasebekodustok is not null group by muhasebekodustok "
                       "order by muhasebekodustok"));
    stock.bindAll(keys);
    stock.execute();
    // Step numbers run on from the account line's 1: the first stock code gets 3, the second 4,
    // while all of them share sequence 2.
    for (int k = 1; stock.next(); ++k) add(stock.value(0).toString(), 2 + k, 2, stock.value(1).toDouble(), !outgoing);
    stock.close();

    Query vat(m_db, m_tr);
    vat.prepare(
        QStringLiteral("select kdvorani, muhasebekodukdv, sum(kdvtutari) from faturahareketi where "
                       "faturakayitno = :k and sirketkodu = :s and muhasebekodukdv is not null group by "
                       "kdvorani, muhasebekodukdv order by kdvorani, muhasebekodukdv"));
    vat.bindAll(keys);
    vat.execute();
    // The first VAT group gets step 4 and sequence 3, the second 5 and 4. One ledger code used at
    // two rates gives two lines, because the rate is part of the grouping.
    for (int j = 1; vat.next(); ++j) add(vat.value(1).toString(), 3 + j, j + 2, vat.value(2).toDouble(), !outgoing);
    vat.close();
    return draft;
}

VoucherResult InvoiceVoucher::gm_stokkdv(qint64 invoiceKey, const VoucherOptions& options)
{
    VoucherResult result;
    // The header is read again from the table, so the voucher follows what was saved and not what
    // a window still holds.
    std::optional<InvoiceHeader> h = InvoiceRepository(m_db, m_tr).header(m_context.sirketkodu, invoiceKey);
    if (!h) {
        result.problems << QStringLiteral("Fatura Bulunamadı");
        return result;
    }
    if (stored(h->MUHASEBEKODU).isEmpty()) {
        result.outcome = VoucherResult::Outcome::NoLedgerCode;
        return result;
    }
    // build relies on direction(), which takes unknown text as incoming; without this test such an
    // invoice would be posted on the wrong sides.
    if (!isInvoiceKind(h->FATURATURU)) {
        result.problems << text::kWrongKind;
        return result;
    }
    const bool existing = hasVoucher(*h);
    if (existing && !options.replaceExisting) {
        result.outcome = VoucherResult::Outcome::KeptExisting;
        return result;
    }

    UnitOfWork unit(m_tr);
    const ledger::VoucherDraft draft = build(*h, voucherNumber(*h, options.yeniYevmiyeNo));
    ledger::PostedVoucher posted;
    try {
        // The writer removes the earlier voucher itself; a refusal leaves it in place.
        posted = ledger::VoucherWriter(m_db, m_tr, {m_context.kullanici, m_context.today})
                     .replaceDocument({m_context.sirketkodu, kEvrakTuru, h->KAYITNO}, draft);
    } catch (const ledger::VoucherError& e) {
        // The outcome is still Refused, its initial value, and the function leaves before commit()
        // and before the invoice is marked. A DbError is not caught here and reaches the caller.
        result.problems = e.problems();
        return result;
    }
    // The number is stored even when the writer chose it, so a later replacement can use it again
    // through voucherNumber.
    Query::exec(m_db, m_tr,
                QStringLiteral("update fatura set gmfisno = :n, gm = :gm where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("n"), posted.yevmiyeno},
                 {QStringLiteral("gm"), kYes},
                 {QStringLiteral("k"), h->KAYITNO},
                 {QStringLiteral("s"), m_context.sirketkodu}});
    unit.commit();
    result.outcome = VoucherResult::Outcome::Written;
    result.yevmiyeNo = posted.yevmiyeno;
    return result;
}

qint64 InvoiceVoucher::removeVoucher(InvoiceHeader& header)
{
    UnitOfWork unit(m_tr);
    const qint64 removed = ledger::VoucherWriter(m_db, m_tr, {m_context.kullanici, m_context.today})
                               .removeDocument({m_context.sirketkodu, kEvrakTuru, header.KAYITNO});
    // GMFISNO is not touched, and an invoice without the mark needs no update even when voucher
    // rows were removed.
    if (header.GM == kYes) {
        Query::exec(m_db, m_tr, QStringLiteral("update fatura set gm = :gm where kayitno = :k and sirketkodu = :s"),
                    {{QStringLiteral("gm"), kNo},
                     {QStringLiteral("k"), header.KAYITNO},
                     {QStringLiteral("s"), m_context.sirketkodu}});
        // The caller's copy must follow the table, or hasVoucher would go on answering true from
        // the old mark.
        header.GM = kNo;
    }
    unit.commit();
    return removed;
}

}  // namespace nor::invoicing
