/*
 * Adds up voucher lines per account code, rolls the sums up the chart of accounts by dotted code
 * and stores one gmrapor row per chart account under a new report number. A build first gathers
 * its sums, then writes inside one unit of work, and after the commit asks for the money documents
 * without a voucher. Sums and balances are formed as whole kuruş in qint64, so comparisons with
 * zero are exact. Conditions travel as SQL text starting with " and" plus named parameters, so
 * each query that takes one ends in "where 1=1" before the text is appended.
 */
#include "trialbalance.h"

#include "database.h"
#include "decimal.h"
#include "displayformat.h"
#include "kepttotals.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "unvoucheredmoney.h"

#include <QMap>

#include <algorithm>

namespace nor::ledger {

const QString TrialBalance::kBuilt = QStringLiteral("Mizan Başarıyla Oluşturuldu.");

TrialBalance::TrialBalance(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(shell::sqlValue(company).toString())
{}

// The dot keeps neighbours apart: "100.01" belongs to "100", while "1000" does not. An empty
// account code owns nothing. build() applies the same rule through its map walk, so a change here
// has to be made there too.
bool TrialBalance::belongsTo(const QString& lineCode, const QString& accountCode)
{
    return !accountCode.isEmpty() && (lineCode == accountCode || lineCode.startsWith(accountCode + QLatin1Char('.')));
}

TrialBalanceResult TrialBalance::build(const LedgerCondition& lines, const TrialBalanceOptions& options,
                                       const QDateTime& now)
{
    // The totals of each account code the lines use, in whole kuruş.
    struct Sums {
        qint64 borc = 0;
        qint64 alacak = 0;
    };
    // The map has to be a sorted one: the roll-up below relies on all codes with a common prefix
    // lying next to each other.
    QMap<QString, Sums> byCode;
    Sums uncoded;  // lines without an account code: on the sides, under no account
    // Adds to what is already there, so the monthly totals and the loose days at the ends of a
    // range can pass through it one after the other and end in the same sums.
    const auto add = [&byCode, &uncoded](Query& q) {
        while (q.next()) {
            Sums& s = q.isNull(0) ? uncoded : byCode[q.value(0).toString()];
            s.borc += toKurus(q.value(1).toDouble());
            s.alacak += toKurus(q.value(2).toDouble());
        }
    };
    // Grouped by the code as an expression: grouped by the bare column, the
    // optimiser walks the (company, account) index in account order and
    // fetches every line by its place in that order (three times the page
    // visits, scattered over the table); so the lines are read in the order
    // they are stored and sorted. The order of the result does not matter here.
    const auto lineSums = [&](const QString& condition, const QVariantHash& params) {
        Query q(m_db, m_tr);
        // Null joined with '' stays null in SQL, so lines without a code still arrive as a null
        // group and go to uncoded.
        q.prepare(QStringLiteral("select hesapkodu || '', sum(borc), sum(alacak) from gmuhasebe1 where 1=1") +
                  condition + QStringLiteral(" group by hesapkodu || ''"));
        q.bindAll(params);
        q.execute();
        add(q);
    };
    // The company's lines in a range of days: the whole months from the kept
    // monthly totals, the days at the ends of the range from the lines
    // through the (company, date) index. Any other criterion reads the lines.
    const std::optional<data::MonthSplit> split =
        lines.companyDays ? std::optional(data::MonthSplit::of(lines.companyDays->from, lines.companyDays->to))
                          : std::nullopt;
    if (split) data::KeptTotals(m_db).fold();
    // The callback empties both sums before it reads, so running it again starts from zero instead
    // of doubling the figures. Without whole months it leaves them empty, and the row spans below
    // supply the entire range.
    const bool kept = split && data::KeptTotals::read(m_db, m_tr, [&] {
                          byCode.clear();
                          uncoded = {};
                          if (!split->wholeMonths) return;
                          QVariantHash params{{QStringLiteral("s"), m_company}};
                          Query q(m_db, m_tr);
                          // monthCondition is handed params while the text is put together, so the
                          // parameters are bound only after this statement.
                          q.prepare(data::KeptTotals::figuresSql(
                              data::KeptTotals::of(QStringLiteral("GM_TOPLAM")), {QStringLiteral("HESAPKODU")},
                              QStringLiteral(" and SIRKETKODU = :s") + split->monthCondition(params),
                              {QStringLiteral("BORC"), QStringLiteral("ALACAK")}));
                          q.bindAll(params);
                          q.execute();
                          add(q);
                      });
    if (kept) {
        // Each span includes its first day and excludes its end, so a boundary day is not counted
        // twice and a time of day on the last day does not drop a line.
        for (const auto& [from, before] : split->rowSpans)
            lineSums(
                QStringLiteral(" and sirketkodu = :s and fistarihi >= :ilk and fistarihi < :son"),
                {{QStringLiteral("s"), m_company}, {QStringLiteral("ilk"), from}, {QStringLiteral("son"), before}});
    } else {
        lineSums(lines.text, lines.params);
    }

    TrialBalanceResult r;
    {
        // Starting from uncoded puts lines without an account into the two sides but not into the
        // balances. With 100.00 debit on a code and 100.00 credit on none, the sides are equal
        // while the balances read 100.00 and 0.
        Sums sides = uncoded;
        qint64 debitBalances = 0;
        qint64 creditBalances = 0;
        for (const Sums& s : std::as_const(byCode)) {
            sides.borc += s.borc;
            sides.alacak += s.alacak;
            // Debit and credit are netted within one code, never across codes: 150.00 against
            // 40.00 adds 110.00 to the debit balances and nothing to the credit ones.
            debitBalances += std::max<qint64>(s.borc - s.alacak, 0);
            creditBalances += std::max<qint64>(s.alacak - s.borc, 0);
        }
        r.totals = {fromKurus(sides.borc), fromKurus(sides.alacak), fromKurus(debitBalances),
                    fromKurus(creditBalances)};
        // The second query over the lines is spent only when the sides differ. It takes the
        // caller's condition, not the month split, because it needs the journal numbers.
        if (sides.borc != sides.alacak) r.unbalanced = unbalancedVouchers(lines);
    }
    UnitOfWork unit(m_tr);
    // This removes all the company's stored reports, not just one, and has to run before the
    // inserts or it would take the new rows as well.
    if (options.deleteOld)
        Query::exec(m_db, m_tr, QStringLiteral("delete from gmrapor where sirketkodu = :s"),
                    {{QStringLiteral("s"), m_company}});
    // A generator stands outside transaction control, so a build that fails leaves a gap in the
    // numbers and its number is not given out again.
    r.raporNo = static_cast<double>(m_db.genId(m_tr, QStringLiteral("GMRAPORNO")));
    r.raporAdi = shell::sqlValue(options.reportName).toString();
    // A build on 5 March 2024 at 14:07:09 without a name is called "240305-140709".
    if (r.raporAdi.isEmpty()) r.raporAdi = now.toString(QStringLiteral("yyMMdd-HHmmss"));

    Query chart(m_db, m_tr);
    chart.prepare(
        QStringLiteral("select muhasebekodu, hesapadi, hesaptipi, ozelkod1, anahesapkodu, muavinhesapkodu "
                       "from hesapplani where sirketkodu = :s order by muhasebekodu"));
    chart.bind(QStringLiteral("s"), m_company);
    chart.execute();
    Query insert(m_db, m_tr);
    insert.prepare(QStringLiteral(
        "insert into gmrapor (kayitno, fisturu, hesapkodu, hesapaciklamasi, borc, alacak, borcbakiye, alacakbakiye, "
        "bakiye, bakiyedurum, ozelkod1, sirketkodu, anahesapkodu, muavinhesapkodu, raporno, raporadi) values "
        "(gen_id(AUTOINCGMRAPOR, 1), :fisturu, :hesapkodu, :hesapaciklamasi, :borc, :alacak, :borcbakiye, "
        ":alacakbakiye, :bakiye, :bakiyedurum, :ozelkod1, :s, :anahesapkodu, :muavinhesapkodu, :raporno, :raporadi)"));
    // Every chart level gets its own row, so a line is counted in each account above it. With
    // 30.00 on 100.01 and 20.00 on 100.02, the row of 100 holds 50.00 and the two rows below hold
    // 30.00 and 20.00. That is why r.totals is taken from byCode and not from these rows.
    while (chart.next()) {
        const QString code = chart.value(0).toString();
        struct {
            qint64 borc = 0;
            qint64 alacak = 0;
        } total;
        // The account's own code, then the codes below it: all of them follow
        // one another in code order.
        if (const auto own = byCode.constFind(code); own != byCode.constEnd() && !code.isEmpty()) {
            total.borc += own->borc;
            total.alacak += own->alacak;
        }
        const QString below = code + QLatin1Char('.');
        // The walk starts at the first key not below "100." and ends at the first without that
        // prefix. "100-5" sorts before "100." and would break a walk begun at "100" itself, which
        // is why the own code is looked up separately; "1000" sorts after and ends it.
        for (auto it = byCode.lowerBound(below);
             !code.isEmpty() && it != byCode.constEnd() && it.key().startsWith(below); ++it) {
            total.borc += it->borc;
            total.alacak += it->alacak;
        }
        // Movement is judged by the sides, not the balance: an account with 50.00 on both sides is
        // closed but still gets its row.
        if (options.movementOnly && total.borc <= 0 && total.alacak <= 0) continue;
        // For 40.00 debit and 150.00 credit this is -11000 kuruş: borcbakiye 0, alacakbakiye
        // 110.00, bakiye 110.00 with "A".
        const qint64 difference = total.borc - total.alacak;
        insert.bind(QStringLiteral("fisturu"), chart.value(2));
        insert.bind(QStringLiteral("hesapkodu"), code.isEmpty() ? QVariant() : QVariant(code));
        insert.bind(QStringLiteral("hesapaciklamasi"), chart.value(1));
        insert.bind(QStringLiteral("borc"), fromKurus(total.borc));
        insert.bind(QStringLiteral("alacak"), fromKurus(total.alacak));
        insert.bind(QStringLiteral("borcbakiye"), fromKurus(difference > 0 ? difference : 0));
        insert.bind(QStringLiteral("alacakbakiye"), fromKurus(difference < 0 ? -difference : 0));
        // The balance as one figure with its side: "B" a debit, "A" a credit balance, none when closed.
        insert.bind(QStringLiteral("bakiye"), fromKurus(difference < 0 ? -difference : difference));
        insert.bind(QStringLiteral("bakiyedurum"), difference > 0   ? QVariant(QStringLiteral("B"))
                                                   : difference < 0 ? QVariant(QStringLiteral("A"))
                                                                    : QVariant());
        insert.bind(QStringLiteral("ozelkod1"), chart.value(3));
        insert.bind(QStringLiteral("s"), m_company);
        insert.bind(QStringLiteral("anahesapkodu"), chart.value(4));
        insert.bind(QStringLiteral("muavinhesapkodu"), chart.value(5));
        insert.bind(QStringLiteral("raporno"), r.raporNo);
        // Only the stored name is cut to 40 characters; the result keeps it in full.
        insert.bind(QStringLiteral("raporadi"), r.raporAdi.left(40));
        insert.execute();
        ++r.rows;
    }
    unit.commit();
    UnvoucheredMoney money(m_db, m_tr, m_company);
    r.withoutVoucher = UnvoucheredMoney::summary(money.documents());
    return r;
}

// Each sum becomes kuruş before the subtraction, so floating-point remainders do not pass for a
// difference. Only the selected lines count: a voucher of 100.00 against 100.00 is listed when the
// condition picks just one of its sides.
QList<UnbalancedVoucher> TrialBalance::unbalancedVouchers(const LedgerCondition& lines)
{
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select yevmiyeno, sum(borc), sum(alacak) from gmuhasebe1 where 1=1") + lines.text +
              QStringLiteral(" group by yevmiyeno order by yevmiyeno"));
    q.bindAll(lines.params);
    q.execute();
    QList<UnbalancedVoucher> out;
    while (q.next()) {
        const qint64 difference = toKurus(q.value(1).toDouble()) - toKurus(q.value(2).toDouble());
        if (difference != 0) out.append({q.isNull(0) ? QString() : q.value(0).toString(), difference});
    }
    return out;
}

QString TrialBalance::sidesMessage(const TrialBalanceResult& r)
{
    if (!r.sidesDiffer()) return {};
    QStringList text{
        QStringLiteral("Mizanın Borç ve Alacak Toplamları Tutmuyor. Fark: %1")
            .arg(displayformat::formatNumber(r.totals.borc - r.totals.alacak, QStringLiteral("#,##0.00")))};
    text << QStringLiteral("Tutmayan Yevmiye Fişleri:");
    // Both texts go into one arg call, so a percent marker inside a journal number is not replaced
    // in a second pass.
    for (const UnbalancedVoucher& v : r.unbalanced)
        text << QStringLiteral("%1  Fark: %2")
                    .arg(v.yevmiyeno.isEmpty() ? QStringLiteral("(Yevmiye No Yok)") : v.yevmiyeno,
                         displayformat::formatNumber(fromKurus(v.differenceKurus), QStringLiteral("#,##0.00")));
    return text.join(QLatin1Char('\n'));
}

LedgerCondition TrialBalance::condition(const TrialBalanceCriteria& k, const QString& company)
{
    LedgerCondition c;
    shell::SqlConditions s;
    // This assigns the text instead of appending to it, so it has to stay ahead of the
    // comparisons.
    s.text = QStringLiteral(" and sirketkodu = %1").arg(s.bind(shell::sqlValue(company)));
    // Codes compare as text, both ends included: from "100" to "120" takes in "100.01" and "120"
    // but not "120.01", which sorts after "120".
    s.compare(QStringLiteral("hesapkodu"), ">=", k.hesapKodu1);
    s.compare(QStringLiteral("hesapkodu"), "<=", k.hesapKodu2);
    s.compare(QStringLiteral("hesapaciklamasi"), "=", k.hesapAdi);
    s.compare(QStringLiteral("fisturu"), "=", k.hesapTipi);
    s.compare(QStringLiteral("anahesapkodu"), "=", k.anaHesapKodu);
    s.compare(QStringLiteral("muavinhesapkodu"), "=", k.muavinHesapKodu);
    s.compare(QStringLiteral("ozelkod1"), "=", k.ozelKod1);
    // An unreadable number is noted in problems and the remaining fields are still checked, so the
    // user can be told of all of them at once. The condition is returned either way; the caller
    // has to look at problems.
    const auto number = [&](const char* column, const char* op, const QString& typed, const QString& label) {
        if (!s.compareNumber(QLatin1String(column), op, typed))
            c.problems << QStringLiteral("%1: Geçersiz Tutar \"%2\"").arg(label, typed.trimmed());
    };
    number("borc", ">=", k.borc1, QStringLiteral("Borc"));
    number("borc", "<=", k.borc2, QStringLiteral("Borc"));
    number("alacak", ">=", k.alacak1, QStringLiteral("Alacak"));
    number("alacak", "<=", k.alacak2, QStringLiteral("Alacak"));
    number("raporno", "=", k.raporNo, QStringLiteral("Rapor No"));
    c.text = s.text;
    c.params = s.params;
    return c;
}

LedgerCondition TrialBalance::reportCondition(double raporNo) const
{
    LedgerCondition c;
    c.text = QStringLiteral(" and sirketkodu = :s and raporno = :r");
    c.params = {{QStringLiteral("s"), m_company}, {QStringLiteral("r"), raporNo}};
    return c;
}

// Ordering by code puts "100" ahead of "100.01"; kayitno settles the order when several reports
// hold the same account.
QString TrialBalance::listSql(const LedgerCondition& c)
{
    return QStringLiteral("select * from gmrapor where 1=1") + c.text + QStringLiteral(" order by hesapkodu, kayitno");
}

// totals() reads these columns by position, so their order must match there. The sums cover each
// selected row, parent and sub-account alike.
QString TrialBalance::totalsSql(const LedgerCondition& c)
{
    return QStringLiteral(
               "select sum(borc) toplamborc, sum(alacak) toplamalacak, sum(borcbakiye) toplamborcbakiye, "
               "sum(alacakbakiye) toplamalacakbakiye from gmrapor where 1=1") +
           c.text;
}

TrialBalanceTotals TrialBalance::totals(const LedgerCondition& c)
{
    Query q(m_db, m_tr);
    q.prepare(totalsSql(c));
    q.bindAll(c.params);
    q.execute();
    TrialBalanceTotals t;
    if (q.next()) {
        t.borc = q.value(0).toDouble();
        t.alacak = q.value(1).toDouble();
        t.borcBakiye = q.value(2).toDouble();
        t.alacakBakiye = q.value(3).toDouble();
    }
    return t;
}

}  // namespace nor::ledger
