#pragma once

#include "layoutprint.h"
#include "tablerecords.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>
#include <vector>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::realestate {

/// The forms a property record prints.
enum class RealEstateForm {
    SaleContract,      ///< "Satış Sözleşmesi": the buyer's card
    PurchaseContract,  ///< "Alım Sözleşmesi": the seller's card
    RentalContract,    ///< "Kıra Sözleşmesi": the tenant's (buyer's) card
    InformationCard,   ///< "Emlak Bilgi Kartı Bas": the seller's card, no party required
};

/// A prepared property form: the layout and the rows it reads, which it owns.
struct RealEstatePrint : shell::LayoutPrint {
    RealEstatePrint();
    ~RealEstatePrint() override;
    std::vector<std::unique_ptr<Dataset>> datasets;
};

/// @brief The real-estate window's prints, map link and chosen rows: a
/// contract or the information card of one record over its layout, the
/// record read as "frDBDataSet1" and its party's account card as
/// "qry_firmalar"; the property's address on the web map; the company's
/// records the user picked in the list.
class RealEstatePrints {
public:
    /// The layout file of a form.
    [[nodiscard]] static QString layout(RealEstateForm form);
    /// Why a contract cannot be printed: its party's code is empty. None for the information card.
    [[nodiscard]] static std::optional<QString> refusal(RealEstateForm form, const columns::RecordValues& record);
    /// The form of the company's record `key` on its layout (the current
    /// folder, then the program folder), titled by the layout's name; none
    /// when the company has no such record. Throws ReportError or DbError.
    [[nodiscard]] static std::unique_ptr<RealEstatePrint> form(Database& db, Transaction& tr, const QString& company,
                                                               const QString& programFolder, RealEstateForm form,
                                                               qint64 key);
    /// The web map's search for the property's province, district, quarter
    /// and address, every part of the query percent-encoded, over https.
    [[nodiscard]] static QUrl mapLink(const columns::RecordValues& record);
    /// The e-mail address of the company's account card of `code` (its first card); empty for none.
    [[nodiscard]] static QString accountMail(Database& db, Transaction& tr, const QString& company,
                                             const QString& code);
    /// "Secilenleri Getir": the company's records of these keys by key; none when no key is given.
    [[nodiscard]] static std::optional<columns::ListStatement> selected(const QString& company,
                                                                        const QList<qint64>& keys);
};

}  // namespace nor::realestate
