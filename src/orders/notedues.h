#pragma once

#include "accountbalance.h"
#include "documentheader.h"
#include "invoiceduedates.h"

#include <QDate>
#include <QList>
#include <QStringList>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// Which due date of the lines an average weighs.
enum class DueSide {
    Sales,     ///< `VADETARIHI`, into the header's `VADETARIHI`
    Purchase,  ///< `ALIMVADETARIHI`, into the header's `ALIMVADETARIHI`
};

/// @brief The average due date of a note's lines, weighted by their totals,
/// computed in memory (no scratch rows another user's computation could meet).
///
/// The weight of a line is its days from `today` to its due date of that
/// side (a fraction kept) × its `TOPLAMTUTAR`; the average divides their sum
/// by Σ `TOPLAMTUTAR` rounded to a whole number. With a zero total the
/// sales side shows "0" and leaves the header, the purchase side sets
/// `ALIMVADETARIHI` to today. The sales side sets `VADETARIHI`, the
/// purchase side `ALIMVADETARIHI` and `VADEGUNFARKI`, each the calendar day
/// of today + the average.
invoicing::DueDateAverage averageDueDate(const QList<DeliveryNoteLine>& lines, DueSide side, const QDate& today,
                                         DeliveryNoteHeader& header);

/// An account's TL balance as the note window shows and checks it.
struct NoteBalance {
    accounts::CardBalance card;  ///< the figures, without any card written
    [[nodiscard]] double bakiye() const { return card.figures.bakiye(); }
    /// The status-bar panels: "C.Kodu: …", "T.Borc: …", "T.Alacak: …",
    /// "Bakiye: …", the side word and "K.Sayısı: …" (movements summed).
    [[nodiscard]] QStringList panels() const { return card.statusPanels(); }
};

/// @brief The account's balance over its "TL" movements (`bakiye_hesabi`),
/// up to and including `upTo` when given; writes nothing.
[[nodiscard]] NoteBalance noteBalance(Database& db, Transaction& tr, const QString& company, const QString& carikod,
                                      const std::optional<QDate>& upTo = std::nullopt);

}  // namespace nor::orders
