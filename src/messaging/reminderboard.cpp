/*
 * Decides which of a fixed set of reminders have something due for one viewer, and builds the
 * queries that list their records. Each reminder is an entry of rows(), whose conditions
 * statement() turns into SQL with bound values. loadDayCounts() reads the day counts behind the
 * date limits, so it belongs before evaluate() and details(). evaluate() asks indicator() for
 * every row and gathers the failures, while details() only returns a statement for the caller to
 * run.
 */
#include "reminderboard.h"

#include "dberror.h"
#include "listmoney.h"
#include "query.h"

#include <stdexcept>

namespace nor::messaging {

/// One condition of a row's query, after the company condition.
struct ReminderBoard::Condition {
    enum Kind {
        UpTo,      ///< the column's day is the limit of `position` or earlier
        On,        ///< the column's day is the limit of `position`
        Equals,    ///< the column equals `text`
        Differs,   ///< the column differs from `text`
        Null,      ///< the column is null
        Birthday,  ///< the column's day and month are today's
        Recent,    ///< after seven days ago, up to tomorrow
        UserCode,  ///< the column is the viewer's user code
        // the column is the viewer's department or "GENEL"
        UserDepartmentOrGeneral,
    };
    Kind kind;
    const char* column;
    // Counts from 1 into the loaded day counts; it stays 0 for the kinds that have no day limit.
    int position = 0;
    const char* text = nullptr;
};

namespace {

using C = ReminderBoard::Condition;

// One reminder as plain data. Entries are filled by position, so the order of the fields matters,
// and an entry that sets `walk` must also write out `detailColumns`, even when it is just "*".
struct RowDefinition {
    const char* caption;
    // Must have a SIRKETKODU column, because every statement starts with the company condition.
    const char* table;
    QList<C> indicator;
    std::optional<QList<C>> details;  ///< the indicator's conditions when unset
    const char* order;                ///< order of the details
    const char* layout;
    bool guarded;  ///< a failing query only hides the row
    // Used by the details only; the indicator selects a constant.
    QString detailColumns = QStringLiteral("*");
    /// How the indicator reaches its first record: the index it walks in
    /// order, so the engine stops at the first entry that qualifies instead
    /// of gathering every entry in range; null leaves it to the optimizer.
    const char* walk = nullptr;
};

// The notes' (company, state, date) index walked downwards from the limit.
const char* const kNotesByState =
    "PLAN (SENETLER ORDER SENETLER_SIRKET_DURUM_TARIHI_D) ORDER BY SIRKETKODU DESC, ODEMEDURUMU DESC, TARIHI DESC";

// The first day the database stores: "up to" a limit starts here, which
// takes every dated record and lets an index range skip the undated ones.
const QDate kFirstDay(1, 1, 1);

// The details of the company's own notes (row 16) take these columns in place of "*".
const char* const kPaperColumns =
    "ISLEMTARIHI, GIRISCARIUNVAN, TEL, ADRES, SENETSAYISI, TARIHI, VADELITUTAR, BORCLUSU, ODEMEDURUMU, ACIKLAMA";

// The place in this list is the row number, counted from 1, which callers and kOpeningOrder use.
// An entry put in the middle would renumber all that follow, and a new one also needs its number
// in kOpeningOrder to be evaluated.
const QList<RowDefinition>& rows()
{
    // A bare {} in the place of the details leaves them unset, so the list uses the indicator's
    // conditions; it does not mean an empty list of conditions. Rows 5, 8, 9, 14 and 16 carry
    // conditions of their own for the details. Where a walk is given, its ORDER BY names the
    // company and then the columns the row filters on, so the index order and the conditions have
    // to be changed together.
    static const QList<RowDefinition> r{
        {"Vade Tarihi Gelmiş SENETLERINIZ var ",
         "SENETLER",
         {{C::UpTo, "TARIHI", 1}, {C::Equals, "ODEMEDURUMU", 0, "PORTFÖY"}},
         {},
         "TARIHI, GIRISCARIUNVAN",
         "senetrapor1.frf",
         false,
         "*",
         kNotesByState},
        {"Vade Tarihi Gelmiş BANKADA SENETLER var ",
         "SENETLER",
         {{C::UpTo, "TARIHI", 2}, {C::Equals, "CIKISTURU", 0, "BANKA"}, {C::Equals, "ODEMEDURUMU", 0, "BANKA"}},
         {},
         "TARIHI, GIRISCARIUNVAN",
         "senetrapor1.frf",
         false,
         "*",
         kNotesByState},
        {"Vade Tarihi Gelmiş CİROLU SENETLER var ",
         "SENETLER",
         {{C::On, "TARIHI", 3}, {C::Equals, "CIKISTURU", 0, "CİRO"}, {C::Equals, "ODEMEDURUMU", 0, "CİRO"}},
         {},
         "TARIHI, GIRISCARIUNVAN",
         "senetrapor1.frf",
         false,
         "*",
         kNotesByState},
        {"Vade Tarihi Gelmiş ÇEKLERINIZ var ",
         "CEKLER",
         {{C::Equals, "CEKTURU", 0, "MÜŞTERİ"}, {C::UpTo, "TARIHI", 4}, {C::Equals, "ODEMEDURUMU", 0, "PORTFÖY"}},
         {},
         "TARIHI, GIRISCARIUNVAN",
         "cekrapor1.frf",
         false,
         "*",
         "PLAN (CEKLER ORDER CEKLER_SIRKET_TUR_DURUM_TARIHI) ORDER BY SIRKETKODU, CEKTURU, ODEMEDURUMU, TARIHI"},
        {"Ödeme günü gelmiş FİRMA ÇEKLERINIZ var ",
         "CEKLER",
         {{C::On, "TARIHI", 5}, {C::Equals, "CEKTURU", 0, "FİRMA"}},
         QList<C>{{C::UpTo, "TARIHI", 5}, {C::Equals, "CEKTURU", 0, "FİRMA"}, {C::Equals, "ODEMEDURUMU", 0, "FİRMA"}},
         "TARIHI, GIRISCARIUNVAN",
         "cekrapor1.frf",
         false},
        {"Günü Gelmiş BANKA İşleminiz var",
         "BANKA",
         {{C::On, "VADETARIHI", 7}},
         {},
         "KAYITNO",
         "bankarapor1.frf",
         false,
         "*",
         "PLAN (BANKA ORDER BANKA_SIRKET_VADE) ORDER BY SIRKETKODU, VADETARIHI"},
        {"Günü Gelmiş Faturası Kesilmemiş İrsaliye var",
         "IRSALIYE",
         {{C::UpTo, "VADETARIHI", 6}, {C::Null, "FATURANO"}},
         {},
         nullptr,
         "irsaliyerapor1.frf",
         false,
         "*",
         "PLAN (IRSALIYE ORDER IRSALIYE_SIRKET_FATNO_VADE) ORDER BY SIRKETKODU, FATURANO, VADETARIHI"},
        {"Günü Gelmiş Sözleşme İşe Başlamanız var",
         "SOZLESME",
         {{C::UpTo, "ISEBASLAMATARIHI", 8}, {C::Differs, "SONUC", 0, "TAMAMLANDI"}},
         QList<C>{{C::UpTo, "ISEBASLAMATARIHI", 8},
                  {C::Differs, "SONUC", 0, "TAMAMLANDI"},
                  {C::Differs, "SONUC", 0, "17 TAMAMLANDI"}},
         "ISEBASLAMATARIHI",
         "istakibi1.frf",
         true},
        {"Günü Gelmiş Gaz Acma var",
         "SOZLESME",
         {{C::Differs, "PROJECIZIMI", 0, "H"}, {C::UpTo, "GAZACRANDTARIHI", 9}, {C::Differs, "SONUC", 0, "TAMAMLANDI"}},
         QList<C>{{C::Differs, "PROJECIZIMI", 0, "H"},
                  {C::UpTo, "GAZACRANDTARIHI", 9},
                  {C::Differs, "SONUC", 0, "TAMAMLANDI"},
                  {C::Differs, "SONUC", 0, "17 TAMAMLANDI"}},
         "GAZACRANDTARIHI",
         "istakibi1.frf",
         true},
        {"Günü Gelmiş Hatırlatma-Notunuz var",
         "ACIKLAMALAR",
         {{C::On, "TARIH2", 10}, {C::Equals, "UYARSINMI", 0, "EVET"}},
         {},
         "TARIH2",
         "aciklamarapor1.frf",
         false},
        {"Günü Gelmiş Keşifiniz Var",
         "KESIFBILGILERI",
         {{C::Equals, "KESIFEGIDILMI", 0, "H"}, {C::UpTo, "KESIFTARIHI", 10}},
         {},
         "KAYITTARIHI",
         "kesifraporu1.frf",
         true},
        {"Günü Gelmiş Eksik İşleriniz Var",
         "EKSIKISLER",
         {{C::UpTo, "YAPMATARIHI", 10}, {C::Differs, "SONUC", 0, "YAPILDI"}},
         {},
         nullptr,
         "eksikisraporu1.frf",
         true},
        {"Günü Gelmiş Ödeme Planınız Var",
         "ODEMEPLANI",
         {{C::UpTo, "VADETARIHI", 10}, {C::Equals, "SONUC", 0, "BEKLEMEDE"}},
         {},
         "VADETARIHI",
         "odemeplaniraporu1.frf",
         false,
         "*",
         "PLAN (ODEMEPLANI ORDER ODEMEPLANI_SIRKET_SONUC_VADE) ORDER BY SIRKETKODU, SONUC, VADETARIHI"},
        {"Günü Gelmiş İş Programınız Var",
         "ISPROGRAMI",
         {{C::UpTo, "BASLAMATARIHI", 10}, {C::Equals, "SONUC", 0, "BEKLIYOR"}},
         QList<C>{{C::UpTo, "BASLAMATARIHI", 1}, {C::Equals, "SONUC", 0, "BEKLIYOR"}},
         "BASLAMATARIHI",
         "isprogramirapor1.frf",
         false},
        {"Vade Tarihi Gelmiş Faturalarınız Var",
         "FATURA",
         {{C::On, "VADETARIHI", 6}},
         {},
         nullptr,
         "faturarapor2.frf",
         false,
         "*",
         "PLAN (FATURA ORDER FATURA_SIRKET_VADE) ORDER BY SIRKETKODU, VADETARIHI"},
        {"Ödeme günü gelmiş FİRMA SENETLERİNİZ var ",
         "SENETLER",
         {{C::On, "TARIHI", 3}, {C::Equals, "SENETTURU", 0, "FİRMA"}},
         QList<C>{{C::UpTo, "TARIHI", 5}, {C::Equals, "SENETTURU", 0, "FİRMA"}, {C::Equals, "ODEMEDURUMU", 0, "FİRMA"}},
         "TARIHI, GIRISCARIUNVAN",
         "senetrapor1.frf",
         false,
         kPaperColumns},
        {"Günü Gelmiş Siparişleriniz Var",
         "SIPARISHAREKETI",
         {{C::UpTo, "TESLIMTARIHI", 1}, {C::Equals, "SONUC", 0, "Beklemede"}},
         {},
         "TESLIMTARIHI",
         "siparishareketraporu1.frf",
         false,
         shell::kPrintedOrderLineColumns,
         "PLAN (SIPARISHAREKETI ORDER SIPARISHAREKETI_SRK_SONUC_TES) ORDER BY SIRKETKODU, SONUC, TESLIMTARIHI"},
        {"Vadesi Gelmiş C.Hareket  Dekontunuz Var",
         "CARI_HAREKET",
         {{C::Equals, "KILIT", 0, "H"}, {C::UpTo, "VADETARIHI", 1}},
         {},
         "CARIUNVAN",
         "carihareketraporu1.frf",
         false,
         "*",
         "PLAN (CARI_HAREKET ORDER CARI_HAREKET_SIRKET_KILIT_VADE) ORDER BY SIRKETKODU, KILIT, VADETARIHI"},
        {"Bu Gün Doğum Günü Olanlar",
         "FIRMALAR",
         {{C::Birthday, "DOGUMTARIHI"}},
         {},
         "FIRMA_ADI",
         "firmaraporu1.frf",
         false,
         "*",
         "PLAN (FIRMALAR INDEX (FIRMALAR_DOGUMGUNU))"},
        {"Acık Hesap Listesi",
         "FIRMALAR",
         {{C::Equals, "DURUM", 0, "B"}},
         {},
         "FIRMA_ADI",
         "firmaborcalacak.frf",
         false,
         "*",
         "PLAN (FIRMALAR ORDER FIRMALAR_SIRKET_DURUM) ORDER BY SIRKETKODU, DURUM"},
        {"Yeni Duyuru Eklendi",
         "DUYURU",
         {{C::Recent, "DUYURUTARIHI"}, {C::UserDepartmentOrGeneral, "DEPARTMAN"}},
         {},
         nullptr,
         "",
         true},
        {"Yeni Göreviniz Var",
         "GOREVLER",
         {{C::UserCode, "PERSONELKODU"}, {C::Recent, "KAYITTARIHI"}},
         {},
         nullptr,
         "",
         true},
    };
    return r;
}

const RowDefinition& definition(int row)
{
    // Row numbers start at 1 and the list at 0: row 1 is the entry at index 0, and row 0 is
    // refused here.
    if (row < 1 || row > ReminderBoard::kRows) throw std::out_of_range("reminder row");
    return rows().at(row - 1);
}

// The order the opening asks the rows in.
constexpr int kOpeningOrder[] = {18, 20, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 6, 7, 5, 4, 3, 2, 1, 19, 21, 22};

}  // namespace

// Runs no query. The day is fixed here, so all limits of one board count from the same date even
// if midnight passes meanwhile.
ReminderBoard::ReminderBoard(Database& db, Transaction& tr, Viewer viewer, QDate today)
    : m_db(db), m_tr(tr), m_viewer(std::move(viewer)), m_today(today)
{}

QString ReminderBoard::caption(int row)
{
    // The texts are UTF-8 literals with Turkish letters, so they need fromUtf8; a Latin-1
    // conversion would garble them.
    return QString::fromUtf8(definition(row).caption);
}

QString ReminderBoard::layoutFile(int row)
{
    return QString::fromUtf8(definition(row).layout);
}

void ReminderBoard::loadDayCounts()
{
    Query q(m_db, m_tr);
    // The position of a count is its place in KAYITNO order, not a stored number, so the ordering
    // is essential. The rows belong to the company "SISTEM", not to the viewer's company, so the
    // same counts serve every company.
    q.prepare(
        QStringLiteral("select PARAMETREDEGERI from FORMPAREMETRELERI where FORMADI = :form and SIRKETKODU = "
                       ":company order by KAYITNO"));
    q.bind(QStringLiteral("form"), QStringLiteral("uyari"));
    q.bind(QStringLiteral("company"), QStringLiteral("SISTEM"));
    q.execute();
    // Positions without a stored row count as 0 days, which makes their limit today. Resetting
    // first also clears the values of an earlier load.
    for (int p = 1; p <= kPositions; ++p) m_days.at(p) = 0;
    int position = 0;
    // The position is tested before the fetch, so rows beyond the last position are ignored.
    while (position < kPositions && q.next()) {
        ++position;
        bool ok = false;
        const int days = q.value(0).toString().trimmed().toInt(&ok);
        // Text that is not a whole number, empty text included, is kept as "no value" and is not
        // an error yet. Only a row that uses the position fails, in limit() below.
        m_days.at(position) = ok ? std::optional<int>(days) : std::nullopt;
    }
    q.close();
}

// Table, column names and the column list enter the SQL as text from the constants of this file;
// the company, the days and the compared words are bound.
columns::ListStatement ReminderBoard::statement(int row, bool forDetails, const QString& columns) const
{
    const RowDefinition& d = definition(row);
    // Details that are unset fall back on the indicator's conditions.
    const QList<C>& conditions = forDetails && d.details ? *d.details : d.indicator;
    columns::ListStatement s;
    s.sql = QStringLiteral("select ") + columns + QStringLiteral(" from ") + QLatin1String(d.table) +
            QStringLiteral(" where SIRKETKODU = :company");
    s.params.insert(QStringLiteral("company"), m_viewer.company);
    // Turns a position into a date: with today 10 March and a count of 3 the limit is 13 March,
    // and a negative count puts it before today. A count that could not be read throws, which
    // evaluate() catches for each row but details() passes on to its caller.
    auto limit = [&](int position) {
        const std::optional<int>& days = m_days.at(position);
        if (!days)
            throw std::runtime_error(QStringLiteral("Uyarı parametresi %1 tam sayı değil (Ekran Parametreleri, uyari).")
                                         .arg(position)
                                         .toStdString());
        return m_today.addDays(*days);
    };
    // Parameters are named by the condition's index (a0, b0, a1, ...), not by column, because one
    // column can appear twice, as SONUC does in the details of rows 8 and 9.
    int n = 0;
    for (const C& c : conditions) {
        const QString col = QLatin1String(c.column);
        const QString a = QStringLiteral("a%1").arg(n);
        const QString b = QStringLiteral("b%1").arg(n);
        ++n;
        switch (c.kind) {
            case C::UpTo:
                s.sql += QStringLiteral(" and %1 >= :%2 and %1 < :%3").arg(col, a, b);
                s.params.insert(a, kFirstDay);
                // The end is the day after the limit, exclusive, so a record with a time of day on
                // the limit itself still counts. A limit of 13 March gives "< 14 March".
                s.params.insert(b, limit(c.position).addDays(1));
                break;
            case C::On:
                s.sql += QStringLiteral(" and %1 >= :%2 and %1 < :%3").arg(col, a, b);
                // Takes the limit day alone, whatever the time: for 13 March, from 13 March up to
                // but not including 14 March.
                s.params.insert(a, limit(c.position));
                s.params.insert(b, limit(c.position).addDays(1));
                break;
            case C::Equals:
                s.sql += QStringLiteral(" and %1 = :%2").arg(col, a);
                s.params.insert(a, QString::fromUtf8(c.text));
                break;
            case C::Differs:
                // In SQL a null compared with "<>" is not true, so records without a value in this
                // column are left out.
                s.sql += QStringLiteral(" and %1 <> :%2").arg(col, a);
                s.params.insert(a, QString::fromUtf8(c.text));
                break;
            case C::Null:
                s.sql += QStringLiteral(" and %1 is null").arg(col);
                break;
            case C::Birthday:
                // The expression of the birthday index FIRMALAR_DOGUMGUNU.
                s.sql += QStringLiteral(" and extract(month from %1) * 100 + extract(day from %1) = :%2").arg(col, a);
                // Month times 100 plus day gives each day of the year its own number: 7 November
                // is 1107. 29 February, 229, comes up only in leap years.
                s.params.insert(a, m_today.month() * 100 + m_today.day());
                break;
            case C::Recent:
                s.sql += QStringLiteral(" and %1 > :%2 and %1 < :%3").arg(col, a, b);
                // Both ends are exclusive. On 10 March the bounds are 3 and 12 March, so of the
                // records stored by day alone, 4 March is the first taken and 11 March the last.
                s.params.insert(a, m_today.addDays(-7));
                s.params.insert(b, m_today.addDays(2));
                break;
            case C::UserCode:
                s.sql += QStringLiteral(" and %1 = :%2").arg(col, a);
                s.params.insert(a, m_viewer.userCode);
                break;
            case C::UserDepartmentOrGeneral:
                // The brackets are needed: "and" binds tighter than "or", and without them "GENEL"
                // records of other companies would match too.
                s.sql += QStringLiteral(" and (%1 = :%2 or %1 = :%3)").arg(col, a, b);
                s.params.insert(a, m_viewer.department);
                s.params.insert(b, QStringLiteral("GENEL"));
                break;
        }
    }
    // Only the details are sorted here. An indicator's walk brings its own ORDER BY, and a second
    // one would make the statement invalid.
    if (forDetails && d.order) s.sql += QStringLiteral(" order by ") + QLatin1String(d.order);
    return s;
}

bool ReminderBoard::indicator(int row)
{
    // The column list gives "select first 1 1": at most one record, and the constant 1 instead of
    // its columns, since only its existence matters.
    const columns::ListStatement s = statement(row, false, QStringLiteral("first 1 1"));
    Query q(m_db, m_tr);
    const char* walk = definition(row).walk;
    try {
        // The walk goes after the conditions, where the PLAN and ORDER BY clauses belong. It adds
        // no parameters, so the same ones fit with or without it.
        q.prepare(walk ? s.sql + QLatin1Char(' ') + QLatin1String(walk) : s.sql);
    } catch (const DbError&) {
        // A database whose index is missing still answers, through the optimizer.
        if (!walk) throw;
        // Only a failure to prepare leads here; an error while executing is passed on.
        q.prepare(s.sql);
    }
    q.bindAll(s.params);
    q.execute();
    const bool found = q.next();
    q.close();
    // True when at least one record meets the row's conditions.
    return found;
}

columns::ListStatement ReminderBoard::details(int row) const
{
    // Nothing is run here. An unknown row number or an unreadable day count that the row needs
    // throws while the statement is being built.
    return statement(row, true, definition(row).detailColumns);
}

ReminderBoard::Evaluation ReminderBoard::evaluate()
{
    Evaluation e;
    // The order affects only when each query runs; the results are stored under the row number.
    for (int row : kOpeningOrder) {
        // The try is inside the loop, so a row that fails does not keep the remaining rows from
        // being asked.
        try {
            e.shown.at(row) = indicator(row);
        } catch (const std::exception& ex) {
            e.shown.at(row) = false;
            const QString why = QString::fromUtf8(ex.what());
            // The same message is kept once. If the count at position 10 is unreadable, rows 10 to
            // 14 all fail with one text: rows 10, 13 and 14 would each report it but it appears a
            // single time, while the guarded rows 11 and 12 add nothing.
            if (!definition(row).guarded && !e.problems.contains(why)) e.problems << why;
        }
    }
    return e;
}

}  // namespace nor::messaging
