#pragma once

#include <QString>

namespace nor::shell {

/// @brief What a record command (new, save, remove, or any other command on
/// a card or document) did, for the window to show. Every record rules
/// class returns it, so every record window reports it the same way.
struct RecordOutcome {
    enum class Status {
        Done,     ///< written and committed
        Refused,  ///< nothing written; `message` says why
        Nothing,  ///< nothing to do, nothing to say (a silent gate)
    };
    Status status = Status::Nothing;
    QString message;    ///< the text to show; empty: none
    QString field;      ///< column whose control takes the focus after a refusal
    QString notice;     ///< a further information shown after a done command
    qint64 key = 0;     ///< the record the command saved or worked on
    bool busy = false;  ///< refused because another user holds the record or a row

    [[nodiscard]] bool done() const { return status == Status::Done; }
    static RecordOutcome ok(const QString& message = {}, qint64 key = 0)
    {
        RecordOutcome o;
        o.status = Status::Done;
        o.message = message;
        o.key = key;
        return o;
    }
    static RecordOutcome refused(const QString& message, const QString& field = {})
    {
        RecordOutcome o;
        o.status = Status::Refused;
        o.message = message;
        o.field = field;
        return o;
    }
    static RecordOutcome nothing() { return {}; }
};

}  // namespace nor::shell
