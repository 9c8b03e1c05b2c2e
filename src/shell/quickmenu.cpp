/*
 * Holds the fixed texts of the quick menu and the table that turns a chosen key into a window
 * class. A box is filled from the list items, and the chosen text is then looked up as a key in
 * the entries. An entry may also carry a document kind, for which the busy message supplies the
 * refusal text. The list and the table are kept separately, so a new module needs a row in both to
 * be offered and opened.
 */
#include "quickmenu.h"

namespace nor::shell {

// It has no entry, so find() returns nullptr for it and a caller has to compare with this text
// itself.
const QString QuickMenu::kClose = QStringLiteral("Kapat");

const QList<QuickMenuEntry>& QuickMenu::entries()
{
    // Built once, on the first call. Rows with two values keep the default DocumentKind::None;
    // "siparis" is one, while "irsaliye" and "fatura" name a kind.
    static const QList<QuickMenuEntry> list = {
        {QStringLiteral("siparis"), QStringLiteral("Tfrm_siparis")},
        {QStringLiteral("irsaliye"), QStringLiteral("Tfrm_irsaliye"), DocumentKind::DeliveryNote},
        {QStringLiteral("fatura"), QStringLiteral("Tfrm_fatura"), DocumentKind::Invoice},
        {QStringLiteral("stok"), QStringLiteral("Tfrm_stok_girisi")},
        {QStringLiteral("cari"), QStringLiteral("Tfrm_firma_girisi")},
        {QStringLiteral("cari hareket"), QStringLiteral("Tfrm_cari_hareket")},
        {QStringLiteral("kurlar"), QStringLiteral("Tfrm_kurtakibi")},
        {QStringLiteral("kasa"), QStringLiteral("Tfrm_kasa")},
        {QStringLiteral("cek"), QStringLiteral("Tfrm_cekler")},
        {QStringLiteral("senet"), QStringLiteral("Tfrm_senetler")},
        {QStringLiteral("banka"), QStringLiteral("Tfrm_banka")},
        {QStringLiteral("vade"), QStringLiteral("Tfrm_vade")},
        {QStringLiteral("satis sarti"), QStringLiteral("Tfrm_satissartlari")},
        {QStringLiteral("fatura rapor"), QStringLiteral("Tfrm_faturarapor")},
        {QStringLiteral("cari rapor"), QStringLiteral("Tfrm_rehberrapor")},
        {QStringLiteral("stok rapor"), QStringLiteral("Tfrm_stokrapor")},
        {QStringLiteral("irsaliye rapor"), QStringLiteral("Tfrm_irsaliyerapor")},
        {QStringLiteral("evrak takibi"), QStringLiteral("Tfrm_faxposta")},
        {QStringLiteral("kullanicilar"), QStringLiteral("Tfrm_kullanici")},
        {QStringLiteral("moduller"), QStringLiteral("Tfrm_module")},
        {QStringLiteral("veri kontrol"), QStringLiteral("Tfrm_select")},
        {QStringLiteral("sozlesme"), QStringLiteral("Tfrm_sozlesme")},
    };
    return list;
}

const QuickMenuEntry* QuickMenu::find(const QString& key)
{
    // The loop variable must stay a reference: the returned pointer leads into the static list and
    // stays valid after the call. Matching is case-sensitive, so "fatura" is found but "Fatura" is
    // not.
    for (const QuickMenuEntry& e : entries())
        if (e.key == key) return &e;
    return nullptr;
}

QStringList QuickMenu::listItems()
{
    // The order here is the order shown. quickMenuBox() also tests chosen text against this list,
    // so "evrak takibi", which has an entry but no item, does not open from that box.
    return {QStringLiteral("fatura"),
            QStringLiteral("irsaliye"),
            QStringLiteral("siparis"),
            QString(),
            QStringLiteral("cari"),
            QStringLiteral("stok"),
            QString(),
            QStringLiteral("cek"),
            QStringLiteral("senet"),
            QStringLiteral("kasa"),
            QStringLiteral("banka"),
            QString(),
            QStringLiteral("sozlesme"),
            QString(),
            QStringLiteral("fatura rapor"),
            QStringLiteral("cari rapor"),
            QStringLiteral("stok rapor"),
            QStringLiteral("irsaliye rapor"),
            QStringLiteral("siparis rapor"),
            QString(),
            QStringLiteral("satis sarti"),
            QStringLiteral("vade"),
            QString(),
            QStringLiteral("veri kontrol"),
            QStringLiteral("moduller"),
            QStringLiteral("kullanicilar"),
            QString(),
            QStringLiteral("kurlar"),
            QString(),
            kClose};
}

QString QuickMenu::busyMessage(DocumentKind kind)
{
    switch (kind) {
        case DocumentKind::Invoice:
            return QStringLiteral(
                "Başka Bir Kullanıcı Tarafından Yeni Bir Fatura İşlemi Yapılmakta.Kaydetmesini Bekleyin");
        case DocumentKind::DeliveryNote:
            return QStringLiteral(
                "Başka Bir Kullanıcı Tarafından Yeni Bir İRSALİYE İşlemi Yapılmakta.İrsaliyeyi Kaydetmesini Bekleyin");
        // Kinds without a text leave the switch and give an empty string.
        case DocumentKind::Order:
        case DocumentKind::None:
            break;
    }
    return {};
}

}  // namespace nor::shell
