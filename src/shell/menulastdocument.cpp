/*
 * Tells whether a company's newest document is still marked as new. lastIsNew picks a query by
 * document kind, reads a single status and compares it with the text newStatus gives for the same
 * kind, so those texts must stay equal to the ones stored.
 */
#include "menulastdocument.h"

#include "query.h"
#include "sqltext.h"

namespace nor::shell {

QString MenuLastDocument::newStatus(DocumentKind kind)
{
    switch (kind) {
        case DocumentKind::Invoice:
            return QStringLiteral("YENİ FATURA");
        case DocumentKind::DeliveryNote:
            return QStringLiteral("YENİ İRSALİYE");
        case DocumentKind::Order:
            return QStringLiteral("YENİ SİPARİŞ");
        case DocumentKind::None:
            break;
    }
    return {};
}

// The highest KAYITNO alone decides: with records 41 and 42, a "new" status on 41 has no effect.
std::optional<bool> MenuLastDocument::lastIsNew(Database& db, Transaction& tr, DocumentKind kind,
                                                const QString& company)
{
    QString sql;
    switch (kind) {
        case DocumentKind::Invoice:
            sql = QStringLiteral("select first 1 FATURADURUMU from FATURA where SIRKETKODU = :s order by KAYITNO desc");
            break;
        case DocumentKind::DeliveryNote:
            sql = QStringLiteral(
                "select first 1 IRSALIYEDURUMU from IRSALIYE where SIRKETKODU = :s order by KAYITNO desc");
            break;
        case DocumentKind::Order:
            sql =
                QStringLiteral("select first 1 SIPARISDURUMU from SIPARIS where SIRKETKODU = :s order by KAYITNO desc");
            break;
        case DocumentKind::None:
            return std::nullopt;
    }
    Query q(db, tr);
    q.prepare(sql);
    q.bind(QStringLiteral("s"), sqlValue(company));
    q.execute();
    if (!q.next()) return std::nullopt;
    // Blanks around the stored status are dropped, otherwise the match is exact; a null status
    // reads as empty text and gives false.
    const bool isNew = q.value(0).toString().trimmed() == newStatus(kind);
    q.close();
    return isNew;
}

}  // namespace nor::shell
