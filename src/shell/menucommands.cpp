/*
 * Builds the table of what the menu can start: windows, actions, web pages and plain captions,
 * each with its path as id and, where it has them, a shortcut, a rights key, a refusal text and a
 * request for the window. Small builder functions fill one record each, build() strings the
 * records together, and all() keeps the result for the life of the program. Lookups go through
 * find(), which hands out pointers into that one list. The table only describes; it opens nothing
 * and checks no rights itself.
 */
#include "menucommands.h"

#include "requests/invoicerequests.h"
#include "requests/shellrequests.h"
#include "rights.h"

namespace nor::shell {
namespace {

// A short name that keeps the long table readable. It forwards to the public function, so the
// wording of the refusal is put together in one place.
QString K(const QString& key)
{
    return MenuCommands::refusalNamingKey(key);
}

// The base of the window entries; gatedK and gatedP only choose the refusal. Mind the argument
// order: the shortcut comes second here, right after the id, but after the key in gatedK and
// gatedP. These are all QStrings, so a swapped pair still compiles and would, for example, put
// "F5" where the window class belongs. Called directly where an entry has no key, or a refusal
// text other than the one its gated builder would give.
MenuCommand window(const QString& id, const QString& shortcut, const QString& windowClass, const QString& key,
                   const QString& refusal, EntryFlags flags = {})
{
    MenuCommand c;
    c.id = id;
    c.shortcut = shortcut;
    c.kind = EntryKind::Window;
    c.windowClass = windowClass;
    c.rightsKey = key;
    // The key alone decides the gate: with a key the entry gets the standard one, with an empty
    // key none at all. Leaving out the key of a new window therefore opens it to all users as far
    // as this table goes. An entry that needs another kind of gate has it set after this function
    // returns, as build() does for two of them.
    c.gate = key.isEmpty() ? GateKind::None : GateKind::Standard;
    c.refusal = refusal;
    c.flags = flags;
    return c;
}

// A window gated by its key, the refusal naming the key.
MenuCommand gatedK(const QString& id, const QString& windowClass, const QString& key, const QString& shortcut = {},
                   EntryFlags flags = {})
{
    // With the key "stok" the refusal ends in "Yetki(Modul:stok)", so the user can tell an
    // administrator which right is lacking.
    return window(id, shortcut, windowClass, key, K(key), flags);
}

// A window gated by its key, with the plain refusal.
MenuCommand gatedP(const QString& id, const QString& windowClass, const QString& key, const QString& shortcut = {},
                   EntryFlags flags = {})
{
    // Gate and key are the same as with gatedK; only the text differs, and it does not say which
    // key was asked for.
    return window(id, shortcut, windowClass, key, MenuCommands::plainRefusal(), flags);
}

// For whatever is not a window: captions, actions, web pages and entries marked NotBuilt. It sets
// no rights key, gate or refusal, so these keep the defaults of MenuCommand. The setting key comes
// last because only the web pages pass one; they have to write out {} for shortcut and flags to
// reach it.
MenuCommand entry(const QString& id, EntryKind kind, const QString& shortcut = {}, EntryFlags flags = {},
                  const QString& settingKey = {})
{
    MenuCommand c;
    c.id = id;
    c.kind = kind;
    c.shortcut = shortcut;
    c.flags = flags;
    // The field has two meanings, told apart by kind: a window's class name for EntryKind::Window,
    // and for a web page the name of the setting, such as "Destek/Forum". Code that reads
    // windowClass has to look at kind first.
    c.windowClass = settingKey;
    return c;
}

// Wraps a finished entry and adds the document kind. The entry is taken by value and returned, so
// the call can stand inside the << chain around a gatedK. Entries that are not wrapped keep the
// default document of MenuCommand.
MenuCommand document(MenuCommand c, DocumentKind kind)
{
    c.document = kind;
    return c;
}

// Puts the table together section by section, and the list keeps the order in which entries are
// streamed in. An id is the full path with "/" between the levels, so a caption must not contain a
// slash of its own. Nothing here looks for repeated ids or shortcuts: a second entry with the same
// id could not be reached through find(), and Qt treats one shortcut on two actions as ambiguous.
// Check a new entry against the whole list, since the shortcuts are spread over its sections.
QList<MenuCommand> build()
{
    // The top level of the sector modules, spelt once because the ids below start with it;
    // MenuCaptions::groups() uses the same spelling. Most of these windows use gatedK. The
    // accounting windows and the air freight window carry refusal texts of their own, so they call
    // window() directly. One key can cover several windows: "sozlesme" gates both Sözleşme and Isı
    // Hesapları, and "biletsatis" both ticket windows, so a right given for one also gives the
    // other. EntryFlag::Contract marks the three Dogalgaz entries here and two of the reports
    // further down.
    const QString s = QStringLiteral("[Sektörel]");
    QList<MenuCommand> l;
    // The main modules, whose ids have no "/" because they stand at the top level. F2 to F10
    // follow their order from Sipariş to Banka. The first three are wrapped in document(), which
    // tells orders, delivery notes and invoices apart. MenuCaptions::groups() names most of these
    // ids again for the translated captions, so a renamed id has to be changed there too.
    l << document(gatedK(QStringLiteral("Sipariş"), QStringLiteral("Tfrm_siparis"), QStringLiteral("siparis"),
                         QStringLiteral("F2")),
                  DocumentKind::Order)
      << document(gatedK(QStringLiteral("İrsaliye"), QStringLiteral("Tfrm_irsaliye"), QStringLiteral("irsaliye"),
                         QStringLiteral("F3")),
                  DocumentKind::DeliveryNote)
      << document(gatedK(QStringLiteral("Fatura"), QStringLiteral("Tfrm_fatura"), QStringLiteral("fatura"),
                         QStringLiteral("F4")),
                  DocumentKind::Invoice)
      << gatedK(QStringLiteral("Stok"), QStringLiteral("Tfrm_stok_girisi"), QStringLiteral("stok"),
                QStringLiteral("F5"))
      << gatedK(QStringLiteral("Cari"), QStringLiteral("Tfrm_firma_girisi"), QStringLiteral("cari"),
                QStringLiteral("F6"))
      << gatedK(QStringLiteral("Kasa"), QStringLiteral("Tfrm_kasa"), QStringLiteral("kasa"), QStringLiteral("F7"))
      << gatedK(QStringLiteral("Çek"), QStringLiteral("Tfrm_cekler"), QStringLiteral("cek"), QStringLiteral("F8"))
      << gatedK(QStringLiteral("Senet"), QStringLiteral("Tfrm_senetler"), QStringLiteral("senet"), QStringLiteral("F9"))
      << gatedK(QStringLiteral("Banka"), QStringLiteral("Tfrm_banka"), QStringLiteral("banka"), QStringLiteral("F10"))
      << gatedK(QStringLiteral("Ödeme Planı"), QStringLiteral("Tfrm_odemeplani"), QStringLiteral("odemeplani"),
                QStringLiteral("Ctrl+O"))
      << gatedK(QStringLiteral("Kurlar"), QStringLiteral("Tfrm_kurtakibi"), QStringLiteral("kurlar"),
                QStringLiteral("Ctrl+D"))
      << gatedK(QStringLiteral("Masraf"), QStringLiteral("Tfrm_genelmasraflar"), QStringLiteral("genel masraf"));

    // Sector modules.
    l << entry(s + QStringLiteral("/Sektörel Modüller"), EntryKind::Caption)
      << window(s + QStringLiteral("/Muhasebe/Muhasebe Fişi"), {}, QStringLiteral("Tfrm_gmuhasebe1"),
                QStringLiteral("gmuhasebe1"), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.(Modul:gmuhasebe1)"))
      << window(s + QStringLiteral("/Muhasebe/Hesap Planı"), {}, QStringLiteral("Tfrm_hesapplani"),
                QStringLiteral("hesapplani"), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.(Modul:hesapplani"))
      << window(s + QStringLiteral("/Muhasebe/Raporlar"), {}, QStringLiteral("Tfrm_muavinrapor"),
                QStringLiteral("gmuhasebe1"), QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.(Modul:gmuhasebe1)"))
      << gatedK(s + QStringLiteral("/Dogalgaz/Sözleşme"), QStringLiteral("Tfrm_sozlesme"), QStringLiteral("sozlesme"),
                QStringLiteral("F12"), EntryFlag::Contract)
      << gatedK(s + QStringLiteral("/Dogalgaz/Keşif"), QStringLiteral("Tfrm_kesif"), QStringLiteral("kesif"),
                QStringLiteral("Shift+F12"), EntryFlag::Contract)
      << gatedK(s + QStringLiteral("/Dogalgaz/Isı Hesapları"), QStringLiteral("Tfrm_isihesaplari"),
                QStringLiteral("sozlesme"), {}, EntryFlag::Contract)
      << gatedK(s + QStringLiteral("/Hızlı Satış"), QStringLiteral("Tfrm_hizlisatis"), QStringLiteral("hizlisatis"),
                QStringLiteral("Ctrl+A"))
      << gatedK(s + QStringLiteral("/Proje- Şantiye"), QStringLiteral("Tfrm_santiyeler"), QStringLiteral("santiye"))
      << gatedK(s + QStringLiteral("/Hakediş"), QStringLiteral("Tfrm_hakedis"), QStringLiteral("hakedis"))
      << gatedK(s + QStringLiteral("/Personel Takip"), QStringLiteral("Tfrm_personeltakip"),
                QStringLiteral("personeltakip"))
      << gatedK(s + QStringLiteral("/Ofis Yönetimi/Görev Takibi"), QStringLiteral("Tfrm_gorevformu"),
                QStringLiteral("gorev"), QStringLiteral("Ctrl+G"))
      << gatedK(s + QStringLiteral("/Ofis Yönetimi/Call (Arama) Listesi"), QStringLiteral("Tfrm_calllist"),
                QStringLiteral("calllist"))
      << gatedK(s + QStringLiteral("/Ofis Yönetimi/Call Arama"), QStringLiteral("Tfrm_callarama"),
                QStringLiteral("callarama"))
      << gatedP(s + QStringLiteral("/Ofis Yönetimi/Evrak Takibi"), QStringLiteral("Tfrm_faxposta"),
                QStringLiteral("evrak takibi"))
      << gatedK(s + QStringLiteral("/Ofis Yönetimi/Duyurular"), QStringLiteral("Tfrm_duyuru"), QStringLiteral("duyuru"))
      << gatedK(s + QStringLiteral("/Matbaa-Basım"), QStringLiteral("Tfrm_matbaa"), QStringLiteral("matbaa"))
      << gatedK(s + QStringLiteral("/Ambalaj-Plastik"), QStringLiteral("Tfrm_ambalaj"), QStringLiteral("ambalaj"))
      << gatedK(s + QStringLiteral("/Turizm/Otel Rezervasyon"), QStringLiteral("Tfrm_otelrezervasyon"),
                QStringLiteral("otelrezervasyon"))
      << gatedK(s + QStringLiteral("/Turizm/Bilet Satış"), QStringLiteral("Tfrm_biletsatis"),
                QStringLiteral("biletsatis"))
      << gatedK(s + QStringLiteral("/Turizm/Hizli Bilet Satışı"), QStringLiteral("Tfrm_hizlibiletsatis"),
                QStringLiteral("biletsatis"))
      << gatedK(s + QStringLiteral("/Turizm/Araç Kıralama"), QStringLiteral("TFRM_RENTACAR"),
                QStringLiteral("arackiralama"))
      << gatedK(s + QStringLiteral("/Taşıt Bilgisi"), QStringLiteral("Tfrm_araclar"), QStringLiteral("araclar"))
      << gatedK(s + QStringLiteral("/Tercüme"), QStringLiteral("Tfrm_tercume"), QStringLiteral("tercume"))
      << gatedK(s + QStringLiteral("/Tercümanlar"), QStringLiteral("Tfrm_tercumanlar"), QStringLiteral("tercumanlar"))
      << gatedK(s + QStringLiteral("/Nakliye/Nakliye"), QStringLiteral("Tfrm_nakliye"), QStringLiteral("nakliye"))
      << gatedK(s + QStringLiteral("/Nakliye/Uluslararası Nakliye"), QStringLiteral("Tfrm_nakliyeint"),
                QStringLiteral("nakliyeint"))
      << window(s + QStringLiteral("/Nakliye/Hava Taşımacılığı"), {}, QStringLiteral("Tfrm_havatasimaciligi"),
                QStringLiteral("hava nakliye"),
                QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz. Modul: hava nakliye"))
      << gatedK(s + QStringLiteral("/Emlak"), QStringLiteral("TFRM_EMLAKLAR"), QStringLiteral("emlak"))
      << gatedK(s + QStringLiteral("/Gümrük Müşavirlik"), QStringLiteral("Tfrm_gumrukcu"), QStringLiteral("gumruk"))
      << gatedK(s + QStringLiteral("/Üretim Modülü/Ürün Recetesi"), QStringLiteral("Tfrm_urunrecetesi"),
                QStringLiteral("urunrecetesi"))
      << gatedK(s + QStringLiteral("/Üretim Modülü/Üretim Emri"), QStringLiteral("Tfrm_uretimemri"),
                QStringLiteral("uretimemri"))
      << gatedK(s + QStringLiteral("/Üretim Modülü/Üretim Raporları"), QStringLiteral("Tfrm_uretimrapor"),
                QStringLiteral("uretimraporu"))
      << gatedK(s + QStringLiteral("/Üretim Modülü/Fason Takip"), QStringLiteral("Tfrm_fason"), QStringLiteral("fason"))
      << gatedK(s + QStringLiteral("/Üretim Modülü/Boyahane"), QStringLiteral("Tfrm_boyahane"),
                QStringLiteral("boyahane"))
      << entry(s + QStringLiteral("/Sesli Komut"), EntryKind::NotBuilt, QStringLiteral("F1"));

    // Other modules. Windows that used to open without asking the rights
    // table go through the gate as well, under the key of their subject.
    MenuCommand personel = window(QStringLiteral("Diğer/Personel Modülü"), {}, QStringLiteral("Tfrm_ekbilgiler"),
                                  QStringLiteral("personel"), K(QStringLiteral("personel")));
    // window() has already set the standard gate because the key is not empty; this replaces it.
    // The key and the refusal naming "personel" stay as they were, so the line has to come after
    // the call.
    personel.gate = GateKind::EitherPersonel;
    MenuCommand uyari = gatedP(QStringLiteral("Diğer/Uyarı Sistemi"), QStringLiteral("Tfrm_uyari"),
                               QStringLiteral("uyari"), QStringLiteral("Ctrl+U"));
    // Replaces the standard gate from gatedP in the same way; key "uyari" and the plain refusal
    // remain. Such entries are built as variables first, because a field cannot be changed in the
    // middle of the << chain.
    uyari.gate = GateKind::EmptyAllowed;
    // Built ahead of the chain for the same reason, but its gate stays standard: what it needs
    // besides is a request to hand to the window.
    MenuCommand notlar = gatedK(QStringLiteral("Diğer/Acıklama-Not"), QStringLiteral("Tfrm_notlar"),
                                QStringLiteral("notlar"), QStringLiteral("Ctrl+N"));
    // The company's general notes, not those of a document.
    notlar.input = NotesWindowRequest{NotesService::general()};
    // The prepared entries are copied into the list here, personel at the head and uyari and
    // notlar after the calculator, so later changes to the variables would not reach the table.
    // Gated windows, windows without a key and plain actions stand side by side in this section;
    // the two empty arguments at the end of a window() call are the key and the refusal, and mean
    // that no gate is set. For the daily movements print the class field holds a handler's name
    // instead of a window class.
    l << personel
      << gatedK(QStringLiteral("Diğer/İş Programı"), QStringLiteral("Tfrm_isprogrami"), QStringLiteral("isemri"),
                QStringLiteral("F11"))
      << gatedK(QStringLiteral("Diğer/İnsan Kaynakları"), QStringLiteral("Tfrm_insankaynaklari"),
                QStringLiteral("insankaynaklari"))
      << gatedK(QStringLiteral("Diğer/Genel Hatırlatmalar"), QStringLiteral("Tfrm_genelhatirlatmalar"),
                QStringLiteral("genel hatirlatmalar"))
      << gatedP(QStringLiteral("Diğer/Kara Liste"), QStringLiteral("Tfrm_karaliste"), QStringLiteral("karaliste"))
      << gatedP(QStringLiteral("Diğer/Taksitli Satış"), QStringLiteral("Tfrm_taksitlisatis"),
                QStringLiteral("taksitli satis"))
      << gatedP(QStringLiteral("Diğer/Sms Gönder"), QStringLiteral("Tfrm_sms1"), QStringLiteral("sms1"))
      << gatedP(QStringLiteral("Diğer/Demirbaş"), QStringLiteral("Tfrm_demirbas"), QStringLiteral("demirbas"))
      << gatedP(QStringLiteral("Diğer/Haciz Takip"), QStringLiteral("Tfrm_haciztakip"), QStringLiteral("haciztakip"))
      << gatedK(QStringLiteral("Diğer/Özel Satış Sözleşmeleri"), QStringLiteral("Tfrm_caribazlisartlar"),
                QStringLiteral("satis sarti"))
      << gatedP(QStringLiteral("Diğer/Satış Şartları"), QStringLiteral("Tfrm_satissartlari"),
                QStringLiteral("satis sarti"))
      << gatedP(QStringLiteral("Diğer/Vade"), QStringLiteral("Tfrm_vade"), QStringLiteral("vade"))
      << window(QStringLiteral("Diğer/Özel İşlemler"), {}, QStringLiteral("Tfrm_ozelislemler"), {}, {})
      << gatedP(QStringLiteral("Diğer/Mesaj"), QStringLiteral("Tfrm_mesajlar3"), QStringLiteral("mesaj"),
                QStringLiteral("Ctrl+M"), EntryFlag::Modeless)
      // A calculator shows no data of the company: no rights row needed.
      << window(QStringLiteral("Diğer/Hesap Makinesi"), QStringLiteral("Ctrl+H"), QStringLiteral("Tfrm_hesapmakinesi"),
                {}, {})
      << uyari << notlar
      << gatedP(QStringLiteral("Diğer/Yönetim/Firma Durumu"), QStringLiteral("Tfrm_firmadurumu"),
                QStringLiteral("firmadurumu"), QStringLiteral("Ctrl+Z"))
      << gatedP(QStringLiteral("Diğer/Yönetim/Cari Analizler"), QStringLiteral("Tfrm_analizler"),
                QStringLiteral("carianalizler"))
      << entry(QStringLiteral("Diğer/Yönetim/Online Hareketleri Gör"), EntryKind::Action)
      // The daily movements print asks no entry right; the print itself needs RAPOR.
      << window(QStringLiteral("Diğer/Yönetim/Günlük Hareketleri Yazdır"), {},
                QStringLiteral("GnlkHareketleriYazdr1Click"), {}, {})
      << entry(QStringLiteral("Diğer/Yönetim/Tüm Kayıtları Kilitle"), EntryKind::Action);
    // Hidden under "Diğer": the invoice window started on a new invoice of
    // a fixed type (its type box closed), through the invoice's own gate.
    const auto presetInvoice = [](const QString& caption, const QString& kind) {
        // Class, key and refusal are those of the "Fatura" entry, so whoever is refused there is
        // refused here as well. The shortcut is left empty, as F4 belongs to the main entry, and
        // the Hidden flag marks the entry as one that is not shown.
        MenuCommand c = document(gatedK(QStringLiteral("Diğer/[ İŞLEM ]/Fatura/") + caption,
                                        QStringLiteral("Tfrm_fatura"), QStringLiteral("fatura"), {}, EntryFlag::Hidden),
                                 DocumentKind::Invoice);
        invoicing::InvoiceWindowRequest request;
        // The type is passed on its own and not derived from the caption, because the two can
        // differ in wording: "Alış Faturası" is the caption of the type "ALIM FATURASI". Changing
        // a caption must leave the type alone.
        request.newInvoiceKind = kind;
        // Set together with the type: the type says which invoice, this says that the window
        // begins with a new one.
        request.startNew = true;
        // The request travels inside the entry, as the notes request does. Both presets name the
        // same window class, so their requests are what tells the windows apart.
        c.input = request;
        return c;
    };
    // Gives the ids "Diğer/[ İŞLEM ]/Fatura/Satış Faturası" and "Diğer/[ İŞLEM ]/Fatura/Alış
    // Faturası"; the second argument is the invoice type.
    l << presetInvoice(QStringLiteral("Satış Faturası"), QStringLiteral("SATIŞ FATURASI"))
      << presetInvoice(QStringLiteral("Alış Faturası"), QStringLiteral("ALIM FATURASI"));

    // Reports.
    l << gatedP(QStringLiteral("Raporlar/Sipariş/Sipariş"), QStringLiteral("Tfrm_siparisrapor"),
                QStringLiteral("siparis rapor"))
      << gatedP(QStringLiteral("Raporlar/Sipariş/Sipariş Hareket"), QStringLiteral("Tfrm_siparishareketrapor"),
                QStringLiteral("siparis hareket raporu"))
      << gatedK(QStringLiteral("Raporlar/Sipariş/Sipariş Kontrol"), QStringLiteral("Tfrm_sipariskontrol"),
                QStringLiteral("siparis rapor"))
      << gatedP(QStringLiteral("Raporlar/İrsaliye/İrsaliye"), QStringLiteral("Tfrm_irsaliyerapor"),
                QStringLiteral("irsaliye rapor"))
      << gatedP(QStringLiteral("Raporlar/İrsaliye/İrsaliye Hareket"), QStringLiteral("Tfrm_irsaliyehareketrapor"),
                QStringLiteral("irsaliye hareket raporu"))
      << gatedP(QStringLiteral("Raporlar/Fatura/Fatura"), QStringLiteral("Tfrm_faturarapor"),
                QStringLiteral("fatura rapor"))
      << gatedP(QStringLiteral("Raporlar/Fatura/Fatura Hareket"), QStringLiteral("Tfrm_faturahareketrapor"),
                QStringLiteral("fatura hareket raporu"))
      << gatedP(QStringLiteral("Raporlar/Stok/Stok"), QStringLiteral("Tfrm_stokrapor"), QStringLiteral("stok rapor"))
      << gatedP(QStringLiteral("Raporlar/Stok/Stok Hareket"), QStringLiteral("Tfrm_stokhareketrapor"),
                QStringLiteral("stok hareket raporu"))
      << gatedP(QStringLiteral("Raporlar/Stok/Stok Hızlı Girişi"), QStringLiteral("Tfrm_stokhizligiris"),
                QStringLiteral("stok hizli giris"))
      << gatedP(QStringLiteral("Raporlar/Cari/Cari"), QStringLiteral("Tfrm_rehberrapor"), QStringLiteral("cari rapor"))
      << gatedP(QStringLiteral("Raporlar/Cari/Cari Hareket"), QStringLiteral("Tfrm_carihareketrapor"),
                QStringLiteral("cari hareket rapor"))
      << gatedP(QStringLiteral("Raporlar/Kasa"), QStringLiteral("Tfrm_kasarapor"), QStringLiteral("kasa raporu"))
      << gatedP(QStringLiteral("Raporlar/Cek"), QStringLiteral("Tfrm_cekrapor"), QStringLiteral("cek rapor"))
      << gatedP(QStringLiteral("Raporlar/Senet"), QStringLiteral("Tfrm_senetrapor"), QStringLiteral("senet raporu"))
      << gatedP(QStringLiteral("Raporlar/Banka"), QStringLiteral("Tfrm_bankarapor"), QStringLiteral("banka raporu"))
      << gatedK(QStringLiteral("Raporlar/Sözleşme"), QStringLiteral("Tfrm_sozlesmerapor"), QStringLiteral("sozlesme"),
                {}, EntryFlag::Contract)
      << gatedK(QStringLiteral("Raporlar/Keşif"), QStringLiteral("Tfrm_kesifraporu"), QStringLiteral("kesif"), {},
                EntryFlag::Contract)
      << window(QStringLiteral("Raporlar/İş Programı"), {}, QStringLiteral("Tfrm_isprogramiraporu"), {}, {})
      << gatedK(QStringLiteral("Raporlar/Personel"), QStringLiteral("Tfrm_personelrapor"), QStringLiteral("personel"))
      << gatedP(QStringLiteral("Raporlar/Günlük Rapor"), QStringLiteral("Tfrm_gunlukrapor"),
                QStringLiteral("cari hareket rapor"));
    // Ends in a slash so that an id is simply prefix plus caption, as in "Raporlar/Çok Kullanılan
    // Raporlar/Eksi Stok Raporu". These reports have no keys of their own but share those of the
    // full reports: "stok rapor" opens the stock report and both quick stock lists, and "cek
    // rapor" the cheque report and the portfolio list. Their shortcuts use Ctrl+Alt, which keeps
    // Ctrl+Alt+A and Ctrl+Alt+S apart from Ctrl+A (Hızlı Satış) and Ctrl+S (Şirketler).
    const QString quick = QStringLiteral("Raporlar/Çok Kullanılan Raporlar/");
    // The quick reports are registered under their handlers' names; each also needs RAPOR to print.
    l << gatedP(quick + QStringLiteral("Borc Alacak Raporu"), QStringLiteral("BorcAlacakRaporu1Click"),
                QStringLiteral("cari hareket rapor"), QStringLiteral("Ctrl+Alt+B"))
      << gatedP(quick + QStringLiteral("Eksi Stok Raporu"), QStringLiteral("EksiStokRaporu1Click"),
                QStringLiteral("stok rapor"), QStringLiteral("Ctrl+Alt+E"))
      << gatedP(quick + QStringLiteral("Artı Stok Raporu"), QStringLiteral("ArtStokRaporu1Click"),
                QStringLiteral("stok rapor"), QStringLiteral("Ctrl+Alt+A"))
      << gatedP(quick + QStringLiteral("Portföydeki Çekler Raporu"), QStringLiteral("PortfydekieklerRaporu1Click"),
                QStringLiteral("cek rapor"), QStringLiteral("Ctrl+Alt+C"))
      << gatedP(quick + QStringLiteral("Portföydeki Senetler Raporu"), QStringLiteral("PortfydekiSenetlerRaporu1Click"),
                QStringLiteral("senet raporu"), QStringLiteral("Ctrl+Alt+S"));

    // System.
    l << gatedP(QStringLiteral("Sistem/Kullanıcılar"), QStringLiteral("Tfrm_kullanici"), QStringLiteral("kullanicilar"))
      << gatedP(QStringLiteral("Sistem/Kullanıcı Yetkileri"), QStringLiteral("Tfrm_module"), QStringLiteral("moduller"))
      << gatedP(QStringLiteral("Sistem/Şirket Oluştur"), QStringLiteral("Tfrm_sirketgirisi"),
                QStringLiteral("sirketler"))
      << gatedP(QStringLiteral("Sistem/Veri Kontrol İşlemleri"), QStringLiteral("Tfrm_select"),
                QStringLiteral("veri kontrol"))
      << gatedP(QStringLiteral("Sistem/Ekran Parametleri"), QStringLiteral("Tfrm_formparametreleri"),
                QStringLiteral("parametreler"))
      << gatedP(QStringLiteral("Sistem/Devir İşlemleri"), QStringLiteral("Tfrm_devir"), QStringLiteral("devir"))
      << entry(QStringLiteral("Sistem/Güncelleme Yap"), EntryKind::Action, {}, EntryFlag::DisabledByDesign)
      << gatedK(QStringLiteral("Sistem/Veri Tabanı Sec"), QStringLiteral("Tfrm_veritabanisec"),
                QStringLiteral("veri kontrol"))
      // The user's own password and a change of user are checked by the windows themselves;
      // both are live now that their windows are built.
      << window(QStringLiteral("Sistem/Kullanıcı Şifresi Değiştirme"), {}, QStringLiteral("Tfrm_sifredegistirme"), {},
                {})
      << window(QStringLiteral("Sistem/Kullanıcı Değiştir"), {}, QStringLiteral("Tfrm_kullanicidegistirme"), {}, {})
      << entry(QStringLiteral("Sistem/Yedekleme"), EntryKind::Action, {}, EntryFlag::DisabledByDesign)
      << entry(QStringLiteral("Sistem/Versiyon Öğren"), EntryKind::Action)
      << entry(QStringLiteral("Sistem/Diller/Türkçe"), EntryKind::Action)
      << entry(QStringLiteral("Sistem/Diller/İngilizce"), EntryKind::Action)
      << entry(QStringLiteral("Sistem/Diller/Fransızca"), EntryKind::NotBuilt);

    // Help: the maker's pages, as configured.
    l << entry(QStringLiteral("Yardım/Online Yardım Kitapcığı"), EntryKind::WebPage, {}, {},
               QStringLiteral("Destek/YardimKitapcigi"))
      << entry(QStringLiteral("Yardım/Online Problem Bildir"), EntryKind::WebPage, {}, {},
               QStringLiteral("Destek/ProblemBildir"))
      << entry(QStringLiteral("Yardım/Servis İstek Formu"), EntryKind::WebPage, {}, {},
               QStringLiteral("Destek/ServisIstek"))
      << entry(QStringLiteral("Yardım/Forum Sitesi"), EntryKind::WebPage, {}, {}, QStringLiteral("Destek/Forum"))
      << entry(QStringLiteral("Yardım/Gerekli Dosyalar"), EntryKind::WebPage, {}, {},
               QStringLiteral("Destek/GerekliDosyalar"))
      << window(QStringLiteral("Yardım/Hakkımızda/Hakkımızda"), {}, QStringLiteral("Tfrm_about"), {}, {})
      << entry(QStringLiteral("Yardım/Hakkımızda/Web Sitemiz"), EntryKind::WebPage, {}, {},
               QStringLiteral("Genel/WebSitesi"));

    // Two top-level actions. An action has no window class and no key, so the id is what
    // identifies it, and code that acts on it depends on this exact spelling. "Kapat" is also the
    // entry that MenuCaptions ties to cxButton10.
    l << entry(QStringLiteral("Şirketler"), EntryKind::Action, QStringLiteral("Ctrl+S"))
      << entry(QStringLiteral("Kapat"), EntryKind::Action, QStringLiteral("Ctrl+K"));

    // The production button's drop-down asks with the plain refusal.
    l << window(QStringLiteral("btn_uretim/Ürün Recetesi"), {}, QStringLiteral("Tfrm_urunrecetesi"),
                QStringLiteral("urunrecetesi"), MenuCommands::plainRefusal(), EntryFlag::NotInMenuBar)
      << window(QStringLiteral("btn_uretim/Üretim Raporu"), {}, QStringLiteral("Tfrm_uretimrapor"),
                QStringLiteral("uretimraporu"), MenuCommands::plainRefusal(), EntryFlag::NotInMenuBar);
    // The last two entries repeat windows of the production menu under "btn_uretim/". They use the
    // same classes and keys, so a change of key in one place has to be made in the other as well;
    // the different prefix keeps the ids apart for find().
    return l;
}

}  // namespace

// Only joins text and does not check the key: "kasa" gives "Bu Ekrana Girmeye Yetkili
// Değilsiniz.Yetki(Modul:kasa)", and an empty key would leave "Modul:" with nothing after it. The
// builders use it through K.
QString MenuCommands::refusalNamingKey(const QString& key)
{
    return QStringLiteral("Bu Ekrana Girmeye Yetkili Değilsiniz.Yetki(Modul:") + key + QLatin1Char(')');
}

QString MenuCommands::plainRefusal()
{
    // Taken from the rights code instead of being written again here, so a change of that text
    // reaches the table too.
    return refusal::kNoEntry;
}

// The list is built on the first call and never again; C++ guarantees that a local static is
// initialised once even when several threads arrive together. The reference is const and the list
// lives until the program ends, so callers may keep the reference, or pointers to its entries,
// without copying.
const QList<MenuCommand>& MenuCommands::all()
{
    static const QList<MenuCommand> list = build();
    return list;
}

// Compares the full id, letter case and Turkish letters included: "Stok" finds the stock window,
// while the stock report needs "Raporlar/Stok/Stok". The list is searched from the front, which is
// cheap enough for a table of this size. The pointer belongs to the static list and must not be
// deleted.
const MenuCommand* MenuCommands::find(const QString& id)
{
    // The loop variable has to stay a reference: with a copy, &c would point to an object that is
    // gone once the function returns.
    for (const MenuCommand& c : all())
        if (c.id == id) return &c;
    // An unknown or empty id ends here, since no entry has an empty one; callers have to test the
    // pointer before using it.
    return nullptr;
}

}  // namespace nor::shell
