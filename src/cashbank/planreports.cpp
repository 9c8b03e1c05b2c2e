/*
 * Composes the SELECT statements for the payment-plan lists and returns them with their
 * parameters; it runs none of them. Conditions are collected in a SqlConditions, whose text and
 * parameters grow together and are returned as a pair. Each statement starts from "where 1=1", so
 * every condition can be appended with a leading "and", and each one is limited to a single
 * SIRKETKODU.
 */
#include "planreports.h"

#include "paymentplans.h"
#include "sqltext.h"

namespace nor::cashbank {

// This prompt is not among orderColumns(), so leaving it selected yields a list without an order
// by.
const QString PlanReports::kNoOrder = QStringLiteral("SIRALAMA SEÇ");

namespace {

// Text of blanks only counts as no filter. The trimming serves the test alone: the value is passed
// on as it was typed.
void textPlanReport(shell::SqlConditions& k, const char* column, const char* op, const QString& value)
{
    if (!value.trimmed().isEmpty()) k.compare(QString::fromLatin1(column), op, value);
}

// An invalid date means that this end of the range is open.
void datePlanReport(shell::SqlConditions& k, const char* column, const char* op, const QDate& value)
{
    if (value.isValid()) k.compare(QString::fromLatin1(column), op, value);
}

// Zero is a real limit here and only an absent value is skipped: 0 in borc1 still adds "BORC >= ".
// The number itself goes through bind, which returns the marker placed in the text.
void numberPlanReport(shell::SqlConditions& k, const char* column, const char* op, const std::optional<double>& value)
{
    if (value)
        k.text +=
            QStringLiteral(" and %1 %2 %3").arg(QString::fromLatin1(column), QString::fromLatin1(op), k.bind(*value));
}

/// The conditions the kind tabs share with the report tab.
void periodsAndStates(shell::SqlConditions& k, const PlanReportCriteria& c)
{
    // Only the two date ranges are added here, both ends included; the result, approval and way of
    // entry come from states(), which callers must call as well.
    datePlanReport(k, "ISLEMTARIHI", ">=", c.islemtarihi1);
    datePlanReport(k, "ISLEMTARIHI", "<=", c.islemtarihi2);
    datePlanReport(k, "VADETARIHI", ">=", c.vadetarihi1);
    datePlanReport(k, "VADETARIHI", "<=", c.vadetarihi2);
}

void states(shell::SqlConditions& k, const PlanReportCriteria& c)
{
    textPlanReport(k, "SONUC", "=", c.sonuc);
    textPlanReport(k, "ONAYDURUMU", "=", c.onaydurumu);
    textPlanReport(k, "ISLEMSEKLI", "=", c.islemsekli);
}

}  // namespace

// Besides filling the choice box, this is the list report() checks the order against. The names
// must stay in upper case, because report() converts the typed order before looking it up.
const QStringList& PlanReports::orderColumns()
{
    static const QStringList columns{
        QStringLiteral("KAYITNO"),    QStringLiteral("CARIKOD"),     QStringLiteral("CARIUNVAN"),
        QStringLiteral("VADETARIHI"), QStringLiteral("ISLEMTARIHI"), QStringLiteral("BORC"),
        QStringLiteral("ALACAK"),     QStringLiteral("EVRAKNO"),     QStringLiteral("EVRAKTURU"),
        QStringLiteral("ISLEMTURU"),  QStringLiteral("ISLEMCINSI"),  QStringLiteral("ISLEMSEKLI"),
        QStringLiteral("PARABIRIMI"), QStringLiteral("ACIKLAMA"),    QStringLiteral("OZELKOD"),
        QStringLiteral("BANKAKODU"),  QStringLiteral("BANKAADI"),    QStringLiteral("SONUC"),
        QStringLiteral("ONAYDURUMU")};
    return columns;
}

QStringList PlanReports::layouts()
{
    QStringList out;
    for (int n = 1; n <= 4; ++n) out << QStringLiteral("odemeplaniraporu%1.frf").arg(n);
    return out;
}

// All filters are joined with "and", so an unset criteria object lists every row of the company.
// Asking for SONUC equal to plan::kDone together with incompleteOnly contradicts itself and finds
// nothing.
columns::ListStatement PlanReports::report(const QString& company, const PlanReportCriteria& c)
{
    shell::SqlConditions k;
    k.compare(QStringLiteral("SIRKETKODU"), "=", company);
    textPlanReport(k, "BANKAKODU", "=", c.bankakodu);
    numberPlanReport(k, "BORC", ">=", c.borc1);
    numberPlanReport(k, "BORC", "<=", c.borc2);
    numberPlanReport(k, "ALACAK", ">=", c.alacak1);
    numberPlanReport(k, "ALACAK", "<=", c.alacak2);
    textPlanReport(k, "EVRAKNO", ">=", c.evrakno1);
    textPlanReport(k, "EVRAKNO", "<=", c.evrakno2);
    textPlanReport(k, "CARIKOD", ">=", c.carikod1);
    textPlanReport(k, "ISLEMTURU", "=", c.islemturu);
    textPlanReport(k, "CARIKOD", "<=", c.carikod2);
    textPlanReport(k, "KULLANICI", "=", c.kullanici);
    textPlanReport(k, "PARABIRIMI", "=", c.parabirimi);
    if (!c.aciklama.trimmed().isEmpty()) {
        if (c.aciklamaContains)
            k.like(QStringLiteral("ACIKLAMA"), c.aciklama, shell::Match::Contains);
        else
            k.compare(QStringLiteral("ACIKLAMA"), "=", c.aciklama);
    }
    textPlanReport(k, "OZELKOD", "=", c.ozelkod);
    periodsAndStates(k, c);
    textPlanReport(k, "EVRAKTURU", "=", c.evrakturu);
    states(k, c);
    if (c.incompleteOnly) k.compare(QStringLiteral("SONUC"), "<>", plan::kDone);
    datePlanReport(k, "DEGISTIRMETARIHI", ">=", c.degistirmetarihi1);
    datePlanReport(k, "DEGISTIRMETARIHI", "<=", c.degistirmetarihi2);
    // A column name cannot be bound as a parameter, so it is put into the text, but only after
    // matching the fixed list. " carikod " becomes CARIKOD and sorts; any text not listed gives no
    // order.
    const QString order = c.order.trimmed().toUpper();
    const QString orderBy =
        orderColumns().contains(order) ? QStringLiteral(" order by ODEMEPLANI.") + order : QString();
    return {QStringLiteral("select * from ODEMEPLANI where 1=1") + k.text + orderBy, k.params};
}

// Of the criteria only the date ranges and the three states apply; amounts, accounts, description
// and order are ignored. KAYITNO settles the order of rows due on the same day.
columns::ListStatement PlanReports::ofKind(const QString& company, const QString& kind, const PlanReportCriteria& c)
{
    shell::SqlConditions k;
    k.compare(QStringLiteral("SIRKETKODU"), "=", company);
    k.compare(QStringLiteral("EVRAKTURU"), "=", kind);
    periodsAndStates(k, c);
    states(k, c);
    return {QStringLiteral("select * from ODEMEPLANI where 1=1") + k.text +
                QStringLiteral(" order by ODEMEPLANI.VADETARIHI, ODEMEPLANI.KAYITNO"),
            k.params};
}

// Three keys give three markers in the "in" list. An empty list is turned away first, since "in
// ()" is not valid SQL. The company condition stays, so a key of another company brings no row.
std::optional<columns::ListStatement> PlanReports::selected(const QString& company, const QList<qint64>& keys)
{
    if (keys.isEmpty()) return std::nullopt;
    shell::SqlConditions k;
    k.compare(QStringLiteral("SIRKETKODU"), "=", company);
    QStringList marks;
    for (const qint64 key : keys) marks << k.bind(key);
    k.text += QStringLiteral(" and KAYITNO in (%1)").arg(marks.join(QStringLiteral(", ")));
    return columns::ListStatement{
        QStringLiteral("select * from ODEMEPLANI where 1=1") + k.text + QStringLiteral(" order by ODEMEPLANI.KAYITNO"),
        k.params};
}

}  // namespace nor::cashbank
