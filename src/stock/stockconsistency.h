#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::stock {

/// A ledger that does not agree with the documents that post it.
struct ConsistencyFinding {
    double ledger = 0.0;     ///< M (card) or Q (movement)
    double documents = 0.0;  ///< D: the invoice and delivery-note lines
    QString question;        ///< the text the user is asked whether to go on
};

/// @brief The read-only checks of the stock ledger against the invoice and
/// delivery-note lines: a whole card (the stock report's "Stogun Tüm
/// Hareketlerini Kontrol Et") or one movement (the movement report's "Stok
/// Hareketlerini Kontrol Et"). Empty sums count as 0; every value is bound.
class StockConsistency {
public:
    StockConsistency(Database& db, Transaction& tr, QString company);

    /// A card passes when its ledger's in + out (M) equals the document
    /// lines' quantities (D), half of them or twice them. A card with
    /// neither ledger rows nor document lines has nothing to check.
    [[nodiscard]] std::optional<ConsistencyFinding> checkCard(const QString& stokno, const QString& malzemeadi);

    /// One movement: its quantity (Q) against the lines of the invoice and
    /// delivery note of its number and date. UYARI 1 when no line has it,
    /// UYARI 2 when their quantity differs; a row without quantity passes.
    [[nodiscard]] std::optional<ConsistencyFinding> checkMovement(const QString& stokno, const QString& malzemeadi,
                                                                  double girismiktar, double cikismiktar,
                                                                  const QString& evrakno, const QDateTime& islemtarihi);

private:
    [[nodiscard]] double documentQuantity(const QString& stokno, const std::optional<QString>& number,
                                          const QDateTime& day);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::stock
