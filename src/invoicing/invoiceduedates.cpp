#include "invoiceduedates.h"

#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "invoicemath.h"
#include "invoicevocabulary.h"
#include "query.h"
#include "rowcolumns.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <cmath>

namespace nor::invoicing {
namespace {

using math::dayAfter;
using math::daysBetween;
using math::midnight;

double daysFrom(const QDate& today, const QDateTime& when)
{
    return when.isValid() ? daysBetween(when, midnight(today)) : 0.0;
}

}  // namespace

DueDateComputation::DueDateComputation(Database& db, Transaction& tr, QDate today, const QList<InvoiceLine>& lines)
    : m_db(db), m_tr(tr), m_today(today)
{
    double sum = 0.0;
    for (const InvoiceLine& l : lines) sum += l.TOPLAMTUTAR;
    m_lineTotal = roundHalfAway(sum, 0);
    m_key = m_db.genId(m_tr, QStringLiteral("AUTOINCVADE"));
}

QString DueDateComputation::key(Side side) const
{
    return (side == Side::Sales ? QStringLiteral("100-") : QStringLiteral("200-")) + QString::number(m_key);
}

void DueDateComputation::addLine(Side side, const InvoiceLine& line)
{
    const double days = daysFrom(m_today, side == Side::Sales ? line.VADETARIHI : line.ALIMVADETARIHI);
    Query::exec(m_db, m_tr,
                QStringLiteral("insert into vade (kayit_no, cari_no, gun_farki, toplam_borc, toplam_alacak) "
                               "values (:kayit_no, :cari_no, :gun_farki, 0, :toplam_alacak)"),
                {{QStringLiteral("kayit_no"), m_db.genId(m_tr, QStringLiteral("AUTOINCVADE"))},
                 {QStringLiteral("cari_no"), key(side)},
                 {QStringLiteral("gun_farki"), days},
                 {QStringLiteral("toplam_alacak"), days * line.TOPLAMTUTAR}});
}

DueDateAverage DueDateComputation::finish(Side side, InvoiceHeader& h)
{
    DueDateAverage out;
    const double weighted =
        Query::scalar(m_db, m_tr, QStringLiteral("select sum(toplam_alacak) from vade where cari_no = :cari_no"),
                      {{QStringLiteral("cari_no"), key(side)}})
            .toDouble();
    if (m_lineTotal == 0.0) {
        if (side == Side::Purchase) {
            h.ALIMVADETARIHI = midnight(m_today);
            h.VADEGUNFARKI = daysBetween(h.VADETARIHI, h.ALIMVADETARIHI);
        }
        return out;
    }
    const double days = weighted / m_lineTotal;
    const QDate due = dayAfter(m_today, days);
    out.days = days;
    out.gunSayisi = displayformat::formatNumber(days, QStringLiteral("#,###.00"));
    if (side == Side::Sales) {
        out.ortalamaVade = displayformat::formatDate(due);
        h.VADETARIHI = midnight(due);
    } else {
        h.ALIMVADETARIHI = midnight(due);
    }
    h.VADEGUNFARKI = daysBetween(h.VADETARIHI, h.ALIMVADETARIHI);
    return out;
}

void DueDateComputation::end()
{
    if (m_ended) return;
    Query::exec(m_db, m_tr, QStringLiteral("delete from vade where cari_no in (:satis, :alim)"),
                {{QStringLiteral("satis"), key(Side::Sales)}, {QStringLiteral("alim"), key(Side::Purchase)}});
    m_ended = true;
}

std::optional<QString> dueDateFromDays(QDateTime& due, const QString& days, const QDate& today)
{
    if (days.trimmed().isEmpty()) return QStringLiteral("Gün Sayısı Boş Olamaz");
    bool ok = false;
    const int n = days.trimmed().toInt(&ok);
    if (!ok) return QStringLiteral("'%1' geçerli bir tam sayı değil").arg(days.trimmed());
    due = midnight(today.addDays(n));
    return std::nullopt;
}

std::optional<QString> vadeTarihiOlustur(InvoiceLine& line, const QString& days, const QDate& today)
{
    std::optional<QString> refusal = dueDateFromDays(line.VADETARIHI, days, today);
    // The line's recompute dates it today + its sales days: they say the same.
    if (!refusal) line.SATISVADEGUN = days.trimmed().toInt();
    return refusal;
}

const QString InvoiceInstalments::kPlanExists = QStringLiteral(
    "U Y A R I   :  Bu Fatura İçin Taksitlendirme Yapılmış. İ K İ N C İ   B İ R   T A K S İ T L E N D İ R M E  "
    "Yapılamaz.");
const QString InvoiceInstalments::kDone = QStringLiteral("Taksitlendirme Başarıyla Tamamlandı.  ");

InvoiceInstalments::InvoiceInstalments(Database& db, Transaction& tr, InvoiceContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

bool InvoiceInstalments::hasPlan(const InvoiceHeader& h)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select count(*) from odemeplani where evrakkayitno = :evrakkayitno and "
                                        "sirketkodu = :sirketkodu and evrakcinsi = :evrakcinsi and carikod = :carikod"),
                         {{QStringLiteral("evrakkayitno"), static_cast<double>(h.KAYITNO)},
                          {QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu)},
                          {QStringLiteral("evrakcinsi"), kDocumentKind},
                          {QStringLiteral("carikod"), shell::sqlValue(h.CARIKOD)}})
               .toLongLong() > 0;
}

std::optional<QString> InvoiceInstalments::taksitlendirme(const InvoiceHeader& h, int n, const InstalmentBank& bank,
                                                          const QString& currency)
{
    if (hasPlan(h)) return kPlanExists;
    if (n < 1) return std::nullopt;
    UnitOfWork unit(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "insert into odemeplani (kayitno, sirketkodu, carikod, cariunvan, borculusu, parabirimi, aciklama, ozelkod, "
        "islemtarihi, borc, alacak, vadetarihi, evraksirano, evrakno, evrakturu, islemturu, islemcinsi, islemsekli, "
        "karsihesapdurumu, muhasebekodu, bankakodu, bankaadi, hesapno, subeadi, alinanvadefarki, verilenvadefarki, "
        "onaydurumu, kilitdurumu, sonuc, evrakkayitno, evrakcinsi, kullanici, degistirmetarihi) values (:kayitno, "
        ":sirketkodu, :carikod, :cariunvan, :borculusu, :parabirimi, :aciklama, :ozelkod, :islemtarihi, 0, :alacak, "
        ":vadetarihi, :evraksirano, :evrakno, 'B', :islemturu, :islemcinsi, :islemsekli, 'H', NULL, :bankakodu, "
        ":bankaadi, :hesapno, :subeadi, 0, 0, 'H', 'H', :sonuc, :evrakkayitno, :evrakcinsi, :kullanici, "
        ":degistirmetarihi)"));
    const double amount = h.GENELTOPLAM / n;
    // An invoice without a due date counts its months from its own date.
    QDateTime due = h.VADETARIHI.isValid() ? h.VADETARIHI : h.FATURATARIHI;
    for (int i = 1; i <= n; ++i) {
        due = due.addMonths(1);
        q.bind(QStringLiteral("kayitno"), m_db.genId(m_tr, QStringLiteral("AUTOINCODEMEPLANI")));
        q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_context.sirketkodu));
        q.bind(QStringLiteral("carikod"), storedText(h.CARIKOD, 10));
        q.bind(QStringLiteral("cariunvan"), storedText(h.CARIUNVAN, 60));
        q.bind(QStringLiteral("borculusu"), storedText(h.CARIUNVAN, 25));
        q.bind(QStringLiteral("parabirimi"), storedText(currency, 5));
        q.bind(QStringLiteral("aciklama"), storedText(h.ACIKLAMA, 40));
        q.bind(QStringLiteral("ozelkod"), storedText(h.OZELKOD, 25));
        q.bind(QStringLiteral("islemtarihi"), m_context.today);
        q.bind(QStringLiteral("alacak"), amount);
        q.bind(QStringLiteral("vadetarihi"), columns::dateValue(due));
        q.bind(QStringLiteral("evraksirano"), QStringLiteral("%1-%2").arg(n).arg(i));
        q.bind(QStringLiteral("evrakno"), storedText(h.FATURANO, 25));
        q.bind(QStringLiteral("islemturu"), QStringLiteral("Giriş"));
        q.bind(QStringLiteral("islemcinsi"), QStringLiteral("Nakit"));
        q.bind(QStringLiteral("islemsekli"), QStringLiteral("Manuel"));
        q.bind(QStringLiteral("bankakodu"), storedText(bank.BANKAKODU, 10));
        q.bind(QStringLiteral("bankaadi"), storedText(bank.BANKAADI, 20));
        q.bind(QStringLiteral("hesapno"), storedText(bank.HESAPNO, 25));
        q.bind(QStringLiteral("subeadi"), storedText(bank.SUBEADI, 20));
        q.bind(QStringLiteral("sonuc"), QStringLiteral("BEKLEMEDE"));
        q.bind(QStringLiteral("evrakkayitno"), static_cast<double>(h.KAYITNO));
        q.bind(QStringLiteral("evrakcinsi"), kDocumentKind);
        q.bind(QStringLiteral("kullanici"), storedText(m_context.kullanici, 10));
        q.bind(QStringLiteral("degistirmetarihi"), m_context.today);
        q.execute();
    }
    unit.commit();
    return std::nullopt;
}

}  // namespace nor::invoicing
