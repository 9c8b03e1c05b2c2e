#pragma once

#include "documentheader.h"
#include "opendocuments.h"
#include "tablerecords.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// The kinds of document the transfer window lists ("Kaynak"), in the order of its radio group.
enum class TransferSource { Fatura = 0, Irsaliye = 1, Siparis = 2, Kasa = 3, Cek = 4, Senet = 5, Banka = 6 };

namespace transfertext {
inline const QString kCaption = QStringLiteral("Kayıt Aktarma");
/// The operation caption of the several-delivery-notes way.
inline const QString kNotesIntoInvoice = QStringLiteral("İRSALİYELERİ FATURALAŞTIRMA");
inline const QString kQuestion = QStringLiteral("Bu İşleme Devam Etmek İstiyor musunuz ? ");
/// What "AKTAR" says instead of its question when it would change nothing.
inline const QString kTargetClosed = QStringLiteral("Aktarılacak belge açık değil. Belgeyi düzenlemeye açınız.");
inline const QString kNothingListed = QStringLiteral("Aktarılacak kayıt yok. Önce listeleyiniz.");
inline const QString kGroupedOnlyForSeveralNotes =
    QStringLiteral("Stok Koduna Göre Grupla yalnız İrsaliyeleri Faturalaştırmada kullanılır.");
inline const QString kNoNoteMarked = QStringLiteral("Aktarılacak irsaliyeleri işaretleyiniz.");
inline const QString kNoLinesChosen =
    QStringLiteral("Hareketleri Aktarsın mı ? Hayır iken irsaliye faturaya aktarılamaz.");
/// Target keys ("edt_kaynak").
inline const QString kTargetInvoice = QStringLiteral("Fatura");
inline const QString kTargetNote = QStringLiteral("İrsaliye");
inline const QString kTargetOrder = QStringLiteral("Sipariş");
}  // namespace transfertext

/// The filter boxes of the document list, as typed; an empty box sets no
/// condition. Dates are "dd.MM.yyyy"; the empty mask counts as empty.
struct TransferFilter {
    QString company;  ///< "Şirket Kodu"; empty: every company the user holds a rights row in
    QString dateFrom, dateTo;
    QString dueFrom, dueTo;
    QString numberFrom, numberTo;
    QString accountFrom, accountTo;
    QString outAccountFrom, outAccountTo;
    QString type;
    QString status;
    QString aciklama;
    QString ozelkod;
    QString currency;
    QString amount;
    QString user;
    bool notInvoiced = false;  ///< delivery notes with neither invoice number nor invoice date
    QString sort;              ///< one of `sortColumns()`; empty: key order
};

/// A document list's statement, or the text that refuses a box's value.
struct TransferListing {
    columns::ListStatement statement;
    std::optional<QString> refusal;
};

/// @brief The transfer window's statements: the documents of one kind by
/// the filter boxes, a document's lines and the grouped lines of the listed
/// delivery notes. Every typed value is bound; columns and tables come from
/// fixed lists. Only companies where the user holds a rights row are listed.
class DocumentTransfer {
public:
    /// The sort box's items (one list for every source).
    [[nodiscard]] static const QStringList& sortColumns();
    /// The document-type and status boxes' items.
    [[nodiscard]] static QStringList typeItems();
    [[nodiscard]] static QStringList statusItems();

    [[nodiscard]] static QString table(TransferSource source);
    /// Invoices, delivery notes and orders have lines; the money kinds do not.
    [[nodiscard]] static bool hasLines(TransferSource source);
    /// The money kind a money window's target key names ("kasa", "banka", "cek", "senet").
    [[nodiscard]] static std::optional<TransferSource> moneySource(const QString& targetKey);
    /// The columns a money row carries into a new row of its window; every
    /// other column comes from the window's new-row defaults and its save.
    [[nodiscard]] static const QStringList& transferredColumns(TransferSource source);

    /// The document list. `userCode`: the login's `KULLANICI_KODU`.
    [[nodiscard]] static TransferListing documents(TransferSource source, const TransferFilter& filter,
                                                   const QString& userCode);
    /// The lines of one listed document (of its own company), in key order.
    [[nodiscard]] static columns::ListStatement lines(TransferSource source, qint64 key, const QString& company);
    /// The lines of the listed delivery notes summed per stock line group
    /// (equal stock, name, price, unit, brand, VAT, discounts, currency,
    /// rate, group code, producer, special field and unit price).
    [[nodiscard]] static TransferListing groupedNoteLines(const TransferFilter& filter, const QString& userCode);
};

/// One row of the grouped note lines and the notes its lines came from.
struct GroupedNoteLine {
    DocumentLine line;  ///< the group's columns, `MIKTAR` the sum
    QList<qint64> notes;
};

/// @brief What the transfer writes into the open invoice: the source
/// document's lines as new lines of the invoice window, which adds them
/// through its own line rules; a delivery note's lines carry the note, so
/// the invoice's save marks the note invoiced ("TOPLU İRSALİYE").
class InvoiceTransfer {
public:
    InvoiceTransfer(Database& db, Transaction& tr, QString company);

    /// The lines of a listed invoice, delivery note or order (`sourceCompany`
    /// its own company), read against the stock cards of the current company.
    [[nodiscard]] std::vector<stock::PickedStock> linesOf(TransferSource source, qint64 key,
                                                          const QString& sourceCompany);
    /// Chosen delivery-note lines of the current company as a listing has
    /// already read them (every column of `IRSALIYEHAREKETI`, in the
    /// listing's order), each carrying its note (the invoice's save marks
    /// it); their stock cards are looked up in one statement. A listing
    /// without a line column is refused (DbError).
    [[nodiscard]] std::vector<stock::PickedStock> noteLines(const Dataset& chosen);
    /// The grouped lines of the listed notes, one new line per group.
    [[nodiscard]] std::vector<stock::PickedStock> groupedLines(const QList<GroupedNoteLine>& groups);
    /// The header values the one-document way copies from the source
    /// (discounts, VAT rate, ledger codes); a delivery note adds its number
    /// and date and "TOPLU İRSALİYE".
    [[nodiscard]] stock::RecordValues headerOf(TransferSource source, qint64 key, const QString& sourceCompany);
    /// The header values of invoicing delivery notes: the note's number and
    /// date and "TOPLU İRSALİYE", by which the invoice's save posts no stock
    /// for the notes' lines.
    static void noteHeader(stock::RecordValues& values, const QString& number, const QDateTime& date);
    /// The grouped lines of the listed notes as the statement gives them.
    [[nodiscard]] QList<GroupedNoteLine> readGroups(const columns::ListStatement& grouped);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::orders
