#pragma once

#include "tablerecord.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace nor::stock {

/// The document windows a stock picker can add lines to.
enum class DocumentKind {
    Invoice,       ///< "fatura": the invoice window's lines (`FATURAHAREKETI`)
    DeliveryNote,  ///< "irsaliye": the delivery note's lines
    Order,         ///< "siparis": the order's lines
    MaterialList,  ///< "MALZEME LİSTESİ": the material list's lines
};

/// The key a caller names a document window by ("fatura", "irsaliye",
/// "siparis", "MALZEME LİSTESİ"); other keys serve no document.
[[nodiscard]] QString documentKey(DocumentKind kind);
[[nodiscard]] std::optional<DocumentKind> documentKindFromKey(const QString& key);

/// Which picker picked the stocks: the name picker copies more columns.
enum class PickSource { ByName, ByCode };

/// One stock picked for a new document line. Members carry the line's
/// column names; an empty optional is a column the picker does not set for
/// that document (the line's own defaults apply).
struct PickedStock {
    qint64 kayitNo = 0;  ///< the card's key
    QString STOKKODU;
    double MIKTAR = 1.0;
    QString BIRIM;
    QString STOKADI;
    QString MARKA;
    double KDVORANI = 0.0;
    QString PARABIRIMI;
    double TUTAR = 0.0;  ///< the card's first sales price
    QString IKINCIBIRIM;
    double BIRIMCARPANI = 0.0;
    QString GRUPKODU;
    QString URETICI;
    std::optional<double> ALISBIRIMFIYATI;
    std::optional<double> ISKONTOORANI;
    std::optional<double> ALISISKONTOOARANI;
    std::optional<double> KARORANI;
    std::optional<QString> MODEL;
    std::optional<QString> RENK;
    std::optional<QString> BARKODKODU;
    std::optional<QString> STOKTURU;
    std::optional<double> OTV;
    /// A delivered order line: its price, currency, discounts and VAT rate
    /// stay as the order has them instead of the card's.
    bool keepPrices = false;
    std::optional<double> ISKONTOORANI2;
    /// A delivered order line: its key (`SIPARISHAREKETI.KAYITNO`); the
    /// document's save delivers it. 0 for any other line.
    qint64 orderLineKey = 0;
    /// A delivered order line: its order's number, which the document keeps.
    QString SIPARISNO;
    /// Delivery notes the line was taken from (`IRSALIYE.KAYITNO`; several
    /// for a line that sums notes): the invoice's save marks them invoiced.
    QList<qint64> deliveryNoteKeys;
    /// A transferred line's purchase rate (a document keeps it with its prices).
    std::optional<double> ALISDOVIZKURU;
    /// A transferred line's rate in TL (`DOVIZKURU`); none: the receiving
    /// window's own rate of the line's currency applies.
    std::optional<double> DOVIZKURU;

    /// The line a picker makes of a card (`STOK` values by column) for a
    /// document, with the columns that picker copies for that document.
    [[nodiscard]] static PickedStock fromCard(const RecordValues& card, DocumentKind kind, PickSource source,
                                              double quantity = 1.0);
};

/// What an open document window offers the stock pickers: new lines at
/// the end of its line list, each going through the window's own line
/// handlers (document link, arithmetic, totals). A window refuses by
/// throwing; lines added before the refusal stay.
class DocumentLineTarget {
public:
    virtual ~DocumentLineTarget() = default;
    [[nodiscard]] virtual DocumentKind documentKind() const = 0;
    virtual void addLines(const std::vector<PickedStock>& lines) = 0;
    /// True when the window's document is open for entry and takes lines now.
    [[nodiscard]] virtual bool acceptsLines() const { return true; }
    /// The open document's header by column (`KAYITNO`, number, date,
    /// `CARIKOD`, type); empty when the window offers none.
    [[nodiscard]] virtual RecordValues headerValues() const { return {}; }
    /// A transfer's header values by column; the window takes those of its
    /// header it knows, through its own header rules, and ignores the rest.
    virtual void takeHeaderValues(const RecordValues& values) { (void)values; }
};

/// @brief The document windows that are open now, by kind. A document
/// window registers itself when it opens and unregisters when it closes;
/// the pickers write only into a registered window, so a key that still
/// names a window closed since can never reach it.
class OpenDocuments {
public:
    /// The window becomes the open document of its kind (a later one of the
    /// same kind takes the place of an earlier one until it closes).
    void registerWindow(DocumentLineTarget* window);
    void unregisterWindow(DocumentLineTarget* window);
    /// The open window of the kind; nullptr when none is open.
    [[nodiscard]] DocumentLineTarget* find(DocumentKind kind) const;
    /// The open window the key names; nullptr for an unserved key or when none is open.
    [[nodiscard]] DocumentLineTarget* find(const QString& key) const;

private:
    QList<DocumentLineTarget*> m_windows;  // most recent last
};

}  // namespace nor::stock
