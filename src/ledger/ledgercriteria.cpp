/*
 * Turns the typed boxes of a report form into SQL text with bound values and builds the select
 * statements around it. condition() starts with the company, then addCriteria() appends the filled
 * boxes as " and …" parts; text that can't be read goes into `problems`, which makes ok() false.
 * The functions that return SQL run nothing: those that take a condition put its text after "where
 * 1=1" and leave the binding of its params to the caller.
 */
#include "ledgercriteria.h"

#include "dateinput.h"
#include "displayformat.h"
#include "sqltext.h"

#include <QDateTime>

namespace nor::ledger {
namespace {

// A date box: an unfilled mask ("  .  .    ") counts as empty.
void dateCriterion(LedgerCondition& c, shell::SqlConditions& s, const QString& typed, bool upTo, const QString& label)
{
    QString text = typed;
    text.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    if (text.isEmpty()) return;
    // A result of any other kind than a full date is reported and adds no SQL, so the list would
    // be wider than asked if a caller ignored `problems`.
    const shell::DateInput in = shell::DateInput::parse(typed.trimmed());
    if (in.kind != shell::DateInput::Kind::Date) {
        c.problems << QStringLiteral("%1: Geçersiz Tarih \"%2\"").arg(label, typed.trimmed());
        return;
    }
    // "Up to" a day takes every line of that day, whatever its time.
    if (upTo)
        s.text += QStringLiteral(" and fistarihi < %1").arg(s.bind(QDateTime(in.date.addDays(1), QTime(0, 0))));
    else
        s.compare(QStringLiteral("fistarihi"), ">=", in.date);
}

// A from/to pair: one value in both boxes is an equality, which the
// company's indexes serve in the order the lists ask.
void textRange(shell::SqlConditions& s, const QString& column, const QString& from, const QString& to)
{
    // "100" in both boxes gives one `=`, while "100" and "200" give `>=` and `<=`. Two blank boxes
    // are equal too, so the first test keeps them from becoming an equality.
    if (!from.trimmed().isEmpty() && from.trimmed() == to.trimmed()) {
        s.compare(column, "=", from);
        return;
    }
    s.compare(column, ">=", from);
    s.compare(column, "<=", to);
}

void numberCriterion(LedgerCondition& c, shell::SqlConditions& s, const QString& column, const char* op,
                     const QString& typed, const QString& label)
{
    // A false return means the text is no number; the label and the typed text then tell the user
    // which box to correct.
    if (!s.compareNumber(column, op, typed))
        c.problems << QStringLiteral("%1: Geçersiz Tutar \"%2\"").arg(label, typed.trimmed());
}

}  // namespace

const QStringList& LedgerReports::orderColumns()
{
    // The list is also the gate for column names, which can't be bound as values: listSql() and
    // groupSql() insert a name only when it is found here. The lookup is case-sensitive, so
    // "FISNO" passes and "fisno" does not.
    static const QStringList columns{QStringLiteral("KAYITNO"),         QStringLiteral("FISNO"),
                                     QStringLiteral("FISTARIHI"),       QStringLiteral("HESAPKODU"),
                                     QStringLiteral("HESAPACIKLAMASI"), QStringLiteral("YEVMIYENO"),
                                     QStringLiteral("ACIKLAMA"),        QStringLiteral("BORC"),
                                     QStringLiteral("ALACAK"),          QStringLiteral("FISTURU"),
                                     QStringLiteral("OZELKOD1"),        QStringLiteral("OZELKOD2"),
                                     QStringLiteral("ANAHESAPKODU"),    QStringLiteral("MUAVINHESAPKODU"),
                                     QStringLiteral("GRUPKODU"),        QStringLiteral("SINIFKODU"),
                                     QStringLiteral("HESAPTIPI"),       QStringLiteral("HESAPCINSI"),
                                     QStringLiteral("ALTTALIKODU"),     QStringLiteral("HIYERARSIKODU"),
                                     QStringLiteral("EFLASYONHTIPI"),   QStringLiteral("EFLASYONHCINSI"),
                                     QStringLiteral("BORCBAKIYE"),      QStringLiteral("ALACAKBAKIYE"),
                                     QStringLiteral("BAKIYE")};
    return columns;
}

std::optional<LedgerDays> LedgerReports::daysOnly(const LedgerCriteria& k)
{
    LedgerCriteria others = k;
    others.fisTarihi1.clear();
    others.fisTarihi2.clear();
    others.order.clear();
    // A new criterion box has to be added here as well as in addCriteria(). If it were left out, a
    // condition narrowed by it would still pass as a plain range of days, and totals kept per
    // company would be taken for it.
    const QStringList boxes{others.fisNo1,     others.fisNo2,      others.hesapKodu1,    others.hesapKodu2,
                            others.hesapAdi,   others.yevmiyeNo1,  others.yevmiyeNo2,    others.hesapTipi,
                            others.hesapCinsi, others.fisTuru,     others.anaHesapKodu,  others.muavinHesapKodu,
                            others.grupKodu,   others.sinifKodu,   others.altTaliKodu,   others.hiyerarsiKodu,
                            others.kasaKodu,   others.borc1,       others.borc2,         others.alacak1,
                            others.alacak2,    others.bakiyeDurum, others.eflasyonHTipi, others.eflasyonHCinsi,
                            others.ozelKod1,   others.ozelKod2};
    for (const QString& box : boxes)
        if (!box.trimmed().isEmpty()) return std::nullopt;
    LedgerDays days;
    // Each typed text is paired with the address of the day it fills, so one loop body serves both
    // ends. The texts come from `k`, because the dates in the copy were cleared above.
    for (auto [typed, into] : {std::pair{&k.fisTarihi1, &days.from}, std::pair{&k.fisTarihi2, &days.to}}) {
        QString text = *typed;
        text.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
        // An empty box leaves its day invalid, which stands for a range open on that side.
        if (text.isEmpty()) continue;
        const shell::DateInput in = shell::DateInput::parse(typed->trimmed());
        // One unreadable date voids the whole answer, so half a range is not mistaken for the one
        // the user typed.
        if (in.kind != shell::DateInput::Kind::Date) return std::nullopt;
        *into = in.date;
    }
    return days;
}

LedgerCondition LedgerReports::condition(const LedgerCriteria& k, const QString& company)
{
    LedgerCondition c;
    shell::SqlConditions s;
    // The company comes first and is bound like the other values; the leading " and " fits behind
    // the "where 1=1" of the statements below.
    s.text = QStringLiteral(" and sirketkodu = %1").arg(s.bind(shell::sqlValue(company)));
    addCriteria(k, s, c.problems);
    c.text = s.text;
    c.params = s.params;
    // Asked only once the boxes read well; with a problem, companyDays stays unset.
    if (c.ok()) c.companyDays = daysOnly(k);
    return c;
}

void LedgerReports::addCriteria(const LedgerCriteria& k, shell::SqlConditions& s, QStringList& problems)
{
    // This local condition just collects problems for the helpers, which expect one. The SQL and
    // its values go into `s`, and the messages are appended to the caller's list at the end,
    // keeping those already there.
    LedgerCondition c;
    dateCriterion(c, s, k.fisTarihi1, false, QStringLiteral("Fiş Tarihi"));
    dateCriterion(c, s, k.fisTarihi2, true, QStringLiteral("Fiş Tarihi"));
    textRange(s, QStringLiteral("fisno"), k.fisNo1, k.fisNo2);
    textRange(s, QStringLiteral("hesapkodu"), k.hesapKodu1, k.hesapKodu2);
    s.compare(QStringLiteral("hesapaciklamasi"), "=", k.hesapAdi);
    textRange(s, QStringLiteral("yevmiyeno"), k.yevmiyeNo1, k.yevmiyeNo2);
    s.compare(QStringLiteral("hesaptipi"), "=", k.hesapTipi);
    s.compare(QStringLiteral("hesapcinsi"), "=", k.hesapCinsi);
    s.compare(QStringLiteral("fisturu"), "=", k.fisTuru);
    s.compare(QStringLiteral("anahesapkodu"), "=", k.anaHesapKodu);
    s.compare(QStringLiteral("muavinhesapkodu"), "=", k.muavinHesapKodu);
    s.compare(QStringLiteral("grupkodu"), "=", k.grupKodu);
    s.compare(QStringLiteral("sinifkodu"), "=", k.sinifKodu);
    s.compare(QStringLiteral("alttalikodu"), "=", k.altTaliKodu);
    s.compare(QStringLiteral("hiyerarsikodu"), "=", k.hiyerarsiKodu);
    s.compare(QStringLiteral("kasakodu"), "=", k.kasaKodu);
    numberCriterion(c, s, QStringLiteral("borc"), ">=", k.borc1, QStringLiteral("Borc"));
    numberCriterion(c, s, QStringLiteral("borc"), "<=", k.borc2, QStringLiteral("Borc"));
    numberCriterion(c, s, QStringLiteral("alacak"), ">=", k.alacak1, QStringLiteral("Alacak"));
    numberCriterion(c, s, QStringLiteral("alacak"), "<=", k.alacak2, QStringLiteral("Alacak"));
    s.compare(QStringLiteral("bakiyedurum"), "=", k.bakiyeDurum);
    s.compare(QStringLiteral("eflasyonhtipi"), "=", k.eflasyonHTipi);
    s.compare(QStringLiteral("eflasyonhcinsi"), "=", k.eflasyonHCinsi);
    s.compare(QStringLiteral("ozelkod1"), "=", k.ozelKod1);
    s.compare(QStringLiteral("ozelkod2"), "=", k.ozelKod2);
    problems << c.problems;
}

QString LedgerReports::listSql(const LedgerCondition& c, const QString& order)
{
    QString sql = QStringLiteral("select * from gmuhasebe1 where 1=1") + c.text;
    // The second key, kayitno, settles the order of lines that share a value, such as the lines of
    // one voucher. An empty or unknown column leaves the list unsorted.
    if (orderColumns().contains(order)) sql += QStringLiteral(" order by %1, kayitno").arg(order);
    return sql;
}

QString LedgerReports::totalsSql(const LedgerCondition& c)
{
    return QStringLiteral(
               "select round(sum(borc), 2) toplamborc, round(sum(alacak), 2) toplamalacak, "
               "sum(borcbakiye) toplamborcbakiye, sum(alacakbakiye) toplamalacakbakiye from gmuhasebe1 "
               "where 1=1") +
           c.text;
}

QString LedgerReports::groupSql(const LedgerCondition& c, const QString& column)
{
    // A group report can't do without a column, so an empty or unknown one falls back to the
    // journal number.
    const QString g = orderColumns().contains(column) ? column : QStringLiteral("YEVMIYENO");
    return QStringLiteral(
               "select %1 as aciklama, count(*) adet, sum(borc) tborc, sum(alacak) talacak, "
               "sum(borcbakiye) tborcbakiye, sum(alacakbakiye) talacakbakiye, (sum(borc) - sum(alacak)) "
               "tbakiye from gmuhasebe1 where 1=1%2 group by %1 order by %1")
        .arg(g, c.text);
}

QString LedgerReports::unbalancedSql(const LedgerCondition& c, const QString& column)
{
    // Either side may be the larger one; cents of floating sums do not count.
    QString sql = groupSql(c, column);
    // HAVING must stand between GROUP BY and ORDER BY, so the finished statement is cut at its
    // sort clause. Searching from the end finds the clause groupSql() put last; if that function
    // stopped sorting, this cut would no longer hold.
    const int at = sql.lastIndexOf(QStringLiteral(" order by "));
    return sql.left(at) + QStringLiteral(" having round(sum(borc), 2) <> round(sum(alacak), 2)") + sql.mid(at);
}

QString LedgerReports::journalMasterSql(const LedgerCondition& c)
{
    // The key is inserted before the condition's text is joined on, so a percent sign in that text
    // is not read as a placeholder. The key uses just the two grouped columns, which lets it stand
    // in the select list.
    return QStringLiteral(
               "select yevmiyeno, fistarihi, count(*) adet, sum(borc) borc, sum(alacak) alacak, %1 anahtar from "
               "gmuhasebe1 where 1=1")
               .arg(journalKey()) +
           c.text + QStringLiteral(" group by fistarihi, yevmiyeno order by fistarihi, yevmiyeno");
}

// The criteria sit in the inner query, where names without an alias mean the inner table. They
// therefore choose groups and not lines: if one line of a five-line journal matches, all five are
// returned.
QString LedgerReports::journalDetailSql(const LedgerCondition& c)
{
    // Every line of the company with the date and journal number of a listed
    // group, whatever the other criteria; a line without a number belongs to no group.
    return QStringLiteral(
               "select g.*, %1 anahtar from gmuhasebe1 g where g.sirketkodu = :sirketkodu and "
               "g.yevmiyeno is not null and exists (select 1 from gmuhasebe1 where 1=1")
               .arg(journalKey(QStringLiteral("g."))) +
           c.text +
           QStringLiteral(
               " and gmuhasebe1.yevmiyeno = g.yevmiyeno and gmuhasebe1.fistarihi = g.fistarihi) "
               "order by g.fistarihi, g.yevmiyeno, g.hesapkodu, g.kayitno");
}

QString LedgerReports::journalKey(const QString& alias)
{
    // The alias must bring its own dot, as in "g.". The bar keeps number and date apart, and since
    // `||` with a null gives null, a line without a number has no key. Master and detail rows
    // match on this text, so both must build it here.
    return QStringLiteral("%1yevmiyeno || '|' || cast(%1fistarihi as varchar(30))").arg(alias);
}

QString LedgerReports::carriedForwardSql(bool withDate)
{
    // `:before` is part of the statement only when `withDate` is true, so bind it just then. The
    // strict `<` leaves the from-day itself out of the carried sum, as the list already shows it.
    return QStringLiteral("select sum(borc) borc, sum(alacak) alacak from gmuhasebe1 where sirketkodu = :s") +
           (withDate ? QStringLiteral(" and fistarihi < :before") : QString());
}

}  // namespace nor::ledger
