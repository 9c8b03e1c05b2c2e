/*
 * Works out the ledger rows of an invoice from its header and per-currency totals and returns
 * them; nothing is written to a database here. ledgerRows() decides which rows are due and in
 * which currency, and Builder fills them in. The account, bank and cash parts run in that order
 * and share a TotalsCursor: the account part may move it to the last totals row, and the later
 * parts take their second currency from wherever it stands. Changing the order of the parts would
 * therefore change the rows.
 */
#include "invoiceledgerrows.h"

#include "decimal.h"
#include "displayformat.h"
#include "invoicemath.h"
#include "invoicevocabulary.h"
#include "ledgervocabulary.h"
#include "moneycolumns.h"

namespace nor::invoicing {
namespace {

using accounts::PostingRow;
namespace cur = accounts::currency;

// Starts with a space because it is appended directly to the invoice kind.
const QString kKapaliSuffix = QStringLiteral(" ve Kapalı Fatura");

// Sums of doubles can differ in their last bits, as 0.1 + 0.2 and 0.3 do, so == on the amounts
// themselves would miss equal totals.
bool sameAmount(double a, double b)
{
    return toKurus(a) == toKurus(b);
}

/// Walks the per-currency rows the way the posting does: the first is
/// current until a loop over them leaves the last one current.
class TotalsCursor {
public:
    // Keeps a reference to the list, which must outlive the cursor. current() is null for an empty
    // list and currency() is then an empty string, so callers need no check before asking for the
    // currency.
    explicit TotalsCursor(const QList<CurrencyTotals>& totals) : m_totals(totals) {}
    [[nodiscard]] const CurrencyTotals* current() const { return m_totals.isEmpty() ? nullptr : &m_totals.at(m_index); }
    [[nodiscard]] QString currency() const { return current() ? current()->PARABIRIMI : QString(); }
    void toLast()
    {
        // Without this test an empty list would set the index to -1.
        if (!m_totals.isEmpty()) m_index = m_totals.size() - 1;
    }

private:
    const QList<CurrencyTotals>& m_totals;
    qsizetype m_index = 0;
};

// Holds references to the arguments of ledgerRows() and must not outlive that call. It is filled
// by position from a braced list, so a change in the order of the members has to be made there
// too. Its methods are const and return new rows.
struct Builder {
    const InvoiceHeader& h;
    const QList<CurrencyTotals>& totals;
    const InvoiceSettings& settings;
    const bool outgoing;
    const QString home;  // P98

    // A blank currency on the header means the home currency.
    [[nodiscard]] QString invoiceCurrency() const
    {
        return h.DOVIZPARABIRIMI.trimmed().isEmpty() ? home : h.DOVIZPARABIRIMI;
    }

    // The grand total in `currency`, as a row posted in it must carry it: a
    // foreign-currency invoice posted in TL ("36-TL olarak atma") posts its
    // TL value, never its own amount under the TL label.
    [[nodiscard]] double totalIn(const QString& currency) const
    {
        // The invoice's own currency is tested first, so a dollar invoice posted in dollars takes
        // GENELTOPLAM and not DOLARTUTARI. With a grand total of 100 USD and a TLTUTARI of 3000,
        // asking for USD gives 100 and asking for TL gives 3000. A currency with no column of its
        // own falls back to the grand total.
        if (currency == invoiceCurrency()) return h.GENELTOPLAM;
        if (currency == cur::kTl) return h.TLTUTARI;
        if (currency == cur::kUsd) return h.DOLARTUTARI;
        if (currency == cur::kEuro) return h.EUROTUTARI;
        return h.GENELTOPLAM;
    }

    // An account row gets the invoice date when no due date is set. The bank row below copies
    // VADETARIHI as it stands.
    [[nodiscard]] QDateTime dueDate() const { return h.VADETARIHI.isValid() ? h.VADETARIHI : h.FATURATARIHI; }

    [[nodiscard]] QString invoiceDescription() const
    {
        return h.ACIKKAPALI == payment::kKapali ? h.FATURATURU + kKapaliSuffix : h.FATURATURU;
    }

    // Fills what the account rows have in common; amounts, currencies, movement kind and
    // descriptions are left to the callers. Here FOZELGRUBU goes to ozelkod1 and OZELKOD to
    // ozelkod2, whereas the bank and cash rows carry OZELKOD in ozelkod1.
    [[nodiscard]] PostingRow common() const
    {
        PostingRow r;
        r.carikod = h.CARIKOD;
        r.cariunvan = h.CARIUNVAN;
        r.evrakno = h.FATURANO;
        r.islemtarihi = h.FATURATARIHI;
        r.vadetarihi = dueDate();
        r.ozelkod1 = h.FOZELGRUBU;
        r.ozelkod2 = h.OZELKOD;
        r.satistemsilcisi = h.SATISTEMSILCISI;
        return r;
    }

    // The statement form, written for outgoing invoices: the USD and EURO
    // equivalents of the whole invoice, its status, and in the second form its rate.
    [[nodiscard]] PostingRow statementRow(double amount, const QString& currency, bool withRate) const
    {
        // `amount` sets the debit alone. The dollar and euro columns hold the header's equivalents
        // whatever currency the row is posted in.
        PostingRow r = common();
        r.islemturu = accounts::movementKindText(accounts::MovementKind::Fatura);
        r.aciklama = invoiceDescription();
        r.ekaciklama = h.ACIKLAMA;
        r.borc = amount;
        r.alacak = 0.0;
        r.parabirimi = currency;
        r.dBorc = h.DOLARTUTARI;
        r.dAlacak = 0.0;
        r.dParabirimi = cur::kUsd;
        r.eBorc = h.EUROTUTARI;
        r.eAlacak = 0.0;
        r.eParabirimi = cur::kEuro;
        r.evrakdurumu = h.FATURADURUMU;
        // An invoice in the home currency records the dollar rate. Currencies other than home, USD
        // and EURO get no rate here.
        if (withRate) {
            if (h.DOVIZPARABIRIMI == cur::kUsd || h.DOVIZPARABIRIMI == home)
                r.dovizkuru = h.USDKURU;
            else if (h.DOVIZPARABIRIMI == cur::kEuro)
                r.dovizkuru = h.EUROKURU;
        }
        return r;
    }

    // The work-set form: the second currency is the amount itself in the
    // currency of the current per-currency row, or its TL value when that
    // row is in the invoice's own foreign currency.
    [[nodiscard]] PostingRow datasetRow(double borc, double alacak, const QString& currency, const QString& rowCurrency,
                                        bool withRate) const
    {
        PostingRow r = common();
        r.borc = borc;
        r.alacak = alacak;
        r.parabirimi = currency;
        r.dBorc = borc;
        r.dAlacak = alacak;
        r.dParabirimi = rowCurrency;
        std::optional<double> rate;
        const bool foreign = h.DOVIZPARABIRIMI == cur::kUsd || h.DOVIZPARABIRIMI == cur::kEuro;
        // Has to come before the row-currency cases and return: the amount is already in TL, and
        // the dollar case below would multiply it by the rate again. At a rate of 30, a debit of
        // 3000 TL gets 100 USD beside it.
        if (currency == cur::kTl && foreign) {
            // A foreign-currency invoice posted in TL ("36-TL olarak atma"):
            // beside the TL amount stands the invoice's own.
            const double own = h.DOVIZPARABIRIMI == cur::kUsd ? h.USDKURU : h.EUROKURU;
            r.dBorc = byRate(borc, own);
            r.dAlacak = byRate(alacak, own);
            r.dParabirimi = h.DOVIZPARABIRIMI;
            if (withRate) r.dovizkuru = own;
            return r;
        }
        // The opposite direction: the amount is in the invoice's foreign currency and its TL value
        // goes beside it, so 100 USD at 30 gives 3000 TL.
        if (rowCurrency == cur::kUsd && h.DOVIZPARABIRIMI == cur::kUsd) {
            r.dBorc = atRate(borc, h.USDKURU);
            r.dAlacak = atRate(alacak, h.USDKURU);
            r.dParabirimi = cur::kTl;
            rate = h.USDKURU;
        } else if (rowCurrency == cur::kEuro && h.DOVIZPARABIRIMI == cur::kEuro) {
            r.dBorc = atRate(borc, h.EUROKURU);
            r.dAlacak = atRate(alacak, h.EUROKURU);
            r.dParabirimi = cur::kTl;
            rate = h.EUROKURU;
        } else if (rowCurrency == cur::kTl && h.DOVIZPARABIRIMI == cur::kTl) {
            // A TL row of a TL invoice keeps the same amount in both currencies and records the
            // dollar rate.
            r.dParabirimi = cur::kTl;
            rate = h.USDKURU;
        }
        // When none of the cases matched, such as a dollar row on a TL invoice, `rate` is still
        // empty and the second amount stays equal to the first.
        if (withRate) r.dovizkuru = rate;
        return r;
    }

    [[nodiscard]] PostingRow invoiceDatasetRow(double amount, const QString& currency, const QString& rowCurrency,
                                               bool withRate) const
    {
        // An amount of 500 becomes a debit of 500 on an outgoing invoice and a credit of 500 on an
        // incoming one. The second-currency pair follows the same side.
        PostingRow r = outgoing ? datasetRow(amount, 0.0, currency, rowCurrency, withRate)
                                : datasetRow(0.0, amount, currency, rowCurrency, withRate);
        r.islemturu = accounts::movementKindText(accounts::MovementKind::Fatura);
        r.aciklama = invoiceDescription();
        r.ekaciklama = h.ACIKLAMA;
        return r;
    }

    // An opposite row takes the other side of the invoice's row.
    [[nodiscard]] PostingRow oppositeRow(double amount, const QString& currency, const QString& rowCurrency) const
    {
        // Asks for the rate in both directions and leaves the movement kind and descriptions to
        // the bank and cash parts, which word them differently.
        return outgoing ? datasetRow(0.0, amount, currency, rowCurrency, true)
                        : datasetRow(amount, 0.0, currency, rowCurrency, true);
    }
};

}  // namespace

InvoiceLedgerRows ledgerRows(const InvoiceHeader& h, const QList<CurrencyTotals>& totals,
                             const InvoiceSettings& settings, const std::optional<CashBox>& cashBox)
{
    // Any kind that direction() doesn't report as outgoing is posted as incoming.
    const bool outgoing = direction(h.FATURATURU) == InvoiceDirection::Outgoing;
    const Builder b{h, totals, settings, outgoing, settings.paraBirimi()};
    TotalsCursor cursor(totals);
    InvoiceLedgerRows out;

    // Account rows: by parameter 11 and the invoice's currencies.
    const bool perCurrency = settings.dovizliCariHareket();
    const qsizetype n = totals.size();
    // One totals row that agrees with the grand total is posted in its own currency. The two
    // directions differ in form: outgoing takes the statement row without a rate, incoming the
    // work-set row with one.
    if (perCurrency && n == 1 && sameAmount(h.GENELTOPLAM, totals.first().TDOVIZLITUTAR)) {
        const CurrencyTotals& t = totals.first();
        out.invoiceRows << (outgoing ? b.statementRow(t.TDOVIZLITUTAR, t.PARABIRIMI, false)
                                     : b.invoiceDatasetRow(t.TDOVIZLITUTAR, t.PARABIRIMI, t.PARABIRIMI, true));
    } else if (perCurrency && n > 1) {
        // One account row for each currency; the rate is recorded on incoming invoices only.
        for (const CurrencyTotals& t : totals)
            out.invoiceRows << b.invoiceDatasetRow(t.TDOVIZLITUTAR, t.PARABIRIMI, t.PARABIRIMI, !outgoing);
        // With totals in TL and then USD, the bank and cash parts below now see USD as the current
        // currency.
        cursor.toLast();
    } else if (!perCurrency || n == 1) {
        // Reached when parameter 11 is off, or when a single totals row disagrees with the grand
        // total. A dollar invoice of 100 worth 3000 TL posts 3000 if it is to be posted in TL and
        // home is TL, else 100.
        const QString currency = settings.tlOlarakAt() ? b.home : b.invoiceCurrency();
        const double amount = b.totalIn(currency);
        out.invoiceRows << (outgoing ? b.statementRow(amount, currency, true)
                                     : b.invoiceDatasetRow(amount, currency, cursor.currency(), true));
    }

    // Bank: a card or bank payment.
    if (paysByBank(h.ACIKKAPALI)) {
        // One bank row for the whole invoice, in the invoice's currency even when the account rows
        // were split or posted in TL.
        cashbank::BankBookRow bank;
        bank.parabirimi = b.invoiceCurrency();
        bank.bankakodu = h.BANKAKODU;
        bank.bankaadi = h.BANKAADI;
        // An incoming invoice is identified by its prefixed record number instead of the invoice
        // number.
        bank.evrakno =
            outgoing ? h.FATURANO : accounts::prefixedNumber(accounts::prefix::kIncomingInvoiceBank, h.KAYITNO);
        bank.islemtarihi = h.FATURATARIHI;
        bank.carikod = h.CARIKOD;
        bank.cariunvan = h.CARIUNVAN;
        bank.islemturu = outgoing ? QStringLiteral("Giriş") : QStringLiteral("Çıkış");
        bank.islemcinsi = QStringLiteral("Nakit");
        bank.giris = outgoing ? h.GENELTOPLAM : 0.0;
        bank.cikis = outgoing ? 0.0 : h.GENELTOPLAM;
        bank.aciklama = h.ACIKLAMA;
        bank.tutar = h.GENELTOPLAM;
        bank.vadetarihi = h.VADETARIHI;
        bank.ozelkod1 = h.OZELKOD;
        bank.satistemsilcisi = h.SATISTEMSILCISI;
        out.bank = bank;

        // The same amount and currency as the bank row, on the other side of the account. Only the
        // second currency depends on the cursor.
        PostingRow opposite = b.oppositeRow(h.GENELTOPLAM, b.invoiceCurrency(), cursor.currency());
        opposite.islemturu = accounts::movementKindText(accounts::MovementKind::Havale);
        opposite.aciklama = h.ACIKLAMA;
        opposite.ekaciklama = h.ACIKLAMA;
        // On an outgoing dollar invoice the rate text replaces the description set just above.
        if (outgoing && cursor.currency() == cur::kUsd && h.DOVIZPARABIRIMI == cur::kUsd)
            opposite.ekaciklama = QStringLiteral("USD KURU :") + displayformat::formatNumber(h.USDKURU, QString());
        out.bankOpposite = opposite;
    }

    // Cash: paid in cash ("Kapalı").
    if (h.ACIKKAPALI == payment::kKapali) {
        const CurrencyTotals* current = cursor.current();
        // `current` is the sole totals row, or the last one if the loop above ran, so this test
        // depends on that toLast() having been made.
        const bool byCurrency = perCurrency && current && sameAmount(h.GENELTOPLAM, current->TDOVIZLITUTAR);
        const auto cashRow = [&](double amount, const QString& currency) {
            cashbank::CashBookRow c;
            // The box the posting resolves among the company's boxes; the one picked until then.
            c.kasaadi = cashBox ? cashBox->name : QString();
            c.kasakodu = cashBox ? cashBox->code : h.KASAKODU;
            c.evrakno = h.FATURANO;
            c.carikod = h.CARIKOD;
            c.cariunvan = h.CARIUNVAN;
            c.islemcinsi = QStringLiteral("Nakit");
            c.islemtarihi = h.FATURATARIHI;
            c.muhasebekodu = h.MUHASEBEKODU;
            c.tutar = amount;
            c.parabirimi = currency;
            c.islemturu = outgoing ? QStringLiteral("Gelir") : QStringLiteral("Gider");
            // The amount stands in `tutar` and again in either income or expense, the other being
            // zero.
            c.gelir = outgoing ? amount : 0.0;
            c.gider = outgoing ? 0.0 : amount;
            c.aciklama = h.ACIKLAMA;
            c.ozelkod1 = h.OZELKOD;
            c.satistemsilcisi = h.SATISTEMSILCISI;
            return c;
        };
        const auto cashOpposite = [&](double amount, const QString& currency, const QString& rowCurrency) {
            PostingRow r = b.oppositeRow(amount, currency, rowCurrency);
            r.islemturu = accounts::movementKindText(accounts::MovementKind::Nakit);
            r.aciklama = h.FATURATURU + kKapaliSuffix;
            r.ekaciklama = h.ACIKLAMA;
            return r;
        };
        if (byCurrency) {
            // Cash row and opposite row are appended together, so equal positions in the two lists
            // belong to each other.
            for (const CurrencyTotals& t : totals) {
                out.cash << cashRow(t.TDOVIZLITUTAR, t.PARABIRIMI);
                out.cashOpposite << cashOpposite(t.TDOVIZLITUTAR, t.PARABIRIMI, t.PARABIRIMI);
            }
            cursor.toLast();
        } else {
            // The currency of a single totals row, otherwise home; posting in TL overrides both
            // with home. For an outgoing invoice of 100 USD worth 3000 TL, posted in TL with TL as
            // home, the cash row holds 3000 and the opposite row credits 3000 TL with 100 USD
            // beside it.
            QString currency = n == 1 ? cursor.currency() : b.home;
            if (settings.tlOlarakAt()) currency = b.home;
            const double amount = b.totalIn(currency);
            out.cash << cashRow(amount, currency);
            out.cashOpposite << cashOpposite(amount, currency, cursor.currency());
        }
    }
    return out;
}

}  // namespace nor::invoicing
