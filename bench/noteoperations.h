#pragma once

#include "barestatement.h"
#include "benchlandmarks.h"
#include "benchoperation.h"
#include "deliverynotesettings.h"
#include "documentheader.h"

#include <QList>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

/// @brief The delivery-note operations: the save of a 50-line sales note
/// with its stock posting, its re-save after one line changed, and the
/// invoice made from it, through the note's rules as the window runs them,
/// each beside its bare statements.
///
/// The notes are made of the first 50 lines of the thousand-line invoice
/// (its stocks, prices and account), dated today. Every run leaves the
/// database as it found it: what a run wrote is deleted outside the time.
class NoteOperations {
public:
    NoteOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation save();
    BenchOperation resave();
    BenchOperation invoice();

    [[nodiscard]] orders::DeliveryNote newNote() const;
    /// "Yeni" and the lines entered: the current note, its header stored.
    void startNew();
    void saveCurrent();
    void changeLine();
    void eraseCurrent();
    void bareStart();
    void bareSave();
    void bareErase();
    /// Deletes the notes a run stopped halfway left behind.
    void removeLeftovers();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    BarePrepared m_bare;  ///< the bare statements, prepared once for the warm runs
    orders::DocumentContext m_context;
    orders::DeliveryNoteSettings m_settings;
    QList<orders::DeliveryNoteLine> m_template;  ///< the 50 lines every note starts with
    orders::DeliveryNoteHeader m_account;        ///< the account fields of the notes
    orders::DeliveryNote m_current;              ///< the note of the current run
};

}  // namespace nor::bench
