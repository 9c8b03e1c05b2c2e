#pragma once

#include "logincontext.h"
#include "moneyprints.h"
#include "paper.h"

#include <QString>

#include <memory>

namespace nor::portfolio {

/// The instalment-sale document and the rows it reads beside the notes.
struct InstalmentSalePrint : cashbank::MoneyPrint {
    ~InstalmentSalePrint();
    std::unique_ptr<Dataset> invoiceLines;  ///< the account's latest invoice: `qry_faturahareketi`
    std::unique_ptr<Dataset> accountRows;   ///< its portfolio and return rows: `qry_cari_hareket`
};

/// @brief The prints of a cheque or a note on the installation's layouts,
/// read from the program folder by their bare names (a missing one is
/// reported, nothing printed): the cheque's advice ("cekdekontu1.frf"), the
/// note itself ("senet2.frf"), the note's advice ("senetdekontu1.frf"), each
/// with the face amount in words, and the instalment-sale document
/// ("taksitlisatis1.frf") of a note's account. Layouts read the window's list
/// as "qry_cekler"/"qry_senetler", the printed paper alone as
/// "qry_cek"/"qry_senet" and its account card as "qry_firmalar".
class PaperPrints {
public:
    static const QString kChequeAdvice;    ///< "cekdekontu1.frf"
    static const QString kNote;            ///< "senet2.frf"
    static const QString kNoteAdvice;      ///< "senetdekontu1.frf"
    static const QString kInstalmentSale;  ///< "taksitlisatis1.frf"

    PaperPrints(Database& db, Transaction& tr, shell::LoginContext ctx, PaperType type);

    /// The face amount in words as a print shows it: plain on a cheque,
    /// between "# " and " #" on a note; none for an empty amount.
    [[nodiscard]] std::optional<QString> amountWords(const QVariant& amount, const QString& currency) const;

    /// The paper of the key on one of the window's layouts, over the window's list.
    [[nodiscard]] std::unique_ptr<cashbank::MoneyPrint> paper(const QString& layout, qint64 kayitno,
                                                              const columns::ListStatement& list);

    /// "Taksitli Satış Evrağı" of the note of the key: the notes of its
    /// account (the window's own-rows rule kept) by due date, the lines of the
    /// account's latest invoice and its account rows marked "PORTFÖY" or "İADE".
    [[nodiscard]] std::unique_ptr<InstalmentSalePrint> instalmentSale(qint64 kayitno, const QString& ownUser);

private:
    [[nodiscard]] QString companyLine() const;

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    PaperType m_type;
};

}  // namespace nor::portfolio
