/*
 * Gathers what stands against storing an invoice and sorts it into refusals, notices and status
 * texts of one result. `check` drives the run: it tests the header itself, takes the line findings
 * from `lineProblems`, and for a new invoice goes on to the black list, the balance and credit
 * rules and the number rules, with no early return between them. The balance and credit rules
 * share one ledger sum held in `m_without`, which `check` clears first, so an object can be used
 * for several runs. Amounts are compared through `toKurus`, so binary fractions below a kuruş do
 * not decide a rule.
 */
#include "invoicesavechecks.h"

#include "accountbalance.h"
#include "amountformat.h"
#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "invoicenumbers.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"

#include <QHash>
#include <QSet>

namespace nor::invoicing {
namespace {

const QString kBlackListPrefix = QStringLiteral("UYARI ... BU CARI KARA LİSTEDE... ");

QString plain(double value)
{
    return displayformat::formatNumber(value, QString());
}

// Passes a text through the same `sqlValue` that the queries bind, so an emptiness test or a
// comparison here sees the value the database would be asked for. A NULL variant comes back as an
// empty string.
QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

// The black-list operations in the order they are read, with the kinds they stop.
struct BlackListRule {
    // Looked up as an exact key among the `islemturu` values read from `karaliste`, so spelling,
    // case and spacing have to match the stored text.
    QString islemturu;
    QString refusal;
};

}  // namespace

const QString InvoiceSaveChecks::kSummaryQuestion = QStringLiteral("Bu Fatura Bilgilerini Kaydetmek İstiyormusunuz ? ");

InvoiceSaveChecks::InvoiceSaveChecks(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_settings(std::move(settings))
{}

SaveCheckResult InvoiceSaveChecks::check(const InvoiceDocument& invoice, const SaveCheckInput& input)
{
    const InvoiceHeader& h = invoice.header;
    SaveCheckResult out;
    // Without the reset a second run for the same account, currency and key would reuse the old
    // sum, even if ledger rows had been written in between.
    m_without.reset();  // every check reads the balance afresh

    if (!input.rights.has(shell::Right::KAYIT)) out.problems << shell::refusal::kNotAuthorised;
    if (!isInvoiceKind(h.FATURATURU)) out.problems << text::kWrongKind;
    if (!isPaymentType(h.ACIKKAPALI)) out.problems << text::kWrongPayment;
    if (input.locked) out.problems << text::kLocked;

    // A set keeps one entry per distinct rate, so a size above 1 means the lines are mixed.
    QSet<double> rates;
    for (const InvoiceLine& l : invoice.lines) rates.insert(l.KDVORANI);
    // Mixed line rates are reported only while the header has no general rate or one above 0.
    // Lines at 10 and 20 with a header rate of 20 give the notice; with a header rate of 0 they
    // pass silently, which is the remedy the text itself proposes.
    if (rates.size() > 1 && (!h.KDVORANI || *h.KDVORANI > 0.0))
        out.notices << QStringLiteral(
            "Bu Faturada farklı Kdv Oranları Kullanmışsınız. Hesaplamada sorun olabilir. Çözüm : Genel Kdv Oranını "
            "(Genel Toplamın üstünde) 0 yapmalısınız.");

    if (!h.FATURATARIHI.isValid())
        out.problems << QStringLiteral("Fatura Tarihini Boş Gecemezsiniz.Fatura Tarihi Vermelisiniz");
    if (h.FATURATURU == kind::kAlim && stored(h.ACIKLAMA).isEmpty() && m_settings.alimAciklamasiZorunlu())
        out.problems << QStringLiteral(
            "UYARI ... Alım Faturasında Malzemeleri Kimin İçin Aldığınızı Yazmanız Gerekmekte .");
    if (stored(h.FATURANO).isEmpty())
        out.problems << QStringLiteral("Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz");
    if (stored(h.CARIKOD).isEmpty()) out.problems << QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");

    // Passing true only allows the negative-stock rule; `lineProblems` still applies its own
    // conditions on setting, status and direction.
    out.problems << lineProblems(invoice, true);

    const bool isNew = h.FATURADURUMU == status::kYeni;
    // These rules look up the account by its code, so they are skipped when the code is empty;
    // that case has already been refused above.
    if (isNew && !stored(h.CARIKOD).isEmpty()) {
        if (m_settings.karaListeKontrolu() &&
            (h.FATURATURU == kind::kSatis || h.FATURATURU == kind::kSatisIade || h.FATURATURU == kind::kAlim))
            blackList(h, out);
        balanceRule(h, out);
        // The posting checks the credit again; here it is reported with the rest.
        if (m_settings.krediUyarisi())
            if (const auto refused = creditProblem(h, input.managerOverride)) out.problems << *refused;
    }

    // A header with key 0 has not been given a key yet, so there is no stored row to count. For
    // the others more than one row under the key means the key is not unique, which is told as a
    // notice and does not stop the save.
    if (h.KAYITNO != 0) {
        const qint64 sameKey =
            Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from fatura where kayitno = :kayitno"),
                          {{QStringLiteral("kayitno"), h.KAYITNO}})
                .toLongLong();
        if (sameKey > 1)
            out.notices << QStringLiteral(
                "ÖNEMLİ UYARI: Fatura Kayıt Numaranızda Sorun Var. Mutlaka Yazılım  Firması ile Görüşün.");
    }
    if (isNew) numberRules(h, out);

    // For an invoice described as "PTT", `OZELKOD` is treated as a barcode that should not recur.
    // The invoice's own row is left out by its key, so saving it again does not report itself, and
    // a match gives only a status text.
    if (stored(h.ACIKLAMA) == QStringLiteral("PTT") && !stored(h.OZELKOD).isEmpty()) {
        const qint64 used = Query::scalar(m_db, m_tr,
                                          QStringLiteral("select count(*) from fatura where aciklama = :aciklama and "
                                                         "ozelkod = :ozelkod and kayitno <> :kayitno"),
                                          {{QStringLiteral("aciklama"), QStringLiteral("PTT")},
                                           {QStringLiteral("ozelkod"), shell::sqlValue(h.OZELKOD)},
                                           {QStringLiteral("kayitno"), h.KAYITNO}})
                                .toLongLong();
        if (used > 0)
            out.statusMessages << QStringLiteral("Bu BarkodKodu Önceden Kullanılmış. Lütfen Farklı Bir Kod Kullanınız");
    }
    return out;
}

QStringList InvoiceSaveChecks::lineProblems(const InvoiceDocument& invoice, bool negativeStock)
{
    const InvoiceHeader& h = invoice.header;
    // All the conditions have to hold together: the caller asks for the rule, the setting turns it
    // on, the invoice is new, and its kind is a known one that moves goods out. Otherwise no stock
    // card is read at all.
    const bool checkStock = negativeStock && m_settings.eksiStoklaIslem() && h.FATURADURUMU == status::kYeni &&
                            direction(h.FATURATURU) == InvoiceDirection::Outgoing && isInvoiceKind(h.FATURATURU);
    // What is left of each stock as the lines take it in order: the card's
    // remaining quantity less the earlier lines of the same stock. A code
    // without a card in the company has nothing to compare.
    QHash<QString, std::optional<double>> remaining;
    // Reads a stock's card on first use and keeps the answer, including "no card", so a code
    // repeated on many lines costs one query. The returned reference points into the hash and may
    // not be held across a call for another code, since an insertion can move the entries.
    const auto remainingOf = [&](const QString& code) -> std::optional<double>& {
        if (!remaining.contains(code)) {
            Query q(m_db, m_tr);
            // Ordered by an expression, so the (company, code) index finds the card rather than a walk
            // over every card of the company in key order.
            q.prepare(
                QStringLiteral("select first 1 kalanstokmiktari from stok where stokno = :stokno and "
                               "sirketkodu = :sirketkodu order by kayit_no + 0"));
            q.bind(QStringLiteral("stokno"), code);
            q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu));
            q.execute();
            remaining.insert(code, q.next() ? std::optional<double>(q.value(0).toDouble()) : std::nullopt);
        }
        return remaining[code];
    };

    QStringList out;
    const qsizetype count = invoice.lines.size();
    for (qsizetype i = 0; i < count; ++i) {
        const InvoiceLine& l = invoice.lines.at(i);
        // The line number, counted from 1, is put in front only when there is more than one line
        // to tell apart.
        const QString prefix = count > 1 ? QStringLiteral("Satır %1: ").arg(i + 1) : QString();
        // A missing price does not end the line's checks, so the same line can also be refused for
        // its stock code or its quantity.
        if (!m_settings.birimFiyatSifirOlabilir() && l.TUTAR == 0.0)
            out << prefix + QStringLiteral("Birim Fiyatı Boş Gecemezsiniz.");
        const QString code = stored(l.STOKKODU);
        if (code.isEmpty()) {
            out << prefix + QStringLiteral("Stok Kodu Boş Olmaz");
            continue;
        }
        // A line with quantity 0 takes nothing, so it needs no card lookup.
        if (checkStock && l.MIKTAR != 0.0) {
            std::optional<double>& left = remainingOf(code);
            if (!left) continue;
            // Only the line that brings the stock from zero or above to below zero is reported.
            // With 10 left and lines of 6, 5 and 3, the remainder runs 4, -1, -4 and only the
            // second line is refused. Comparing in kuruş matters as well: 0.3 less three times 0.1
            // leaves a tiny negative double, which counts as zero here.
            const bool wasEnough = toKurus(*left) >= 0;
            *left = *left - l.MIKTAR;
            if (wasEnough && toKurus(*left) < 0) out << prefix + QStringLiteral("Stok Miktarı Eksiye (-) Düşemez");
        }
    }
    // What the columns cannot keep is refused, never stored cut: checked
    // again after the posting recomputes the lines and the totals.
    out << InvoiceRepository::limitProblems(invoice);
    return out;
}

// The currency the balance is summed in: the invoice's own, or the settings' currency when the
// header names none. The cached sum is matched by this result, so both places have to use this
// method.
QString InvoiceSaveChecks::balanceCurrency(const InvoiceHeader& h) const
{
    return stored(h.DOVIZPARABIRIMI).isEmpty() ? m_settings.paraBirimi() : stored(h.DOVIZPARABIRIMI);
}

accounts::BalanceFigures InvoiceSaveChecks::balanceWithoutInvoice(const InvoiceHeader& h)
{
    const QString currency = balanceCurrency(h);
    const accounts::AccountRef account{m_context.sirketkodu, stored(h.CARIKOD)};
    // The balance and the credit rule of one check compare the same figures: summed once.
    if (const auto known = summedWithoutInvoice(h)) return *known;
    accounts::BalanceFigures figures = accounts::AccountBalance(m_db, m_tr).sum(account, currency);
    // The invoice's own ledger rows are taken out because the credit rule adds `GENELTOPLAM`
    // itself. If the account's debit is 1,500 and 500 of it comes from this invoice, 1,000
    // remains; without the subtraction a stored invoice would count twice.
    if (h.KAYITNO != 0) {
        // Only this invoice's rows on this account: rows it left on another
        // account (its account changed) are no part of this balance.
        accounts::LedgerPosting ledger(m_db, m_tr, {m_context.kullanici, m_context.today});
        const accounts::DocumentLink link{m_context.sirketkodu, kDocumentKind, h.KAYITNO, {}};
        const accounts::BalanceFigures own = ledger.documentTotals(link, account.code, currency);
        figures.borc -= own.borc;
        figures.alacak -= own.alacak;
        figures.rowCount -= own.rowCount;
    }
    // The account, currency and key are kept beside the figures so that a later call for another
    // header is not answered with this sum.
    m_without = WithoutInvoice{account, currency, h.KAYITNO, figures};
    return figures;
}

// Returns the kept figures only when key, currency and account all match the header. It cannot
// notice ledger rows written since the sum was made: the figures stay as they were until `check`
// clears them or a sum for another header replaces them.
std::optional<accounts::BalanceFigures> InvoiceSaveChecks::summedWithoutInvoice(const InvoiceHeader& h) const
{
    if (!m_without || m_without->key != h.KAYITNO || m_without->currency != balanceCurrency(h) ||
        m_without->account != accounts::AccountRef{m_context.sirketkodu, stored(h.CARIKOD)})
        return std::nullopt;
    return m_without->figures;
}

std::optional<QString> InvoiceSaveChecks::creditProblem(const InvoiceHeader& h, bool managerOverride)
{
    if (managerOverride) return std::nullopt;
    const double limit = Query::scalar(m_db, m_tr,
                                       QStringLiteral("select first 1 kreditutari from firmalar where carikod = "
                                                      ":carikod and sirketkodu = :sirketkodu order by firma_kodu"),
                                       {{QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD)},
                                        {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)}})
                             .toDouble();
    // A limit of zero or less means the account has no credit rule, and the ledger is then not
    // summed for it.
    if (!(toKurus(limit) > 0)) return std::nullopt;
    const double owed = balanceWithoutInvoice(h).bakiye();
    // Reaching the limit exactly is allowed. With a limit of 10,000 and 8,000 owed, an invoice of
    // 2,000 passes and one of 2,000.01 is refused. An account that owes nothing passes whatever
    // the invoice's total is.
    if (toKurus(owed) <= 0 || toKurus(h.GENELTOPLAM + owed) <= toKurus(limit)) return std::nullopt;
    return QStringLiteral("Girmiş Olduğunuz Fatura Tutarı  (") + displayformat::formatAmount(h.GENELTOPLAM) +
           QStringLiteral(")  ile Birlikte Toplam Kredi Tutarını  (") + displayformat::formatAmount(limit) +
           QStringLiteral(")  Aşıyorsunuz");
}

void InvoiceSaveChecks::blackList(const InvoiceHeader& h, SaveCheckResult& out)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select islemturu, islemtutari from karaliste where carikod = :carikod and sirketkodu = "
                       ":sirketkodu and moduladi = :moduladi order by kayitno"));
    q.bind(QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu));
    q.bind(QStringLiteral("moduladi"), QStringLiteral("FATURA"));
    q.execute();
    // Rows arrive in key order and later duplicates of an operation are ignored, so the amount of
    // the lowest `kayitno` is the one that counts.
    QHash<QString, double> listed;  // operation → amount of its first row
    while (q.next()) {
        const QString op = q.value(0).toString();
        if (!listed.contains(op)) listed.insert(op, q.value(1).toDouble());
    }
    const bool sale = h.FATURATURU == kind::kSatis;
    // Each rule is paired with whether it concerns this invoice. The conditions may overlap: an
    // open sale meets both of the first two, so an account listed under both gets two refusals, in
    // this order.
    const QList<std::pair<BlackListRule, bool>> rules{
        {{QStringLiteral("ACIK FATURALI SATIŞ YAPMA"), QStringLiteral("ACIK FATURALI SATIŞ YAPMAYA İZİN VERİLMİYOR. ")},
         sale && h.ACIKKAPALI == payment::kAcik},
        {{QStringLiteral("FATURALI SATIŞ YAPMA"), QStringLiteral("FATURALI SATIŞ YAPMAYA İZİN VERİLMİYOR. ")}, sale},
        {{QStringLiteral("FATURALI ALIM YAPMA"), QStringLiteral("FATURALI ALIM YAPMAYA İZİN VERİLMİYOR. ")},
         h.FATURATURU == kind::kAlim},
        {{QStringLiteral("İADE FATURASI ALMA"), QStringLiteral("SATIŞ İADE FATURASI ALMAYA İZİN VERİLMİYOR. ")},
         h.FATURATURU == kind::kSatisIade},
    };
    for (const auto& [rule, applies] : rules)
        if (applies && listed.contains(rule.islemturu)) out.problems << kBlackListPrefix + rule.refusal;
    const QString overAmount = QStringLiteral("TUTARDAN BÜYÜK SATIŞ YAPMA");
    // The listed amount itself is still allowed: with 5,000 listed, a total of 5,000 passes and
    // 5,000.01 is refused.
    if (listed.contains(overAmount) && toKurus(h.GENELTOPLAM) > toKurus(listed.value(overAmount)))
        out.problems << kBlackListPrefix + QStringLiteral("BELİRLENEN ( ") +
                            displayformat::formatAmount(listed.value(overAmount)) +
                            QStringLiteral(" ) TUTARDAN YÜKSEK SATIŞ YAPMAYA İZİN VERİLMİYOR. ");
    // This entry only warns and leaves the save free to go on. The literal has two spaces before
    // "İŞLEM", and the lookup is exact, so they must stay.
    if (listed.contains(QStringLiteral("FATURADA UYAR  İŞLEM YAP")))
        out.statusMessages << QStringLiteral("DİKKAT ... BU CARI KARA LİSTEDE.");
}

void InvoiceSaveChecks::balanceRule(const InvoiceHeader& h, SaveCheckResult& out)
{
    if (!m_settings.bakiyeKurali()) return;
    // The full balance: the cached one on the card is not trusted here, and
    // the rule's own date bound never reaches the card.
    const double balance = balanceWithoutInvoice(h).bakiye();
    // The rule concerns only an account that owes; with nothing owed the previous invoice is not
    // looked up and `ensonfaturatarihi` stays empty.
    if (toKurus(balance) <= 0) return;

    // The account's previous invoice: its latest other than this one.
    const QVariant previous =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select first 1 faturatarihi from fatura where carikod = :carikod and sirketkodu "
                                     "= :sirketkodu and kayitno <> :kayitno order by faturatarihi desc"),
                      {{QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD)},
                       {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                       {QStringLiteral("kayitno"), h.KAYITNO}});
    if (previous.isNull()) return;  // no earlier invoice: nothing to count the days from
    const QDate d = previous.toDateTime().date();
    // Filled as soon as a previous invoice is found, even when the allowed days have not yet
    // passed and no message follows.
    out.ensonfaturatarihi = displayformat::formatDate(d);
    // The last allowed day still passes. With a previous invoice of 1 March and 30 days, the limit
    // is 31 March: an invoice entered that day is accepted, and the rule takes effect from 1
    // April. The day compared is the context's `today`, not the invoice's own date.
    if (m_context.today > d.addDays(m_settings.sonFaturadanSonrakiGun())) {
        const QString message = QStringLiteral("En Son ") + out.ensonfaturatarihi +
                                QStringLiteral(" Tarihinde Kesilen Faturadan Dolayı Bakiye (") +
                                displayformat::formatAmount(balance) +
                                QStringLiteral(" ) Göründüğünden Çıkış İşlemi Yapamazsınız");
        // The same finding is either a notice or a refusal, depending on whether the settings
        // permit deliveries to an account with a balance.
        if (m_settings.bakiyeliCikisaIzin())
            out.notices << message;
        else
            out.problems << message;
    }
}

void InvoiceSaveChecks::numberRules(const InvoiceHeader& h, SaveCheckResult& out)
{
    // An empty number has already been refused in `check`, so it is not also searched for among
    // the stored invoices.
    if (!m_settings.ayniFaturaNoKullanma() || stored(h.FATURANO).isEmpty()) return;
    const QVariantHash number{{QStringLiteral("faturano"), shell::sqlValue(h.FATURANO)},
                              {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                              {QStringLiteral("kayitno"), h.KAYITNO}};
    if (InvoiceNumbers(m_db, m_tr, m_context.sirketkodu, m_settings).numberInUse(h))
        out.problems << InvoiceNumbers::kNumberInUse;

    // A second, narrower search: the same number together with kind, date and account suggests
    // that this very invoice was entered before. It adds a notice, while the number being in use
    // is what refuses the save.
    QVariantHash same = number;
    same.insert(QStringLiteral("faturaturu"), shell::sqlValue(h.FATURATURU));
    // An invalid date is bound as NULL, and since an SQL comparison with NULL is not true, the
    // count is then 0. The missing date has its own refusal in `check`.
    same.insert(QStringLiteral("faturatarihi"), h.FATURATARIHI.isValid() ? QVariant(h.FATURATARIHI) : QVariant());
    same.insert(QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD));
    const qint64 entered = Query::scalar(m_db, m_tr,
                                         QStringLiteral("select count(*) from fatura where faturano = :faturano and "
                                                        "faturatarihi = :faturatarihi and sirketkodu = :sirketkodu and "
                                                        "faturaturu = :faturaturu and carikod = :carikod and kayitno "
                                                        "<> :kayitno"),
                                         same)
                               .toLongLong();
    if (entered > 0) out.notices << QStringLiteral(" U Y A R I ! .:. Bu Fatura Önceden Girilmiş .:.");
}

// Unlike the search in `numberRules`, this one does not compare the invoice's kind and does not
// depend on the setting about repeated numbers. Both texts stay empty for an invoice that is not
// new or has no match.
InvoiceSaveChecks::DuplicateWarning InvoiceSaveChecks::aynifaturavarmi(const InvoiceHeader& h)
{
    DuplicateWarning out;
    if (h.FATURADURUMU != status::kYeni) return out;
    // The query needs all three values, so it is not run until they are filled in; the user gets
    // the refusal text instead.
    if (stored(h.FATURANO).isEmpty() || !h.FATURATARIHI.isValid() || stored(h.CARIKOD).isEmpty()) {
        out.refusal = QStringLiteral("Fatura No,Tarihi ve Carı Kodu Mutlaka ve Öncelikle Doldurmalısınız");
        return out;
    }
    const qint64 others = Query::scalar(m_db, m_tr,
                                        QStringLiteral("select count(*) from fatura where faturano = :faturano and "
                                                       "faturatarihi = :faturatarihi and sirketkodu = :sirketkodu and "
                                                       "carikod = :carikod and kayitno <> :kayitno"),
                                        {{QStringLiteral("faturano"), shell::sqlValue(h.FATURANO)},
                                         {QStringLiteral("faturatarihi"), h.FATURATARIHI},
                                         {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                                         {QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD)},
                                         {QStringLiteral("kayitno"), h.KAYITNO}})
                              .toLongLong();
    if (others > 0) out.statusMessage = QStringLiteral("Bu Fatura Önceden Girilmiş");
    return out;
}

// Static and built only from its arguments, so a window can show it without a database or a checks
// object.
QString InvoiceSaveChecks::summary(const InvoiceHeader& h, const InvoiceSettings& settings,
                                   const std::optional<CurrencyTotals>& currentTotals)
{
    QStringList lines{
        QStringLiteral("FATURA TÜRÜ = ") + h.FATURATURU,
        QStringLiteral("FATURA NO = ") + h.FATURANO,
        QStringLiteral("FATURA TARİHİ = ") + displayformat::formatDate(h.FATURATARIHI.date()),
        QStringLiteral("CARI ÜNVAN = ") + h.CARIUNVAN,
        QStringLiteral("ACIK KAPALI = ") + h.ACIKKAPALI,
        QStringLiteral("KDV ORANI = ") + (h.KDVORANI ? plain(*h.KDVORANI) : QString()),
        QStringLiteral("FATURA TOPLAMI = ") + displayformat::formatNumber(h.GENELTOPLAM, QStringLiteral("#,###.00")),
    };
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\n\n");
    // Missing totals count as 0, so with the foreign-currency account movements turned on, a
    // non-zero `GENELTOPLAM` without totals brings the warning too. A total of 250 against a
    // `TDOVIZLITUTAR` of 250 adds nothing.
    const double current = currentTotals ? currentTotals->TDOVIZLITUTAR : 0.0;
    if (settings.dovizliCariHareket() && toKurus(h.GENELTOPLAM) != toKurus(current))
        text += QStringLiteral(
            "GENEL TOPLAM İLE ARKASINDAKI (TOPLAMLAR KISMINDAKI) \n"
            "TDOVIZLITUTAR AYNI DEĞİL. DÖVİZLİ İŞLEMLERDE KONRTOL EDİN.\n\n");
    return text;
}

}  // namespace nor::invoicing
