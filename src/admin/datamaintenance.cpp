/*
 * Repairs a company's data with fixed lists of SQL steps, and also finds currency rows without a
 * rate and checks the kept totals. A command names one list; `plan` counts the rows each step
 * would meet, `question` shows those counts, and `run` builds the same list again and executes it
 * in order. Steps that touch bank, account or stock rows also leave behind the codes of the cards
 * concerned, whose figures are recalculated before the single commit. The counts are a forecast,
 * since `run` works on the data as it is by then.
 */
#include "datamaintenance.h"

#include "accountbalance.h"
#include "bankbook.h"
#include "database.h"
#include "documentsums.h"
#include "kepttotals.h"
#include "query.h"
#include "stockquantities.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>

namespace nor::admin {

const QString DataMaintenance::kQuestion =
    QStringLiteral("Bu İşlem Aşağıdaki Kayıtları Değiştirecek. Devam Edilsin mi ?");
const QString DataMaintenance::kTotalsQuestion = QStringLiteral(
    "Şirketin tüm hareketleri tutulan toplamlarla karşılaştırılacak, farklı bulunan toplamlar düzeltilecek. "
    "Devam Edilsin mi ?");

namespace {

// Every table, column and value here is fixed text of the program; the
// company and today's date are bound.
QString emptyText(const char* column)
{
    return QStringLiteral("coalesce(%1, '') = ''").arg(QLatin1String(column));
}

// The word "delete" in place of an assignment is the mark that `run` and `question` test for, so
// it must stay the same in all three places. The closing 0 is the row count, which `plan` fills
// in.
MaintenanceStep remove(const char* table, const QString& condition, bool ownCompany = true)
{
    return {QString::fromLatin1(table), QStringLiteral("delete"), condition, ownCompany, 0};
}

MaintenanceStep set(const char* table, const char* assignment, const char* condition, bool ownCompany = true)
{
    return {QString::fromLatin1(table), QString::fromUtf8(assignment), QString::fromUtf8(condition), ownCompany, 0};
}

// Steps may overlap, and their order decides which one takes a row. An invoice with neither
// CARIKOD nor KAYITNO meets two FATURA conditions: `plan` counts it twice, while `run` deletes it
// at the first step and the second no longer finds it. Stock movements without an account are kept
// when their kind is empty or 'DEVİR'. Such an opening entry belongs to a stock rather than to an
// account, and deleting it would change the stock's quantity.
QList<MaintenanceStep> accountCodeSteps()
{
    // Cash rows without an account code are kept: an expense paid from the
    // cash box has none, and deleting it would change the cash balance.
    return {remove("FIRMALAR", QStringLiteral("FIRMA_KODU is null")),
            remove("FIRMALAR", emptyText("CARIKOD")),
            remove("FATURA", emptyText("CARIKOD")),
            remove("FATURA", QStringLiteral("KAYITNO is null")),
            remove("FATURAHAREKETI", emptyText("CARIKOD")),
            remove("FATURAHAREKETI", QStringLiteral("KAYITNO is null")),
            remove("IRSALIYE", emptyText("CARIKOD")),
            remove("IRSALIYEHAREKETI", emptyText("CARIKOD")),
            remove("SIPARIS", emptyText("CARIKOD")),
            remove("SIPARISHAREKETI", emptyText("CARIKOD")),
            remove("STOKHAREKETI", emptyText("CARIKODU") + QStringLiteral(" and ISLEMCINSI is not null and "
                                                                          "ISLEMCINSI <> 'DEVİR'")),
            remove("BANKA", emptyText("CARIKOD")),
            remove("CEKLER", emptyText("GIRISCARIKODU")),
            remove("SENETLER", emptyText("GIRISCARIKODU")),
            remove("CARI_HAREKET", emptyText("CARIKOD")),
            remove("CARI_HAREKET", QStringLiteral("KAYITNO is null")),
            remove("CARI_HAREKET", QStringLiteral("CARIUNVAN is null and BORC is null and ALACAK is null and "
                                                  "EVRAKCINSI is null"))};
}

// The deletions come first, so the zero-filling steps below only meet movements that still name a
// stock.
QList<MaintenanceStep> stockCodeSteps()
{
    QList<MaintenanceStep> steps = {remove("FATURAHAREKETI", emptyText("STOKKODU")),
                                    remove("IRSALIYEHAREKETI", emptyText("STOKKODU")),
                                    remove("SIPARISHAREKETI", emptyText("STOKKODU")),
                                    remove("STOKHAREKETI", emptyText("STOKNO")), remove("STOK", emptyText("STOKNO"))};
    // Each column gets a step of its own, such as "GIRISMIKTAR = 0" where "GIRISMIKTAR is null".
    // One update for all six would need a condition that also overwrites the amounts already
    // filled in.
    for (const char* column :
         {"GIRISMIKTAR", "GIRISIBIRIMFIYAT", "GIRISTUTAR", "CIKISMIKTAR", "CIKISBIRIMFIYAT", "CIKISTUTAR"})
        steps << MaintenanceStep{QStringLiteral("STOKHAREKETI"), QStringLiteral("%1 = 0").arg(QLatin1String(column)),
                                 QStringLiteral("%1 is null").arg(QLatin1String(column)), true, 0};
    return steps;
}

QList<MaintenanceStep> companyCodeSteps()
{
    // Rows without a company belong to no company: these run over the whole database.
    QList<MaintenanceStep> steps;
    // `ownCompany` has to be false here: joined with SIRKETKODU = :sirket, the condition for an
    // empty company code could not match a single row.
    for (const char* table : {"FIRMALAR", "FATURA", "FATURAHAREKETI", "IRSALIYE", "IRSALIYEHAREKETI", "SIPARIS",
                              "SIPARISHAREKETI", "STOKHAREKETI", "KASA", "BANKA", "CEKLER", "SENETLER", "CARI_HAREKET"})
        steps << remove(table, emptyText("SIRKETKODU"), false);
    return steps;
}

// Each condition stops matching once its step has run, so running the command again finds only
// rows added or changed since. For FIRMALAR, BANKA, CARI_HAREKET and FATURAHAREKETI a missing
// currency becomes TL as well as YTL. FORMPAREMETRELERI is the one table changed for all
// companies. In "CIKISTARIHI = null" the text is an assignment, not a comparison: it clears the
// exit date of notes that have no exit type.
QList<MaintenanceStep> ytlSteps()
{
    return {set("SENETLER", "PARABIRIMI = 'TL'", "PARABIRIMI = 'YTL'"),
            set("SENETLER", "CIKISTARIHI = null", "CIKISTARIHI is not null and CIKISTURU is null"),
            set("SENETLER", "KALANSENETTUTARI = 0", "KALANSENETTUTARI is null"),
            set("CEKLER", "PARABIRIMI = 'TL'", "PARABIRIMI = 'YTL'"),
            set("KASA", "PARABIRIMI = 'TL'", "PARABIRIMI = 'YTL'"),
            set("BANKA", "PARABIRIMI = 'TL'", "PARABIRIMI = 'YTL'"),
            set("BANKALAR", "HESAPTURU = 'TL'", "HESAPTURU = 'YTL'"),
            set("STOK", "PARABIRIMI = 'TL'", "PARABIRIMI = 'YTL'"),
            set("CARI_HAREKET", "PARABIRIMI = 'TL'", "PARABIRIMI = 'YTL'"),
            set("FIRMALAR", "HESAPPARABIRIMI = 'TL'", "HESAPPARABIRIMI = 'YTL'"),
            set("FIRMALAR", "HESAPPARABIRIMI = 'TL'", "HESAPPARABIRIMI is null"),
            set("FORMPAREMETRELERI", "PARAMETREDEGERI = 'TL'", "PARAMETREDEGERI = 'YTL'", false),
            set("ODEMEPLANI", "PARABIRIMI = 'TL'", "PARABIRIMI = 'YTL'"),
            set("BANKA", "PARABIRIMI = 'TL'", "PARABIRIMI is null"),
            set("CARI_HAREKET", "PARABIRIMI = 'TL'", "PARABIRIMI is null"),
            set("FATURA", "DOVIZPARABIRIMI = 'TL'", "DOVIZPARABIRIMI is null"),
            set("FATURAHAREKETI", "PARABIRIMI = 'TL'", "PARABIRIMI is null"),
            set("FATURAHAREKETI", "PARABIRIMI = 'TL'", "PARABIRIMI = 'YTL'")};
}

// The parameter :bugun stands only in the assignments. The conditions do without it, which is why
// `plan` can count these steps without binding a date.
QList<MaintenanceStep> dateSteps()
{
    return {set("SENETLER", "TARIHI = :bugun", "TARIHI is null"),
            set("CEKLER", "TARIHI = :bugun", "TARIHI is null"),
            set("ODEMEPLANI", "VADETARIHI = :bugun", "VADETARIHI is null"),
            set("CARI_HAREKET", "VADETARIHI = :bugun", "VADETARIHI is null"),
            set("CARI_HAREKET", "ISLEMTARIHI = :bugun", "ISLEMTARIHI is null"),
            set("KASA", "ISLEMTARIHI = :bugun", "ISLEMTARIHI is null"),
            set("BANKA", "ISLEMTARIHI = :bugun", "ISLEMTARIHI is null")};
}

}  // namespace

DataMaintenance::DataMaintenance(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

QString DataMaintenance::doneMessage(Command command)
{
    switch (command) {
        case Command::EmptyAccountCode:
            return QStringLiteral("Carı Kodu Boş Olan Tüm Kayıtlar Silindi");
        case Command::EmptyStockCode:
            return QStringLiteral("Stok Kodu Boş Olan Tüm Kayıtlar Silindi ve Stok Harekette Boş Tutarlar 0 Yapıldı.");
        case Command::EmptyCompanyCode:
            return QStringLiteral("Şirket Kodu Boş Olan Tüm Kayıtlar Silindi");
        case Command::YtlToTl:
            return QStringLiteral("YTL --> TL GEÇİŞ İŞLEMLERİ BAŞARIYLA AYARLANDI ");
        case Command::FillDates:
            return QStringLiteral("BOŞ OLAN VADE VE İLEM TARİHLERİ BUGÜNÜN TARİHİYLE BAŞARIYLA DOLDURULDU ");
    }
    // Reached only by a value outside the enumeration. A new command needs its own case here and
    // in `steps`, otherwise it gets an empty message and an empty list.
    return {};
}

QList<MaintenanceStep> DataMaintenance::steps(Command command)
{
    switch (command) {
        case Command::EmptyAccountCode:
            return accountCodeSteps();
        case Command::EmptyStockCode:
            return stockCodeSteps();
        case Command::EmptyCompanyCode:
            return companyCodeSteps();
        case Command::YtlToTl:
            return ytlSteps();
        case Command::FillDates:
            return dateSteps();
    }
    return {};
}

// Starts with a blank because callers append it directly to a table name. The brackets hold the
// condition together, so that one containing an "or" would still be limited to the company. A step
// for the own company ends as " where (KAYITNO is null) and SIRKETKODU = :sirket".
QString DataMaintenance::where(const MaintenanceStep& step) const
{
    return QStringLiteral(" where (%1)").arg(step.condition) +
           (step.ownCompany ? QStringLiteral(" and SIRKETKODU = :sirket") : QString());
}

// Reads only. Every step is counted against the data as it stands now, without the effect the
// steps before it would have. The company is bound only where `where` has written its placeholder.
QList<MaintenanceStep> DataMaintenance::plan(Command command)
{
    QList<MaintenanceStep> list = steps(command);
    for (MaintenanceStep& s : list) {
        QVariantHash params;
        if (s.ownCompany) params.insert(QStringLiteral("sirket"), m_company);
        s.rows = Query::scalar(m_db, m_tr, QStringLiteral("select count(*) from ") + s.table + where(s), params)
                     .toLongLong();
    }
    return list;
}

QString DataMaintenance::question(const QList<MaintenanceStep>& plan)
{
    // Steps without rows are left out, so a plan that finds nothing yields the bare question. A
    // deletion reads "FATURA (silinecek): 4 kayıt", while an update shows its assignment, as in
    // "KASA (PARABIRIMI = 'TL'): 3 kayıt".
    QString text = kQuestion + QLatin1Char('\n');
    for (const MaintenanceStep& s : plan)
        if (s.rows > 0)
            text += QStringLiteral("\n%1 (%2): %3 kayıt")
                        .arg(s.table, s.action == QLatin1String("delete") ? QStringLiteral("silinecek") : s.action)
                        .arg(s.rows);
    return text;
}

namespace {

/// The cards whose kept figures a step's rows feed: bank accounts, accounts
/// and stocks, by the codes the rows name.
struct TouchedCards {
    QSet<QString> banks, accounts, stocks;

    /// The set a table's rows name their card in, and the column naming it;
    /// none for a table no card sums.
    std::pair<QSet<QString>*, const char*> of(const QString& table)
    {
        if (table == QLatin1String("BANKA") || table == QLatin1String("BANKALAR")) return {&banks, "BANKAKODU"};
        if (table == QLatin1String("CARI_HAREKET") || table == QLatin1String("FIRMALAR")) return {&accounts, "CARIKOD"};
        if (table == QLatin1String("STOKHAREKETI")) return {&stocks, "STOKNO"};
        return {nullptr, nullptr};
    }
};

}  // namespace

qint64 DataMaintenance::run(Command command)
{
    qint64 total = 0;
    // Read once, so all dates filled in by one run are equal even when it passes midnight; the
    // stock recount gets the same day.
    const QDate today = QDate::currentDate();
    TouchedCards touched;
    UnitOfWork unit(m_tr);
    for (const MaintenanceStep& s : steps(command)) {
        QVariantHash params;
        if (s.ownCompany) params.insert(QStringLiteral("sirket"), m_company);
        if (s.action.contains(QLatin1String(":bugun"))) params.insert(QStringLiteral("bugun"), today);
        // The company's cards the step's rows count in, read before the step
        // deletes or changes them (rows of no company count in no card).
        if (const auto [codes, column] = touched.of(s.table); codes && s.ownCompany) {
            Query q(m_db, m_tr);
            q.prepare(QStringLiteral("select distinct %1 from %2").arg(QLatin1String(column), s.table) + where(s));
            q.bind(QStringLiteral("sirket"), m_company);
            q.execute();
            while (q.next())
                if (const QString code = q.value(0).toString(); !code.trimmed().isEmpty()) codes->insert(code);
        }
        const QString sql = s.action == QLatin1String("delete")
                                ? QStringLiteral("delete from ") + s.table + where(s)
                                : QStringLiteral("update ") + s.table + QStringLiteral(" set ") + s.action + where(s);
        // Adds up rows affected per step, not distinct rows: a stock movement with three empty
        // amounts counts three times.
        total += Query::exec(m_db, m_tr, sql, params);
    }
    // A card keeps its figures from its rows: a step that deletes rows or
    // renames their currency or the card's changes what the card sums. The
    // cards follow in the same unit of work, each by its own module's rule.
    cashbank::BankBook(m_db, m_tr).refreshCards(m_company, touched.banks);
    QList<accounts::AccountRef> accountCards;
    for (const QString& code : touched.accounts) accountCards << accounts::AccountRef{m_company, code};
    if (!accountCards.isEmpty()) accounts::AccountBalance(m_db, m_tr).refreshAll(accountCards);
    QList<stock::RecountRequest> stockCards;
    for (const QString& code : touched.stocks) stockCards << stock::RecountRequest{{m_company, code}};
    if (!stockCards.isEmpty()) stock::StockQuantities(m_db, m_tr, today).kalanstok(stockCards);
    // The only commit, placed after the recalculations, so that changed rows and the figures drawn
    // from them become valid together. An error thrown earlier never reaches it.
    unit.commit();
    return total;
}

const QString DataMaintenance::kWithoutRateButton = QStringLiteral("Kuru Olmayan Döviz Kayıtları");
const QString DataMaintenance::kNoRowWithoutRate = QStringLiteral("Kuru Olmayan Döviz Kaydı Yok.");

// Builds one SELECT per source table and joins them into a single list with the same six columns.
// Only the rate of the row's own currency is examined: a USD row with USDKURU 34.5 and an empty
// EUROKURU is not listed, but with USDKURU 1 it is. Rows in TL or other currencies never appear.
// Blanks and letter case around the currency do not matter.
columns::ListStatement DataMaintenance::rowsWithoutRate(const QString& company)
{
    // The tables whose rows carry a currency and its own USD and EURO rates:
    // name, currency, amount and date columns. Fixed texts, never input.
    struct Source {
        const char* table;
        const char* currency;
        const char* amount;
        const char* date;
    };
    static const Source sources[] = {{"KASA", "PARABIRIMI", "TUTAR", "ISLEMTARIHI"},
                                     {"BANKA", "PARABIRIMI", "TUTAR", "ISLEMTARIHI"},
                                     {"CEKLER", "PARABIRIMI", "VADELITUTAR", "ISLEMTARIHI"},
                                     {"SENETLER", "PARABIRIMI", "VADELITUTAR", "ISLEMTARIHI"},
                                     {"GMASRAFLAR", "PARABIRIMI", "MASRAFTUTARI", "ISLEMTARIHI"},
                                     {"FATURA", "DOVIZPARABIRIMI", "GENELTOPLAM", "FATURATARIHI"}};
    // A rate is none when empty, 0 or below, or the login's stand-in 1.
    const auto none = [](const char* rate) {
        return QStringLiteral("(%1 is null or %1 <= 0 or %1 = 1)").arg(QString::fromLatin1(rate));
    };
    QStringList parts;
    for (const Source& s : sources)
        parts << QStringLiteral(
                     "select cast('%1' as varchar(12)) as TABLO, KAYITNO, %4 as TARIH, %2 as PARABIRIMI, %3 as TUTAR, "
                     "cast(:kuryok as varchar(10)) as DURUM from %1 where SIRKETKODU = :s and ((upper(trim(%2)) = "
                     ":usd and %5) or (upper(trim(%2)) = :euro and %6))")
                     .arg(QString::fromLatin1(s.table), QString::fromLatin1(s.currency), QString::fromLatin1(s.amount),
                          QString::fromLatin1(s.date), none("USDKURU"), none("EUROKURU"));
    columns::ListStatement out;
    // Sorting goes by position, as the rows come from a union: table name, then date, then
    // KAYITNO.
    out.sql = parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 1, 3, 2");
    out.params = {{QStringLiteral("s"), company},
                  {QStringLiteral("usd"), QStringLiteral("USD")},
                  {QStringLiteral("euro"), QStringLiteral("EURO")},
                  {QStringLiteral("kuryok"), shell::DocumentSums::kNoRate}};
    return out;
}

// Returns the text to show in each case. While the totals are still being built there is nothing
// to compare, so that is reported first. Otherwise each kind of total with differences gives one
// line, such as "Kasa: 2 toplam", where the number counts differing totals and not movements. The
// check works on the connection alone and is not given this object's transaction.
QString DataMaintenance::checkKeptTotals()
{
    // What each kept total sums, as the user knows it.
    static const QHash<QString, QString> names{{QStringLiteral("GM_TOPLAM"), QStringLiteral("Muhasebe hesapları")},
                                               {QStringLiteral("CARI_TOPLAM"), QStringLiteral("Cari hesaplar")},
                                               {QStringLiteral("CARI_TUR_AY"), QStringLiteral("Cari hareket türleri")},
                                               {QStringLiteral("STOK_TOPLAM"), QStringLiteral("Stoklar")},
                                               {QStringLiteral("KASA_TOPLAM"), QStringLiteral("Kasa")},
                                               {QStringLiteral("BANKA_TOPLAM"), QStringLiteral("Banka")}};
    data::KeptTotals totals(m_db);
    if (!totals.built()) return QStringLiteral("Toplamlar henüz hazırlanıyor; raporlar hareketlerden okunuyor.");
    QStringList differed;
    for (const data::KeptTotals::Check& c : totals.checkCompany(m_company, true))
        if (!c.differences.isEmpty())
            differed << QStringLiteral("%1: %2 toplam").arg(names.value(c.base, c.base)).arg(c.differences.size());
    if (differed.isEmpty()) return QStringLiteral("Toplamlar hareketlerle aynı; düzeltilecek fark yok.");
    return QStringLiteral("Hareketlerden farklı bulunan toplamlar düzeltildi.\n") + differed.join(QLatin1Char('\n'));
}

}  // namespace nor::admin
