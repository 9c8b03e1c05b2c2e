#pragma once

#include "benchlandmarks.h"
#include "benchoperation.h"

#include <QList>

#include <memory>

namespace nor {
class Database;
class Transaction;
}  // namespace nor

namespace nor::bench {

class BarePrepared;

/// @brief The follow-up operations: the reminder board's opening for the
/// busy company and one poll of the messages window.
///
/// The board runs the program's `ReminderBoard` (the ten day counts, then
/// every row's question) beside the bare statements of its rows, one
/// "is there a record?" statement per row. The poll runs `UserMessages` as
/// the window's timer does (the conversation with one colleague, the newly
/// arrived messages, the senders of unread ones) beside those three
/// statements, over a message table the operation fills once.
class MessagingOperations {
public:
    MessagingOperations(Database& db, Transaction& tr, BenchLandmarks landmarks);
    ~MessagingOperations();

    [[nodiscard]] QList<BenchOperation> operations();

private:
    BenchOperation reminderBoardOpening();
    BenchOperation messagePoll();

    Database& m_db;
    Transaction& m_tr;
    BenchLandmarks m_landmarks;
    std::shared_ptr<BarePrepared> m_bare;
};

}  // namespace nor::bench
