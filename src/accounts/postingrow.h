#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/// @brief The plain values the ledger posting routines take and give back.
namespace nor::accounts {

/// The posting link of a document: every `CARI_HAREKET` row the document
/// posted carries its company, its kind code (`EVRAKCINSI`) and its key
/// (`EVRAKKAYITNO`). The sector modules narrow the link by the movement kind
/// "C.Hareket" as well, so that their rows never meet rows of another kind
/// with the same key and code.
struct DocumentLink {
    QString company;            ///< `SIRKETKODU`
    QString kind;               ///< `EVRAKCINSI`, one of documentKindCodes()
    std::optional<qint64> key;  ///< `EVRAKKAYITNO`, the source row's `KAYITNO`; none on transfer rows
    QString movementKind;       ///< `ISLEMTURU` narrowing (sector rows); empty: none
    /// `OZELKOD1` narrowing: the payroll's rows ("BODRO") share the manual
    /// rows' kind and keys, and only this mark tells them apart; empty: none.
    QString mark = {};
    /// `EVRAKDURUMU` narrowing: a sector's rows kept without a kind (the real
    /// estate's commission, fee and bonus rows, "Emlak") are found by their
    /// state; with it the link may have no kind, and then only rows without
    /// one are its rows. Empty: none.
    QString state = {};
};

/// An account of one company: `FIRMALAR` rows and `CARI_HAREKET` rows meet on these two.
struct AccountRef {
    QString company;  ///< `SIRKETKODU`
    QString code;     ///< `CARIKOD`
    friend bool operator==(const AccountRef&, const AccountRef&) = default;
};

/// What a writer states for one ledger row. The posting routine adds the
/// key, company, link, user, change date and lock.
struct PostingRow {
    QString carikod;                            ///< `CARIKOD`, required
    QString cariunvan;                          ///< `CARIUNVAN`, the title at posting time
    QString evrakno;                            ///< `EVRAKNO`
    QDateTime islemtarihi;                      ///< `ISLEMTARIHI`
    QString islemturu;                          ///< `ISLEMTURU`, see MovementKind
    QString aciklama;                           ///< `ACIKLAMA`
    double borc = 0.0;                          ///< `BORC`, in `PARABIRIMI`
    double alacak = 0.0;                        ///< `ALACAK`, in `PARABIRIMI`
    QString parabirimi = QStringLiteral("TL");  ///< `PARABIRIMI`, required
    QString ekaciklama;                         ///< `EKACIKLAMA`
    QDateTime vadetarihi;                       ///< `VADETARIHI`
    std::optional<double> dBorc;                ///< `D_BORC`, normally the USD equivalent; empty: NULL
    std::optional<double> dAlacak;              ///< `D_ALACAK`
    QString dParabirimi;                        ///< `D_PARABIRIMI`
    std::optional<double> eBorc;                ///< `E_BORC`, normally the EURO equivalent
    std::optional<double> eAlacak;              ///< `E_ALACAK`
    QString eParabirimi;                        ///< `E_PARABIRIMI`
    QString ozelkod1;                           ///< `OZELKOD1`
    QString ozelkod2;                           ///< `OZELKOD2`
    QString satistemsilcisi;                    ///< `SATISTEMSILCISI`
    QString evrakdurumu;                        ///< `EVRAKDURUMU`, the source's state at posting time
    QString muhasebekodu;                       ///< `MUHASEBEKODU`
    std::optional<double> dovizkuru;            ///< `DOVIZKURU`
    /// `ACIKLAMA` is stored as written, its leading blank kept (a text the
    /// writer composes, such as a blank and the debtor); other texts are trimmed.
    bool aciklamaAsWritten = false;
};

/// A row as the ledger holds it.
struct LedgerRow {
    qint64 kayitno = 0;                  ///< `KAYITNO`
    QString sirketkodu;                  ///< `SIRKETKODU`
    QString evrakcinsi;                  ///< `EVRAKCINSI`
    std::optional<qint64> evrakkayitno;  ///< `EVRAKKAYITNO`
    PostingRow posting;                  ///< the writer's values
    QString kullanici;                   ///< `KULLANICI`
    QDateTime degistirmetarihi;          ///< `DEGISTIRMETARIHI`
    QString kilit;                       ///< `KILIT`
};

/// Who posts and on which day: the logged-in user's short name
/// (`kullanici`) and the date stored as `DEGISTIRMETARIHI`.
struct PostingContext {
    QString kullanici;
    QDate today = QDate::currentDate();
};

}  // namespace nor::accounts
