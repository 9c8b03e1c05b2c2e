/*
 * Supplies the data behind the main menu's panels: sales sums, quick search, day rates and the
 * monitor list. salesTotals and dayRate run their queries here, while search and monitor only hand
 * back a statement with its parameters for the caller to open. salesTotals and search ask mayEnter
 * first and return nothing when the right is missing. One fixed table of search kinds drives the
 * selector's items, the lookup by item and the SQL of a search, so these three stay in step.
 */
#include "menudesktop.h"

#include "dayrate.h"
#include "decimal.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "onlinemonitor.h"
#include "query.h"
#include "rights.h"
#include "sqltext.h"

#include <QLocale>

#include <algorithm>

namespace nor::shell {

const QString MenuDesktop::kOnline = QStringLiteral("ONLINE");

namespace {

// One pass over the company's saved invoices of the widest period: each
// figure sums the rows of its own period. The company-and-date index bounds
// the scan to the year (and the days of this week that fall in last year).
const QString kTotals = QStringLiteral(
    "select dovizparabirimi, "
    "sum(iif(faturaturu = :satis and faturatarihi >= :bugun and faturatarihi < :yarin, geneltoplam, 0)), "
    "sum(iif(faturaturu = :satis and faturatarihi >= :hafta and faturatarihi < :gelecekhafta, geneltoplam, 0)), "
    "sum(iif(faturaturu = :satis and faturatarihi >= :ay and faturatarihi < :gelecekay, geneltoplam, 0)), "
    "sum(iif(faturaturu = :satis and faturatarihi >= :yil and faturatarihi < :gelecekyil, geneltoplam, 0)), "
    "sum(iif(faturaturu = :alim and faturatarihi >= :ay and faturatarihi < :gelecekay, geneltoplam, 0)) "
    "from fatura where sirketkodu = :sirketkodu and faturadurumu = :eski and faturaturu in (:satis, :alim) "
    "and faturatarihi >= :baslangic and faturatarihi < :bitis group by dovizparabirimi");

// Period bounds are bound as date and time, and each period runs from its first midnight up to,
// but not including, the midnight after its last day. An invoice stored with a time of day
// therefore still falls in its day.
QDateTime midnight(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

// The values follow the field order of QuickSearchKind, with the row limit and the sort column
// last. Table and column names are joined into the SQL as they stand, so only fixed names belong
// here. The lists are split at bare commas: a space beside a comma would become part of the name,
// and search would no longer recognise a clicked title.
QList<QuickSearchKind> searchKinds()
{
    const auto cols = [](const char* list) { return QString::fromLatin1(list).split(QLatin1Char(',')); };
    return {
        {QStringLiteral("CARI"), QStringLiteral("cari"), QStringLiteral("FIRMALAR"), QStringLiteral("FIRMA_ADI"),
         cols("CARIKOD,FIRMA_ADI,TEL1,BORC,ALACAK,BAKIYE,DURUM,TEL2,CEP_TEL,YETKILI1,MUSTERITIPI,V_DAIRESI,V_NO,ADRES,"
              "IL,ILCE,TCKIMLIKNO,ILGILI"),
         30, QStringLiteral("FIRMA_ADI")},
        {QStringLiteral("STOK"), QStringLiteral("stok"), QStringLiteral("STOK"), QStringLiteral("MALZEMEADI"),
         cols("STOKNO,MALZEMEADI,KALANSTOKMIKTARI,BIRIM,SATISFIYATI1,SATISFIYATI2,ALISFIYATI1,ALISFIYATI2,PARABIRIMI,"
              "MARKA,GRUPKODU,URETICI,MODEL,RENK,KDV"),
         20, QStringLiteral("MALZEMEADI")},
        {QStringLiteral("KASA"), QStringLiteral("kasa"), QStringLiteral("KASA"), QStringLiteral("CARIUNVAN"),
         cols("CARIKOD,CARIUNVAN,TUTAR,PARABIRIMI,ISLEMTURU,ISLEMTARIHI,ACIKLAMA,OZELKOD1"), 0,
         QStringLiteral("CARIUNVAN")},
        {QStringLiteral("BANKA"), QStringLiteral("banka"), QStringLiteral("BANKA"), QStringLiteral("CARIUNVAN"),
         cols("CARIKOD,CARIUNVAN,TUTAR,PARABIRIMI,ISLEMTURU,ISLEMTARIHI,BANKAKODU,BANKAADI,ACIKLAMA,OZELKOD1"), 0,
         QStringLiteral("CARIUNVAN")},
        {QStringLiteral("CEK"), QStringLiteral("cek"), QStringLiteral("CEKLER"), QStringLiteral("GIRISCARIUNVAN"),
         cols(
             "GIRISCARIKODU,GIRISCARIUNVAN,VADELITUTAR,PARABIRIMI,TARIHI,CEKTURU,CEKNO,ISLEMTARIHI,BANKA,SUBE,ACIKLAMA,"
             "OZELKOD1"),
         0, QStringLiteral("TARIHI")},
        {QStringLiteral("SENET"), QStringLiteral("senet"), QStringLiteral("SENETLER"), QStringLiteral("GIRISCARIUNVAN"),
         cols("GIRISCARIKODU,GIRISCARIUNVAN,VADELITUTAR,PARABIRIMI,TARIHI,SENETTURU,BORCLUSU,ISLEMTARIHI,ACIKLAMA,"
              "OZELKOD1"),
         0, QStringLiteral("TARIHI")},
        {QStringLiteral("FATURA"), QStringLiteral("fatura"), QStringLiteral("FATURA"), QStringLiteral("CARIUNVAN"),
         cols("CARIKOD,CARIUNVAN,GENELTOPLAM,FATURATURU,FATURANO,FATURATARIHI,ACIKKAPALI,ACIKLAMA,OZELKOD,KDVTUTARI,"
              "MALZEMETUTARI,ISKONTO1,ISKONTO2,IRSALIYEO,IRSALIYETARIHI,SATISTEMSILCISI,DOVIZPARABIRIMI"),
         0, QStringLiteral("FATURATARIHI")},
    };
}

// Built at the first call and not changed afterwards, which keeps the pointers handed out by
// MenuDesktop::kind valid.
const QList<QuickSearchKind>& kinds()
{
    static const QList<QuickSearchKind> list = searchKinds();
    return list;
}

}  // namespace

// The context is a copy, so an object made before a change of company goes on using the former
// company's code.
MenuDesktop::MenuDesktop(Database& db, Transaction& tr, LoginContext ctx) : m_db(db), m_tr(tr), m_ctx(std::move(ctx)) {}

bool MenuDesktop::mayEnter(const QString& moduleKey)
{
    return RightsService(m_db, m_tr).load(m_ctx, moduleKey).mayEnter();
}

// Every bound is derived from the one date passed in, so all five sums describe the same moment
// even when the query runs across midnight.
std::optional<SalesTotals> MenuDesktop::salesTotals(const QDate& today)
{
    if (!mayEnter(QStringLiteral("fatura rapor"))) return std::nullopt;
    const QDate yearStart(today.year(), 1, 1);
    const QDate monthStart(today.year(), today.month(), 1);
    // Qt counts Monday as 1 and Sunday as 7, so Monday stays where it is and Sunday goes back six
    // days.
    const QDate weekStart = today.addDays(1 - today.dayOfWeek());  // Monday
    const QDate nextYear = yearStart.addYears(1);
    Query q(m_db, m_tr);
    q.prepare(kTotals);
    // The outer range must cover both the year and the week. If 1 January is a Thursday, the week
    // starts on 29 December and baslangic takes that day, not 1 January; if 31 December is a
    // Thursday, the week ends after 3 January and bitis becomes 4 January. Without this, the
    // week's sum would lose the days beyond the year's edge.
    q.bindAll({{QStringLiteral("satis"), QStringLiteral("SATIŞ FATURASI")},
               {QStringLiteral("alim"), QStringLiteral("ALIM FATURASI")},
               {QStringLiteral("eski"), QStringLiteral("ESKİ FATURA")},
               {QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu)},
               {QStringLiteral("bugun"), midnight(today)},
               {QStringLiteral("yarin"), midnight(today.addDays(1))},
               {QStringLiteral("hafta"), midnight(weekStart)},
               {QStringLiteral("gelecekhafta"), midnight(weekStart.addDays(7))},
               {QStringLiteral("ay"), midnight(monthStart)},
               {QStringLiteral("gelecekay"), midnight(monthStart.addMonths(1))},
               {QStringLiteral("yil"), midnight(yearStart)},
               {QStringLiteral("gelecekyil"), midnight(nextYear)},
               {QStringLiteral("baslangic"), midnight(std::min(yearStart, weekStart))},
               {QStringLiteral("bitis"), midnight(std::max(nextYear, weekStart.addDays(7)))}});
    q.execute();
    SalesTotals t;
    while (q.next()) {
        // An invoice without a currency is in TL.
        const QString currency = q.value(0).toString().trimmed();
        const bool home = currency.isEmpty() || currency == QLatin1String("TL");
        // SalesTotals is itself a SalesFigures, so lira rows go to its own fields, while another
        // currency gets a zeroed map entry the first time it appears.
        SalesFigures& f = home ? static_cast<SalesFigures&>(t) : t.otherCurrencies[currency];
        // Columns 1 to 5 follow the order of the sums in kTotals, and both must change together.
        // The figures are added, not assigned, because the database groups null, blank and "TL"
        // separately although all three count as lira here.
        f.today += q.value(1).toDouble();
        f.thisWeek += q.value(2).toDouble();
        f.thisMonth += q.value(3).toDouble();
        f.thisYear += q.value(4).toDouble();
        f.purchasesMonth += q.value(5).toDouble();
    }
    return t;
}

// The pointer to member picks the figure, so one method serves all five labels. Other currencies
// follow in the map's key order, EURO before USD. Each is tested through toKurus, so a tiny
// remainder of summed doubles does not bring a currency into the text.
QString SalesTotals::text(double SalesFigures::*figure) const
{
    // One sum per currency, each named once another currency stands beside the lira:
    // "0,00 / 23,60 USD" read as two dollar figures.
    QString others;
    for (auto it = otherCurrencies.cbegin(); it != otherCurrencies.cend(); ++it)
        if (toKurus(it.value().*figure) != 0)
            others += QStringLiteral("; ") + MenuDesktop::totalText(it.value().*figure) + QLatin1Char(' ') + it.key();
    const QString tl = MenuDesktop::totalText(this->*figure);
    return others.isEmpty() ? tl : tl + QStringLiteral(" TL") + others;
}

// The pattern keeps one whole digit and two decimals, so zero is written "0,00".
QString MenuDesktop::totalText(double amount)
{
    return displayformat::formatNumber(amount, QStringLiteral("#,##0.00"));
}

QStringList MenuDesktop::selectorItems()
{
    QStringList items{kOnline};
    for (const QuickSearchKind& k : kinds()) items << k.item;
    return items;
}

// The comparison is exact, including case. The result points into the shared list and is not the
// caller's to delete.
const QuickSearchKind* MenuDesktop::kind(const QString& item)
{
    const QString key = item.isEmpty() ? QStringLiteral("CARI") : item;
    for (const QuickSearchKind& k : kinds())
        if (k.item == key) return &k;
    return nullptr;
}

std::optional<columns::ListStatement> MenuDesktop::search(const QString& item, const QString& text,
                                                          const QString& column)
{
    const QuickSearchKind* k = kind(item);
    // The kind is tested first because its module key is needed last, and the rights check comes
    // at the end so that an empty text or an unknown item costs no rights lookup.
    if (!k || sqlValue(text).toString().isEmpty() || !mayEnter(k->moduleKey)) return std::nullopt;
    // The column only from the kind's own list: a clicked title, else the
    // default. Both sides are folded alike, so a title typed in small letters
    // is found too.
    const QString compared = k->columns.contains(column.toUpper()) ? column.toUpper() : k->defaultColumn;
    columns::ListStatement s;
    // A column name cannot be bound, which is why it was checked against the kind's list above.
    // CARI gives "select first 30 … from FIRMALAR", while KASA, with a limit of 0, gets no "first"
    // and returns every match. The cast gives the parameter a text type inside the folding
    // expression.
    s.sql = QStringLiteral("select ") + (k->first > 0 ? QStringLiteral("first %1 ").arg(k->first) : QString()) +
            k->columns.join(QLatin1Char(',')) + QStringLiteral(" from ") + k->table + QStringLiteral(" where ") +
            foldedSql(compared) + QStringLiteral(" like ") + foldedSql(QStringLiteral("cast(:p as varchar(250))")) +
            QStringLiteral(" escape '\\' and sirketkodu = :sirketkodu order by ") + k->orderBy;
    // Turkish capitals turn "i" into "İ" and "ı" into "I". The escape character named in the
    // statement must remain the one likePattern uses.
    s.params.insert(QStringLiteral("p"), likePattern(QLocale(QLocale::Turkish).toUpper(text), Match::Contains));
    s.params.insert(QStringLiteral("sirketkodu"), sqlValue(m_ctx.aktifsirketkodu));
    return s;
}

QString MenuDesktop::shownRate(std::optional<double> ofDay, double login)
{
    // The login's rate is wrapped as an optional so that both sources pass the same isGiven test;
    // a rate of the day wins whenever there is one.
    const std::optional<double> rate = ofDay ? ofDay : std::optional<double>(login);
    if (!DayRate::isGiven(rate)) return QStringLiteral("-");
    // A rate by the display rule of rates: "42,50" beside "39,80", never "42" beside "42,5".
    return displayformat::formatNumber(*rate, displayformat::kindPattern(displayformat::FieldKind::Rate));
}

std::optional<double> MenuDesktop::dayRate(const QString& currency, const QDate& today, RateSide side)
{
    // The day as a range: a row stored with its time of day is still today's.
    const QString column = side == RateSide::Selling ? QStringLiteral("satistutari") : QStringLiteral("alistutari");
    // Of several rows on one day, the highest kayit_no wins. The column name is put in as text,
    // but it comes from the two literals above.
    const QVariant rate =
        Query::scalar(m_db, m_tr,
                      QStringLiteral("select first 1 %1 from kurtakibi where tarih >= :bugun and tarih < :yarin and "
                                     "doviz_birimi = :birim and doviz_turu = :tur order by kayit_no desc")
                          .arg(column),
                      {{QStringLiteral("bugun"), midnight(today)},
                       {QStringLiteral("yarin"), midnight(today.addDays(1))},
                       {QStringLiteral("birim"), currency},
                       {QStringLiteral("tur"), QStringLiteral("NORMAL")}});
    // A stored rate of zero or less counts as none, so shownRate can fall back to the login's
    // rate.
    if (rate.isNull() || rate.toDouble() <= 0.0) return std::nullopt;
    return rate.toDouble();
}

// Bound to the monitor's own company key instead of the session's company, so it needs no context
// and can be static. "order by 1" sorts by the table's first column, which ties the order of the
// list to the table's column order.
columns::ListStatement MenuDesktop::monitor(const QDate& today)
{
    columns::ListStatement s;
    s.sql =
        QStringLiteral("select * from aciklamalar where sirketkodu = :sirketkodu and tarih1 >= :bugun order by 1 desc");
    s.params.insert(QStringLiteral("sirketkodu"), OnlineMonitor::kCompany);
    s.params.insert(QStringLiteral("bugun"), midnight(today));
    return s;
}

}  // namespace nor::shell
