#pragma once

#include "logincontext.h"
#include "recordoutcome.h"
#include "reportquery.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace nor::stock {

/// @brief "Stok Raporu": the stock cards a panel of criteria selects, the
/// value of their remaining stock at a chosen price, and the commands that
/// walk the listed cards (recount, change of currency).
///
/// The company is the current one unless "Tüm Şirketlerde Ara" is ticked
/// or a company range is typed. Every typed value is bound; the price
/// column and the order column come from fixed lists.
class StockReports : public shell::ReportQuery {
public:
    static const QString kNoCurrency;      ///< "Para Birimi Boş Olamaz"
    static const QString kCurrencyAsk;     ///< the change of currency's question
    static const QString kCurrencyPreset;  ///< "PARA BİRİMİ"
    static const QString kRecounted;       ///< "Bakıye Güncelleme İslemi Başarı ile Bitirildi"
    static const QString kEmptyZeroed;     ///< "Stok Harekette Boş Tutarlar 0 Yapıldı."

    StockReports(Database& db, Transaction& tr, shell::LoginContext ctx);

    [[nodiscard]] static shell::ReportDefinition definition();
    /// The price columns of "Fiyat Türü", SATISFIYATI1 first.
    [[nodiscard]] static const QStringList& priceColumns();

    /// The price column of "Kalan Stok Tutarı" (Σ price × remaining over a
    /// listing), the first of the listing's own sums; none for a column
    /// outside `priceColumns()`.
    void setValuedColumn(const QString& priceColumn);

    /// "Stok / Hareket Raporu": each card of the last listing (company and
    /// code order) with its movements, one row per movement (one empty row
    /// for a card without any); the card's columns beside the movement's,
    /// the movement's key as `HAREKETNO`.
    [[nodiscard]] columns::ListStatement cardMovements() const { return cardMovements(*this); }
    /// The same over the last listing of another stock-card list (the quick entry's).
    [[nodiscard]] static columns::ListStatement cardMovements(const shell::ReportQuery& listing);

    /// "Kalan Stok Güncelle": recounts each listed card (code, company) in
    /// its own company, one unit of work.
    void recount(const QList<std::pair<QString, QString>>& cards);

    /// "Secili Stok Kartlarının Para Birimini Değiştir": the listed cards'
    /// `PARABIRIMI`, by key, one unit of work. Refused for an empty code or
    /// the unchanged preset.
    shell::RecordOutcome changeCurrency(const QList<qint64>& keys, const QString& currency);

protected:
    [[nodiscard]] QStringList listingSums() const override;

private:
    QString m_valuedColumn;
};

}  // namespace nor::stock
