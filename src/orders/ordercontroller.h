#pragma once

#include "documentframe.h"
#include "documentheader.h"
#include "documentkeylist.h"
#include "documentlookups.h"
#include "invoicewindowcontroller.h"
#include "logincontext.h"
#include "opendocuments.h"
#include "orderconversion.h"
#include "orderposting.h"
#include "orderrepository.h"
#include "ordersettings.h"
#include "rights.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace nor {
class Database;
class Messages;
}  // namespace nor

namespace nor::orders {

/// The account card an order takes: the invoice's account fields and the
/// contact the order's header keeps.
struct OrderAccount {
    invoicing::AccountChoice card;
    QString YETKILI1;
    QString TEL1;
    QString FAX_TEL;
    QString E_MAIL;
};

using OrderAccountPicker = std::function<std::optional<OrderAccount>()>;

/// @brief The order window's rules without widgets (`Tfrm_siparis`): the
/// order list, new orders, the account choice, line entry, the save,
/// change, cancel and delete, the conversions and the close questions, on
/// the document frame's cycle. The window reads its controls into it and
/// shows its state.
class OrderController : public shell::DocumentFrame {
public:
    OrderController(Database& db, Messages& messages, shell::LoginContext& login, QDate today = QDate::currentDate());

    /// Rights, parameters, rates and the order list, as the window is shown.
    void FormShow();
    /// "Listeyi Güncelle": commits, reads the whole list again and stays on
    /// the order shown (the last one when it is gone). Not while an order is
    /// open for entry.
    bool ListeyiGuncelle();
    /// Another user's order is being entered: the window opens on no order.
    bool otherNewOrder = false;
    void setParameters(const QStringList& values) { m_settings = OrderSettings::fromParameters(values); }

    [[nodiscard]] const OrderSettings& settings() const { return m_settings; }
    [[nodiscard]] QDate today() const { return m_today; }
    [[nodiscard]] bool hasOrder() const { return hasDocument(); }
    [[nodiscard]] const Order& order() const { return m_order; }
    [[nodiscard]] const OrderHeader& header() const { return m_order.header; }
    [[nodiscard]] QString statusText() const { return m_status; }
    /// The status bar's stock panels of the card the last typed code or picker gave a line.
    [[nodiscard]] const QStringList& stockPanels() const { return m_stockPanels; }
    [[nodiscard]] const QList<invoicing::CurrencyTotals>& currencyTotals() const { return m_totals; }
    [[nodiscard]] QString priceLevel() const { return m_priceLevel; }
    /// The window's USD and EURO rates of stock lines.
    [[nodiscard]] const NoteRates& rates() const { return m_rates; }
    void setPriceLevel(const QString& level) { m_priceLevel = level; }
    /// "Sipariş Tutarını Cari Hareket Olarak İşle": unticked when the window opens, kept between saves.
    bool cariHareket = false;
    /// The "Genel" tab's check boxes for new lines (unticked when the window opens):
    /// "Stok Adı Yerine Acıklamasını Getir", "Özel Alana Stoktan Kodnoyu At",
    /// "Özel Alana Stok Acıklamasını Getir" (the last two by the name picker only).
    bool stokAdiYerineAciklama = false;
    bool ozelAlanaKodno = false;
    bool ozelAlanaAciklama = false;
    /// "Tüm Fiyatlar": the stock card of the line, read for its ten prices; none
    /// without an order or a line with a stock code.
    [[nodiscard]] std::optional<stock::RecordValues> tumFiyatlar(int row);
    /// A price sub-item: the line takes the price column's value of the card "Tüm Fiyatlar" read.
    bool takePrice(int row, const QString& column);
    invoicing::DocumentKeyList& list() { return m_list; }

    OrderAccountPicker firmaadi_ara;
    /// Opens the invoice or delivery note a conversion made, in its own window.
    std::function<void(qint64 key)> openInvoice;
    std::function<void(qint64 key)> openNote;

    // Commands ("Yeni", "Kaydet", "Değiştir", "Sil" and the close are the frame's).
    bool btn_carikodClick();
    bool changeHeader(const std::function<void(OrderHeader&)>& change);
    /// "Sipariş Durumunu Eski Sipariş Olarak Kaydet": an order open for
    /// change becomes "ESKİ SİPARİŞ"; a new order is saved first.
    bool markOld();
    bool setType(const QString& type);
    /// "Sonraki Sipariş Nosunu Ver": the typed prefix and the count of orders carrying it + 1.
    bool sonrakiNo(const QString& prefix);
    bool addLine(const QString& stockCode, double quantity = 1);
    /// A card chosen in a stock picker; `byName`: the name picker, which also fills `OZELALAN`.
    bool addPickedCard(const stock::RecordValues& card, double quantity = 1, bool byName = false);
    bool addPickedLines(const std::vector<stock::PickedStock>& picked);
    bool changeLine(int row, const std::function<void(OrderLine&)>& change);
    bool removeLine(int row);
    /// Price tools of an order open for entry; on a locked window they do nothing.
    /// "Fiyatlandır" (F6): the line's price again from its stock card's price column.
    bool fiyatlandir(int row);
    /// "Kdv Düş" (Ctrl+Q): the line's price without its VAT.
    bool kdvDus(int row);
    /// "Markaya Göre Toplu İskonto Değiştirme" (Ctrl+Alt+I): after the question,
    /// every line of the order with the line's brand takes its first discount.
    bool markayaGoreIskonto(int row);

    /// "İptal": after the question, the order as it is stored (a new one
    /// stays stored as new, without its lines), locked.
    bool IptalClick();
    bool Faturalastir1Click();
    bool Irsaliyelestir1Click();
    /// Double-click on the invoice or delivery-note number: "SIP" + the order number, today.
    bool autoDocumentNumber(bool invoice);
    bool open(qint64 key);
    bool first();
    bool previous();
    bool next();
    bool last();

    static const QString kBrandDiscountQuestion;
    static const QString kDeleteQuestion;
    static const QString kAuditEvent;

protected:
    bool startNew() override;
    [[nodiscard]] bool isNewDocument() const override;
    bool saveEntry(SaveRoad road) override;
    void afterSave(SaveRoad road) override;
    bool saveChange() override;
    bool startChange() override;
    [[nodiscard]] bool mayRemove() const override;
    bool removeStored() override;
    void afterRemove() override;
    bool abandonNew() override;
    void lockChanged(bool locked) override;

private:
    /// Converts the shown order into a document: the refusal or the question
    /// first, then the conversion in its own unit of work, the order read
    /// again and the new document opened.
    bool convert(const std::optional<QString>& refusal, const QString& question, const QString& done,
                 const std::function<ConversionOutcome(OrderConversion&)>& run,
                 const std::function<void(qint64 key)>& open);
    [[nodiscard]] DocumentContext context() const;
    [[nodiscard]] OrderLine newLine(double quantity) const;
    bool takeLine(OrderLine line);
    void reload(qint64 key);
    [[nodiscard]] OrderListFilter listFilter() const;
    /// The order of `key` leaves the list; the list's current order is shown.
    void dropCurrent(qint64 key);
    void totals();
    void loadRates();

    Database& m_db;
    Messages& m_messages;
    shell::LoginContext& m_login;
    QDate m_today;
    OrderSettings m_settings;
    NoteRates m_rates;  ///< the window's USD and EURO rates of stock lines
    invoicing::DocumentKeyList m_list;
    Order m_order;
    QList<invoicing::CurrencyTotals> m_totals;
    std::optional<stock::RecordValues> m_pricedCard;  ///< the card "Tüm Fiyatlar" read last
    QString m_status;
    QStringList m_stockPanels;
    QString m_priceLevel = pricelevel::kSatis1;
    KeptAccountValues m_kept;
};

}  // namespace nor::orders
