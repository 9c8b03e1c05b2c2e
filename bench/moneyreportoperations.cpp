/*
 * Measures the cash report's first screen and the average due date of one account, each through
 * the program's report classes and through a few hand-written statements. Each side writes its
 * figures as one line of text in a fixed order, money in kuruş, so that the two lines can be
 * compared directly. The program's side throws when it finds no rows, which keeps an empty run
 * from passing as a fast one. Closures share the result texts and the prepared statements, and the
 * program's side also needs this object alive.
 */
#include "moneyreportoperations.h"

#include "barestatement.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "decimal.h"
#include "duedateaverage.h"
#include "moneycolumns.h"
#include "moneyreports.h"
#include "transaction.h"

#include <QDateTime>

#include <memory>

namespace nor::bench {
namespace {

// A cash row's amount in TL: at the row's own rate of its currency. A foreign
// row without a given rate (empty, 0 or the stand-in 1) is worth nothing in TL.
const QString kRowRate = QStringLiteral(
    "(case when coalesce(upper(trim(PARABIRIMI)), '') in ('', 'TL', 'YTL') then 1 "
    "when upper(trim(PARABIRIMI)) = 'USD' then (case when USDKURU > 0 and USDKURU <> 1 then USDKURU end) "
    "when upper(trim(PARABIRIMI)) = 'EURO' then (case when EUROKURU > 0 and EUROKURU <> 1 then EUROKURU end) end)");

// Rows of a first screen: the dataset's first batch.
constexpr qint64 kFirstScreen = 200;

// Raises DbError with the operation's name, so a run with an unusable result ends there instead of
// being reported.
void expect(bool ok, const char* what)
{
    if (!ok) throw DbError(QStringLiteral("%1: unexpected result").arg(QString::fromLatin1(what)));
}

// Amounts are compared in kuruş, 12.50 as 1250, because the two sides may add doubles in a
// different order and differ in the last digits.
QString kurus(double v)
{
    return QString::number(toKurus(v));
}

// A footer figure per currency, in kuruş: "TL:1250,USD:300".
QString kurus(const CurrencyAmounts& amounts)
{
    // The inner call takes the overload for a single double. Without any currency the text is
    // empty.
    QStringList parts;
    for (const auto& [currency, amount] : amounts.parts()) parts << currency + QLatin1Char(':') + kurus(amount);
    return parts.join(QLatin1Char(','));
}

}  // namespace

MoneyReportOperations::MoneyReportOperations(Database& db, Transaction& tr, BenchLandmarks landmarks,
                                             shell::LoginContext ctx)
    : m_db(db), m_tr(tr), m_landmarks(std::move(landmarks)), m_ctx(std::move(ctx))
{}

QList<BenchOperation> MoneyReportOperations::operations()
{
    return {cashReportFirstScreen(), dueDateAverage()};
}

// The text holds nine figures in this order: rows on the screen, rows in total, income and expense
// in TL, the balance brought forward, the overall balance, then the footer of GELIR, GIDER and
// TUTAR per currency. A change to one side's order needs the same change on the other.
BenchOperation MoneyReportOperations::cashReportFirstScreen()
{
    BenchOperation op;
    op.name = QStringLiteral("cash_report_first_screen");
    op.caption = QStringLiteral("cash report first screen over the busy company's cash rows");
    op.goalRatio = 1.5;
    op.largeLimitMs = 1000;
    auto ours = std::make_shared<QString>();
    auto bare = std::make_shared<QString>();
    op.oursResult = [ours] { return *ours; };
    op.bareResult = [bare] { return *bare; };
    // The report and its list are made anew in each run, so opening them is part of what is
    // measured.
    op.ours = [this, ours] {
        cashbank::MoneyReports report(m_db, m_tr, m_ctx, cashbank::MoneyLists::Book::Cash,
                                      {false, QStringLiteral("kasa raporu")});
        Dataset list(m_db, m_tr);
        // The list must be open before the footer is asked for, since footerTotals works from it.
        report.listele({}).openIn(list);
        const qint64 count = report.count();
        const auto footer = report.footerTotals(list, report.definition().footer);
        // footer is dereferenced below, so an absent one has to stop the run here.
        expect(footer.has_value(), "cash_report_first_screen (footer)");
        const cashbank::MoneyFigures figures = report.figures();
        const cashbank::MoneyFigures before = report.broughtForward();
        const cashbank::MoneyFigures overall = report.overall();
        expect(list.rowCount() > 0 && count > 0, "cash_report_first_screen (ours)");
        *ours = QStringList{QString::number(list.rowCount()),
                            QString::number(count),
                            kurus(figures.gelir),
                            kurus(figures.gider),
                            kurus(before.bakiye()),
                            kurus(overall.bakiye()),
                            kurus(CurrencyAmounts::fromValue(footer->value(QStringLiteral("GELIR")))),
                            kurus(CurrencyAmounts::fromValue(footer->value(QStringLiteral("GIDER")))),
                            kurus(CurrencyAmounts::fromValue(footer->value(QStringLiteral("TUTAR"))))}
                    .join(QLatin1Char(' '));
    };
    // Copied so that the bare closure can do without this object's members.
    const QString company = m_landmarks.company;
    // The statements prepared once, as the program keeps its own.
    auto prepared = std::make_shared<BarePrepared>(m_db, m_tr);
    op.bare = [bare, company, prepared] {
        // The first rows of the listing.
        const qint64 rows = prepared->select(QStringLiteral("select * from KASA where 1=1 and SIRKETKODU = ?"),
                                             {company}, kFirstScreen);
        // Every figure of the screen in one pass, per currency as the footer adds its amounts up.
        BareStatement& sums = prepared->run(
            QStringLiteral("select PARABIRIMI, count(*), sum(case when ISLEMTURU = ? then TUTAR * %1 end), "
                           "sum(case when ISLEMTURU = ? then TUTAR * %1 end), sum(GELIR), count(GELIR), "
                           "sum(GIDER), count(GIDER), sum(TUTAR), count(TUTAR) from KASA where SIRKETKODU = ? "
                           "group by PARABIRIMI")
                .arg(kRowRate),
            {QStringLiteral("Gelir"), QStringLiteral("Gider"), company});
        // Each fetched row is one currency: column 1 the row count, 2 and 3 the TL sums, then a
        // sum and a count each for GELIR (4, 5), GIDER (6, 7) and TUTAR (8, 9).
        qint64 count = 0;
        double gelir = 0.0, gider = 0.0;
        CurrencyAmounts footer[3];
        while (sums.fetchOne()) {
            const QString currency = MoneyColumns::currencyOf(sums.text(0));
            count += static_cast<qint64>(sums.number(1));
            // A foreign row without a usable rate has a null product, which sum passes over. Such
            // a row still counts in column 1 and in the footer, which keeps amounts in their own
            // currency.
            gelir += sums.number(2);
            gider += sums.number(3);
            // For i = 2 this reads the count in column 9 and the sum in column 8. The count tells
            // a currency with no amount at all, which is left out, from one whose amounts add up
            // to zero.
            for (int i = 0; i < 3; ++i)
                if (sums.number(5 + 2 * i) > 0) footer[i].add(currency, sums.number(4 + 2 * i));
        }
        // The balance brought forward is written as a fixed 0, so the lines agree only when the
        // report, opened without criteria, brings nothing forward either.
        sums.close();
        *bare =
            QStringList{QString::number(rows), QString::number(count), kurus(gelir),     kurus(gider),    kurus(0.0),
                        kurus(gelir - gider),  kurus(footer[0]),       kurus(footer[1]), kurus(footer[2])}
                .join(QLatin1Char(' '));
    };
    return op;
}

// An average due date is the reference day plus the amount-weighted mean of the days to each due
// date. It is worked out for debit, for credit and for their balance.
BenchOperation MoneyReportOperations::dueDateAverage()
{
    BenchOperation op;
    op.name = QStringLiteral("due_date_average");
    op.caption = QStringLiteral("average due date of the heavy account's movements");
    op.goalRatio = 1.5;
    const QString company = m_landmarks.company;
    const QString account = m_landmarks.heavyAccount;
    // Taken once for both sides, so a run past midnight still counts from the same day.
    const QDate reference = QDate::currentDate();
    auto ours = std::make_shared<QString>();
    auto bare = std::make_shared<QString>();
    op.oursResult = [ours] { return *ours; };
    op.bareResult = [bare] { return *bare; };
    op.ours = [this, ours, company, account, reference] {
        portfolio::DueDateCriteria criteria;
        // Both codes name the same account, matching the single CARIKOD the bare statement asks
        // for.
        criteria.carikod1 = account;
        criteria.carikod2 = account;
        const portfolio::DueDateAverages a =
            portfolio::DueDateAverage(m_db, m_tr, company).compute(criteria, reference);
        expect(a.adet > 0, "due_date_average (ours)");
        *ours = QStringList{QString::number(a.adet),
                            kurus(a.borc.tutar),
                            kurus(a.alacak.tutar),
                            a.borc.tarih.toString(Qt::ISODate),
                            a.alacak.tarih.toString(Qt::ISODate),
                            a.bakiyeOrtalama ? a.bakiyeOrtalama->tarih.toString(Qt::ISODate) : QString()}
                    .join(QLatin1Char(' '));
    };
    auto prepared = std::make_shared<BarePrepared>(m_db, m_tr);
    op.bare = [bare, company, account, reference, prepared] {
        // The amounts and their day-weighted sums in one pass; the averages follow in the client.
        const QDateTime at(reference, QTime(0, 0));
        // Each row weighs by its TL value at its own rate; the days are whole days.
        const QString rate =
            portfolio::DueDateAverage::tlRate(QStringLiteral("PARABIRIMI"), QStringLiteral("DOVIZKURU"));
        // With 100 TL due in 10 days and 300 TL due in 30, the weighted sum is 1000 + 9000 = 10000
        // over a total of 400, so the average lies 25 days after the reference. The rate replaces
        // each %1. The reference is bound twice because the statement has a mark for it in both
        // weighted sums.
        BareStatement& q =
            prepared->single(QStringLiteral("select count(*), sum(BORC * %1), sum(ALACAK * %1), "
                                            "sum(BORC * %1 * (VADETARIHI - cast(? as date))), "
                                            "sum(ALACAK * %1 * (VADETARIHI - cast(? as date))) from CARI_HAREKET "
                                            "where SIRKETKODU = ? and CARIKOD = ? and VADETARIHI is not null")
                                 .arg(rate),
                             {at, at, company, account});
        const double borc = q.number(1);
        const double alacak = q.number(2);
        // A total that is zero in kuruş has no average and gives an empty text, which also keeps
        // the division from a zero total. For the balance, sums and totals are subtracted first: a
        // debit of 400 weighing 10000 against a credit of 100 weighing 1000 gives 9000 / 300 = 30
        // days.
        const auto dateOf = [&reference](double weighted, double total) {
            return toKurus(total) == 0 ? QString()
                                       : portfolio::DueDateAverage::dateAfter(
                                             reference, portfolio::DueDateAverage::wholeDays(weighted / total))
                                             .toString(Qt::ISODate);
        };
        *bare = QStringList{QString::number(static_cast<qint64>(q.number(0))),
                            kurus(borc),
                            kurus(alacak),
                            dateOf(q.number(3), borc),
                            dateOf(q.number(4), alacak),
                            dateOf(q.number(3) - q.number(4), borc - alacak)}
                    .join(QLatin1Char(' '));
        // Closed only now, because the columns are still being read while the text is put
        // together.
        q.close();
    };
    return op;
}

}  // namespace nor::bench
