#pragma once

#include "companyrecords.h"
#include "tablerecords.h"

#include <QDate>

namespace nor::transport {

/// @brief The carriers' freight prices (`NAKLIYEFIYATLARI`): per carrier,
/// container unit and pair of cities a price, its currency and its validity.
/// A new price is a "20 DC" unit valid from today; a save needs the carrier
/// and the unit. The list searches one column of a fixed list from the
/// start of the typed text, letter case aside, within the company.
class FreightPrices {
public:
    static const QString kModule;          ///< "nakliyefiyatlari": the window's parameters
    static const QString kGenerator;       ///< "AUTOINCNAKLIYEFIYATLARI"
    static const QString kCopied;          ///< "Kaydın Kopyası Oluşturuldu."
    static const QStringList kUnits;       ///< "20 DC", "40 DC", "40 HC"
    static const QStringList kCurrencies;  ///< "USD", "EURO", "TL"
    /// The search columns and their captions, the first list's column first.
    static const QList<std::pair<QString, QString>> kSearchColumns;

    [[nodiscard]] static const columns::TableRecords& records();
    [[nodiscard]] static QList<RequiredColumn> required();
    /// A new price's unit and validity start.
    static void newValues(columns::RecordValues& row, const QDate& today = QDate::currentDate());
    /// The company's prices newest first; with a typed text, those whose
    /// column (one of kSearchColumns; another lists all) begins with it.
    [[nodiscard]] static columns::ListStatement list(const QString& company, const QString& column = {},
                                                     const QString& typed = {});
};

}  // namespace nor::transport
