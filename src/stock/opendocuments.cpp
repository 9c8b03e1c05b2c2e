/*
 * Translates between document kinds and their text keys, turns a stock card into a line for a
 * document, and tracks the document windows that are open. A key leads through documentKindFromKey
 * and find to a window, whose addLines takes the lines that fromCard builds. The window list holds
 * plain pointers it does not own, so a window must be unregistered before it is destroyed.
 */
#include "opendocuments.h"

namespace nor::stock {

QString documentKey(DocumentKind kind)
{
    switch (kind) {
        case DocumentKind::Invoice:
            return QStringLiteral("fatura");
        case DocumentKind::DeliveryNote:
            return QStringLiteral("irsaliye");
        case DocumentKind::Order:
            return QStringLiteral("siparis");
        case DocumentKind::MaterialList:
            return QStringLiteral("MALZEME LİSTESİ");
    }
    return {};
}

std::optional<DocumentKind> documentKindFromKey(const QString& key)
{
    // The comparison is exact, so "Fatura" gives nullopt. A new kind has to be added to this list
    // as well as to documentKey, or its key is not found.
    for (DocumentKind k :
         {DocumentKind::Invoice, DocumentKind::DeliveryNote, DocumentKind::Order, DocumentKind::MaterialList})
        if (documentKey(k) == key) return k;
    return std::nullopt;
}

PickedStock PickedStock::fromCard(const RecordValues& card, DocumentKind kind, PickSource source, double quantity)
{
    PickedStock p;
    p.kayitNo = card.key;
    p.STOKKODU = card.text(QStringLiteral("STOKNO"));
    // A quantity of 5 gives 5.0 for an order but 1.0 for a material list.
    p.MIKTAR = kind == DocumentKind::MaterialList ? 1.0 : quantity;
    p.BIRIM = card.text(QStringLiteral("BIRIM"));
    p.STOKADI = card.text(QStringLiteral("MALZEMEADI"));
    p.MARKA = card.text(QStringLiteral("MARKA"));
    p.KDVORANI = card.number(QStringLiteral("KDV"));
    p.PARABIRIMI = card.text(QStringLiteral("PARABIRIMI"));
    p.TUTAR = card.number(QStringLiteral("SATISFIYATI1"));
    p.IKINCIBIRIM = card.text(QStringLiteral("IKINCIBIRIM"));
    p.BIRIMCARPANI = card.number(QStringLiteral("BIRIMCARPANI"));
    p.GRUPKODU = card.text(QStringLiteral("GRUPKODU"));
    p.URETICI = card.text(QStringLiteral("URETICI"));
    if (source == PickSource::ByCode) {
        p.MIKTAR = 1.0;  // the code picker asks no quantity
        return p;
    }
    // Only the name picker gets here; for the code picker these optionals stay empty and the
    // line's defaults apply. A value read here counts as set even when it is 0.
    p.ALISBIRIMFIYATI = card.number(QStringLiteral("ALISFIYATI1"));
    p.ISKONTOORANI = card.number(QStringLiteral("SATISISKONTOORANI"));
    p.ALISISKONTOOARANI = card.number(QStringLiteral("ALISISKONTOORANI"));
    p.KARORANI = card.number(QStringLiteral("SATISKARORANI"));
    const bool invoiceOrNote = kind == DocumentKind::Invoice || kind == DocumentKind::DeliveryNote;
    if (invoiceOrNote) {
        p.MODEL = card.text(QStringLiteral("MODEL"));
        p.RENK = card.text(QStringLiteral("RENK"));
        p.STOKTURU = card.text(QStringLiteral("STOKTURU"));
    }
    if (kind != DocumentKind::MaterialList) {
        p.BARKODKODU = card.text(QStringLiteral("BARKODKODU"));
        p.OTV = card.number(QStringLiteral("OTV"));
    }
    return p;
}

void OpenDocuments::registerWindow(DocumentLineTarget* window)
{
    if (!window) return;
    // Removing first keeps a window in the list once and moves a repeated registration to the end.
    m_windows.removeAll(window);
    m_windows.append(window);
}

void OpenDocuments::unregisterWindow(DocumentLineTarget* window)
{
    m_windows.removeAll(window);
}

DocumentLineTarget* OpenDocuments::find(DocumentKind kind) const
{
    // With invoices A and then B registered, this finds B, and A again once B unregisters.
    for (auto it = m_windows.crbegin(); it != m_windows.crend(); ++it)
        if ((*it)->documentKind() == kind) return *it;
    return nullptr;
}

DocumentLineTarget* OpenDocuments::find(const QString& key) const
{
    const std::optional<DocumentKind> kind = documentKindFromKey(key);
    return kind ? find(*kind) : nullptr;
}

}  // namespace nor::stock
