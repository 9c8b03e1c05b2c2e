/*
 * Fetches the rate page, parses it and replaces the day's stored rates, then passes the chosen
 * rates to the login context. Control runs from pageAddress through run to store, and a failed
 * download, an unreadable line or a page without rates returns before the first database
 * statement. The deletes and inserts share one unit of work, and the context is touched after its
 * commit. The outcome in the result decides which message the user sees.
 */
#include "rateimport.h"

#include "connectionsettings.h"
#include "httpfetch.h"
#include "logincontext.h"
#include "query.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace nor::ledger {
namespace {

// These words are both written to the rows and matched when the day's rows are deleted, so
// changing one would leave rows stored under the old word in place.
const QString kNormal = QStringLiteral("NORMAL");
const QString kBanknote = QStringLiteral("EFEKTİF");

}  // namespace

const QString RateImport::kSource = QStringLiteral("MERKEZ BANKASI");
const QString RateImport::kPagePath = QStringLiteral("/kurlar/today.html");
const QString RateImport::kDefaultServer = QStringLiteral("https://www.tcmb.gov.tr");
const QString RateImport::kDone =
    QStringLiteral("Merkez Bankasından Günlük Kurları Alma İşlemi Başarılıyla TAMAMLANDI");
const QString RateImport::kDownloadFailed = QStringLiteral("Dosya indirilemedi!");

QString RateImportResult::message() const
{
    switch (outcome) {
        case Outcome::Stored:
            return RateImport::kDone;
        case Outcome::DownloadFailed:
            return RateImport::kDownloadFailed;
        case Outcome::NoRates:
            return QStringLiteral(
                "Merkez Bankası sayfasında USD ve EURO kuru bulunamadı. Kayıtlı kurlar değiştirilmedi.");
        case Outcome::Unreadable:
            return QStringLiteral("Merkez Bankası sayfasındaki kurlar okunamadı. Kayıtlı kurlar değiştirilmedi.\n") +
                   detail;
    }
    return {};
}

RateImport::RateImport(Database& db, Transaction& tr) : m_db(db), m_tr(tr) {}

QString RateImport::pageAddress(const QString& programFolder)
{
    QSettings ini(shell::ConnectionSettings::iniPath(programFolder), QSettings::IniFormat);
    QString server = ini.value(QStringLiteral("Kurlar/Sunucu"), kDefaultServer).toString().trimmed();
    // A key that is present but blank yields an empty string rather than the default, so the
    // default is applied again here.
    if (server.isEmpty()) server = kDefaultServer;
    while (server.endsWith(QLatin1Char('/'))) server.chop(1);
    // The path begins with a slash, which is why trailing slashes were cut from the server.
    return server + kPagePath;
}

QString RateImport::localCopy(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("PRG/dovizkuru.html"));
}

// The page is decoded as Latin-1, which gives one character per byte, so a byte outside ASCII
// cannot shift the fixed columns the parser cuts.
RateImportResult RateImport::run(const QString& address, const QString& localCopy, shell::LoginContext& ctx,
                                 const RateImportOptions& options, const QDateTime& now)
{
    const HttpFetch::Result page = HttpFetch{}.get(address);
    if (!page.ok) {
        RateImportResult r;
        r.outcome = RateImportResult::Outcome::DownloadFailed;
        r.detail = page.error;
        return r;
    }
    if (!localCopy.isEmpty()) {
        // The copy is for the user to look at; the rates are read from memory.
        QDir().mkpath(QFileInfo(localCopy).absolutePath());
        QFile copy(localCopy);
        // A copy that cannot be opened is skipped silently and the import goes on.
        if (copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) copy.write(page.body);
    }
    // The page's text is plain ASCII where it matters (pairs and rates).
    return store(QString::fromLatin1(page.body), ctx, options, now);
}

RateImportResult RateImport::store(const QString& pageText, shell::LoginContext& ctx, const RateImportOptions& options,
                                   const QDateTime& now)
{
    RateImportResult r;
    const RatePage page = RatePage::parse(pageText, options.columns);
    // One unreadable rate line rejects the whole page, even if others were read. This test comes
    // before the empty test, so a page with nothing but bad lines reports them instead of claiming
    // there were no rates.
    if (!page.problems.isEmpty()) {
        r.outcome = RateImportResult::Outcome::Unreadable;
        r.detail = page.problems.join(QLatin1Char('\n'));
        return r;
    }
    if (page.rates.isEmpty()) {
        r.outcome = RateImportResult::Outcome::NoRates;
        return r;
    }

    const QString type = options.columns == RateColumns::Forex ? kNormal : kBanknote;
    const QDateTime day(now.date(), QTime(0, 0));
    UnitOfWork unit(m_tr);
    // Both currencies are cleared whatever the page holds: with just a USD line, the day's EURO
    // rows of this source and type go without a replacement. The range runs from midnight up to,
    // but not including, the next midnight, so rows with a time of day are caught too. Rows of
    // other sources or of the other type stay.
    for (const QString currency : {QStringLiteral("EURO"), QStringLiteral("USD")})
        Query::exec(m_db, m_tr,
                    QStringLiteral("delete from kurtakibi where tarih >= :d and tarih < :e and doviz_birimi = :b and "
                                   "doviz_aciklamasi = :a and doviz_turu = :t"),
                    {{QStringLiteral("d"), day},
                     {QStringLiteral("e"), day.addDays(1)},
                     {QStringLiteral("b"), currency},
                     {QStringLiteral("a"), kSource},
                     {QStringLiteral("t"), type}});
    // Prepared once and run per rate line; all parameters are bound again on each pass. Two lines
    // of one currency give two rows.
    Query insert(m_db, m_tr);
    insert.prepare(
        QStringLiteral("insert into kurtakibi (kayit_no, doviz_aciklamasi, doviz_birimi, doviz_turu, "
                       "alistutari, satistutari, tarih, saat) values (gen_id(AUTOINCKURTAKIBI, 1), :a, :b, "
                       ":t, :alis, :satis, :tarih, :saat)"));
    for (const PageRate& rate : page.rates) {
        insert.bind(QStringLiteral("a"), kSource);
        insert.bind(QStringLiteral("b"), rate.currency);
        insert.bind(QStringLiteral("t"), type);
        insert.bind(QStringLiteral("alis"), rate.buying);
        insert.bind(QStringLiteral("satis"), rate.selling);
        insert.bind(QStringLiteral("tarih"), day);
        // The time is rebuilt from whole seconds, dropping milliseconds: 14:05:09.730 is stored as
        // 14:05:09. The date column holds midnight of the same day.
        insert.bind(QStringLiteral("saat"),
                    QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
        insert.execute();
    }
    unit.commit();

    // The login context follows only what was stored; a later line of a
    // currency wins over an earlier one.
    if (options.contextRate != RateSide::None) {
        // The values come from the columns that were imported, so a banknote import puts banknote
        // rates into the context.
        for (const PageRate& rate : page.rates) {
            const double value = options.contextRate == RateSide::Buying ? rate.buying : rate.selling;
            (rate.currency == QLatin1String("USD") ? ctx.dolarkuru : ctx.eurokuru) = value;
        }
    }
    r.outcome = RateImportResult::Outcome::Stored;
    r.rates = page.rates;
    return r;
}

}  // namespace nor::ledger
