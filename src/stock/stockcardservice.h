#pragma once

#include "logincontext.h"
#include "rights.h"
#include "stockcard.h"
#include "stockcardparameters.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantHash>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// Who works on the cards: the login, the user's rights on module "stok",
/// the card window's parameters and the day.
struct StockCardContext {
    shell::LoginContext login;
    shell::Rights rights;
    StockCardParameters params;
    QDate today = QDate::currentDate();

    [[nodiscard]] QString company() const { return login.aktifsirketkodu; }
    [[nodiscard]] bool has(shell::Right r) const { return rights.has(r); }
};

/// One thing wrong with a card about to be saved.
struct StockCardProblem {
    QString message;
    QString field;  ///< column whose control takes the focus
};

/// What "Yeni" starts from.
struct NewStockCardRequest {
    bool autoCodeTicked = false;  ///< "Oto. Kod": the new card's code is its key
    /// "Hızlı Giriş": the card that was current; the new card copies 16 of its values.
    std::optional<StockCard> quickEntrySource;
};

/// @brief The stock card's own life: a new card with its defaults, the
/// save checks, the save with its copy into another company and the
/// recount of its quantities, the delete, and the next free code.
///
/// A save is one unit of work: the card, its copy (parameters 12 to 14)
/// and the card's recount (`kalanstok`, the stock card's own shape that
/// also fills empty prices) commit together or not at all.
class StockCardService {
public:
    StockCardService(Database& db, Transaction& tr, const StockCardContext& ctx);

    /// The company's cards in the order of parameters 32 and 34.
    [[nodiscard]] static ListStatement cardList(const StockCardContext& ctx);

    /// "Yeni": needs `YENIKAYIT`. Takes the key from `AUTOINCSTOK` and
    /// fills the defaults of the parameters, or the quick-entry copy.
    shell::RecordOutcome newCard(const NewStockCardRequest& request, StockCard& card);

    /// Every problem of a card about to be saved, in the order the user is
    /// told them. A new card: code, name, unit, factor, currency, barcode
    /// (parameter 42), prices (40, 41), values that are no numbers or dates,
    /// the code already used in the company, the barcode used (parameter
    /// 46). Any card: its barcode held by more cards than it may share with
    /// (a new card passes with one other holder, a changed card with none).
    [[nodiscard]] QList<StockCardProblem> problems(const StockCard& card, bool isNew);

    /// "Kaydet": needs `KAYIT`. A new card starts with `KALANSTOKMIKTARI`
    /// equal to its opening quantity; every card is recounted from the
    /// ledger after it is written. The cached quantities, averages and
    /// update date of a changed card are never taken from the window, nor
    /// its code and company.
    shell::RecordOutcome save(const StockCard& card, bool isNew);

    /// "Sil": needs `SILME`. A card whose stock still has ledger rows is
    /// refused; otherwise the audit line is written and the card deleted.
    shell::RecordOutcome remove(qint64 key);

    /// "Sonraki Stok Kodunu Ver": the typed text followed by the number of
    /// the company's cards whose code contains it, plus one ("ABC" with 4
    /// such cards gives "ABC5"). "%" and "_" in the text are no wildcards.
    [[nodiscard]] QString nextCode(const QString& typed);

    /// `KALAN2MIKTAR`: the sum of the parameter-44 ledger column over the
    /// stock's "GİRİŞ" rows minus that over its "ÇIKIŞ" rows, rows where the
    /// column is empty left out; nullopt when parameters 44/45 do not ask for it.
    [[nodiscard]] std::optional<double> kalan2Miktar(const QString& stokno);

    /// `KDVLIFIYAT` = `SATISFIYATI1` + `SATISFIYATI1` × `KDV` / 100.
    [[nodiscard]] static double kdvliFiyat(double satisFiyati1, double kdv);
    /// "Kdv Düş (Kdvsız Fiyatı Bul)": the price without its VAT (118 at 18 → 100).
    [[nodiscard]] static double kdvsizFiyat(double satisFiyati1, double kdv);

    /// The net price after a discount: price − discount / 100 × price
    /// (`SATISNETTUTAR` from `SATISFIYATI1` and `SATISISKONTOORANI`, the
    /// purchase side alike).
    [[nodiscard]] static double netPrice(double price, double discountPercent);

    /// The column the card grid's quick search looks in.
    enum class QuickSearch { Name, Code, Barcode };
    /// The card grid's quick search: with a text (other than the box's
    /// hint "HIZLI ARAMA") the first 20 cards of the company whose name or
    /// code begins with the text in capitals, or whose barcode is the text,
    /// in that column's order; without one the first 50 cards in the card
    /// list's order.
    [[nodiscard]] static ListStatement quickSearch(const StockCardContext& ctx, QuickSearch column,
                                                   const QString& text);

    /// "Secilenleri Getir": only the cards of these keys, in the card list's
    /// order; no card for no key.
    [[nodiscard]] static ListStatement selectedCards(const StockCardContext& ctx, const QList<qint64>& keys);

    /// The 16 columns a "Hızlı Giriş" card copies.
    [[nodiscard]] static const QStringList& quickEntryColumns();
    /// The columns a card's copy in the other company takes.
    [[nodiscard]] static const QStringList& companyCopyColumns();
    /// Columns the recount owns: never written from the window.
    [[nodiscard]] static const QStringList& cacheColumns();

private:
    [[nodiscard]] qint64 countByCode(const QString& code);
    [[nodiscard]] qint64 countByBarcode(const QString& barcode, qint64 exceptKey);
    void copyToOtherCompany(const StockCard& card);

    Database& m_db;
    Transaction& m_tr;
    const StockCardContext& m_ctx;
};

}  // namespace nor::stock
