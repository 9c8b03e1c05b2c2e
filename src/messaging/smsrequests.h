#pragma once

#include "smshandover.h"

#include <QByteArray>
#include <QString>

namespace nor::messaging {

/// @brief The documents the SMS operators take, built once for every
/// sender of the program. Every value is XML-escaped inside the XML
/// documents and URL-encoded (Windows-1254) inside the relay form, so a
/// message with "<", "&" or "=" arrives as typed.
struct SmsRequests {
    [[nodiscard]] static QString xmlEscape(const QString& text);

    /// Mobildev send: one message to the numbers (";"-separated as typed).
    /// The user name element carries the user name, "-" and the client code.
    [[nodiscard]] static QByteArray mobildevSend(const SmsAccount& account, const QString& message,
                                                 const QString& numbers);
    [[nodiscard]] static QByteArray mobildevBalance(const SmsAccount& account);
    [[nodiscard]] static QByteArray mobildevReportById(const SmsAccount& account, const QString& messageId);
    /// Dates as "year-month-day", each part as typed.
    [[nodiscard]] static QByteArray mobildevReportByDates(const SmsAccount& account, const QString& first,
                                                          const QString& last);
    [[nodiscard]] static QByteArray ekomesajSend(const SmsAccount& account, const QString& message,
                                                 const QString& numbers);
    [[nodiscard]] static QByteArray ekomesajBalance(const SmsAccount& account);
    /// The relay form: kadi, sf, gonderen (the company's title), ack
    /// ("NORELSA"), msjj, to.
    [[nodiscard]] static QByteArray relayForm(const SmsAccount& account, const QString& companyTitle,
                                              const QString& message, const QString& numbers);

    /// A relay accepted the message: its reply begins with "3409".
    [[nodiscard]] static bool relayAccepted(const QByteArray& reply);
    /// An XML gateway accepted the message: a reply came and it is not a
    /// bare error code (digits only).
    [[nodiscard]] static bool xmlAccepted(const QByteArray& reply);
    /// A report's reply as the memo shows it: every line feed a line break.
    [[nodiscard]] static QString reportText(const QByteArray& reply);
};

/// @brief What the SMS windows share about a message's text and numbers.
struct SmsText {
    static constexpr int kLimit = 160;
    /// The characters of the message's whole text, line breaks included.
    [[nodiscard]] static int count(const QString& text) { return static_cast<int>(text.size()); }
    /// The counter turns red from the limit on.
    [[nodiscard]] static bool overLimit(int count) { return count >= kLimit; }
    /// A stored mobile number as bulk sending sends it: non-digits dropped,
    /// then a leading "90" or "0", only when present.
    [[nodiscard]] static QString bulkNumber(const QString& stored);
    /// The signature as the new last line of a message (nothing when empty).
    [[nodiscard]] static QString withSignature(const QString& message, const QString& signature);
};

}  // namespace nor::messaging
