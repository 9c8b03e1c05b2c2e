/*
 * Reads the account ledger's list and the figures shown with it. The list statement and its totals
 * take their where clause from the same function, so both cover the same rows; the account summary
 * ignores those filters and looks at the whole account. Request values travel as bound parameters,
 * and the sort column, which has to stand in the text, is picked from a fixed list. The statement
 * is only built here, while the other queries run on the transaction given to the constructor. Due
 * marks and source windows are worked out from a row's values without the database.
 */
#include "ledgerwindowlist.h"

#include "accountbalance.h"
#include "amountformat.h"
#include "decimal.h"
#include "displayformat.h"
#include "query.h"
#include "sqltext.h"

#include <QDateTime>

namespace nor::accounts {
namespace {

// Firebird refuses IN lists beyond 1500 items; longer selections are split.
constexpr int kInChunk = 1000;

// The text starts with a blank and "where", so it can be appended straight to the table name. Its
// parameter names and the keys of the hash must stay in step.
struct Condition {
    QString text;
    QVariantHash params;
};

// A request has two forms. With keys, only the company and the keys count, and account, currency
// and dates are ignored; without keys, the account is required and the other filters are added
// when they are set.
Condition condition(const LedgerListRequest& r)
{
    Condition c;
    c.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(r.company));
    if (!r.keys.isEmpty()) {
        QStringList groups;
        // With 2500 keys, first takes 0, 1000 and 2000, which gives groups of 1000, 1000 and 500
        // marks.
        for (qsizetype first = 0; first < r.keys.size(); first += kInChunk) {
            QStringList marks;
            for (qsizetype i = first; i < qMin(first + kInChunk, r.keys.size()); ++i) {
                // The number is the position in the whole selection, not in the group, so names
                // stay unique: the second group starts at k1000.
                const QString name = QStringLiteral("k%1").arg(i);
                marks << QLatin1Char(':') + name;
                c.params.insert(name, r.keys[i]);
            }
            groups << QStringLiteral("kayitno in (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        // The brackets around the groups are needed because "and" binds tighter than "or"; without
        // them the company would limit only the first group.
        c.text = QStringLiteral(" where sirketkodu = :sirketkodu and (") + groups.join(QStringLiteral(" or ")) +
                 QLatin1Char(')');
        return c;
    }
    // The company first: so the engine walks the (company, account, date,
    // key) index alone, not first collecting every row of the account.
    c.text = QStringLiteral(" where sirketkodu = :sirketkodu and carikod = :carikod");
    c.params.insert(QStringLiteral("carikod"), shell::sqlValue(r.carikod));
    // A blank currency means no currency filter. Once a currency is given, rows whose PARABIRIMI
    // is null drop out, since null equals nothing in SQL.
    if (!r.parabirimi.trimmed().isEmpty()) {
        c.text += QStringLiteral(" and parabirimi = :parabirimi");
        c.params.insert(QStringLiteral("parabirimi"), shell::sqlValue(r.parabirimi));
    }
    // An invalid date leaves its side of the range open.
    if (r.from.isValid()) {
        c.text += QStringLiteral(" and islemtarihi >= :ilktarih");
        c.params.insert(QStringLiteral("ilktarih"), QDateTime(r.from, QTime(0, 0)));
    }
    // A DATE may carry a time of day: the last day counts whole.
    if (r.to.isValid()) {
        // A last day of 31 March becomes "before 1 April 00:00", so a row of 31 March 17:45 is
        // still listed.
        c.text += QStringLiteral(" and islemtarihi < :sontarih");
        c.params.insert(QStringLiteral("sontarih"), QDateTime(r.to.addDays(1), QTime(0, 0)));
    }
    return c;
}

}  // namespace

QString LedgerListTotals::text() const
{
    // currencySplit leaves the list empty for a single currency, so the plain sums are shown then.
    if (byCurrency.size() < 2)
        return QStringLiteral("Kayıt Sayısı : %1     Borc : %2     Alacak : %3")
            .arg(count)
            .arg(displayformat::formatAmount(borc), displayformat::formatAmount(alacak));
    QStringList debits;
    QStringList credits;
    // Debits and credits are filled in the same pass, so the second amount on either side belongs
    // to the same currency. A group without a currency shows its bare amount.
    for (const LedgerCurrencyAmounts& a : byCurrency) {
        const QString code = a.currency.isEmpty() ? QString() : QLatin1Char(' ') + a.currency;
        debits << displayformat::formatAmount(a.borc) + code;
        credits << displayformat::formatAmount(a.alacak) + code;
    }
    // The count fills %1 first; the two texts then go in together, so a percent sign within a
    // currency code is not taken for a place marker.
    return QStringLiteral("Kayıt Sayısı : %1     Borc : %2     Alacak : %3")
        .arg(count)
        .arg(debits.join(QStringLiteral(" / ")), credits.join(QStringLiteral(" / ")));
}

const QString LedgerList::kManyCurrencies = QStringLiteral(
    "U Y A R I !  Bu Cari Kartın Hareketlerinde Birden Fazla Para Birimi İşlemi Görünmekte. Borc-Alacak-Bakiye "
    "Düzgün Görünmez.");

LedgerList::LedgerList(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

const QStringList& LedgerList::orderItems()
{
    static const QStringList items = {
        QStringLiteral("Aciklama"),    QStringLiteral("Alacak"),       QStringLiteral("Borc"),
        QStringLiteral("Carikod"),     QStringLiteral("Cariunvan"),    QStringLiteral("Degistirmetarihi"),
        QStringLiteral("Evrakcinsi"),  QStringLiteral("Evrakkayitno"), QStringLiteral("Evrakno"),
        QStringLiteral("Islemtarihi"), QStringLiteral("Islemturu"),    QStringLiteral("Kayitno"),
        QStringLiteral("Kullanici"),   QStringLiteral("Ozelkod1"),     QStringLiteral("Ozelkod2"),
        QStringLiteral("Sirketkodu"),  QStringLiteral("Vadetarihi"),
    };
    return items;
}

QString LedgerList::orderColumn(const QString& item)
{
    // Only the fixed items reach the statement text.
    for (const QString& known : orderItems())
        if (known.compare(item.trimmed(), Qt::CaseInsensitive) == 0) return known.toUpper();
    return QStringLiteral("ISLEMTARIHI");
}

// The key comes last in both orders, so rows with equal sort values keep a fixed sequence between
// refreshes. A selection by keys is always listed by date, whatever order was asked for.
LedgerStatement LedgerList::statement(const LedgerListRequest& request)
{
    const Condition c = condition(request);
    QString order;
    if (!request.keys.isEmpty())
        order = QStringLiteral(" order by cari_hareket.islemtarihi, cari_hareket.kayitno");
    else
        order = QStringLiteral(" order by cari_hareket.") + orderColumn(request.order) +
                QStringLiteral(", cari_hareket.kayitno");
    return LedgerStatement{QStringLiteral("select * from cari_hareket") + c.text + order, c.params};
}

namespace {

/// The list's count and amounts from its sums by currency (one row per
/// currency, in code order): the whole, and the currencies when more than one.
LedgerListTotals currencySplit(Query& q)
{
    LedgerListTotals t;
    while (q.next()) {
        // The columns are read by position, so both callers must select currency, count, debit and
        // credit in this order. A null currency becomes an empty code and forms a group of its
        // own.
        LedgerCurrencyAmounts a{q.value(0).toString().trimmed(), q.value(2).toDouble(), q.value(3).toDouble()};
        t.count += q.value(1).toLongLong();
        // These sums run across currencies, which is why text() shows the split amounts instead
        // when there are several.
        t.borc += a.borc;
        t.alacak += a.alacak;
        t.byCurrency << a;
    }
    // An empty list therefore means one currency or no rows, and readers need no separate test for
    // a list of one.
    if (t.byCurrency.size() < 2) t.byCurrency.clear();
    return t;
}

}  // namespace

// When no row matches, the grouping returns no rows and the totals stay at their defaults.
LedgerListTotals LedgerList::totals(const LedgerListRequest& request)
{
    const Condition c = condition(request);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select parabirimi, count(*), sum(borc), sum(alacak) from cari_hareket") + c.text +
              QStringLiteral(" group by parabirimi order by parabirimi"));
    q.bindAll(c.params);
    q.execute();
    return currencySplit(q);
}

QStringList LedgerList::currencies(const QString& company, const QString& carikod)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "select distinct parabirimi from cari_hareket where carikod = :carikod and sirketkodu = :sirketkodu"));
    q.bind(QStringLiteral("carikod"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    q.execute();
    // Rows without a currency add one empty string to the result; the order is left to the
    // database.
    QStringList out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

LedgerAccountSummary LedgerList::accountSummary(const QString& company, const QString& carikod,
                                                const QStringList& currencies)
{
    // The totals, and from the smallest and largest currency and the count of
    // rows with one, whether there are several. An account in one currency
    // (nearly every account) has its currency's sums in its totals; only an
    // account in several is summed again per currency asked for.
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select count(*), sum(borc), sum(alacak), min(parabirimi), max(parabirimi), "
                       "count(parabirimi) from cari_hareket where carikod = :carikod and sirketkodu = :sirketkodu"));
    q.bind(QStringLiteral("carikod"), shell::sqlValue(carikod));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    q.execute();
    LedgerAccountSummary s;
    // An aggregate without grouping returns one row even for an account with no movements; its
    // sums are null then and read as 0.
    if (!q.next()) return s;
    s.totals.count = q.value(0).toLongLong();
    s.totals.borc = q.value(1).toDouble();
    s.totals.alacak = q.value(2).toDouble();
    const QString lowest = q.value(3).toString(), highest = q.value(4).toString();
    const qint64 withCurrency = q.value(5).toLongLong();
    q.close();
    // The minimum and maximum skip nulls, hence the second test: of 10 rows with 7 in TL and 3
    // without a currency, both ends are TL, but 7 lies between 0 and 10, so there are several. Ten
    // rows all without a currency give 0 and do not count as several.
    s.severalCurrencies = lowest != highest || (withCurrency > 0 && withCurrency < s.totals.count);
    if (s.severalCurrencies) {
        // The footer gives each currency its own amounts.
        Query split(m_db, m_tr);
        split.prepare(
            QStringLiteral("select parabirimi, count(*), sum(borc), sum(alacak) from cari_hareket where "
                           "carikod = :carikod and sirketkodu = :sirketkodu group by parabirimi order by "
                           "parabirimi"));
        split.bind(QStringLiteral("carikod"), shell::sqlValue(carikod));
        split.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
        split.execute();
        // Only the split is taken over; count and sums stay those of the first query.
        s.totals.byCurrency = currencySplit(split).byCurrency;
    }
    AccountBalance balance(m_db, m_tr);
    for (const QString& c : currencies) {
        // A currency asked for twice is worked out once.
        if (s.byCurrency.contains(c)) continue;
        BalanceFigures f;
        f.currency = c;
        // Not several, with at least one currency present, means that every row carries this
        // currency, so the totals are its sums and no further query is needed.
        if (!s.severalCurrencies && withCurrency > 0 && c == lowest) {
            f.borc = s.totals.borc;
            f.alacak = s.totals.alacak;
            f.rowCount = s.totals.count;
        } else if (s.severalCurrencies || withCurrency > 0) {
            // Several currencies, or one that is not written as asked: its own sum.
            f = balance.sum(AccountRef{company, carikod}, c);
        }  // no row has a currency: none is in the one asked for
        // A currency without rows still gets an entry, so the caller finds one for each currency
        // asked for.
        s.byCurrency.insert(c, f);
    }
    return s;
}

// The order of the tests decides: a row due today is marked whatever its kind or state, while a
// past date counts only for cheques and notes still in "PORTFÖY". A cheque due yesterday in that
// state is overdue; an invoice due yesterday gets no mark.
DueMark LedgerList::dueMark(const QVariant& vadetarihi, const QString& evrakdurumu, const QString& islemturu,
                            const QDate& today)
{
    if (vadetarihi.isNull()) return DueMark::None;
    // The time of day is dropped, so a due date of today at 17:00 still equals today.
    const QDate due = vadetarihi.toDateTime().date();
    if (!due.isValid()) return DueMark::None;
    if (due == today) return DueMark::DueToday;
    const bool paper = islemturu == QStringLiteral("Senet") || islemturu == QStringLiteral("Çek");
    if (evrakdurumu == QStringLiteral("PORTFÖY") && paper && due < today) return DueMark::OverdueInPortfolio;
    return DueMark::None;
}

// Gives one ready text for each waiting task whose start date has been reached, oldest first. The
// value of unvan is compared with PERSONELKODU.
QStringList LedgerList::workProgrammeReminders(const QString& company, const QString& unvan, const QDate& today,
                                               const QString& module)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "select cariunvan, baslamatarihi, gorevverenadi, verilengunsayisi, isturu, aciklama, sikayet"
        " from isprogrami where sirketkodu = :sirketkodu and baslamatarihi <= :bugun and sonuc = :bekliyor"
        " and personelkodu = :unvan and personelsonuc1 = :bekliyor and moduladi is not null"
        " and moduluyarisi = :evet and moduladi like :modul escape '\\' order by isprogrami.baslamatarihi"));
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    q.bind(QStringLiteral("bugun"), QDateTime(today, QTime(0, 0)));
    // Bound once but used twice in the statement: both SONUC and PERSONELSONUC1 must still be
    // waiting.
    q.bind(QStringLiteral("bekliyor"), QStringLiteral("BEKLIYOR"));
    q.bind(QStringLiteral("unvan"), shell::sqlValue(unvan));
    q.bind(QStringLiteral("evet"), QStringLiteral("E"));
    // The module may stand anywhere in MODULADI. The escape character in the statement is a single
    // backslash, doubled only for C++, and the pattern must use the same one.
    q.bind(QStringLiteral("modul"), shell::likePattern(module, shell::Match::Contains));
    q.execute();
    QStringList out;
    while (q.next()) {
        // The helper reads the row the query stands on, and its numbers follow the select list: 0
        // is the title and 6 the complaint. Changing that list means renumbering the calls below.
        const auto text = [&](int i) { return displayformat::formatValue(q.value(i)); };
        out << QStringList{
            QStringLiteral("İ Ş     P R O G R A M I     U Y A R I      S İ S T E M İ"),
            QStringLiteral("_______________________________________"),
            QStringLiteral("MÜŞTERİ ADI = ") + text(0),
            QStringLiteral("TARIH = ") + text(1),
            QString(),
            QStringLiteral("GÖREVİ VEREN = ") + text(2),
            QStringLiteral("GÖREVİ SÜRESİ = ") + text(3) + QStringLiteral(" GÜN"),
            QString(),
            QStringLiteral("İŞ TANIMI = ") + text(4),
            QStringLiteral("ACIKLAMA = ") + text(5),
            QStringLiteral("SORUN TANIMI = ") + text(6),
        }.join(QLatin1Char('\n'));
    }
    return out;
}

// Codes are matched exactly, including the dotted İ of "İSPRG". Kinds without an entry, such as
// "CH" and "VRMN", give an empty name, so the caller must handle a row with no window to open.
QString LedgerList::sourceWindow(const QString& evrakcinsi)
{
    if (evrakcinsi == QStringLiteral("IRSLY") || evrakcinsi == QStringLiteral("FTR"))
        return QStringLiteral("Tfrm_fatura");
    if (evrakcinsi == QStringLiteral("KASA")) return QStringLiteral("Tfrm_kasa");
    if (evrakcinsi == QStringLiteral("NAK")) return QStringLiteral("Tfrm_nakliye");
    if (evrakcinsi == QStringLiteral("MRSF")) return QStringLiteral("Tfrm_masraflar");
    if (evrakcinsi == QStringLiteral("HAVA")) return QStringLiteral("Tfrm_havatasimaciligi");
    if (evrakcinsi == QStringLiteral("GMR")) return QStringLiteral("Tfrm_gumrukcu");
    if (evrakcinsi == QStringLiteral("CEK")) return QStringLiteral("Tfrm_cekler");
    if (evrakcinsi == QStringLiteral("SNT")) return QStringLiteral("Tfrm_senetler");
    if (evrakcinsi == QStringLiteral("BANKA")) return QStringLiteral("Tfrm_banka");
    if (evrakcinsi == QStringLiteral("İSPRG")) return QStringLiteral("Tfrm_isprogrami");
    if (evrakcinsi == QStringLiteral("TRCM")) return QStringLiteral("Tfrm_tercume");
    if (evrakcinsi == QStringLiteral("EMLAK")) return QStringLiteral("TFRM_EMLAKLAR");
    if (evrakcinsi == QStringLiteral("OTEL")) return QStringLiteral("Tfrm_otelrezervasyon");
    if (evrakcinsi == QStringLiteral("FASON")) return QStringLiteral("Tfrm_fason");
    if (evrakcinsi == QStringLiteral("Bhane")) return QStringLiteral("Tfrm_boyahane");
    return {};
}

}  // namespace nor::accounts
