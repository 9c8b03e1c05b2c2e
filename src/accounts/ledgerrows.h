#pragma once

#include "accountbalance.h"
#include "ledgerwindowparameters.h"
#include "logincontext.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Dataset;
}

namespace nor::accounts {

/// What an opener hands the ledger window: the account, its title and
/// currency (any of them may be empty).
struct LedgerOpenInputs {
    QString carikod;
    QString cariunvan;
    QString parabirimi;
    /// List only the rows of `parabirimi`.
    bool listByCurrency = false;
    [[nodiscard]] bool hasAccount() const { return !carikod.trimmed().isEmpty() && !cariunvan.trimmed().isEmpty(); }
};

/// The card the account picker chose for a manual row.
struct LedgerAccountChoice {
    QString carikod;          ///< `CARIKOD`
    QString firmaAdi;         ///< `FIRMA_ADI`
    QString ilgili;           ///< `ILGILI`, the contact person
    QString muhasebekodu;     ///< `MUHASEBEKODU`
    QString hesapparabirimi;  ///< `HESAPPARABIRIMI`
};

/// One reason a manual row cannot be saved, and the field to focus.
struct LedgerRowProblem {
    QString message;
    QString field;
};

/// How a save of a manual row ended.
struct LedgerSaveOutcome {
    bool saved = false;
    bool inserted = false;             ///< a new row (not a change)
    double borc = 0.0;                 ///< the saved row's `BORC`
    QList<LedgerRowProblem> problems;  ///< why it was refused; shown in one message
    int cashRowsRemoved = 0;           ///< "CH" cash rows of a changed row that went with the change
    QList<CardBalance> cards;          ///< the cached balances refreshed
};

/// How a deletion ended.
struct LedgerDeleteOutcome {
    bool deleted = false;
    QString refusal;  ///< why not, to be shown; empty when nothing is to be said
    std::optional<CardBalance> card;
};

/// @brief The manual rows of the account ledger window: opening balances
/// ("DEVİR"), manual debit and credit rows ("C.Hareket") and the rows of a
/// transfer ("VİRMAN"), their checks, save, change and delete; the
/// special-code arithmetic and the due days of a row; the erroneous-row
/// deletion; the cheque-description fix.
///
/// Rows of any other kind belong to their source windows. A save or a
/// delete is one unit of work with the account's cached balance, which is
/// summed again afterwards, so the card always equals its rows.
class LedgerRows {
public:
    explicit LedgerRows(shell::Session& session, QDate today = QDate::currentDate());

    static const QString kKindRefusedOnSave;    ///< "İşlem Türü DEVİR veya C.Hareket Olandan …"
    static const QString kKindRefusedOnChange;  ///< "İşlem Türü DEVİR ,C.Hareket ve Virman Olandan …"
    static const QString kCurrencyEmpty;        ///< "Döviz Türü Boş Olamaz"
    static const QString kNumberEmpty;          ///< "Evrak No Boş Olamaz"
    static const QString kCodeEmpty;            ///< "Cari Kodu Boş Olamaz"
    static const QString kDateEmpty;            ///< "Tarih Boş Olamaz"
    static const QString kDeleteEvent;          ///< "C.H SİLME----"
    static const QString kKeyQuestion;          ///< "Hatalı Kayda Ait Ref.No Giriniz"
    static const QString kWrongKey;             ///< "Ref.No Yanlış Girdildi"
    static const QString kErroneousDeleted;     ///< "Hatalı Kayıt Silindi"
    static const QString kDueDaysQuestion;      ///< "Vade Gün Sayısı Giriniz"

    /// The values of a new manual row, after the frame's common ones.
    void newRowDefaults(Dataset& list, const LedgerOpenInputs& inputs, const LedgerWindowSettings& settings) const;
    /// Writes the chosen account into the row being inserted or edited.
    static void applyAccount(Dataset& list, const LedgerAccountChoice& choice);

    /// Everything that keeps the row being inserted or edited from being
    /// saved, in the order the user is told: a kind that is not manual stops
    /// the checks; a new row then needs its currency, the document number
    /// (window parameter 13), the account and the date.
    [[nodiscard]] static QList<LedgerRowProblem> saveProblems(const Dataset& list,
                                                              const LedgerWindowSettings& settings);

    /// "Kaydet": posts the row being inserted or edited; a changed row's cash
    /// rows ("CH" rows linked to its key) go with the change; the accounts'
    /// cached balances are summed again. One unit of work. A list neither
    /// inserting nor editing is left alone. Database errors and refusals of
    /// the dataset's rights guards are thrown.
    LedgerSaveOutcome save(Dataset& list, const LedgerWindowSettings& settings);

    /// "Sil": the current row when its kind is manual, with its audit line
    /// and the cached balance summed again.
    LedgerDeleteOutcome remove(Dataset& list);
    /// "Hatalı Cari Hareket Silme": the row with this key, of any kind, with
    /// its audit line and the cached balance summed again. The caller has
    /// checked the rights and the administrator door.
    LedgerDeleteOutcome removeErroneous(qint64 kayitno);

    /// `BORC` from the special codes by window parameter 3 ("ÇARP", "BÖL",
    /// "ÇIKAR", "TOPLA"); nullopt for "YOK" or any other word, and for a code
    /// that is no number or a division by zero, with `error` set.
    [[nodiscard]] static std::optional<double> specialCodeDebit(const QString& operation, const QString& kod1,
                                                                const QString& kod2, QString* error = nullptr);
    /// The due date `days` after the transaction date; nullopt for an empty
    /// answer, and for one that is no whole number with `error` set.
    [[nodiscard]] static std::optional<QDateTime> dueDateAfter(const QDateTime& islemtarihi, const QString& days,
                                                               QString* error = nullptr);

    /// "Çek Kaydının Aciklama Değerini Sil": every listed cheque row's
    /// description becomes its account title. One unit of work; returns the
    /// rows changed. The caller refreshes the list.
    int clearChequeDescriptions(Dataset& list);

private:
    [[nodiscard]] QString company() const;
    CardBalance refreshCard(const QString& carikod, const QString& currency);
    bool writeAudit(const QStringList& fields, QString* error) const;

    shell::Session& m_session;
    QDate m_today;
};

}  // namespace nor::accounts
