#pragma once

#include "recordoutcome.h"
#include "rights.h"
#include "stockvocabulary.h"
#include "tablerecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::columns {
struct ListStatement;
}

namespace nor::stock {

/// One warehouse row of the card's "Depo Durumu" tab.
struct WarehouseStock {
    QString DEPO;  ///< `DEPOKODU`; empty for rows without a warehouse
    double GIRIS = 0.0;
    double CIKIS = 0.0;
    double KALAN = 0.0;
};

/// One month of the card's "Analiz" tab (months of different years add up).
struct MonthTotals {
    int AYLAR = 0;  ///< 1 to 12
    qint64 ADET = 0;
    double TKDV = 0.0;
    double TGENEL = 0.0;  ///< amount of the direction
    double TMIKTAR = 0.0;
};

/// Count, VAT, amount and quantity per month (months of different years
/// add up) of one side of the stock rows `rows` ("select * from stokhareketi
/// where …", undated rows left out): the VAT and the amount are the sums of
/// the rows' TL figures, each row's amount to the kuruş at its document's
/// rate (kStockRowSums), never a month's amount multiplied by the rate; a
/// foreign row without a rate adds to no TL figure.
[[nodiscard]] QList<MonthTotals> monthlyInTl(Database& db, Transaction& tr, const columns::ListStatement& rows,
                                             Direction side);

/// The document a ledger row came from, found by number, date and account.
struct SourceDocument {
    enum class Kind { Invoice, DeliveryNote, Production, Subcontract };
    Kind kind = Kind::Invoice;
    qint64 key = 0;  ///< `KAYITNO` of `FATURA`, `IRSALIYE`, `URETIMEMRI` or `FASON`; 0: no such document
};

/// @brief The ledger of one card as its window shows it: the in and out
/// grids, the combined grid, the stock per warehouse, the monthly
/// analysis, the running balance, and the deletion of a ledger row.
///
/// Every statement binds the company and code and reads through the
/// ledger's (company, code) index. Empty sums count as 0.
class StockCardMovements {
public:
    static const QString kNoMovement;  ///< "Hiç Hareket Görmemiş."
    static const QString kInDeleted;   ///< after deleting an in row
    static const QString kOutDeleted;  ///< after deleting an out row

    StockCardMovements(Database& db, Transaction& tr, QString company);

    /// The card's rows of one side (or all rows), oldest first. An empty
    /// code lists nothing.
    [[nodiscard]] ListStatement rows(const QString& code, Direction side) const;
    [[nodiscard]] ListStatement allRows(const QString& code) const;

    /// The warehouse grid's rows: `DEPO`, `GIRIS`, `CIKIS`, `KALAN` per `DEPOKODU`.
    [[nodiscard]] ListStatement warehouseRows(const QString& code) const;
    /// In, out and remaining per `DEPOKODU`, warehouses in code order.
    [[nodiscard]] QList<WarehouseStock> warehouses(const QString& code);
    /// Count, VAT, amount and quantity per month of one side.
    [[nodiscard]] QList<MonthTotals> monthly(const QString& code, Direction side);

    /// "Stok Hareket Yürüyen Bakiye Hesapla": `BAKIYE` of each row of the
    /// card in date order (then entry order) = in − out + the row before's;
    /// one unit of work. Returns the number of rows written.
    int runningBalance(const QString& code);

    /// "Sil" of the in or out grid: needs `SILME` and `OZELYETKI2` and the
    /// unlocked manager code; deletes the row and recounts the card in one
    /// unit of work. A row of another company or another card is refused.
    shell::RecordOutcome deleteRow(qint64 kayitNo, const QString& code, Direction side, const shell::Rights& rights,
                                   bool managerCodeUnlocked);

    /// "İşlem Kaydına Git": the invoice or delivery note of a row by its
    /// `ISLEMCINSI`, `EVRAKNO`, `ISLEMTARIHI` and `CARIKODU`; the production
    /// order ("ÜRETİM") or subcontracting job ("FASON") by the key the row
    /// keeps in `STOKHAREKETKODU`; nullopt for any other kind of row.
    [[nodiscard]] std::optional<SourceDocument> sourceDocument(const QString& islemcinsi, const QString& evrakno,
                                                               const QDateTime& islemtarihi, const QString& carikodu,
                                                               const QString& stokhareketkodu = {});

    /// "Kalan Stok Güncelle ve Kaydı Düzelt": recounts each listed card in
    /// its own company (stock code, company), in one unit of work.
    void recountCards(const QList<std::pair<QString, QString>>& cards);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::stock
