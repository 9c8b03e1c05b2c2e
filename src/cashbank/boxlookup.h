#pragma once

#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// A cash box of the company (`KASALAR`) as a cash row names it.
struct BookBox {
    QString kasakodu;
    QString kasaadi;
    QString parabirimi;
};

/// @brief The company's cash boxes as every writer of cash rows finds them,
/// the writers below the cash rules included (the account card's closing, a
/// note collected from the ledger): a cash row goes only into a box the
/// company defined. The cash rules add the cash window's default box
/// (CashBoxes).
class BoxLookup {
public:
    /// "Nakit Tutarın Gireceği Kasayı Seçiniz…": a cash write with no box
    /// chosen and none to take; the windows answer it by asking for a box.
    static const QString kChooseBox;
    /// "… Adlı Kasa Tanımlı Değil…": the chosen box is not among the company's boxes.
    [[nodiscard]] static QString missingBox(const QString& name);

    BoxLookup(Database& db, Transaction& tr, QString company);

    /// The stored box a choice names: by its code when it has one, else by
    /// its name; none when the company has no such box.
    [[nodiscard]] std::optional<BookBox> find(const QString& kasakodu, const QString& kasaadi);
    /// The company's box when it has exactly one.
    [[nodiscard]] std::optional<BookBox> only();
    /// The stored box the first cash row of a document names; none when it has none.
    [[nodiscard]] std::optional<BookBox> ofDocument(const QString& documentKind, qint64 documentKey);
    /// The box of a write below the cash rules: the choice (which must exist;
    /// none refuses with `missing`), else the document's, else the company's
    /// only box; none when there is none of them (the caller refuses with kChooseBox).
    [[nodiscard]] std::optional<BookBox> resolve(const BookBox& wanted, const QString& documentKind, qint64 documentKey,
                                                 bool* missing = nullptr);

private:
    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::cashbank
