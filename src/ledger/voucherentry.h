#pragma once

#include "chartaccount.h"
#include "rights.h"
#include "voucherentrysettings.h"
#include "voucherline.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace nor {
class Database;
class Dataset;
class Messages;
class Transaction;
}  // namespace nor

namespace nor::ledger {

/// The voucher window's top bar: what new lines take.
struct VoucherTopBar {
    QDate date;         ///< "FİŞ TARİHİ"
    QString kind;       ///< "FİŞ TÜRÜ"
    QString yevmiyeno;  ///< "YEVMİYE NO"
};

/// The source document of a line, by its link.
struct SourceDocument {
    QString kind;  ///< `EVRAKTURU`: "FATURA", "KASA", "BANKA", "CEK", "SENET"
    qint64 key = 0;
    QString hesapkodu;
    [[nodiscard]] bool isValid() const { return key != 0 && !kind.isEmpty(); }
};

/// The document a voucher line came from: the window that keeps it, the
/// document's key and the line's account.
struct VoucherSource {
    QString windowClass;
    qint64 evrakkayitno = 0;
    QString hesapkodu;
};

/// The source document of a line by its `EVRAKTURU` ("FATURA", "KASA",
/// "BANKA", "CEK", "SENET"); none for typed lines ("GM"), any other kind
/// and a line without a document key.
[[nodiscard]] std::optional<VoucherSource> voucherSource(const QString& evrakturu, qint64 evrakkayitno,
                                                         const QString& hesapkodu);

/// @brief The rules of the voucher window `Tfrm_gmuhasebe1` over its line
/// dataset (`GMUHASEBE1`): the searches, new lines with their defaults, the
/// save with the voucher's balance check, the period lock, the account
/// look-up and the picker fill, the copy of a line, the deletes and the
/// parameters. Each command is one unit of work that commits at its end.
///
/// A new line is held unsaved until "Kaydet"; its voucher number is taken
/// then, under the company's number lock.
class VoucherEntry {
public:
    static const QString kNotAuthorised;
    static const QString kNoAccount;
    static const QString kCopied;
    static const QString kAskDeleteEmpty;
    static const QString kEmptyDeleted;
    static const QString kAskDeleteLine;
    static const QString kLineDeleted;

    VoucherEntry(Dataset& lines, Messages& messages, QString company, QString kullanici);

    void setRights(const shell::Rights& rights) { m_rights = rights; }
    /// Whether a new line takes its voucher number when saved (the voucher
    /// window); the statement window leaves it to the user.
    void setNumbersNewLines(bool on) { m_numbersNewLines = on; }
    void setSettings(const VoucherEntrySettings& settings) { m_settings = settings; }
    [[nodiscard]] const VoucherEntrySettings& settings() const { return m_settings; }

    // ---- searches: each loads the list of lines once the open voucher may be left (mayLeave) ----
    bool find(const QString& yevmiyeno);           ///< "Bul"
    bool findAll();                                ///< "Hepsini Getir"
    bool findRelated();                            ///< "İlgili Muhasebe Fişini Getir": the current line's `FISNO`
    bool findSelected(const QList<qint64>& keys);  ///< "Secilenleri Getir"
    bool findByVoucherNumber(const QString& fisno);

    // ---- lines ----
    /// "Yeni" with "Boş": loads the lines whose voucher number is the top
    /// journal number and adds a new unsaved line with the defaults.
    bool newLine(const VoucherTopBar& top);
    /// "Kaydet": saves the current line (a new one takes its voucher number
    /// now), then tells when its journal voucher does not balance. A line
    /// with both sides 0 is refused and stays on screen; a line without a
    /// journal number takes the top bar's, the open voucher's or a new one.
    bool save(const VoucherTopBar& top);
    /// Whether the voucher the user has been typing may be left: yes when it
    /// balances (its unbalanced mark goes); otherwise the user is asked and
    /// either stays to fix it or leaves it marked unbalanced (`FISDURUMU`
    /// VoucherRules::kUnbalancedMark). The searches, "Yeni" for another
    /// journal number, "Yeni Yevmiye No Ver" and closing the window ask it.
    bool mayLeave();
    /// The journal number of the voucher the user has been typing; empty when none.
    [[nodiscard]] const QString& openJournal() const { return m_openJournal; }
    /// "Değiştir": the current line into edit state (refused while period-locked).
    bool change();
    /// "İptal".
    void cancel();
    /// "Sil": deletes the current line after a question; a period-locked line stays.
    bool removeLine();
    /// "Fişi Komple Sil": deletes every line of the current line's journal
    /// voucher after a question; refused while a line of it is period-locked.
    bool removeVoucher();
    /// "Kopyasını Oluştur": a new unsaved line with every value of the
    /// current one but the key and the journal number.
    bool copyLine(const VoucherTopBar& top);

    /// Puts the current line into edit state unless it is already; refused
    /// (with the message) for a period-locked line. The window calls it
    /// before a field is changed.
    bool ensureEditing();

    /// The account code typed into the line changed: looks it up (exactly
    /// one chart row), copies its codes and saves the line once it has an
    /// amount; false with the message when the code is not there (or there twice).
    bool accountTyped(const VoucherTopBar& top);
    /// Fills the current line from an account chosen in the picker; the line is not saved.
    bool fillAccount(const ChartAccount& account);
    /// The document number was left: the description becomes "date number account-name".
    void documentNumberLeft(const VoucherTopBar& top);

    /// "Yeni Yevmiye No Ver"; empty when the open voucher is not left.
    [[nodiscard]] QString nextJournalNumber();
    /// "Hesap Kodu ve Adı Boş Olan Kayıtları Sil".
    bool deleteEmptyLines();
    /// The current line's source document; invalid for typed lines.
    [[nodiscard]] SourceDocument sourceDocument() const;

    /// The message of a journal voucher that does not balance, empty when it does.
    [[nodiscard]] QString balanceMessage(const QString& yevmiyeno);

    [[nodiscard]] bool isFilling() const { return m_filling; }

    /// Loads a list of the company's lines: `where` follows the company condition.
    void load(const QString& where, const QVariantHash& params);

private:
    bool granted(shell::Right right);
    void applyDefaults(const VoucherTopBar& top);
    void copyAccount(const ChartAccount& account);
    [[nodiscard]] bool periodLocked() const;
    void markJournal(const QString& yevmiyeno, bool unbalanced);
    [[nodiscard]] qint64 journalDifference(const QString& yevmiyeno);

    Dataset& m_lines;
    Database& m_db;
    Transaction& m_tr;
    Messages& m_messages;
    QString m_company;
    QString m_kullanici;
    shell::Rights m_rights;
    VoucherEntrySettings m_settings;
    bool m_filling = false;  ///< a picker or a copy writes the line: no look-up
    bool m_numbersNewLines = true;
    QString m_openJournal;  ///< the voucher of the last line stored here
};

}  // namespace nor::ledger
