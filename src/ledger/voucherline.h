#pragma once

#include "ledgerwords.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/// @brief The plain values the general-ledger voucher writer takes and gives back.
namespace nor::ledger {

/// The posting link of a document's voucher: every `GMUHASEBE1` line it
/// wrote carries the company, the source kind (`EVRAKTURU`, one of
/// source::documentKinds()) and the document's key (`EVRAKKAYITNO`).
struct VoucherLink {
    QString company;            ///< `SIRKETKODU`
    QString kind;               ///< `EVRAKTURU`
    std::optional<qint64> key;  ///< `EVRAKKAYITNO`, the document row's `KAYITNO`
};

/// What a writer states for one voucher line. The writer adds the account's
/// name and classification codes from the chart, the journal and voucher
/// numbers, the link, the user, the change date and the locks.
struct VoucherLine {
    QString hesapkodu;                       ///< `HESAPKODU`, required, in the company's chart
    QDateTime fistarihi;                     ///< `FISTARIHI`, the document's date
    QString fisturu = voucherkind::kMahsup;  ///< `FISTURU`
    QString aciklama;                        ///< `ACIKLAMA`
    /// `BORC` as the document holds it, in `parabirimi`: the writer stores
    /// its TL value at `kur`, rounded to kuruş.
    double borc = 0.0;
    double alacak = 0.0;  ///< `ALACAK`, as `borc`
    /// The currency of `borc` and `alacak`: empty, "TL" or "YTL" for TL.
    QString parabirimi;
    /// TL for one unit of `parabirimi`, the document's rate. The ledger is in
    /// TL: a foreign line is written at it, and refused without one.
    std::optional<double> kur;
    QString evrakno;      ///< `EVRAKNO`, the document's number
    int evraksirano = 1;  ///< `EVRAKSIRANO`, the line's place in the voucher
    /// The line's voucher number as a step above the company's highest
    /// `FISNO`: 1 is the next number. 0 takes the line's position + 1.
    /// Lines of one group may share a step.
    int fisnoStep = 0;
    QString kasakodu;        ///< `KASAKODU`, on cash lines
    QString kasaaciklamasi;  ///< `KASAACIKLAMASI`, on cash lines
    /// Lines of no document (writeLines): the line's own source kind.
    QString evrakturu;
    /// Lines of no document: a key taken beforehand from `AUTOINCGMUHASEBE1`
    /// (when the line's texts name it); otherwise the writer takes one.
    std::optional<qint64> kayitno;
};

/// Whether a line's amounts are in TL (empty, "TL", "YTL").
[[nodiscard]] inline bool isTlLine(const VoucherLine& line)
{
    const QString c = line.parabirimi.trimmed().toUpper();
    return c.isEmpty() || c == QLatin1String("TL") || c == QLatin1String("YTL");
}

/// A document's voucher as its writer builds it.
struct VoucherDraft {
    /// The journal number of every line; empty takes the next one.
    QString yevmiyeno;
    QList<VoucherLine> lines;
};

/// A voucher as written.
struct PostedVoucher {
    QString yevmiyeno;
    QList<qint64> keys;  ///< `KAYITNO` of the lines, in line order
    QList<QString> fisno;
};

/// A line as the ledger holds it: every column a voucher writer stores
/// (see VoucherWriter::rowColumns()) and the key.
struct StoredVoucherLine {
    qint64 kayitno = 0;  ///< `KAYITNO`
    QString fisno;
    QString yevmiyeno;
    QString ozelkod1;
    QString ozelkod2;
    QString hesapkodu;
    QString aciklama;
    QString fisturu;
    QString kasakodu;
    QString kasaaciklamasi;
    QString sirketkodu;
    QString evrakturu;
    QString hesapaciklamasi;
    QString kullanici;
    QString anahesapkodu;
    QString muavinhesapkodu;
    QString grupkodu;
    QString sinifkodu;
    QString hesaptipi;
    QString hesapcinsi;
    QString eflasyonhtipi;
    QString eflasyonhcinsi;
    QString alttalikodu;
    QString hiyerarsikodu;
    QString evrakno;
    QString donemkilidi;
    QString kilit;
    double borc = 0.0;
    double alacak = 0.0;
    std::optional<double> evrakkayitno;
    std::optional<double> evraksirano;
    QDateTime fistarihi;
    QDateTime degistirmetarihi;
};

/// Who writes and on which day: the user's short name (`KULLANICI`) and the
/// date stored as `DEGISTIRMETARIHI`.
struct VoucherContext {
    QString kullanici;
    QDate today = QDate::currentDate();
    /// How long to wait for another user's number lock.
    int lockWaitMs = 5000;
};

}  // namespace nor::ledger
