/*
 * Defines the ledger report over the voucher lines and builds the statements for its list, totals,
 * journals and groups. One table of boxes drives both the inputs of the window and the copying of
 * their values into LedgerCriteria, which LedgerReports::addCriteria turns into conditions.
 * LedgerReportQuery adds the main account name to the base class's list statement. Totals,
 * journals and groups take their condition from listed(), so they cover the same lines; the
 * carry-forward uses just the company and a day.
 */
#include "ledgerreportdefinition.h"

#include "reportmoneyrules.h"

#include "query.h"
#include "sqltext.h"

#include <QDateTime>

namespace nor::ledger {
namespace {

/// A criteria box: its control name (the LedgerCriteria member it fills),
/// its caption (empty: the second box of a pair) and the column of its
/// distinct-value picker.
struct Box {
    // Used twice: as the criterion's name in the definition and as the key under which
    // ledgerCriteriaOf looks up the value. Both come from this one entry, so they cannot drift
    // apart.
    const char* name;
    const char* caption;
    // A pointer to the member lets one loop fill every field: for the entry "kasaKodu" the text of
    // that box goes into LedgerCriteria::kasaKodu.
    QString LedgerCriteria::*member;
    // Stays empty for boxes without a distinct-value picker, such as the dates, account codes and
    // amounts.
    const char* distinct = "";
};

// Built on the first call and kept for the life of the program, so it is ready even when the
// definition is asked for during static initialisation. The entry order is the order of the
// criteria. A new entry adds the input and copies its value; making a condition of it is the work
// of LedgerReports::addCriteria.
const QList<Box>& boxes()
{
    static const QList<Box> list{
        {"fisTarihi1", "Fiş Tarihi", &LedgerCriteria::fisTarihi1},
        {"fisTarihi2", "", &LedgerCriteria::fisTarihi2},
        {"fisNo1", "Fiş No", &LedgerCriteria::fisNo1, "fisno"},
        {"fisNo2", "", &LedgerCriteria::fisNo2, "fisno"},
        {"hesapKodu1", "Hesap Kodu", &LedgerCriteria::hesapKodu1},
        {"hesapKodu2", "", &LedgerCriteria::hesapKodu2},
        {"hesapAdi", "Hesap Adı", &LedgerCriteria::hesapAdi},
        {"yevmiyeNo1", "Yevmiye No", &LedgerCriteria::yevmiyeNo1, "yevmiyeno"},
        {"yevmiyeNo2", "", &LedgerCriteria::yevmiyeNo2, "yevmiyeno"},
        {"hesapTipi", "Hesap Tipi", &LedgerCriteria::hesapTipi, "HESAPTIPI"},
        {"hesapCinsi", "Hesap Cinsi", &LedgerCriteria::hesapCinsi, "hesapcinsi"},
        {"fisTuru", "Fiş Türü", &LedgerCriteria::fisTuru, "fisturu"},
        {"anaHesapKodu", "Ana H.Kodu", &LedgerCriteria::anaHesapKodu, "ANAHESAPKODU"},
        {"muavinHesapKodu", "Muavin H.Kodu", &LedgerCriteria::muavinHesapKodu, "MUAVINHESAPKODU"},
        {"grupKodu", "Grup Kodu", &LedgerCriteria::grupKodu, "GRUPKODU"},
        {"sinifKodu", "Sınıf Kodu", &LedgerCriteria::sinifKodu, "sinifkodu"},
        {"altTaliKodu", "Alt Talı Kodu", &LedgerCriteria::altTaliKodu, "ALTTALIKODU"},
        {"hiyerarsiKodu", "Hiyerarşi Kodu", &LedgerCriteria::hiyerarsiKodu, "HIYERARSIKODU"},
        {"kasaKodu", "Kasa Kodu", &LedgerCriteria::kasaKodu, "kasakodu"},
        {"borc1", "Borc", &LedgerCriteria::borc1},
        {"borc2", "", &LedgerCriteria::borc2},
        {"alacak1", "Alacak", &LedgerCriteria::alacak1},
        {"alacak2", "", &LedgerCriteria::alacak2},
        {"bakiyeDurum", "B.Durumu", &LedgerCriteria::bakiyeDurum},
        {"eflasyonHTipi", "Efls.H.Tipi", &LedgerCriteria::eflasyonHTipi, "EFLASYONHTIPI"},
        {"eflasyonHCinsi", "Efls.H.Cinsi", &LedgerCriteria::eflasyonHCinsi, "EFLASYONHCINSI"},
        {"ozelKod1", "Özel Kod 1", &LedgerCriteria::ozelKod1, "ozelkod1"},
        {"ozelKod2", "Özel Kod 2", &LedgerCriteria::ozelKod2, "ozelkod2"},
    };
    return list;
}

}  // namespace

// Copies every value as text, dates and amounts included; nothing is parsed or checked at this
// point. The sort choice is read separately because it is not a criteria box and has no entry in
// the table.
LedgerCriteria ledgerCriteriaOf(const shell::CriteriaValues& values)
{
    LedgerCriteria k;
    for (const Box& b : boxes()) k.*(b.member) = values.text(QString::fromLatin1(b.name));
    k.order = values.text(QStringLiteral("cmb_index1"));
    return k;
}

// Answers only for the first voucher number and first journal number box. Any other name,
// including the second box of these pairs and the date, account and amount ranges, gives an empty
// string.
QString pairedBox(const QString& box)
{
    if (box == QLatin1String("fisNo1")) return QStringLiteral("fisNo2");
    if (box == QLatin1String("yevmiyeNo1")) return QStringLiteral("yevmiyeNo2");
    return {};
}

shell::ReportDefinition ledgerReportDefinition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Genel Muhasebe Raporları");
    d.objectName = QStringLiteral("Tfrm_muavinrapor");
    d.table = QStringLiteral("GMUHASEBE1");
    d.distinctTable = QStringLiteral("gmuhasebe1");
    d.keyField = QStringLiteral("KAYITNO");
    for (const Box& b : boxes()) {
        shell::Criterion c = shell::criteria::input(b.name, b.caption);
        c.distinctColumn = QString::fromLatin1(b.distinct);
        d.criteria << c;
    }
    for (shell::Criterion& c : d.criteria) {
        // Only the first date box names the end of the range, while both date boxes become date
        // inputs.
        if (c.name == QLatin1String("fisTarihi1")) c.rangeTo = QStringLiteral("fisTarihi2");
        // The voucher dates are date boxes; the ledger's builder below reads them.
        if (c.name.startsWith(QLatin1String("fisTarihi"))) c.kind = shell::CriterionKind::Date;
    }
    // The boxes add their conditions through the ledger's one condition builder.
    shell::Criterion all;
    all.kind = shell::CriterionKind::Custom;
    all.name = QStringLiteral("ledgerCriteria");
    // Problems are gathered before anything is thrown, so two faulty boxes reach the user as one
    // message of two lines instead of one after the other.
    all.build = [](const shell::CriteriaValues& values, shell::SqlConditions& conditions) {
        QStringList problems;
        LedgerReports::addCriteria(ledgerCriteriaOf(values), conditions, problems);
        if (!problems.isEmpty()) throw shell::CriteriaError(problems.join(QLatin1Char('\n')));
    };
    d.criteria << all;
    d.noSort = QString();
    d.sortColumns = LedgerReports::orderColumns();
    // ANAHESAPADI is filled by the alias that LedgerReportQuery::listele adds to the select; the
    // two names must stay equal.
    d.columns = {
        {QStringLiteral("FISTARIHI"), QStringLiteral("Fiş Tarihi"), {}},
        {QStringLiteral("YEVMIYENO"), QStringLiteral("Yevmiye No"), {}},
        {QStringLiteral("FISNO"), QStringLiteral("Fiş No"), {}},
        {QStringLiteral("HESAPKODU"), QStringLiteral("Hesap Kodu"), {}},
        {QStringLiteral("HESAPACIKLAMASI"), QStringLiteral("Hesap Adı"), {}},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), {}},
        {QStringLiteral("BORC"), QStringLiteral("Borç"), QStringLiteral("#,###.00")},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), QStringLiteral("#,###.00")},
        {QStringLiteral("FISTURU"), QStringLiteral("Fiş Türü"), {}},
        {QStringLiteral("EVRAKTURU"), QStringLiteral("Evrak Türü"), {}},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"), {}},
        {QStringLiteral("ANAHESAPKODU"), QStringLiteral("Ana H.Kodu"), {}},
        {QStringLiteral("ANAHESAPADI"), QStringLiteral("Ana Hesap Adı"), {}},
        {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod 1"), {}},
        {QStringLiteral("OZELKOD2"), QStringLiteral("Özel Kod 2"), {}},
        {QStringLiteral("DONEMKILIDI"), QStringLiteral("Dönem Kilidi"), {}},
    };
    // The sum is rounded, not each line: three lines of 0.004 add up to 0.012 and show 0.01, where
    // rounding each line first would give 0.
    d.totals = {
        {QStringLiteral("edt_toplamborc"), QStringLiteral("Toplam Borc"), QStringLiteral("round(sum(BORC), 2)")},
        {QStringLiteral("edt_toplamalacak"), QStringLiteral("Toplam Alacak"), QStringLiteral("round(sum(ALACAK), 2)")}};
    // The count runs over the record key, which is not among the listed columns, and so gives the
    // number of lines.
    d.footer = {{QStringLiteral("BORC"), SummaryKind::Sum, QStringLiteral("#,###.00")},
                {QStringLiteral("ALACAK"), SummaryKind::Sum, QStringLiteral("#,###.00")},
                {QStringLiteral("KAYITNO"), SummaryKind::Count, {}}};
    d.fastReportAlias = QStringLiteral("gmuhasebe1");
    return d;
}

LedgerReportQuery::LedgerReportQuery(Database& db, Transaction& tr, shell::LoginContext ctx)
    : shell::ReportQuery(db, tr, std::move(ctx), ledgerReportDefinition())
{}

// Extends the base list with the main account's name, or with a typed null when names are switched
// off, so the result has the same columns either way. The subquery may return one row at most: if
// an account code stands in the chart twice, as records 7 and 19, the name of record 7 is taken. A
// code absent from the chart gives null.
columns::ListStatement LedgerReportQuery::listele(const shell::CriteriaValues& values)
{
    columns::ListStatement list = shell::ReportQuery::listele(values);
    const QString name = m_mainAccountNames ? QStringLiteral(
                                                  "(select first 1 h.hesapadi from hesapplani h where h.sirketkodu = "
                                                  "gmuhasebe1.sirketkodu and h.muhasebekodu = gmuhasebe1.anahesapkodu "
                                                  "order by h.kayitno)")
                                            : QStringLiteral("cast(null as varchar(120))");
    // Cuts the first eight characters, so the base statement has to begin with exactly "select *".
    // The star is qualified with the table because Firebird accepts no further column after a bare
    // one.
    list.sql.replace(0, QStringLiteral("select *").size(),
                     QStringLiteral("select gmuhasebe1.*, %1 as ANAHESAPADI").arg(name));
    return list;
}

// Joins the condition text with the parameters it names. The text starts with "and", so it must
// follow a condition already present in the statement, and the parameters must include sirketkodu.
LedgerCondition LedgerReportQuery::listed() const
{
    LedgerCondition c;
    c.text = QStringLiteral(" and SIRKETKODU = :sirketkodu") + condition();
    c.params = params();
    c.companyDays = LedgerReports::daysOnly(ledgerCriteriaOf(values()));
    return c;
}

columns::ListStatement LedgerReportQuery::listTotals() const
{
    const LedgerCondition c = listed();
    return {LedgerReports::totalsSql(c), c.params};
}

columns::ListStatement LedgerReportQuery::journalGroups() const
{
    const LedgerCondition c = listed();
    return {LedgerReports::journalMasterSql(c), c.params};
}

// Uses the same condition as journalGroups, so the detail lines and the journals they belong to
// come from one selection.
columns::ListStatement LedgerReportQuery::journalLines() const
{
    const LedgerCondition c = listed();
    return {LedgerReports::journalDetailSql(c), c.params};
}

// Without a valid day, rdb$database serves as a one-row source, so the caller still reads borc and
// alacak from a single row.
columns::ListStatement LedgerReportQuery::carriedForward(const QDate& before) const
{
    // Without a first day nothing comes before the listed journals: the
    // carry-forward is zero, not every line of the company counted twice.
    if (!before.isValid())
        return {QStringLiteral("select cast(0 as double precision) borc, cast(0 as double precision) alacak from "
                               "rdb$database"),
                {}};
    // Binds its own parameters, not those of listed(), so an account or amount range in the boxes
    // does not narrow the carry-forward. The day is bound as its midnight: 1 March becomes 1 March
    // 00:00.
    return {LedgerReports::carriedForwardSql(true),
            {{QStringLiteral("s"), shell::sqlValue(context().aktifsirketkodu)},
             {QStringLiteral("before"), QDateTime(before, QTime(0, 0))}}};
}

// The column becomes part of the SQL text, where no parameter can stand, so it first goes through
// sortColumn; an empty answer means no statement at all.
std::optional<columns::ListStatement> LedgerReportQuery::groups(const QString& column) const
{
    const QString c = sortColumn(column);
    if (c.isEmpty()) return std::nullopt;
    const LedgerCondition listedLines = listed();
    return columns::ListStatement{LedgerReports::groupSql(listedLines, c), listedLines.params};
}

// Resolves the column as groups does, so callers must handle the empty result here too.
std::optional<columns::ListStatement> LedgerReportQuery::unbalancedGroups(const QString& column) const
{
    const QString c = sortColumn(column);
    if (c.isEmpty()) return std::nullopt;
    const LedgerCondition listedLines = listed();
    return columns::ListStatement{LedgerReports::unbalancedSql(listedLines, c), listedLines.params};
}

// The company is part of the condition, so the key of another company's line finds no row.
QString LedgerReportQuery::voucherNumberOf(qint64 kayitno)
{
    return Query::scalar(m_db, m_tr,
                         QStringLiteral("select fisno from gmuhasebe1 where kayitno = :k and sirketkodu = :s"),
                         {{QStringLiteral("k"), kayitno}, {QStringLiteral("s"), context().aktifsirketkodu}})
        .toString();
}

namespace {
// The money rules check this report's definition when the program starts.
const shell::reportmoney::Registered kRegistered1{"Tfrm_muavinrapor", [] { return ledgerReportDefinition(); }};
}  // namespace

}  // namespace nor::ledger
