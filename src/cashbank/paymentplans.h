#pragma once

#include "accountbalance.h"
#include "bankbookrow.h"
#include "cashbookrow.h"
#include "cashposting.h"
#include "moneycontext.h"
#include "moneyrules.h"
#include "postingrow.h"
#include "rowcolumns.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// The words of the payment plans, compared exactly as stored.
namespace plan {
inline const QString kCash = QStringLiteral("K");
inline const QString kBank = QStringLiteral("B");
inline const QString kCheque = QStringLiteral("Ç");
inline const QString kNote = QStringLiteral("S");
inline const QString kPending = QStringLiteral("BEKLEMEDE");
inline const QString kDone = QStringLiteral("TAMAMLANDI");
inline const QString kCancelled = QStringLiteral("İPTAL");
inline const QString kLinkKind = QStringLiteral("OPLN");
inline const QString kNotApproved = QStringLiteral(
    "Ödeme Planı Kaydedildi. Onay Durumu E Olmadığı İçin Tamamlanan Ödeme Cari, Kasa ve Banka "
    "Hareketlerine İşlenmedi.");
inline const QString kPrefix = QStringLiteral("Ö-");
inline const QString kSaveQuestion = QStringLiteral("Bu Ödeme Planı Bilgilerini Kaydetmek İstiyormusunuz ? ");
inline const QString kSaveLocked = QStringLiteral(
    " UYARI  ÖDEME PLANI KİLİTLİ .... ÖDEME PLANINDA Değişiklik Yapmak İstiyorsanız Önce DEĞİŞTİR Tuşuna Basın ");
inline const QString kLocked = QStringLiteral(
    "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Ödeme Planı Modülünde Tam Yetki Sahibi Yetkilidir.");
/// A kind of instalment other than the six the window offers.
inline const QString kKindRefused =
    QStringLiteral(" UYARI .... Varolan Seceneklerin Dışında Farklı İşlem Türü YAzamazsınız ");
/// A means other than the three the window offers.
inline const QString kMeansRefused =
    QStringLiteral(" UYARI .... Nakit,Banka ve Kasaya dan Farklı İşlem Cinsi Secemezsiniz ");
/// What the window's list says while it has no rows.
inline const QString kEmptyList = QStringLiteral(
    "<Hiç Kayıt Yok. Yeni Ödeme Planı Girişi İçin YENİ yazısına-ikonuna basın ve bilgileri girip kaydedin.>");
/// The audit line of a deleted instalment.
inline const QString kDeleteEvent = QStringLiteral("ODEMEPLANI SİLME----");
}  // namespace plan

/// @brief What the entry offers for a kind of instalment ("Evrak Türü"): its
/// directions, the captions of the amounts and its means (empty: unchanged).
struct PlanKindEntry {
    QStringList directions;  ///< "İşlem Türü"
    QString creditCaption;   ///< over `ALACAK`
    QString debitCaption;    ///< over `BORC`
    QStringList means;       ///< "İslem Cinsi"; empty: the list stays as it is
};

/// The entry of a kind: none for a text other than "K", "B", "Ç" and "S".
[[nodiscard]] std::optional<PlanKindEntry> planKindEntry(const QString& kind);
/// Whether a direction is an incoming instalment (typed in `ALACAK`: "Gelir",
/// "Giriş", "MÜŞTERİ") or an outgoing one (`BORC`); none for another text.
[[nodiscard]] std::optional<bool> planDirectionIncoming(const QString& direction);

/// @brief One instalment of a payment plan (`ODEMEPLANI`).
struct PlanRow {
    qint64 kayitno = 0;
    QString carikod;
    QString cariunvan;
    QString evrakturu;  ///< "K", "B", "Ç", "S"
    QString evrakno;
    QString evraksirano;
    QString bankakodu;
    QString bankaadi;
    QString subeadi;
    QString borculusu;
    QString hesapno;
    QDateTime islemtarihi;
    QDateTime vadetarihi;
    QString islemturu;
    QString islemcinsi;
    double borc = 0.0;
    double alacak = 0.0;
    QString parabirimi = QStringLiteral("TL");
    QString aciklama;
    QString ozelkod;
    std::optional<double> evrakkayitno;  ///< the source document's key
    QString evrakcinsi;                  ///< "FTR", "CEK", "SNT"; empty for the plan's own rows
    std::optional<double> alinanvadefarki;
    std::optional<double> verilenvadefarki;
    QString islemsekli;
    QString karsihesapdurumu;
    QString onaydurumu = QStringLiteral("H");
    QString kilitdurumu = QStringLiteral("H");
    QString sonuc = plan::kPending;
    QString muhasebekodu;
    QString kullanici;
    QDateTime degistirmetarihi;
};

/// @brief The payment plans: the rows of `ODEMEPLANI` and the settlement of
/// an approved, completed instalment into one account row and one row of its
/// kind (a cash row, a bank row, a cheque or a note), linked to the plan by
/// "OPLN" and "Ö-" + its key. A row written by the cheque or note window is
/// settled by that paper's own postings: completing it writes no second paper.
///
/// Saving a row and its settlement is one unit of work; the account's cached
/// balance is refreshed with it.
class PaymentPlans {
public:
    PaymentPlans(Database& db, Transaction& tr, MoneyContext context);

    [[nodiscard]] std::optional<PlanRow> read(qint64 kayitno);
    /// Writes a new row (a new key from `AUTOINCODEMEPLANI`); returns the key.
    qint64 insert(PlanRow& row);
    /// Whether the company holds a plan row of this document and account.
    [[nodiscard]] bool existsFor(const QString& evrakcinsi, qint64 evrakkayitno, const QString& carikod);

    /// The entry checks of a row, in the window's order.
    [[nodiscard]] static QList<SaveProblem> saveProblems(const PlanRow& row);
    /// Whether the row is settled: approved and completed.
    [[nodiscard]] static bool settles(const PlanRow& row);
    /// Whether a paper window wrote the row (its paper posts itself).
    [[nodiscard]] static bool writtenByPaper(const PlanRow& row);
    /// What a save tells of a completed row that is not approved ("Onay
    /// Durumu" not "E"): it is stored but posts nothing (kNotApproved). None otherwise.
    [[nodiscard]] static std::optional<QString> settlementNotice(const PlanRow& row);

    /// The settlement's rows.
    [[nodiscard]] static accounts::PostingRow accountRow(const PlanRow& row);
    [[nodiscard]] static QList<CashBookRow> cashRows(const PlanRow& row, const BoxChoice& box);
    /// The cash box a settled cash instalment goes into; none chosen takes
    /// the box its rows already name, else the default box (CashBoxes).
    void setCashBox(const BoxChoice& box) { m_box = box; }
    [[nodiscard]] static QList<BankBookRow> bankRows(const PlanRow& row);
    /// The bank row's amount: the instalment with the received or given
    /// surcharge (percent) added; both surcharges add up.
    [[nodiscard]] static double bankAmount(const PlanRow& row);

    /// Saves the row and replaces its settlement (none unless it settles) in
    /// one unit of work; returns the key. The account's balance is refreshed.
    qint64 save(PlanRow& row);
    /// Removes the row's settlement (the unlock of the change command).
    void unsettle(qint64 kayitno);
    /// Deletes the row with its settlement, in one unit of work; "log.txt" of
    /// the program folder, when it exists, takes the row's line first
    /// (kDeleteEvent, auditFields).
    void remove(qint64 kayitno);
    /// The audit line's fields: account title, due date, key, entry date,
    /// kind, "İşlem Türü", debit, credit, currency and description, as the window shows them.
    [[nodiscard]] static QStringList auditFields(const PlanRow& row);
    /// "Tamamlandı": marks the row completed and nothing more; it is settled
    /// when it is saved through the window. False when the company has no such row.
    bool markCompleted(qint64 kayitno);
    /// "Seri Ödeme Planı Oluştur": `count` further instalments copied from the
    /// row, each a calendar month after the one before (a shortened day of
    /// the month stays short), with the full amount and the sequence
    /// "(count + 1)-(k + 1)"; none settled. One unit of work; returns the new
    /// keys (none for a count below 1 or a row the company does not hold).
    QList<qint64> series(qint64 kayitno, int count);
    /// "Tüm Ödeme Planlarını Kilitle": every row of the company is locked,
    /// those with no lock value too; returns how many changed.
    qint64 lockAll();

    /// The account card's list of one account: its instalments due by `today`
    /// and not completed, by due date.
    [[nodiscard]] static columns::ListStatement dueOf(const QString& company, const QString& carikod,
                                                      const QDate& today);

    /// The window's list: the company's rows (only the user's own when
    /// `ownUser` is set), of one account when `carikod` is set, newest first.
    [[nodiscard]] static columns::ListStatement list(const QString& company, const QString& ownUser,
                                                     const QString& carikod = {}, qint64 kayitno = 0);

    /// The plan table's text columns and their widths.
    [[nodiscard]] static columns::ColumnList columnWidths();
    /// The text columns of the cheque and of the note a settled instalment writes.
    [[nodiscard]] static QList<columns::ColumnList> paperColumnWidths();

private:
    void write(PlanRow& row);
    void replaceSettlement(const PlanRow& row);
    void removePapers(qint64 kayitno);

    Database& m_db;
    Transaction& m_tr;
    MoneyContext m_context;
    BoxChoice m_box;
};

}  // namespace nor::cashbank
