/*
 * Supplies the pieces of the daily report without showing or sending anything itself: the
 * statement for the movement list, the cash and bank balances, the path of the workbook, the
 * recipient and the filled request for the e-mail window. The caller joins them, passing the
 * balances and the report path on to the mail. Company and currency restrict both list and
 * balances, but the date range applies to the list alone.
 */
#include "dailyreport.h"

#include "booksides.h"
#include "database.h"
#include "displayformat.h"
#include "query.h"
#include "settingsfiles.h"
#include "sqltext.h"

#include <QDir>

namespace nor::admin {

const QString DailyReport::kCaption = QStringLiteral("Günlük Rapor");
const QString DailyReport::kRecipientFile = QStringLiteral("aramabilgisi.txt");
// Runs parallel to `kCaptions`: the heading of a column is the entry at the same position, for
// example PARABIRIMI and "P.B" at index 4. Insert or move entries in both lists together.
const QStringList DailyReport::kColumns{
    QStringLiteral("CARIUNVAN"),  QStringLiteral("EVRAKNO"),    QStringLiteral("BORC"),
    QStringLiteral("ALACAK"),     QStringLiteral("PARABIRIMI"), QStringLiteral("ACIKLAMA"),
    QStringLiteral("EKACIKLAMA"), QStringLiteral("VADETARIHI"), QStringLiteral("SATISTEMSILCISI"),
    QStringLiteral("EVRAKCINSI"), QStringLiteral("KULLANICI"),  QStringLiteral("ISLEMTARIHI")};
const QStringList DailyReport::kCaptions{
    QStringLiteral("CARI UNVAN"),  QStringLiteral("EVRAK NO"),  QStringLiteral("BORC"),
    QStringLiteral("ALACAK"),      QStringLiteral("P.B"),       QStringLiteral("ACIKLAMA"),
    QStringLiteral("EK ACIKLAMA"), QStringLiteral("VADE"),      QStringLiteral("S.TEMSİLCİSİ"),
    QStringLiteral("EVRAK"),       QStringLiteral("KULLANICI"), QStringLiteral("TARIHI")};

DailyReport::DailyReport(Database& db, Transaction& tr, QString company)
    : m_db(db), m_tr(tr), m_company(std::move(company))
{}

std::pair<QString, QVariantHash> DailyReport::listStatement(const QDate& from, const QDate& to,
                                                            const QString& currency) const
{
    shell::SqlConditions c;
    c.compare(QStringLiteral("SIRKETKODU"), "=", m_company);
    if (from.isValid()) c.compare(QStringLiteral("ISLEMTARIHI"), ">=", from);
    if (to.isValid()) c.compare(QStringLiteral("ISLEMTARIHI"), "<=", to);
    if (!currency.trimmed().isEmpty()) c.compare(QStringLiteral("PARABIRIMI"), "=", currency);
    // The "1=1" gives the collected conditions something to follow, since their text is appended
    // straight after it.
    return {QStringLiteral("select * from CARI_HAREKET where 1=1") + c.text +
                QStringLiteral(" order by ISLEMTARIHI, BORC, CARIUNVAN"),
            c.params};
}

DailyBalances DailyReport::balances(const QString& currency)
{
    // An empty currency adds no condition (compared with Null it matched nothing).
    shell::SqlConditions c;
    c.compare(QStringLiteral("SIRKETKODU"), "=", m_company);
    if (!currency.trimmed().isEmpty()) c.compare(QStringLiteral("PARABIRIMI"), "=", currency);
    // The lambda adds the side parameters to a copy of the shared ones, so those of the cash query
    // do not reach the bank query. The result is incoming minus outgoing: 500 in and 120 out give
    // 380. A null result, as SQL sums give when no row matches, converts to 0.
    DailyBalances out;
    // The cash and bank balances as the cash and bank windows sum them.
    const auto balance = [&](const QString& table, bool cash) {
        QVariantHash params = c.params;
        params.insert(cashbank::sides::params(cash));
        return Query::scalar(m_db, m_tr,
                             QStringLiteral("select sum(%1) - sum(%2) from %3 where 1=1")
                                     .arg(cashbank::sides::inAmount(), cashbank::sides::outAmount(), table) +
                                 c.text,
                             params)
            .toDouble();
    };
    out.cash = balance(QStringLiteral("KASA"), true);
    out.bank = balance(QStringLiteral("BANKA"), false);
    return out;
}

// 5 March 2024 gives "YEDEK/05032024RAPORU.xlsx" below the program folder. Day and month keep
// their leading zeros, and a second report for the same day gets the same path.
QString DailyReport::reportPath(const QString& programFolder, const QDate& day)
{
    return QDir(programFolder)
        .filePath(QStringLiteral("YEDEK/") + day.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral("RAPORU.xlsx"));
}

// Asks for two lines and takes index 1, the second. This relies on `readLines` returning two
// entries even when the file is shorter or absent, as QList::at needs a valid index.
QString DailyReport::recipient(const QString& programFolder)
{
    return shell::settingsfiles::readLines(QDir(programFolder).filePath(kRecipientFile), 2).at(1).trimmed();
}

QString DailyReport::amountText(double value)
{
    return displayformat::formatNumber(value, QStringLiteral("#,###.00"));
}

shell::EmailWindowRequest DailyReport::mail(const QDateTime& now, const QString& recipient,
                                            const DailyBalances& balances, const QString& reportFile)
{
    // One stamp serves both the heading and the body, so they cannot show different times. Without
    // an AM/PM mark "hh" counts 24 hours: five past five in the afternoon on 3 April 2024 reads
    // "17:05 03.04.2024".
    const QString stamp = now.toString(QStringLiteral("hh:mm dd.MM.yyyy"));
    shell::EmailWindowRequest r;
    r.Edit5 = recipient;
    r.Edit6 = QStringLiteral("Gunluk Faaliyet Raporu(") + stamp + QStringLiteral(")");
    r.Edit7 = QDir::toNativeSeparators(reportFile);
    r.Memo2 = stamp + QStringLiteral(" Tarihili Rapor ektedir.\n\nKasa Bakiye Bilgisi: ") + amountText(balances.cash) +
              QStringLiteral("\nBanka Bakiye Bilgisi: ") + amountText(balances.bank);
    return r;
}

}  // namespace nor::admin
