#include "companyposition.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QDateTime>
#include <QTime>

namespace nor::admin {

const QStringList CompanyPosition::kKinds{
    QStringLiteral("Nakit"),     QStringLiteral("Çek"),    QStringLiteral("Senet"), QStringLiteral("Havale"),
    QStringLiteral("C.Hareket"), QStringLiteral("Fatura"), QStringLiteral("DEVİR"), QStringLiteral("VİRMAN")};
const QString CompanyPosition::kNoUsd = QStringLiteral("Bugün USD Kuru Girmemişsiniz.Program Kuru 1 Olarak Alacaktır");
const QString CompanyPosition::kNoEuro =
    QStringLiteral("Bugün EURO Kuru Girmemişsiniz.Program Kuru 1 Olarak Alacaktır");

namespace {

// The states and kinds of papers are text with Turkish letters: bound, never written into the statement.
void bindPaperStates(Query& q, const QString& company)
{
    const QStringList names = q.parameterNames();
    const QHash<QString, QString> values{{QStringLiteral("sirket"), company},
                                         {QStringLiteral("tl"), QStringLiteral("TL")},
                                         {QStringLiteral("portfoy"), QStringLiteral("PORTFÖY")},
                                         {QStringLiteral("musteri"), QStringLiteral("MÜŞTERİ")},
                                         {QStringLiteral("banka"), QStringLiteral("BANKA")},
                                         {QStringLiteral("kredi"), QStringLiteral("KREDİ")},
                                         {QStringLiteral("firma"), QStringLiteral("FİRMA")},
                                         {QStringLiteral("teminat"), QStringLiteral("TEMİNAT")}};
    for (const QString& n : names) q.bind(n, values.value(n.toLower()));
}

}  // namespace

double PositionFigures::assets() const
{
    return cashTl + cashUsd * usdRate + cashEuro * euroRate + bankTl + bankUsd * usdRate + bankEuro * euroRate +
           portfolioCheques + bankCheques + portfolioNotes + bankNotes + pledgedNotes + creditCheques + stockValue +
           fixedAssets;
}

double PositionFigures::debts() const
{
    return unpaidCheques + ownCreditCheques + unpaidNotes + ownPledgedNotes;
}

double PositionFigures::balanceInTl() const
{
    if (ledgerCurrency == QLatin1String("USD")) return balance() * usdRate;
    if (ledgerCurrency == QLatin1String("EURO")) return balance() * euroRate;
    return balance();
}

double PositionFigures::position(bool withLedger) const
{
    return assets() - debts() + (withLedger ? balanceInTl() : 0.0);
}

CompanyPosition::CompanyPosition(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

std::optional<double> CompanyPosition::todaysRate(const QString& currency, const QDate& today) const
{
    m_tr.ensureActive();
    // The day as a range: a rate stored with its time of day is still today's.
    const QVariant rate = Query::scalar(
        m_db, m_tr,
        QStringLiteral("select first 1 SATISTUTARI from KURTAKIBI where TARIH >= :bugun and TARIH < :yarin and "
                       "DOVIZ_BIRIMI = :birim and DOVIZ_TURU = 'NORMAL'"),
        {{QStringLiteral("bugun"), QDateTime(today, QTime(0, 0))},
         {QStringLiteral("yarin"), QDateTime(today.addDays(1), QTime(0, 0))},
         {QStringLiteral("birim"), currency}});
    if (rate.isNull()) return std::nullopt;
    return rate.toDouble();
}

PositionFigures CompanyPosition::compute(const PositionFilter& filter, double usdRate, double euroRate) const
{
    m_tr.ensureActive();
    PositionFigures f;
    f.usdRate = usdRate;
    f.euroRate = euroRate;
    f.ledgerCurrency = filter.currency;
    ledger(f, filter);
    money(f);
    papers(f);
    stock(f);
    return f;
}

void CompanyPosition::ledger(PositionFigures& f, const PositionFilter& filter) const
{
    // One pass over the company's ledger grouped by kind gives every line and the totals.
    QString sql = QStringLiteral(
        "select ISLEMTURU, sum(BORC), sum(ALACAK) from CARI_HAREKET where SIRKETKODU = :sirket and PARABIRIMI = :pb");
    QVariantHash params{{QStringLiteral("sirket"), m_company}, {QStringLiteral("pb"), filter.currency}};
    if (filter.from.isValid()) {
        sql += QStringLiteral(" and ISLEMTARIHI >= :ilk");
        params.insert(QStringLiteral("ilk"), QDateTime(filter.from, QTime(0, 0)));
    }
    if (filter.to.isValid()) {
        // Through the whole last day.
        sql += QStringLiteral(" and ISLEMTARIHI < :son");
        params.insert(QStringLiteral("son"), QDateTime(filter.to.addDays(1), QTime(0, 0)));
    }
    if (!filter.fromCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" and CARIKOD >= :ilkkod");
        params.insert(QStringLiteral("ilkkod"), filter.fromCode.trimmed());
    }
    if (!filter.toCode.trimmed().isEmpty()) {
        sql += QStringLiteral(" and CARIKOD <= :sonkod");
        params.insert(QStringLiteral("sonkod"), filter.toCode.trimmed());
    }
    sql += QStringLiteral(" group by ISLEMTURU");
    Query q(m_db, m_tr);
    q.prepare(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it) q.bind(it.key(), it.value());
    q.execute();
    while (q.next()) {
        const double debit = q.value(1).toDouble();
        const double credit = q.value(2).toDouble();
        PositionFigures::Side& side = f.byKind[q.value(0).toString()];
        side.debit += debit;
        side.credit += credit;
        f.debitTotal += debit;
        f.creditTotal += credit;
    }
}

void CompanyPosition::money(PositionFigures& f) const
{
    struct Book {
        const char* sql;
        QString in, out;
        double *tl, *usd, *euro;
    };
    const Book books[] = {
        {"select PARABIRIMI, sum(case when ISLEMTURU = :giren then TUTAR else 0 end) - "
         "sum(case when ISLEMTURU = :cikan then TUTAR else 0 end) from KASA where SIRKETKODU = :sirket "
         "group by PARABIRIMI",
         QStringLiteral("Gelir"), QStringLiteral("Gider"), &f.cashTl, &f.cashUsd, &f.cashEuro},
        {"select PARABIRIMI, sum(case when ISLEMTURU = :giren then TUTAR else 0 end) - "
         "sum(case when ISLEMTURU = :cikan then TUTAR else 0 end) from BANKA where SIRKETKODU = :sirket "
         "group by PARABIRIMI",
         QStringLiteral("Giriş"), QStringLiteral("Çıkış"), &f.bankTl, &f.bankUsd, &f.bankEuro}};
    for (const Book& b : books) {
        Query q(m_db, m_tr);
        q.prepare(QString::fromUtf8(b.sql));
        q.bind(QStringLiteral("sirket"), m_company);
        q.bind(QStringLiteral("giren"), b.in);
        q.bind(QStringLiteral("cikan"), b.out);
        q.execute();
        while (q.next()) {
            const QString currency = q.value(0).toString();
            double* into = currency == QLatin1String("TL")     ? b.tl
                           : currency == QLatin1String("USD")  ? b.usd
                           : currency == QLatin1String("EURO") ? b.euro
                                                               : nullptr;
            if (into) *into = q.value(1).toDouble();
        }
    }
}

void CompanyPosition::papers(PositionFigures& f) const
{
    // Each table once: every line is a conditional sum over the company's TL papers.
    // Only the papers a line can count are read: the customers' in the states
    // summed and all of the company's own, each a range of the (company, kind,
    // state, …) index; the customers' papers long collected or returned are
    // most of a portfolio's history.
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral(
            "select "
            "sum(case when ODEMEDURUMU = :portfoy and CEKTURU = :musteri then VADELITUTAR end), "
            "sum(case when ODEMEDURUMU = :banka and CEKTURU = :musteri then VADELITUTAR end), "
            "sum(case when ODEMEDURUMU = :kredi and CIKISTURU = :kredi and CEKTURU = :musteri then VADELITUTAR "
            "end), "
            "sum(case when ODEMEDURUMU = :firma and CIKISTURU is null and CEKTURU = :firma then VADELITUTAR end), "
            "sum(case when CIKISTURU = :kredi and CEKTURU = :firma then VADELITUTAR end) "
            "from CEKLER where PARABIRIMI = :tl and ("
            "SIRKETKODU = :sirket and CEKTURU = :musteri and ODEMEDURUMU = :portfoy or "
            "SIRKETKODU = :sirket and CEKTURU = :musteri and ODEMEDURUMU = :banka or "
            "SIRKETKODU = :sirket and CEKTURU = :musteri and ODEMEDURUMU = :kredi or "
            "SIRKETKODU = :sirket and CEKTURU = :firma)"));
        bindPaperStates(q, m_company);
        q.execute();
        if (q.next()) {
            f.portfolioCheques = q.value(0).toDouble();
            f.bankCheques = q.value(1).toDouble();
            f.creditCheques = q.value(2).toDouble();
            f.unpaidCheques = q.value(3).toDouble();
            f.ownCreditCheques = q.value(4).toDouble();
        }
    }
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "select "
        "sum(case when ODEMEDURUMU = :portfoy and SENETTURU = :musteri then VADELITUTAR end), "
        "sum(case when ODEMEDURUMU = :banka and SENETTURU = :musteri then VADELITUTAR end), "
        "sum(case when ODEMEDURUMU = :teminat and CIKISTURU = :teminat and SENETTURU = :musteri then "
        "VADELITUTAR end), "
        "sum(case when ODEMEDURUMU = :firma and CIKISTURU is null and SENETTURU = :firma then VADELITUTAR end), "
        "sum(case when CIKISTURU = :teminat and SENETTURU = :firma then VADELITUTAR end) "
        "from SENETLER where PARABIRIMI = :tl and ("
        "SIRKETKODU = :sirket and SENETTURU = :musteri and ODEMEDURUMU = :portfoy or "
        "SIRKETKODU = :sirket and SENETTURU = :musteri and ODEMEDURUMU = :banka or "
        "SIRKETKODU = :sirket and SENETTURU = :musteri and ODEMEDURUMU = :teminat or "
        "SIRKETKODU = :sirket and SENETTURU = :firma)"));
    bindPaperStates(q, m_company);
    q.execute();
    if (q.next()) {
        f.portfolioNotes = q.value(0).toDouble();
        f.bankNotes = q.value(1).toDouble();
        f.pledgedNotes = q.value(2).toDouble();
        f.unpaidNotes = q.value(3).toDouble();
        f.ownPledgedNotes = q.value(4).toDouble();
    }
}

void CompanyPosition::stock(PositionFigures& f) const
{
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select PARABIRIMI, sum(ALISFIYATI1 * KALANSTOKMIKTARI) from STOK where SIRKETKODU = "
                       ":sirket and KALANSTOKMIKTARI > 0 group by PARABIRIMI"));
    q.bind(QStringLiteral("sirket"), m_company);
    q.execute();
    while (q.next()) {
        const QString currency = q.value(0).toString();
        const double sum = q.value(1).toDouble();
        if (currency == QLatin1String("TL"))
            f.stockValue += sum;
        else if (currency == QLatin1String("USD"))
            f.stockValue += sum * f.usdRate;
        else if (currency == QLatin1String("EURO"))
            f.stockValue += sum * f.euroRate;
    }
    // Fixed assets are kept without a company: every row counts.
    f.fixedAssets = Query::scalar(m_db, m_tr, QStringLiteral("select sum(GIRISTUTARI) from DEMIRBAS")).toDouble();
}

}  // namespace nor::admin
