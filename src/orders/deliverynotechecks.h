#pragma once

#include "deliverynotesettings.h"
#include "documentheader.h"
#include "rights.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::orders {

/// One problem of a save: the text the user is shown and, where one box is
/// to blame, the column whose box takes the focus.
struct NoteProblem {
    QString message;
    QString field;
    friend bool operator==(const NoteProblem&, const NoteProblem&) = default;
};

/// @brief The checks of the delivery-note window: the save's (every problem
/// at once), the change's and the cancel's, each with the texts the users
/// know. They only read.
class DeliveryNoteChecks {
public:
    DeliveryNoteChecks(Database& db, Transaction& tr, DocumentContext context, DeliveryNoteSettings settings);

    /// Every problem of saving `note`: a type other than the four (or their
    /// spellings), a payment other than "Acık"/"Kapalı", no line, an empty
    /// type, date, number or account; with parameter 13 "1" a number another
    /// note holds (a new note against the sales notes, a saved one against
    /// all); for a new note under parameter 26 "1" the balance rule.
    [[nodiscard]] QList<NoteProblem> saveProblems(const DeliveryNote& note);

    /// Why "Değiştir" may not open the note; none when it may.
    [[nodiscard]] static std::optional<QString> changeRefusal(const DeliveryNoteHeader& header,
                                                              const shell::Rights& rights,
                                                              const DeliveryNoteSettings& settings, const QDate& today);
    /// What the cancel of a note does: refuses with a text, does nothing
    /// (a saved note), or lets a new note go. `fromButton`: the button needs
    /// `SILME`; the menu item lets a user without it abandon a new note.
    enum class Cancel { Refused, Nothing, Abandon };
    [[nodiscard]] static std::pair<Cancel, QString> cancelDecision(const DeliveryNoteHeader& header,
                                                                   const shell::Rights& rights, bool fromButton);

    /// The balance rule alone: the refusal when the account has a TL
    /// balance above zero and its last invoice is older than parameter 27
    /// days; none otherwise (also for an account without invoices).
    [[nodiscard]] std::optional<QString> balanceRule(const DeliveryNoteHeader& header);

    static const QString kRowLocked;
    static const QString kSaveFirst;
    static const QString kOtherSourceChange;
    static const QString kCancelledChange;
    static const QString kChangeExpired;
    static const QString kOtherSourceCancel;
    static const QString kAlreadyCancelled;

private:
    Database& m_db;
    Transaction& m_tr;
    DocumentContext m_context;
    DeliveryNoteSettings m_settings;
};

}  // namespace nor::orders
