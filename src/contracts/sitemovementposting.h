#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// The site-posting dialog's input block: the document's values, one per
/// `SANTIYEHAREKET` column it fills. Every caller clears both amounts and
/// fills what it has; the dialog clears the whole block when it closes.
struct SiteMovementInputs {
    QString santiye_carikod;
    QString santiye_cariunvan;
    QDateTime santiye_islemtarihi;  ///< invalid: no date
    QString santiye_evrakno;
    QDateTime santiye_vadetarihi;  ///< invalid: no date
    QString santiye_islemturu;     ///< "Fatura", "Nakit", "C.Hareket", …
    QString santiye_aciklama;
    double santiye_borc = 0.0;    ///< what the site spends
    double santiye_alacak = 0.0;  ///< what the site earns or collects
    QString santiye_ozelkod1;
    QString santiye_ozelkod2;
    QString santiye_evrakkayitno;  ///< the document's key in decimal digits
    QString santiye_evrakcinsi;    ///< the document's kind code ("FTR", "KASA", …)
    QString santiye_parabirimi;
    QString santiye_muhasebekodu;
    QString santiye_evrakdurumu;
    QString santiye_ekaciklama;
    QString santiye_evrakturu;
    QString santiye_kilit;

    /// What the dialog does when it closes, whichever way.
    void clear() { *this = SiteMovementInputs{}; }
};

/// A construction site or project (`SANTIYELER`) as a site row copies it.
struct SiteChoice {
    QString PROJENO;
    QString PROJEADI;
    QString SANTIYETURU;
    qint64 KAYITNO = 0;  ///< the card's key
};

/// How the dialog found the document's site row.
enum class SiteDraftKind {
    New,         ///< none yet: a new row filled from the inputs, the site still to choose
    Refreshed,   ///< the one row of the document, refilled from the inputs; its site kept
    Stored,      ///< several rows of one link: the first as stored, nothing copied
    NoDocument,  ///< no account in the inputs: no row is looked up, shown or written
};

/// The row the dialog shows and saves.
struct SiteDraft {
    SiteDraftKind kind = SiteDraftKind::NoDocument;
    columns::RecordValues row;  ///< key 0 for a new row
};

/// @brief The site movements (`SANTIYEHAREKET`) that documents of other
/// modules post through the site-posting dialog: one row per document link
/// (`EVRAKCINSI`, `EVRAKKAYITNO`, company), found again and refreshed by
/// every later posting of that document, with the site the user chose the
/// first time.
class SiteMovementPosting {
public:
    SiteMovementPosting(Database& db, Transaction& tr, shell::LoginContext login, QDate today = QDate::currentDate());

    /// The columns the dialog reads and writes, with their widths and captions.
    [[nodiscard]] static const columns::TableRecords& records();

    /// The rows already written for the document of the inputs in the
    /// current company, in key order; none without an account or a key.
    [[nodiscard]] QList<columns::RecordValues> documentRows(const SiteMovementInputs& inputs);

    /// What the dialog shows when it opens: a new row, the document's row
    /// refilled from the inputs, or the first of several rows as stored.
    [[nodiscard]] SiteDraft draft(const SiteMovementInputs& inputs);

    /// Writes the row: a new one takes its key from `AUTOINCSANTIYEHAREKET`.
    /// One unit of work; returns the row's key.
    qint64 save(columns::RecordValues& row);

    /// The company's sites, by number.
    [[nodiscard]] QList<SiteChoice> sites();
    /// Puts the chosen site's number, name and type into the row.
    static void chooseSite(columns::RecordValues& row, const SiteChoice& site);

private:
    /// The values the inputs give a row (new or refreshed), in the dialog's order.
    void fill(columns::RecordValues& row, const SiteMovementInputs& inputs) const;

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_login;
    QDate m_today;
};

}  // namespace nor::contracts
