#pragma once

#include "layoutprint.h"
#include "logincontext.h"
#include "tablerecords.h"

#include <memory>

namespace nor {
class Database;
class Dataset;
}  // namespace nor

namespace nor::transport {

/// A cargo job's or customs declaration's print: its own row as the
/// layout's rows, and what else the layout reads (`qry_firmalar`,
/// `qry_aciklamalar`, the declaration's lines `qry_beyanamehareket`), each
/// read for this print only.
struct CargoPrint : shell::LayoutPrint {
    CargoPrint();
    ~CargoPrint() override;
    std::vector<std::unique_ptr<Dataset>> extra;
    QString words;  ///< the amount in words ("Memo24")
};

/// @brief The forms of the cargo jobs and the customs declarations: the
/// four invoice forms of a job ("Fatura 1" to "Fatura 4") and the
/// declaration's receipt, each with its amount in words in "Memo24".
/// Layouts are looked up by their bare name; nothing is written.
class CargoPrints {
public:
    static const QStringList kInvoiceLayouts;  ///< "havafatura1.frf" … "havafatura4.frf"
    static const QString kReceipt;             ///< "gumrukfisi.frf"

    /// The freight in words in its currency ("Cent" or "Kr" after the
    /// kuruş read from the formatted amount); empty for an empty freight.
    [[nodiscard]] static QString freightWords(const columns::RecordValues& job);
    /// The grand total of a declaration in words in "TL"; none for a total of 0 or less.
    [[nodiscard]] static std::optional<QString> receiptWords(double total);

    CargoPrints(Database& db, shell::LoginContext ctx);

    /// An invoice form of the company's job `key` over `layout`.
    [[nodiscard]] std::unique_ptr<CargoPrint> invoice(qint64 key, const QString& layout);
    /// The receipt of the company's declaration `key`.
    [[nodiscard]] std::unique_ptr<CargoPrint> receipt(qint64 key);

private:
    Dataset& extra(CargoPrint& print, const columns::ListStatement& rows, const QString& alias);

    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::transport
