#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace nor::orders {

/// "Sipariş Kabul Raporları" as the user filled its panel: texts as typed,
/// dates as the date boxes show them ("  .  .    " for none).
struct OrderIntakeCriteria {
    QString siparistarihi1, siparistarihi2;
    QString imalattarihi1, imalattarihi2;
    QString teslimtarihi1, teslimtarihi2;
    QString siparisno1, siparisno2;
    QString carikod1, carikod2;
    QString odemesekli;
    QString siparisialan;
    QString siparisiveren;
    QString orderno;
    QString etiketadi;
    QString etiketcinsi;
    /// Quantity and price with their comparison: "K" less, "E" equal, "B" greater.
    QString miktar;
    QString miktarSecim = QStringLiteral("E");
    QString fiyat;
    QString fiyatSecim = QStringLiteral("E");
};

/// @brief The print-order intake table `sipariskabul.DB`: the label orders
/// customers placed, kept in a local Paradox table beside the database.
///
/// It is only ever read: the list is the company's rows that meet the
/// panel's criteria, in the table's order. Each criterion compares as the
/// program's other searches compare a typed value (texts trimmed with the
/// apostrophe stored as a back-quote; an empty field in the table meets no
/// criterion on it).
class OrderIntake {
public:
    /// The settings-file key of the folder that holds the local tables; the
    /// program folder when it is not set.
    static const QString kFolderSetting;
    static const QString kTableFile;  ///< "sipariskabul.DB"

    /// The table's fields the report reads, in the table's order.
    [[nodiscard]] static const QStringList& fields();
    /// The grid's columns: every field but the row key and the company.
    [[nodiscard]] static const QStringList& shownFields();

    /// The table's file: in the folder the settings file names, its name
    /// matched without regard to case.
    [[nodiscard]] static QString tablePath(const QString& programFolder);

    /// The company's rows that meet the criteria, each holding `fields()` in
    /// order. Throws ParadoxError when the table cannot be read or lacks a
    /// field, shell::CriteriaError for a typed date or number that is none.
    [[nodiscard]] static QList<QVariantList> list(const QString& tablePath, const QString& company,
                                                  const OrderIntakeCriteria& criteria);

    /// The picture of an order: "Sip" + its number + ".jpg" of the program's
    /// "RESIMLER" folder when that file is there, else the placeholder
    /// "bos.jpg" (also for no order, or a number that cannot name a file there).
    [[nodiscard]] static QString picture(const QString& programFolder, const QString& siparisno);
};

}  // namespace nor::orders
