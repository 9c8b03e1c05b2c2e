#include "voucherwriter.h"

#include "chartaccount.h"
#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "vouchererror.h"
#include "vouchernumbers.h"

#include <cmath>

namespace nor::ledger {
namespace {

// Widths of the line table's text columns (WIN1254: one byte a character).
constexpr int kCompanyWidth = 15;  // SIRKETKODU
constexpr int kCodeWidth = 30;     // HESAPKODU
constexpr int kNumberWidth = 20;   // YEVMIYENO, FISNO, EVRAKNO

const QString kLinkCondition =
    QStringLiteral(" where evrakkayitno = :evrakkayitno and sirketkodu = :sirketkodu and evrakturu = :evrakturu");

const QString kInsert = QStringLiteral(
    "insert into gmuhasebe1 (kayitno, fistarihi, fisno, yevmiyeno, ozelkod1, ozelkod2, hesapkodu, aciklama, borc, "
    "alacak, "
    "fisturu, kasakodu, kasaaciklamasi, sirketkodu, evrakkayitno, evrakturu, hesapaciklamasi, kullanici, "
    "degistirmetarihi, anahesapkodu, muavinhesapkodu, grupkodu, sinifkodu, hesaptipi, hesapcinsi, eflasyonhtipi, "
    "eflasyonhcinsi, alttalikodu, hiyerarsikodu, evrakno, donemkilidi, kilit, evraksirano) values (:kayitno, "
    ":fistarihi, :fisno, :yevmiyeno, :ozelkod1, :ozelkod2, :hesapkodu, :aciklama, :borc, :alacak, :fisturu, :kasakodu, "
    ":kasaaciklamasi, :sirketkodu, :evrakkayitno, :evrakturu, :hesapaciklamasi, :kullanici, :degistirmetarihi, "
    ":anahesapkodu, :muavinhesapkodu, :grupkodu, :sinifkodu, :hesaptipi, :hesapcinsi, :eflasyonhtipi, "
    ":eflasyonhcinsi, :alttalikodu, :hiyerarsikodu, :evrakno, :donemkilidi, :kilit, :evraksirano)");

QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

void bindLink(Query& q, const VoucherLink& link)
{
    q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(link.key.value_or(0)));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(link.company));
    q.bind(QStringLiteral("evrakturu"), shell::sqlValue(link.kind));
}

QStringList linkProblems(const VoucherLink& link)
{
    QStringList out;
    const QString company = stored(link.company);
    if (company.isEmpty())
        out << QStringLiteral("Şirket Kodu Boş Olamaz");
    else if (company.size() > kCompanyWidth)
        out << QStringLiteral("Şirket Kodu En Fazla %1 Karakter Olabilir").arg(kCompanyWidth);
    const QString kind = stored(link.kind);
    if (kind.isEmpty())
        out << QStringLiteral("Evrak Türü Boş Olamaz");
    else if (!source::documentKinds().contains(kind))
        out << QStringLiteral("Evrak Türü Tanınmıyor: %1").arg(kind);
    if (!link.key) out << QStringLiteral("Evrak Kayıt No Boş Olamaz");
    return out;
}

qint64 kurus(double amount)
{
    return toKurus(roundHalfAway(amount, 2));
}

StoredVoucherLine readLine(const Query& q)
{
    const auto text = [&q](const char* column) { return q.value(QLatin1String(column)).toString(); };
    StoredVoucherLine l;
    l.kayitno = q.value(QStringLiteral("KAYITNO")).toLongLong();
    l.yevmiyeno = text("YEVMIYENO");
    l.fisno = text("FISNO");
    l.fistarihi = q.value(QStringLiteral("FISTARIHI")).toDateTime();
    l.fisturu = text("FISTURU");
    l.hesapkodu = text("HESAPKODU");
    l.hesapaciklamasi = text("HESAPACIKLAMASI");
    l.anahesapkodu = text("ANAHESAPKODU");
    l.aciklama = text("ACIKLAMA");
    l.borc = q.value(QStringLiteral("BORC")).toDouble();
    l.alacak = q.value(QStringLiteral("ALACAK")).toDouble();
    l.evrakturu = text("EVRAKTURU");
    const QVariant key = q.value(QStringLiteral("EVRAKKAYITNO"));
    if (!key.isNull()) l.evrakkayitno = std::llround(key.toDouble());
    l.evrakno = text("EVRAKNO");
    l.evraksirano = static_cast<int>(q.value(QStringLiteral("EVRAKSIRANO")).toDouble());
    l.kasakodu = text("KASAKODU");
    l.kasaaciklamasi = text("KASAACIKLAMASI");
    l.kullanici = text("KULLANICI");
    l.kilit = text("KILIT");
    l.donemkilidi = text("DONEMKILIDI");
    return l;
}

}  // namespace

VoucherWriter::VoucherWriter(Database& db, Transaction& tr, VoucherContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

QString VoucherWriter::unbalancedMessage(const QString& yevmiyeno, qint64 differenceKurus)
{
    const QString text = QStringLiteral("Yevmiye Fişinin Alt Toplamları Tutmuyor. Kontrol Ediniz. Fark: ") +
                         displayformat::formatNumber(fromKurus(differenceKurus), QString());
    const QString number = stored(yevmiyeno);
    return number.isEmpty() ? text : number + QStringLiteral(" Nolu ") + text;
}

QStringList VoucherWriter::problems(const VoucherLink& link, const VoucherDraft& draft)
{
    QStringList out = linkProblems(link);
    if (stored(draft.yevmiyeno).size() > kNumberWidth)
        out << QStringLiteral("Yevmiye No En Fazla %1 Karakter Olabilir").arg(kNumberWidth);
    if (draft.lines.isEmpty()) out << QStringLiteral("Muhasebe Fişinde Satır Yok");
    qint64 difference = 0;
    for (qsizetype i = 0; i < draft.lines.size(); ++i) {
        const VoucherLine& l = draft.lines.at(i);
        const QString prefix = draft.lines.size() > 1 ? QStringLiteral("Satır %1: ").arg(i + 1) : QString();
        const QString code = stored(l.hesapkodu);
        if (code.isEmpty())
            out << prefix + QStringLiteral("Hesap Kodu Boş Olamaz");
        else if (code.size() > kCodeWidth)
            out << prefix + QStringLiteral("Hesap Kodu En Fazla %1 Karakter Olabilir").arg(kCodeWidth);
        if (!l.fistarihi.isValid()) out << prefix + QStringLiteral("Fiş Tarihi Boş Olamaz");
        if (!voucherkind::all().contains(stored(l.fisturu)))
            out << prefix + QStringLiteral("Fiş Türü Tanınmıyor: %1").arg(stored(l.fisturu));
        if (!std::isfinite(l.borc) || !std::isfinite(l.alacak) || std::abs(l.borc) > 1e13 ||
            std::abs(l.alacak) > 1e13) {
            out << prefix + QStringLiteral("Tutar Geçersiz");
            continue;
        }
        difference += kurus(l.borc) - kurus(l.alacak);
    }
    if (difference != 0) out << unbalancedMessage(draft.yevmiyeno, difference);
    return out;
}

PostedVoucher VoucherWriter::replaceDocument(const VoucherLink& link, const VoucherDraft& draft)
{
    return write(link.company, link, draft, false);
}

PostedVoucher VoucherWriter::writeLines(const QString& company, const VoucherDraft& draft, bool fisnoIsJournal)
{
    return write(company, std::nullopt, draft, fisnoIsJournal);
}

PostedVoucher VoucherWriter::write(const QString& companyCode, const std::optional<VoucherLink>& link,
                                   const VoucherDraft& draft, bool fisnoIsJournal)
{
    // Lines of no document are checked as if linked, without the link's own checks.
    QStringList refused = link ? problems(*link, draft) : problems({companyCode, source::kInvoice, 0}, draft);
    const QString company = stored(companyCode);
    if (!link)
        for (const VoucherLine& l : draft.lines)
            if (!source::documentKinds().contains(stored(l.evrakturu)) && stored(l.evrakturu) != source::kTyped)
                refused << QStringLiteral("Evrak Türü Tanınmıyor: %1").arg(stored(l.evrakturu));
    // Every account must be in the company's chart: a line without its
    // account's name and codes would fall out of the ledger reports.
    ChartLookup chart(m_db, m_tr);
    QList<ChartAccount> accounts;
    QStringList missing;
    for (const VoucherLine& l : draft.lines) {
        std::optional<ChartAccount> a;
        if (!company.isEmpty() && !stored(l.hesapkodu).isEmpty()) a = chart.first(company, l.hesapkodu);
        if (!a && !stored(l.hesapkodu).isEmpty() && !missing.contains(stored(l.hesapkodu)))
            missing << stored(l.hesapkodu);
        accounts << a.value_or(ChartAccount{});
    }
    if (!missing.isEmpty())
        refused << QStringLiteral("Hesap Planında Bulunamayan Muhasebe Kodları: ") + missing.join(QStringLiteral(", "));
    if (!refused.isEmpty()) throw VoucherError(refused);

    UnitOfWork unit(m_tr);
    if (link) removeDocument(*link);
    VoucherNumbers numbers(m_db, m_tr, company, m_context.lockWaitMs);
    PostedVoucher posted;
    posted.yevmiyeno = stored(draft.yevmiyeno);
    if (posted.yevmiyeno.isEmpty()) posted.yevmiyeno = numbers.nextJournalNumber();
    const qint64 base = fisnoIsJournal ? 0 : numbers.highestVoucherNumber();

    Query q(m_db, m_tr);
    q.prepare(kInsert);
    for (qsizetype i = 0; i < draft.lines.size(); ++i) {
        const VoucherLine& l = draft.lines.at(i);
        const ChartAccount& a = accounts.at(i);
        const qint64 key = l.kayitno ? *l.kayitno : m_db.genId(m_tr, QStringLiteral("AUTOINCGMUHASEBE1"));
        const QString fisno =
            fisnoIsJournal ? posted.yevmiyeno : QString::number(base + (l.fisnoStep > 0 ? l.fisnoStep : i + 1));
        q.bind(QStringLiteral("kayitno"), key);
        q.bind(QStringLiteral("fistarihi"), l.fistarihi);
        q.bind(QStringLiteral("fisno"), fisno);
        q.bind(QStringLiteral("yevmiyeno"), posted.yevmiyeno);
        q.bind(QStringLiteral("hesapkodu"), shell::sqlValue(a.muhasebekodu));
        q.bind(QStringLiteral("hesapaciklamasi"), shell::sqlValue(a.hesapadi, 120));
        // The vouchers written here copy the classification codes but not OZELKOD2.
        const QList<QString>& columns = chartAttributeColumns();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString name = columns.at(c).toLower();
            q.bind(name, name == QLatin1String("ozelkod2") ? QVariant() : shell::sqlValue(chartAttribute(a, c)));
        }
        q.bind(QStringLiteral("aciklama"), shell::sqlValue(l.aciklama, 255));
        q.bind(QStringLiteral("borc"), roundHalfAway(l.borc, 2));
        q.bind(QStringLiteral("alacak"), roundHalfAway(l.alacak, 2));
        q.bind(QStringLiteral("fisturu"), stored(l.fisturu));
        q.bind(QStringLiteral("kasakodu"), shell::sqlValue(l.kasakodu, 20));
        q.bind(QStringLiteral("kasaaciklamasi"), shell::sqlValue(l.kasaaciklamasi, 50));
        q.bind(QStringLiteral("sirketkodu"), company);
        q.bind(QStringLiteral("evrakkayitno"), link ? QVariant(static_cast<double>(*link->key)) : QVariant());
        q.bind(QStringLiteral("evrakturu"), link ? stored(link->kind) : stored(l.evrakturu));
        q.bind(QStringLiteral("kullanici"), shell::sqlValue(m_context.kullanici, 10));
        q.bind(QStringLiteral("degistirmetarihi"), QDateTime(m_context.today, QTime(0, 0)));
        q.bind(QStringLiteral("evrakno"), shell::sqlValue(l.evrakno, kNumberWidth));
        q.bind(QStringLiteral("donemkilidi"), kNo);
        q.bind(QStringLiteral("kilit"), kNo);
        q.bind(QStringLiteral("evraksirano"), static_cast<double>(l.evraksirano));
        q.execute();
        posted.keys << key;
        posted.fisno << fisno;
    }
    unit.commit();
    return posted;
}

qint64 VoucherWriter::removeDocument(const VoucherLink& link)
{
    const QStringList refused = linkProblems(link);
    if (!refused.isEmpty()) throw VoucherError(refused);
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("delete from gmuhasebe1") + kLinkCondition);
    bindLink(q, link);
    q.execute();
    const qint64 removed = q.rowsAffected();
    unit.commit();
    return removed;
}

QList<StoredVoucherLine> VoucherWriter::documentLines(const VoucherLink& link)
{
    if (!link.key) return {};
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select * from gmuhasebe1") + kLinkCondition + QStringLiteral(" order by kayitno"));
    bindLink(q, link);
    q.execute();
    QList<StoredVoucherLine> out;
    while (q.next()) out << readLine(q);
    return out;
}

qint64 VoucherWriter::journalDifference(const QString& company, const QString& yevmiyeno)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select sum(borc), sum(alacak) from gmuhasebe1 where sirketkodu = :s and yevmiyeno = :y"));
    q.bind(QStringLiteral("s"), shell::sqlValue(company));
    q.bind(QStringLiteral("y"), shell::sqlValue(yevmiyeno));
    q.execute();
    if (!q.next()) return 0;
    return toKurus(q.value(0).toDouble()) - toKurus(q.value(1).toDouble());
}

}  // namespace nor::ledger
