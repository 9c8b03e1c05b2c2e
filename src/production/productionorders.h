#pragma once

#include "explosion.h"
#include "logincontext.h"
#include "recordoutcome.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
}

namespace nor::production {

/// @brief Production orders (`URETIMEMRI`) and their component lines
/// (`URETIMLISTESI`, tied to their order by `URETIMKAYITNO`): the lists, a
/// new order's and a new line's values, the recipe explosion and the
/// quantity planning, and the save of an order with all its lines and its
/// "ÜRETİM" stock rows in one unit of work.
///
/// What a save posts follows the order's status: "ÜRETİMDE" rewrites the
/// components' issue rows (a receipt written before stays), "TAMAMLANDI"
/// the issue rows and the product's receipt, "İPTAL" removes the order's
/// rows; any other status leaves the rows as they are. Every stock whose
/// rows were written or removed is recounted in the same unit of work.
class ProductionOrders {
public:
    static const QString kSaved;             ///< "KAYIT BAŞARIYLA KAYDEDİLDİ"
    static const QString kNoRecipe;          ///< "Bu Ürünle İlgili Recete Oluşturulmamış. …"
    static const QString kCopied;            ///< "Kaydın Kopyası Oluşturuldu.…"
    static const QString kAwaitingApproval;  ///< "ONAY BEKLİYOR"
    static const QString kInProduction;      ///< "ÜRETİMDE"
    static const QString kCompleted;         ///< "TAMAMLANDI"
    static const QString kCancelled;         ///< "İPTAL"

    ProductionOrders(Database& db, shell::LoginContext ctx);

    [[nodiscard]] static const columns::TableRecords& headers();
    [[nodiscard]] static const columns::TableRecords& lines();
    [[nodiscard]] static QStringList lineGridColumns();
    [[nodiscard]] static QStringList statuses();

    /// The company's orders, newest first; with a status only those of it
    /// ("Bekleyen", "Tamamlanan", "Onay Bekleyenler").
    [[nodiscard]] columns::ListStatement list(const QString& status = {}) const;
    /// A new order begun at `now`: number from the moment, dates, "ONAY BEKLİYOR", no waste.
    [[nodiscard]] columns::RecordValues newOrder(const QDateTime& now = QDateTime::currentDateTime());
    /// A new line under the order: the header's product, number, dates and currency, rate 1, "ÜRETİMDE".
    [[nodiscard]] static columns::RecordValues newLine(const columns::RecordValues& header);
    [[nodiscard]] std::optional<columns::RecordValues> order(qint64 key) const;
    [[nodiscard]] QList<columns::RecordValues> linesOf(qint64 key) const;
    /// The remaining quantity of a stock code in the company; 0 without a card.
    [[nodiscard]] double stockOf(const QString& stokno) const;

    /// "Recete Arama": the header from the recipe (its unit cost as the
    /// price) and the order's lines replaced by the recipe's lines exploded
    /// with their waste. Refused without a recipe number, a product or lines.
    [[nodiscard]] shell::RecordOutcome takeRecipe(qint64 recipeKey, columns::RecordValues& header,
                                                  QList<columns::RecordValues>& orderLines) const;
    /// "Ürün Arama": the header from the stock card and its newest recipe,
    /// whose lines replace the order's as the recipe pick does.
    [[nodiscard]] shell::RecordOutcome takeProduct(qint64 stockKey, columns::RecordValues& header,
                                                   QList<columns::RecordValues>& orderLines) const;
    /// The requested quantity changed: every line's requirement with its
    /// waste and its cover, the amount, the machine runs and the packages.
    void plan(columns::RecordValues& header, QList<columns::RecordValues>& orderLines) const;
    /// "Stok Miktarına Göre Üretim Miktarını Ayarla": the requested quantity
    /// the line's stock cover allows, then plan(). Refused for a line without quantity per unit.
    [[nodiscard]] shell::RecordOutcome adjustToStock(int line, columns::RecordValues& header,
                                                     QList<columns::RecordValues>& orderLines) const;

    /// Checks the order, writes it with all its lines and the stock rows its
    /// status asks for, in one unit of work. `header.key` not stored yet: a new order.
    [[nodiscard]] shell::RecordOutcome save(columns::RecordValues header, QList<columns::RecordValues> orderLines,
                                            const QDateTime& now = QDateTime::currentDateTime());
    /// A copy of the stored order (its status too) with a number of its own and copies of its lines;
    /// it posts no stock row until it is saved itself.
    [[nodiscard]] shell::RecordOutcome copy(qint64 key, const QDateTime& now = QDateTime::currentDateTime());
    /// The order, its lines and its stock rows, the cards recounted.
    [[nodiscard]] shell::RecordOutcome remove(qint64 key);

private:
    [[nodiscard]] shell::RecordOutcome write(columns::RecordValues header, QList<columns::RecordValues> orderLines,
                                             const QDateTime& now, bool posts);
    void explode(qint64 recipeKey, columns::RecordValues& header, QList<columns::RecordValues>& orderLines) const;
    void post(const columns::RecordValues& header, const QList<columns::RecordValues>& orderLines,
              const QDateTime& now);

    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::production
