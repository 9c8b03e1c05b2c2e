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

/// @brief The forms of the cargo jobs, the customs declarations and the
/// road packing lists: the four invoice forms of a job ("Fatura 1" to
/// "Fatura 4") and the declaration's receipt, each with its amount in words
/// in "Memo24"; a job's print and packing list over its packing lines and its
/// expense list; the declaration's two other forms; a road job's packing list
/// and hand-over form over its lines. The job or declaration is read by the
/// layout beside the rows. Layouts are looked up by their bare name; nothing
/// is written.
class CargoPrints {
public:
    static const QStringList kInvoiceLayouts;      ///< "havafatura1.frf" … "havafatura4.frf"
    static const QString kReceipt;                 ///< "gumrukfisi.frf"
    static const QString kJobPrint;                ///< "havatasima1.frf"
    static const QString kPackingList;             ///< "packinglist1.frf"
    static const QString kExpenseList;             ///< "havamasraf1.frf"
    static const QStringList kDeclarationLayouts;  ///< "gumruk1.frf", "gumruk2.frf": "Dekont Bas", "Dekont Bas 2"
    static const QStringList kRoadLayouts;         ///< "cekilistesi1.frf", "zimmetformu1.frf"

    /// The job's invoice total (the freight and its VAT) in words in the
    /// freight's currency ("Cent" or "Kr" after the kuruş read from the
    /// formatted amount); empty for an empty freight.
    [[nodiscard]] static QString freightWords(const columns::RecordValues& job);
    /// The grand total of a declaration in words in "TL"; none for a total of 0 or less.
    [[nodiscard]] static std::optional<QString> receiptWords(double total);

    CargoPrints(Database& db, shell::LoginContext ctx);

    /// An invoice form of the company's job `key` over `layout`.
    [[nodiscard]] std::unique_ptr<CargoPrint> invoice(qint64 key, const QString& layout);
    /// The receipt of the company's declaration `key`.
    [[nodiscard]] std::unique_ptr<CargoPrint> receipt(qint64 key);
    /// "Dekont Bas" or "Dekont Bas 2" of the company's declaration `key`: the
    /// declaration as the rows, its lines as `qry_beyanamehareket`.
    [[nodiscard]] std::unique_ptr<CargoPrint> declaration(qint64 key, const QString& layout);
    /// The job print or the packing list of the company's air job `key`: its
    /// packing lines as the rows, the job as `qry_havatasimaciligi`.
    [[nodiscard]] std::unique_ptr<CargoPrint> jobLines(qint64 key, const QString& layout);
    /// "Masraf Listesini Yazdır": the air job's expenses as the rows, the job as `qry_havatasimaciligi`.
    [[nodiscard]] std::unique_ptr<CargoPrint> jobExpenses(qint64 key);
    /// "Çeki Listesi" or "Zimmet Formu" of the road job `jobKey`: its
    /// packing lines as the rows, the job as `qry_nakliye`.
    [[nodiscard]] std::unique_ptr<CargoPrint> roadPackingList(qint64 jobKey, const QString& layout);

private:
    Dataset& extra(CargoPrint& print, const columns::ListStatement& rows, const QString& alias);

    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::transport
