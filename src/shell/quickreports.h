#pragma once

#include "logincontext.h"
#include "report.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantHash>

#include <memory>

namespace nor {
class Dataset;
class Messages;
class ReportDocument;
}  // namespace nor

namespace nor::shell {

/// The main menu's one-step reports: the five "Çok Kullanılan Raporlar" and
/// the daily movements print.
enum class QuickReportKind { BorcAlacak, EksiStok, ArtiStok, PortfoydekiCekler, PortfoydekiSenetler, GunlukHareketler };

/// What a quick report is made of.
struct QuickReportDef {
    QuickReportKind kind;
    QString commandId;   ///< the main menu's entry ("Raporlar/Çok Kullanılan Raporlar/Borc Alacak Raporu")
    QString handler;     ///< the opener's registry key, the menu handler's name ("BorcAlacakRaporu1Click")
    QString rightsKey;   ///< the module whose RAPOR right the report needs ("cari hareket rapor")
    QString layoutFile;  ///< the layout, by bare name ("carihareket.frf")
    QString alias;       ///< the alias the layout reads the rows by
    /// The heading printed over the rows when the layout serves other lists
    /// too ("PORTFÖYDEKİ ÇEKLER"); empty: the layout's own.
    QString heading = {};
};

/// How a report's rows are read: for the preview, which shows the first
/// page while the rest are still read, or whole at once for an export.
enum class QuickReportReading { Preview, Whole };

/// Where a report's figures come from: the ledger rows, or the totals the
/// database keeps of them (once built): their base rows and deltas, or, when
/// the company has no delta left after a fold, the base rows alone (read in
/// the report's order through their index, the first page at once).
enum class QuickReportSource { LedgerRows, KeptTotals, KeptBase };

/// A report's select and its bound values.
struct QuickReportStatement {
    QString sql;
    QVariantHash params;
};

/// A prepared quick report with the rows it reads; the preview works from
/// it for as long as it is shown.
struct QuickReportRun {
    QuickReportRun();
    ~QuickReportRun();
    QuickReportRun(const QuickReportRun&) = delete;
    QuickReportRun& operator=(const QuickReportRun&) = delete;

    // Declared in this order so the pages go first, then the report, then the rows they read.
    std::unique_ptr<Dataset> rows;
    std::unique_ptr<Dataset> seller;  ///< the company's own record, read by layouts that head with it
    Report report;
    std::shared_ptr<ReportDocument> document;
};

/// @brief The rules of the quick reports: each needs the RAPOR right of its
/// module in the current company, lists the current company's rows only
/// (every value a bound parameter) and lays its shipped layout over them.
/// Layouts are looked up by bare name in the current folder, then in the
/// program folder.
class QuickReports {
public:
    static const QString kPortfoy;  ///< "PORTFÖY"
    static const QString kIade;     ///< "İADE"

    /// The six reports, the five of the menu first.
    [[nodiscard]] static const QList<QuickReportDef>& all();
    [[nodiscard]] static const QuickReportDef& def(QuickReportKind kind);
    /// The statement of a report for a company; the daily movements are those of `day`.
    /// "Borc Alacak Raporu" lists one line per title and currency, the
    /// currencies apart; from the kept totals, or else from the rows (a whole
    /// reading sorts the company's rows rather than walk them in title
    /// order); the lines are the same.
    [[nodiscard]] static QuickReportStatement statement(QuickReportKind kind, const QString& company, const QDate& day,
                                                        QuickReportReading reading = QuickReportReading::Preview,
                                                        QuickReportSource source = QuickReportSource::LedgerRows);
    /// Whether a report reads the kept totals when they are built.
    [[nodiscard]] static bool readsKeptTotals(QuickReportKind kind) { return kind == QuickReportKind::BorcAlacak; }
    /// Whether a whole reading of the report differs from the preview's.
    [[nodiscard]] static bool readsWholeApart(QuickReportKind kind) { return kind == QuickReportKind::BorcAlacak; }
    /// A layout's path: the bare name in the current folder when it is there, else in the program folder.
    [[nodiscard]] static QString layoutPath(const QString& programFolder, const QString& fileName);

    QuickReports(Session& session, Messages& messages);

    /// The day the daily movements print lists (today unless set).
    void setDay(const QDate& day) { m_day = day; }

    /// Checks the right, reads the rows and prepares the report. Null after
    /// a refusal ("Bu İşlem İçin Yetkili Değilsiniz"), a missing or foreign
    /// layout file or a database error, each shown as a message. The daily
    /// movements print without its layout file prints an empty page.
    [[nodiscard]] std::unique_ptr<QuickReportRun> run(QuickReportKind kind,
                                                      QuickReportReading reading = QuickReportReading::Preview);

private:
    Session& m_session;
    Messages& m_messages;
    QDate m_day;
};

}  // namespace nor::shell
