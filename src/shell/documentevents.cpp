/*
 * Keeps handlers in a list in subscription order and walks it for each event, merging their
 * answers into one for the publishing caller.
 */
#include "documentevents.h"

namespace nor::shell {

void DocumentEvents::subscribe(const QString& kind, const QString& subscriber, Handler handler)
{
    for (Subscription& s : m_subscriptions)
        if (s.kind == kind && s.subscriber == subscriber) {
            // Replacing in place keeps the subscriber's position, so publish() still runs the
            // handlers in the same order.
            s.handler = std::move(handler);
            return;
        }
    m_subscriptions << Subscription{kind, subscriber, std::move(handler)};
}

DocumentEventAnswer DocumentEvents::publish(Database& db, Transaction& tr, const DocumentEvent& event) const
{
    DocumentEventAnswer answer;
    for (const Subscription& s : m_subscriptions) {
        if (!s.kind.isEmpty() && s.kind != event.kind) continue;
        const DocumentEventAnswer one = s.handler(db, tr, event);
        // Notes are added before the refusal check, so a refused answer still carries those of the
        // refusing handler and of the ones before it.
        answer.notes << one.notes;
        if (one.refused()) {
            answer.refusals = one.refusals;
            return answer;
        }
    }
    return answer;
}

QStringList DocumentEvents::subscribers(const QString& kind) const
{
    QStringList out;
    for (const Subscription& s : m_subscriptions)
        if (s.kind.isEmpty() || s.kind == kind) out << s.subscriber;
    return out;
}

}  // namespace nor::shell
