#pragma once

#include "logincontext.h"
#include "tablerecords.h"

#include <QDateTime>
#include <QList>

namespace nor {
class Database;
}

namespace nor::messaging {

/// One message between users, as the lists and the pop-up read it.
struct UserMessage {
    qint64 key = 0;
    QString senderCode, senderName;
    QString recipientCode, recipientName;
    QString text;
    QDateTime sent;
    QString read;  ///< "Hayır" or "Evet"
};

/// @brief Messages between the users of one installation (`MESAJLAR`, with
/// the sender's copy in `MESAJLAR2`): sending, the conversation with one
/// user, the poll for new messages, reading, deleting and the report.
/// Messages belong to no company. Only the recipient marks or deletes a
/// message. Every write commits at its end.
class UserMessages {
public:
    static const QString kNotRead;  ///< "Hayır"
    static const QString kRead;     ///< "Evet"
    static const QString kNoRecipient;
    /// "Mesaj gönderilemedi: kullanıcı adı 30 karakterden uzun olamaz: " and the name.
    static const QString kNameTooLong;
    /// The width of the sender and recipient name columns (`ATANADI`, `ALANADI`).
    static constexpr int kNameWidth = 30;

    UserMessages(Database& db, shell::LoginContext ctx);

    /// Writes the message and its copy in one unit of work; the new key.
    /// A sender or recipient name longer than the columns is refused
    /// (DbError with kNameTooLong) and nothing is written.
    qint64 send(const QString& toCode, const QString& toName, const QString& text,
                const QDateTime& now = QDateTime::currentDateTime());
    /// The other users: code and name, by name.
    [[nodiscard]] QList<QPair<QString, QString>> users() const;
    /// The messages between the current user and `otherCode` (only the
    /// current user's inbox without one), oldest first; `unreadOnly`: only
    /// the unread ones.
    [[nodiscard]] QList<UserMessage> conversation(const QString& otherCode, bool unreadOnly = false) const;
    /// What changes whenever that conversation changes (a message written,
    /// read or deleted): its size, newest key and unread count, without
    /// reading the messages.
    [[nodiscard]] QString conversationStamp(const QString& otherCode, bool unreadOnly = false) const;
    /// Unread messages to the current user sent after `since`, oldest first.
    [[nodiscard]] QList<UserMessage> arrivedSince(const QDateTime& since) const;
    /// Senders of the current user's unread messages: code and name.
    [[nodiscard]] QList<QPair<QString, QString>> unreadSenders() const;
    /// Marks a message to the current user read; false for anyone else's.
    bool markRead(qint64 key);
    /// Deletes a message to the current user; false for anyone else's.
    bool remove(qint64 key);
    /// The current user's sent and received messages dated in the range
    /// (an invalid date leaves that end open), oldest first.
    [[nodiscard]] QList<UserMessage> report(const QDate& from, const QDate& to) const;

private:
    [[nodiscard]] QList<UserMessage> read(const QString& where, const QVariantHash& params) const;
    [[nodiscard]] QString conversationWhere(const QString& otherCode, bool unreadOnly, QVariantHash& params) const;

    Database& m_db;
    shell::LoginContext m_ctx;
};

}  // namespace nor::messaging
