#pragma once

#include "layoutprint.h"
#include "logincontext.h"
#include "tablerecords.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::contracts {

/// A contract print: the layout, its main rows and the companion rows it may read by name.
struct ContractPrint : shell::LayoutPrint {
    ContractPrint();
    ~ContractPrint() override;
    std::vector<std::unique_ptr<Dataset>> datasets;
};

/// One printed list of the contract window: the contracts of a fixed
/// condition, in a fixed order, on a layout with its heading.
struct ContractListPrint {
    QString caption;     ///< the menu item
    QString condition;   ///< after the company condition; values bound (:e, :h, :company)
    QString order;       ///< the order clause
    QString layout;      ///< the layout file
    bool layoutRow10;    ///< window-parameter row 10 names the layout when it is filled
    QString heading;     ///< the text of "Memo29"; empty: none
    bool titled = true;  ///< the report's title is the layout's file name
};

/// @brief The contract window's prints: the contract and its work order
/// with the customer's card, notes, promissory notes and missing work; the
/// ready reports of "Hazır Raporlar" and the lists of "Özel Raporlar" over
/// the company's contracts of a fixed condition; the list filters of
/// "Listele" and "Sadece Secilenleri Getir". Every value is bound.
class ContractPrints {
public:
    static const QString kContractLayout;   ///< "sozlesme1.frf" (row 8 when filled)
    static const QString kWordsObject;      ///< the text object of a contract print that takes the price in words
    static const QString kWorkOrderLayout;  ///< "is_cikis_emri.frf" (row 9 when filled)
    static const QString kListLayout;       ///< "istakibi1.frf" (row 10 when filled)
    static const QString kHeadingObject;    ///< "Memo29", the object that takes a list's heading
    static const QString kNoHeading;        ///< the message of a layout without it

    /// "Hazır Raporlar", in the menu's order.
    [[nodiscard]] static const QList<ContractListPrint>& readyReports();
    /// "Özel Raporlar", in the menu's order.
    [[nodiscard]] static const QList<ContractListPrint>& specialReports();

    /// The work items of "Listele": the box's caption and the column it asks for.
    struct WorkItem {
        QString caption;
        QString column;
    };
    [[nodiscard]] static const QList<WorkItem>& workItems();

    /// The layout a window-parameter row names (its file name only), or `fallback` when it is empty.
    [[nodiscard]] static QString layoutFile(const QString& parameterRow, const QString& fallback);

    ContractPrints(Database& db, shell::LoginContext ctx);

    /// The contracts of a printed list, in its order.
    [[nodiscard]] columns::ListStatement rows(const ContractListPrint& list) const;
    /// "Listele": the company's contracts holding every ticked work item (columns of workItems()), by key.
    [[nodiscard]] columns::ListStatement withWorkItems(const QStringList& columns) const;
    /// "Sadece Secilenleri Getir": the company's contracts of these keys, by key.
    [[nodiscard]] columns::ListStatement onlyKeys(const QList<qint64>& keys) const;
    /// "Kolon Sözleşmesi": the company's contracts of one number.
    [[nodiscard]] columns::ListStatement byNumber(const QString& number) const;

    /// A printed list on its layout (`layoutRow10` the window's row 10),
    /// its heading set. Throws ReportError (a heading the layout has no
    /// place for included) or DbError.
    [[nodiscard]] std::unique_ptr<ContractPrint> listPrint(const ContractListPrint& list,
                                                           const QString& layoutRow10) const;
    /// Contracts of any statement on a layout; a heading in "Memo29" when
    /// given; with `titled` the title is the file's name.
    [[nodiscard]] std::unique_ptr<ContractPrint> listPrint(const columns::ListStatement& contracts, const QString& file,
                                                           const QString& heading, bool titled) const;
    /// The contract print ("Sözleşme Bas", with its promissory notes) or
    /// the work order ("İş Emri Çıkar", without): every contract of the
    /// company with the number of the contract `key`, the customer's card
    /// ("qry_firmalar"), the contract's notes ("qry_aciklamalar"), its notes
    /// ("qry_senetler") and the customer's missing work ("qry_eksikisler",
    /// filed under the customer's code as the missing-work window files it).
    /// None when the contract is not stored. Throws ReportError or DbError.
    [[nodiscard]] std::unique_ptr<ContractPrint> contractForm(qint64 key, const QString& file,
                                                              bool withPromissoryNotes) const;

private:
    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::contracts
