#include "quickreports.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "kepttotals.h"
#include "layoutprint.h"
#include "listmoney.h"
#include "messages.h"
#include "reportdocument.h"
#include "reporterror.h"
#include "rights.h"
#include "sqltext.h"

#include <QDir>
#include <QFileInfo>

namespace nor::shell {
namespace {

const QString kStockColumns = QStringLiteral(
    "select STOKNO, MALZEMEADI, KALANSTOKMIKTARI, SATISFIYATI1, SATISFIYATI2, SATISFIYATI3, ALISFIYATI1, "
    "ALISFIYATI2, ALISFIYATI3, BIRIM, MARKA, GRUPKODU, URETICI, PARABIRIMI from STOK where SIRKETKODU = :sirketkodu ");
// Both portfolio states, grouped, so neither reaches past the company's own rows.
const QString kPortfolioStates = QStringLiteral(" and (ODEMEDURUMU = :portfoy or ODEMEDURUMU = :iade) ");

QList<QuickReportDef> build()
{
    const QString quick = QStringLiteral("Raporlar/Çok Kullanılan Raporlar/");
    const QString list = QStringLiteral("frDBDataSet1");
    return {
        {QuickReportKind::BorcAlacak, quick + QStringLiteral("Borc Alacak Raporu"),
         QStringLiteral("BorcAlacakRaporu1Click"), QStringLiteral("cari hareket rapor"),
         QStringLiteral("borcalacak.frf"), list},
        {QuickReportKind::EksiStok, quick + QStringLiteral("Eksi Stok Raporu"), QStringLiteral("EksiStokRaporu1Click"),
         QStringLiteral("stok rapor"), QStringLiteral("stokenvanteri1.frf"), list},
        {QuickReportKind::ArtiStok, quick + QStringLiteral("Artı Stok Raporu"), QStringLiteral("ArtStokRaporu1Click"),
         QStringLiteral("stok rapor"), QStringLiteral("stokenvanteri1.frf"), list},
        {QuickReportKind::PortfoydekiCekler, quick + QStringLiteral("Portföydeki Çekler Raporu"),
         QStringLiteral("PortfydekieklerRaporu1Click"), QStringLiteral("cek rapor"), QStringLiteral("cekrapor1.frf"),
         list, QStringLiteral("PORTFÖYDEKİ ÇEKLER")},
        {QuickReportKind::PortfoydekiSenetler, quick + QStringLiteral("Portföydeki Senetler Raporu"),
         QStringLiteral("PortfydekiSenetlerRaporu1Click"), QStringLiteral("senet raporu"),
         QStringLiteral("senetrapor1.frf"), list, QStringLiteral("PORTFÖYDEKİ SENETLER")},
        // The day's ledger rows: every document that touches an account posts one.
        {QuickReportKind::GunlukHareketler, QStringLiteral("Diğer/Yönetim/Günlük Hareketleri Yazdır"),
         QStringLiteral("GnlkHareketleriYazdr1Click"), QStringLiteral("cari hareket rapor"),
         QStringLiteral("gunlukraporu1.fr3"), QStringLiteral("gunlukhareket")},
    };
}

// How each quick report's rows add up.
MoneyColumns moneyOf(QuickReportKind kind)
{
    switch (kind) {
        case QuickReportKind::BorcAlacak:
            return {QStringLiteral("PARABIRIMI"),
                    {},
                    {QStringLiteral("TOPLAM_BORC"), QStringLiteral("TOPLAM_ALACAK"), QStringLiteral("BAKIYE")}};
        case QuickReportKind::GunlukHareketler:
            return tableMoney(QStringLiteral("CARI_HAREKET"));
        case QuickReportKind::PortfoydekiCekler:
        case QuickReportKind::PortfoydekiSenetler:
            return tableMoney(QStringLiteral("CEKLER"));
        case QuickReportKind::EksiStok:
        case QuickReportKind::ArtiStok:
            break;
    }
    return {};
}

}  // namespace

const QString QuickReports::kPortfoy = QStringLiteral("PORTFÖY");
const QString QuickReports::kIade = QStringLiteral("İADE");

QuickReportRun::QuickReportRun() = default;
QuickReportRun::~QuickReportRun() = default;

const QList<QuickReportDef>& QuickReports::all()
{
    static const QList<QuickReportDef> defs = build();
    return defs;
}

const QuickReportDef& QuickReports::def(QuickReportKind kind)
{
    for (const QuickReportDef& d : all())
        if (d.kind == kind) return d;
    return all().first();
}

QuickReportStatement QuickReports::statement(QuickReportKind kind, const QString& company, const QDate& day,
                                             QuickReportReading reading, QuickReportSource source)
{
    QuickReportStatement s;
    s.params.insert(QStringLiteral("sirketkodu"), sqlValue(company));
    switch (kind) {
        case QuickReportKind::BorcAlacak:
            // One line per title and currency, each currency with its own
            // totals: amounts in different currencies never add up.
            if (source == QuickReportSource::KeptBase) {
                s.sql = QStringLiteral(
                    "select CARIUNVAN as ACIKLAMA, PARABIRIMI, sum(ADET) as ADET, sum(BORC) as TOPLAM_BORC, "
                    "sum(ALACAK) as TOPLAM_ALACAK, sum(BORC) - sum(ALACAK) as BAKIYE from CARI_TOPLAM where "
                    "SIRKETKODU = :sirketkodu group by PARABIRIMI, CARIUNVAN having sum(ADET) <> 0 plan "
                    "(CARI_TOPLAM order CARI_TOPLAM_PARABIRIMI_UNVAN index (CARI_TOPLAM_PARABIRIMI_UNVAN)) order by "
                    "PARABIRIMI, CARIUNVAN");
                break;
            }
            if (source == QuickReportSource::KeptTotals) {
                // The kept totals of every account: a few rows per account
                // instead of every ledger row of the company.
                s.sql = QStringLiteral(
                            "select CARIUNVAN as ACIKLAMA, PARABIRIMI, sum(ADET) as ADET, sum(BORC) as TOPLAM_BORC, "
                            "sum(ALACAK) as TOPLAM_ALACAK, sum(BORC) - sum(ALACAK) as BAKIYE from ") +
                        data::KeptTotals::unionSql(
                            data::KeptTotals::of(QStringLiteral("CARI_TOPLAM")),
                            {QStringLiteral("CARIUNVAN"), QStringLiteral("PARABIRIMI"), QStringLiteral("ADET"),
                             QStringLiteral("BORC"), QStringLiteral("ALACAK")},
                            QStringLiteral(" and SIRKETKODU = :sirketkodu")) +
                        QStringLiteral(" group by 1, 2 having sum(ADET) <> 0 order by 2, 1");
                break;
            }
            // Accounts whose rows all lack a debit or a credit still get a balance.
            // A whole reading takes the company's rows in their stored order
            // and sorts them, a fraction of the reads of a walk in title order.
            s.sql = QStringLiteral(
                        "select CARIUNVAN as ACIKLAMA, PARABIRIMI, count(*) as ADET, coalesce(sum(BORC), 0) as "
                        "TOPLAM_BORC, coalesce(sum(ALACAK), 0) as TOPLAM_ALACAK, "
                        "coalesce(sum(BORC), 0) - coalesce(sum(ALACAK), 0) as BAKIYE "
                        "from CARI_HAREKET where SIRKETKODU = :sirketkodu group by CARIUNVAN, PARABIRIMI ") +
                    (reading == QuickReportReading::Whole
                         ? QStringLiteral("plan sort (CARI_HAREKET index (CARI_HAREKET_SIRKETKODU)) ")
                         : QString()) +
                    QStringLiteral("order by 2, 1");
            break;
        case QuickReportKind::EksiStok:
            s.sql = kStockColumns + QStringLiteral("and KALANSTOKMIKTARI < :sifir order by STOK.STOKNO");
            s.params.insert(QStringLiteral("sifir"), 0.0);
            break;
        case QuickReportKind::ArtiStok:
            s.sql = kStockColumns + QStringLiteral("and KALANSTOKMIKTARI > :sifir order by STOK.STOKNO");
            s.params.insert(QStringLiteral("sifir"), 0.0);
            break;
        case QuickReportKind::PortfoydekiCekler:
            s.sql = QStringLiteral(
                        "select ISLEMTARIHI, GIRISCARIUNVAN, BANKA, CEKNO, TARIHI, VADELITUTAR, PARABIRIMI, BORCLUSU, "
                        "ODEMEDURUMU, ACIKLAMA from CEKLER where SIRKETKODU = :sirketkodu") +
                    kPortfolioStates + QStringLiteral("order by CEKLER.GIRISCARIUNVAN");
            s.params.insert(QStringLiteral("portfoy"), kPortfoy);
            s.params.insert(QStringLiteral("iade"), kIade);
            break;
        case QuickReportKind::PortfoydekiSenetler:
            s.sql = QStringLiteral("select * from SENETLER where SIRKETKODU = :sirketkodu") + kPortfolioStates +
                    QStringLiteral("order by SENETLER.GIRISCARIUNVAN");
            s.params.insert(QStringLiteral("portfoy"), kPortfoy);
            s.params.insert(QStringLiteral("iade"), kIade);
            break;
        case QuickReportKind::GunlukHareketler:
            // A range rather than equality: rows may carry a time of day.
            s.sql = QStringLiteral(
                "select KAYITNO, ISLEMTARIHI, ISLEMTURU, EVRAKNO, CARIKOD, CARIUNVAN, ACIKLAMA, BORC, ALACAK, "
                "PARABIRIMI, "
                "KULLANICI from CARI_HAREKET where SIRKETKODU = :sirketkodu and ISLEMTARIHI >= :gun and "
                "ISLEMTARIHI < :ertesigun order by KAYITNO");
            s.params.insert(QStringLiteral("gun"), QDateTime(day, QTime(0, 0)));
            s.params.insert(QStringLiteral("ertesigun"), QDateTime(day.addDays(1), QTime(0, 0)));
            break;
    }
    return s;
}

QString QuickReports::layoutPath(const QString& programFolder, const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute() || QFileInfo::exists(fileName) || programFolder.isEmpty()) return fileName;
    const QString inProgram = QDir(programFolder).filePath(fileName);
    return QFileInfo::exists(inProgram) ? inProgram : fileName;
}

QuickReports::QuickReports(Session& session, Messages& messages)
    : m_session(session), m_messages(messages), m_day(QDate::currentDate())
{}

std::unique_ptr<QuickReportRun> QuickReports::run(QuickReportKind kind, QuickReportReading reading)
{
    const QuickReportDef& d = def(kind);
    Database& db = m_session.db;
    Transaction& tr = db.defaultTransaction();
    auto out = std::make_unique<QuickReportRun>();
    try {
        if (!RightsService(db, tr).load(m_session.ctx, d.rightsKey).has(Right::RAPOR)) {
            m_messages.warning(refusal::kNotAuthorised);
            return nullptr;
        }
        try {
            out->report.load(layoutPath(m_session.ctx.programyolu, d.layoutFile));
        } catch (const ReportError& e) {
            // The daily print without its layout shows an empty page rather than an error.
            if (kind != QuickReportKind::GunlukHareketler || e.kind() != ReportError::Kind::FileMissing) throw;
            out->report.clear();
        }
        out->rows = std::make_unique<Dataset>(db, tr);
        // The first page shows once its rows are read; the rest come as pages are laid out.
        if (const int first = out->report.layout().firstPageRows(); first > 0) out->rows->setBatchSize(first);
        const auto open = [&](QuickReportSource source) {
            const QuickReportStatement s = statement(kind, m_session.ctx.aktifsirketkodu, m_day, reading, source);
            out->rows->close();
            out->rows->setSql(s.sql);
            out->rows->setParams(s.params);
            out->rows->open();
        };
        if (readsKeptTotals(kind)) {
            // A report over the whole company: the deltas are folded first.
            // With none of the company's left the base rows alone are the
            // figures, read in the report's order. Else base and deltas are
            // added up and sorted as the statement opens: its first rows are
            // read once all are, so one fold count before and after covers them.
            data::KeptTotals totals(db);
            totals.fold();
            if (!data::KeptTotals::read(db, tr, [&] {
                    open(totals.hasDeltas(data::KeptTotals::of(QStringLiteral("CARI_TOPLAM")),
                                          m_session.ctx.aktifsirketkodu)
                             ? QuickReportSource::KeptTotals
                             : QuickReportSource::KeptBase);
                }))
                open(QuickReportSource::LedgerRows);
        } else {
            open(QuickReportSource::LedgerRows);
        }
        if (kind == QuickReportKind::PortfoydekiCekler || kind == QuickReportKind::PortfoydekiSenetler)
            out->rows->fetchAll();
        out->report.setDataset(d.alias, *out->rows);
        // The company heading a layout may print (the stock inventory heads with it).
        const LayoutRows seller = sellerRows(m_session.ctx.aktifsirketkodu);
        out->seller = std::make_unique<Dataset>(db, tr);
        seller.rows.openIn(*out->seller);
        out->report.setDataset(seller.alias, *out->seller);
        // The ledger's and the portfolio's rows are each in their own currency: totals add up per currency.
        out->report.setMoneyColumns(d.alias, moneyOf(kind));
        out->report.setTitle(d.commandId.section(QLatin1Char('/'), -1));  // the menu's name of the report
        if (!d.heading.isEmpty()) out->report.setObjectText(QStringLiteral("Mm_baslik"), d.heading);
        out->report.setObjectText(
            QStringLiteral("Mm_sirket"),
            QStringLiteral("ŞİRKET : ") + m_session.ctx.aktifsirketkodu +
                (m_session.ctx.sirketunvani.isEmpty() ? QString() : QStringLiteral("  ") + m_session.ctx.sirketunvani));
        out->document = out->report.prepare();
    } catch (const ReportError& e) {
        m_messages.error(e.message());
        return nullptr;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return nullptr;
    }
    return out;
}

}  // namespace nor::shell
