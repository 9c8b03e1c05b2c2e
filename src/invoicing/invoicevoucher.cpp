#include "invoicevoucher.h"

#include "decimal.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <optional>

namespace nor::invoicing {
namespace {

const QString kMahsup = QStringLiteral("MAHSUP");
const QString kYes = QStringLiteral("E");
const QString kNo = QStringLiteral("H");

QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QString money(qint64 kurus)
{
    return QString::number(fromKurus(kurus), 'f', 2);
}

/// The chart-of-accounts columns a voucher line copies.
const char* const kChartColumns[] = {"ANAHESAPKODU", "MUAVINHESAPKODU", "GRUPKODU",      "SINIFKODU",
                                     "HESAPTIPI",    "HESAPCINSI",      "EFLASYONHTIPI", "EFLASYONHCINSI",
                                     "ALTTALIKODU",  "HIYERARSIKODU",   "OZELKOD1"};

QString* chartMember(VoucherRow& r, int i)
{
    QString* members[] = {&r.ANAHESAPKODU, &r.MUAVINHESAPKODU, &r.GRUPKODU,      &r.SINIFKODU,
                          &r.HESAPTIPI,    &r.HESAPCINSI,      &r.EFLASYONHTIPI, &r.EFLASYONHCINSI,
                          &r.ALTTALIKODU,  &r.HIYERARSIKODU,   &r.OZELKOD1};
    return members[i];
}

}  // namespace

const QString InvoiceVoucher::kAsk = QStringLiteral("Bu Kaydın Muhasebe Entegrasyonunu Yapmak İstiyor musunuz ? ");
const QString InvoiceVoucher::kAskReplace =
    QStringLiteral("Bu Kaydın Muhasebe Entegrasyonunu Zaten Var.Eskisi Silinip Yeniden Oluşturulsun mu ? ");
const QString InvoiceVoucher::kEvrakTuru = QStringLiteral("FATURA");

InvoiceVoucher::InvoiceVoucher(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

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
    const QString own = stored(header.GMFISNO);
    if (!own.isEmpty() && !newNumber) return own;
    const qint64 count = Query::scalar(m_db, m_tr,
                                       QStringLiteral("select count(distinct yevmiyeno) from gmuhasebe1 where "
                                                      "sirketkodu = :s"),
                                       {{QStringLiteral("s"), m_context.sirketkodu}})
                             .toLongLong();
    return QString::number(count + 1).rightJustified(10, QLatin1Char('0'));
}

VoucherDraft InvoiceVoucher::build(const InvoiceHeader& header, const QString& yevmiyeNo, qint64 rowCount)
{
    const bool outgoing = direction(header.FATURATURU) == InvoiceDirection::Outgoing;
    const QString description = header.FATURATARIHI.date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') +
                                stored(header.FATURANO) + QLatin1Char(' ') + stored(header.CARIUNVAN);

    Query chart(m_db, m_tr);
    chart.prepare(
        QStringLiteral("select first 1 muhasebekodu, hesapadi, anahesapkodu, muavinhesapkodu, grupkodu, "
                       "sinifkodu, hesaptipi, hesapcinsi, eflasyonhtipi, eflasyonhcinsi, alttalikodu, "
                       "hiyerarsikodu, ozelkod1 from hesapplani where sirketkodu = :s and muhasebekodu = :c "
                       "order by muhasebekodu"));
    auto account = [&](const QString& code) -> std::optional<VoucherRow> {
        chart.close();
        chart.bind(QStringLiteral("s"), m_context.sirketkodu);
        chart.bind(QStringLiteral("c"), code);
        chart.execute();
        if (!chart.next()) return std::nullopt;
        VoucherRow r;
        r.HESAPKODU = chart.value(0).toString();
        r.HESAPACIKLAMASI = chart.value(1).toString();
        for (int i = 0; i < 11; ++i) *chartMember(r, i) = chart.value(QString::fromLatin1(kChartColumns[i])).toString();
        chart.close();
        return r;
    };

    VoucherDraft draft;
    auto add = [&](VoucherRow r, qint64 fisNo, int sira, double amount, bool debit) {
        r.YEVMIYENO = yevmiyeNo;
        r.FISNO = QString::number(fisNo);
        r.FISTARIHI = header.FATURATARIHI;
        r.ACIKLAMA = description;
        r.EVRAKSIRANO = sira;
        const double rounded = roundHalfAway(amount, 2);
        (debit ? r.BORC : r.ALACAK) = rounded;
        (debit ? draft.borcKurus : draft.alacakKurus) += toKurus(rounded);
        draft.rows << r;
    };

    // The account line is written even without a chart row, with empty account columns.
    add(account(stored(header.MUHASEBEKODU)).value_or(VoucherRow{}), rowCount + 1, 1, header.GENELTOPLAM, outgoing);

    const QVariantHash keys{{QStringLiteral("k"), static_cast<double>(header.KAYITNO)},
                            {QStringLiteral("s"), m_context.sirketkodu}};
    Query stock(m_db, m_tr);
    stock.prepare(
        QStringLiteral("select muhasebekodustok, sum(nettutar) from faturahareketi where faturakayitno = :k "
                       "and sirketkodu = :s and muhasebekodustok is not null group by muhasebekodustok "
                       "order by muhasebekodustok"));
    stock.bindAll(keys);
    stock.execute();
    QList<std::pair<QString, double>> stockGroups;
    while (stock.next()) stockGroups.append({stock.value(0).toString(), stock.value(1).toDouble()});
    stock.close();
    for (qsizetype k = 1; k <= stockGroups.size(); ++k) {
        const auto& [code, net] = stockGroups[k - 1];
        if (std::optional<VoucherRow> r = account(code))
            add(*r, rowCount + 2 + k, 2, net, !outgoing);
        else
            draft.missingCodes << code;
    }

    Query vat(m_db, m_tr);
    vat.prepare(
        QStringLiteral("select kdvorani, muhasebekodukdv, sum(kdvtutari) from faturahareketi where "
                       "faturakayitno = :k and sirketkodu = :s and muhasebekodukdv is not null group by "
                       "kdvorani, muhasebekodukdv order by kdvorani, muhasebekodukdv"));
    vat.bindAll(keys);
    vat.execute();
    QList<std::pair<QString, double>> vatGroups;
    while (vat.next()) vatGroups.append({vat.value(1).toString(), vat.value(2).toDouble()});
    vat.close();
    for (qsizetype j = 1; j <= vatGroups.size(); ++j) {
        const auto& [code, amount] = vatGroups[j - 1];
        if (std::optional<VoucherRow> r = account(code))
            add(*r, rowCount + 3 + j, static_cast<int>(j) + 2, amount, !outgoing);
        else
            draft.missingCodes << code;
    }
    return draft;
}

VoucherResult InvoiceVoucher::gm_stokkdv(qint64 invoiceKey, const VoucherOptions& options)
{
    VoucherResult result;
    std::optional<InvoiceHeader> h = InvoiceRepository(m_db, m_tr).header(m_context.sirketkodu, invoiceKey);
    if (!h) {
        result.problems << QStringLiteral("Fatura Bulunamadı");
        return result;
    }
    if (stored(h->MUHASEBEKODU).isEmpty()) {
        result.outcome = VoucherResult::Outcome::NoLedgerCode;
        return result;
    }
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
    if (existing) removeVoucher(*h);
    const QString number = voucherNumber(*h, options.yeniYevmiyeNo);
    const qint64 rowCount =
        Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from gmuhasebe1 where sirketkodu = :s"),
                      {{QStringLiteral("s"), m_context.sirketkodu}})
            .toLongLong();
    const VoucherDraft draft = build(*h, number, rowCount);
    if (!draft.balanced()) {
        // Leaving the unit without commit takes back the removal of the earlier voucher as well.
        result.problems << QStringLiteral("Muhasebe Fişi Dengeli Değil. Borç: %1 Alacak: %2 Fark: %3")
                               .arg(money(draft.borcKurus), money(draft.alacakKurus),
                                    money(draft.borcKurus - draft.alacakKurus));
        if (!draft.missingCodes.isEmpty())
            result.problems << QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: ") +
                                   draft.missingCodes.join(QStringLiteral(", "));
        result.rows = draft.rows;
        return result;
    }

    Query insert(m_db, m_tr);
    insert.prepare(QStringLiteral(
        "insert into gmuhasebe1 (kayitno, yevmiyeno, fisno, fistarihi, fisturu, aciklama, hesapkodu, hesapaciklamasi, "
        "anahesapkodu, muavinhesapkodu, grupkodu, sinifkodu, hesaptipi, hesapcinsi, eflasyonhtipi, eflasyonhcinsi, "
        "alttalikodu, hiyerarsikodu, ozelkod1, borc, alacak, sirketkodu, evrakkayitno, evrakturu, evrakno, "
        "evraksirano, kullanici, degistirmetarihi, kilit, donemkilidi) values (gen_id(AUTOINCGMUHASEBE1, 1), "
        ":yevmiyeno, "
        ":fisno, :fistarihi, :fisturu, :aciklama, :hesapkodu, :hesapaciklamasi, :anahesapkodu, :muavinhesapkodu, "
        ":grupkodu, :sinifkodu, :hesaptipi, :hesapcinsi, :eflasyonhtipi, :eflasyonhcinsi, :alttalikodu, "
        ":hiyerarsikodu, :ozelkod1, :borc, :alacak, :sirketkodu, :evrakkayitno, :evrakturu, :evrakno, :evraksirano, "
        ":kullanici, :degistirmetarihi, :kilit, :donemkilidi)"));
    for (VoucherRow r : draft.rows) {
        insert.bind(QStringLiteral("yevmiyeno"), r.YEVMIYENO);
        insert.bind(QStringLiteral("fisno"), r.FISNO);
        insert.bind(QStringLiteral("fistarihi"), r.FISTARIHI);
        insert.bind(QStringLiteral("fisturu"), kMahsup);
        insert.bind(QStringLiteral("aciklama"), textOrNull(r.ACIKLAMA.left(255)));
        insert.bind(QStringLiteral("hesapkodu"), textOrNull(r.HESAPKODU));
        insert.bind(QStringLiteral("hesapaciklamasi"), textOrNull(r.HESAPACIKLAMASI));
        for (int i = 0; i < 11; ++i)
            insert.bind(QString::fromLatin1(kChartColumns[i]).toLower(), textOrNull(*chartMember(r, i)));
        insert.bind(QStringLiteral("borc"), r.BORC);
        insert.bind(QStringLiteral("alacak"), r.ALACAK);
        insert.bind(QStringLiteral("sirketkodu"), m_context.sirketkodu);
        insert.bind(QStringLiteral("evrakkayitno"), static_cast<double>(h->KAYITNO));
        insert.bind(QStringLiteral("evrakturu"), kEvrakTuru);
        insert.bind(QStringLiteral("evrakno"), textOrNull(stored(h->FATURANO)));
        insert.bind(QStringLiteral("evraksirano"), static_cast<double>(r.EVRAKSIRANO));
        insert.bind(QStringLiteral("kullanici"), textOrNull(m_context.kullanici.left(10)));
        insert.bind(QStringLiteral("degistirmetarihi"), QDateTime(m_context.today, QTime(0, 0)));
        insert.bind(QStringLiteral("kilit"), kNo);
        insert.bind(QStringLiteral("donemkilidi"), kNo);
        insert.execute();
    }
    Query::exec(m_db, m_tr,
                QStringLiteral("update fatura set gmfisno = :n, gm = :gm where kayitno = :k and sirketkodu = :s"),
                {{QStringLiteral("n"), number},
                 {QStringLiteral("gm"), kYes},
                 {QStringLiteral("k"), h->KAYITNO},
                 {QStringLiteral("s"), m_context.sirketkodu}});
    unit.commit();
    result.outcome = VoucherResult::Outcome::Written;
    result.yevmiyeNo = number;
    result.rows = draft.rows;
    return result;
}

qint64 InvoiceVoucher::removeVoucher(InvoiceHeader& header)
{
    UnitOfWork unit(m_tr);
    const qint64 removed = Query::exec(
        m_db, m_tr,
        QStringLiteral("delete from gmuhasebe1 where evrakkayitno = :k and sirketkodu = :s and evrakturu = :t"),
        {{QStringLiteral("k"), static_cast<double>(header.KAYITNO)},
         {QStringLiteral("s"), m_context.sirketkodu},
         {QStringLiteral("t"), kEvrakTuru}});
    if (header.GM == kYes) {
        Query::exec(m_db, m_tr, QStringLiteral("update fatura set gm = :gm where kayitno = :k and sirketkodu = :s"),
                    {{QStringLiteral("gm"), kNo},
                     {QStringLiteral("k"), header.KAYITNO},
                     {QStringLiteral("s"), m_context.sirketkodu}});
        header.GM = kNo;
    }
    unit.commit();
    return removed;
}

QList<VoucherRow> InvoiceVoucher::voucherRows(qint64 invoiceKey)
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select yevmiyeno, fisno, fistarihi, aciklama, hesapkodu, hesapaciklamasi, borc, alacak, "
                       "evraksirano from gmuhasebe1 where evrakkayitno = :k and sirketkodu = :s and evrakturu = "
                       ":t order by kayitno"));
    q.bind(QStringLiteral("k"), static_cast<double>(invoiceKey));
    q.bind(QStringLiteral("s"), m_context.sirketkodu);
    q.bind(QStringLiteral("t"), kEvrakTuru);
    q.execute();
    QList<VoucherRow> out;
    while (q.next()) {
        VoucherRow r;
        r.YEVMIYENO = q.value(0).toString();
        r.FISNO = q.value(1).toString();
        r.FISTARIHI = q.value(2).toDateTime();
        r.ACIKLAMA = q.value(3).toString();
        r.HESAPKODU = q.value(4).toString();
        r.HESAPACIKLAMASI = q.value(5).toString();
        r.BORC = q.value(6).toDouble();
        r.ALACAK = q.value(7).toDouble();
        r.EVRAKSIRANO = q.value(8).toInt();
        out << r;
    }
    return out;
}

}  // namespace nor::invoicing
