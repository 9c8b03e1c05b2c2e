/*
 * Turns typed words into the exact texts delivery notes are stored with, and derives a note's
 * stock direction and invoice type from its stored type. The two canonical readers trim their
 * input and give nullopt for a text they don't know. direction and invoiceTypeOf compare exactly
 * and do not trim, so typed text has to pass through canonicalNoteType before it reaches them.
 */
#include "ordersvocabulary.h"

#include "invoicevocabulary.h"

#include <QHash>

namespace nor::orders {

QStringList noteTypes()
{
    return {notetype::kSatis, notetype::kAlimIade, notetype::kAlim, notetype::kSatisIade};
}

// Matching is case-sensitive: " SATIŞ IRSALIYESI " gives kSatis, "satış irsaliyesi" gives nullopt.
std::optional<QString> canonicalNoteType(const QString& typed)
{
    // The type box has always accepted these spellings; each is read as the
    // type it spells, so that it posts its stock like the type itself.
    static const QHash<QString, QString> spellings{
        {notetype::kSatis, notetype::kSatis},         {QStringLiteral("SATIŞ IRSALIYESI"), notetype::kSatis},
        {notetype::kAlimIade, notetype::kAlimIade},   {QStringLiteral("ALIM IADE IRSALIYESI"), notetype::kAlimIade},
        {notetype::kAlim, notetype::kAlim},           {QStringLiteral("ALIM IRSALIYESI"), notetype::kAlim},
        {notetype::kSatisIade, notetype::kSatisIade}, {QStringLiteral("SATIŞ IADE IRSALIYESI"), notetype::kSatisIade},
    };
    const auto it = spellings.constFind(typed.trimmed());
    if (it == spellings.constEnd()) return std::nullopt;
    return *it;
}

// Whatever is neither kAlim nor kSatisIade counts as Outgoing, an empty text included.
NoteDirection direction(const QString& noteType)
{
    return noteType == notetype::kAlim || noteType == notetype::kSatisIade ? NoteDirection::Incoming
                                                                           : NoteDirection::Outgoing;
}

QString invoiceTypeOf(const QString& noteType)
{
    if (noteType == notetype::kSatis) return invoicing::kind::kSatis;
    if (noteType == notetype::kSatisIade) return invoicing::kind::kSatisIade;
    if (noteType == notetype::kAlim) return invoicing::kind::kAlim;
    if (noteType == notetype::kAlimIade) return invoicing::kind::kAlimIade;
    // An unknown type gives an empty text, not an error.
    return {};
}

QStringList notePayments()
{
    return {notepayment::kAcik, notepayment::kKapali};
}

std::optional<QString> canonicalNotePayment(const QString& typed)
{
    const QString t = typed.trimmed();
    // "Acik" with a dotted i becomes the stored "Acık".
    if (t == notepayment::kAcik || t == QLatin1String("Acik")) return notepayment::kAcik;
    if (t == notepayment::kKapali || t == QLatin1String("Kapali")) return notepayment::kKapali;
    return std::nullopt;
}

}  // namespace nor::orders
