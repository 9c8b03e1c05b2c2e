#pragma once

#include "boxlookup.h"
#include "cashposting.h"
#include "moneycards.h"
#include "moneyrules.h"
#include "recordoutcome.h"

#include <QString>
#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::cashbank {

/// @brief The company's cash boxes (`KASALAR`) as the documents that pay
/// in cash name them: a document writes its cash row only into a box that
/// exists, the one the user chose, else the cash window's default box
/// (its parameters "Otomatik Kasa kodu" / "Otomatik Kasa Adi") when that
/// box exists, else the company's only box.
class CashBoxes {
public:
    /// "Kasa Seçiniz…": no box chosen and no default box to take.
    static inline const QString& kChooseBox = BoxLookup::kChooseBox;
    /// "Kasa Seçilmedi…": the user was asked for the box and chose none.
    static const QString kNoBoxChosen;
    /// "… Adlı Kasa Tanımlı Değil…": the chosen box is not among the company's boxes.
    [[nodiscard]] static QString missingBox(const QString& name);
    /// A record command's refusal for a refused box: the message, the first problem's field.
    [[nodiscard]] static shell::RecordOutcome refused(const MoneyRefusal& refusal);

    CashBoxes(Database& db, Transaction& tr, QString company);

    /// The stored box a choice names: by its code when it has one, else by
    /// its name; none when the company has no such box.
    [[nodiscard]] std::optional<BoxChoice> find(const BoxChoice& wanted);
    /// Whether the company has any cash box to choose from.
    [[nodiscard]] bool any();
    /// Whether a row's box is one of the company's boxes: its code names one, or
    /// its name does (under the ledger switch a row may carry its box's ledger
    /// account in the code).
    [[nodiscard]] bool holds(const QString& kasakodu, const QString& kasaadi);
    /// The cash window's own row names its box by hand: a box the company has
    /// not defined is refused by name, and so is the box of an exchange's target
    /// currency ("KASA" + currency), where its second row goes. An empty box
    /// name is left to the save's own checks.
    [[nodiscard]] QList<SaveProblem> rowProblems(const CashBookRow& row, bool exchange);
    /// The box proposed before the user chooses; none when there is no box to propose.
    [[nodiscard]] std::optional<BoxChoice> defaultBox();
    /// The stored box a document's cash rows name; none when it has none.
    [[nodiscard]] std::optional<BoxChoice> ofDocument(const QString& documentKind, qint64 documentKey);
    /// The company's first box kept in a currency; none when it keeps none in it.
    [[nodiscard]] std::optional<BoxChoice> ofCurrency(const QString& currency);
    /// The box a document shows before the user chooses: its rows' box, else
    /// the default box, or, when that is kept in another currency than the
    /// document's money (`currency`, when given), the first box kept in it.
    [[nodiscard]] std::optional<BoxChoice> shown(const QString& documentKind, qint64 documentKey,
                                                 const QString& currency = {});
    /// The box a document's cash row is written into: the choice (which must
    /// exist), else the box the document's rows already name, else the
    /// default box, or, as shown() proposes, the first box kept in the money's
    /// `currency` when the default box is kept in another. Refuses
    /// (MoneyRefusal) when there is none.
    [[nodiscard]] BoxChoice resolve(const BoxChoice& wanted, const QString& documentKind = {}, qint64 documentKey = 0,
                                    const QString& currency = {});

private:
    /// The default box, or the first box kept in `currency` when the default is kept in another.
    [[nodiscard]] std::optional<BoxChoice> defaultFor(const QString& currency);

    Database& m_db;
    Transaction& m_tr;
    QString m_company;
};

}  // namespace nor::cashbank
