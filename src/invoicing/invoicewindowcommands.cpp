/*
 * Checks whether a command of the invoice window may run and gathers what it needs from the
 * current invoice. Commands that lead to another window return a filled request and leave the
 * opening to the caller; an empty optional means there is nothing to open, sometimes after a
 * warning and sometimes silently. The invoice, its rights and its open or locked state come from
 * the shared controller, and changes to header or lines go back through it. The order of the
 * checks in a command decides which message the user sees first.
 */
#include "invoicewindowcommands.h"

#include "connectionsettings.h"
#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "invoicebrowselist.h"
#include "invoiceduedates.h"
#include "invoicelineprices.h"
#include "invoicevocabulary.h"
#include "invoicewindowcontroller.h"
#include "managercode.h"
#include "messages.h"
#include "query.h"
#include "recordframe.h"
#include "serialnumbers.h"
#include "sqltext.h"
#include "stockpictures.h"
#include "transaction.h"

namespace nor::invoicing {

const QString InvoiceWindowCommands::kNoAccount = QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz");
const QString InvoiceWindowCommands::kNoNumber =
    QStringLiteral("Fatura No Boş Gecemezsiniz.Fatura Numarası Vermelisiniz");
const QString InvoiceWindowCommands::kNeedsDeliveryNote =
    QStringLiteral("Faturanın İrsaliyeştirilmesi E Olarak Secilmeli");
const QString InvoiceWindowCommands::kWrongManagerCode = QStringLiteral("Yönetici Kodunu Yanlış Girdiniz");
const QString InvoiceWindowCommands::kManagerCaption = QStringLiteral("Yönetici Kodu Girin");
const QString InvoiceWindowCommands::kManagerPrompt = QStringLiteral(" K O D ");
const QString InvoiceWindowCommands::kManagerPreset = QStringLiteral("######");
const QString InvoiceWindowCommands::kTransferCaption = QStringLiteral("İRSALİYELERİ FATURALAŞTIRMA");
const QString InvoiceWindowCommands::kManagerSetting = QStringLiteral("Fatura/YoneticiKodu");

namespace {

// The invoice window's historic manager code, so that existing installations
// keep their door; only its hash is kept here.
const QString kManagerDefaultHash =
    QStringLiteral("pbkdf2-sha256$100000$KA8QVt/Yyt9JDcNtk6E8wQ==$REhAhHkHU+Vfe6X5u0TGNZavu0vKpmGAunYB3K0fNzY=");

// The suffixes of the refusals, as each command has always shown them.
const QString kEkIslemYap = QStringLiteral(".(Yetki:EkİşlemYap)");
const QString kEkIsemYap = QStringLiteral(".(Yetki:EkİşemYap)");
const QString kEkVeriGir = QStringLiteral(".(Yetki:EkVeriGir)");

// "ÇIKIŞ" for the outgoing kinds, "GİRİŞ" for the incoming ones.
QString serialDirection(const QString& faturaTuru)
{
    // An unknown kind gives an empty text here, since direction() would call it incoming and it
    // would show as "GİRİŞ".
    if (!isInvoiceKind(faturaTuru)) return {};
    return direction(faturaTuru) == InvoiceDirection::Outgoing ? QStringLiteral("ÇIKIŞ") : QStringLiteral("GİRİŞ");
}

}  // namespace

InvoiceWindowCommands::InvoiceWindowCommands(Database& db, Messages& messages, shell::LoginContext login,
                                             InvoiceWindowController& ctl)
    : m_db(db), m_messages(messages), m_login(std::move(login)), m_ctl(ctl)
{}

// The number is tested before the account, so an invoice lacking both shows one warning, the one
// about the number. Text made of spaces counts as missing.
bool InvoiceWindowCommands::hasNumberAndAccount(const InvoiceHeader& h)
{
    if (h.FATURANO.trimmed().isEmpty()) {
        m_messages.warning(kNoNumber);
        return false;
    }
    if (h.CARIKOD.trimmed().isEmpty()) {
        m_messages.warning(kNoAccount);
        return false;
    }
    return true;
}

// The answer is true when the command must stop, the reverse of has(); callers return at once on
// true, the warning having been shown.
bool InvoiceWindowCommands::refuseWithout(shell::Right right, const QString& suffix)
{
    if (m_ctl.rights().has(right)) return false;
    m_messages.warning(shell::refusal::kNotAuthorised + suffix);
    return true;
}

// Loads the login's rights for the other module, since the controller's rights belong to the
// invoice window. A database error is shown and then counts as no entry.
bool InvoiceWindowCommands::mayEnterModule(const QString& moduleKey)
{
    try {
        if (shell::RightsService(m_db, m_db.defaultTransaction()).load(m_login, moduleKey).mayEnter()) return true;
        m_messages.warning(shell::refusal::kNoEntry);
    } catch (const DbError& e) {
        m_messages.error(e.message());
    }
    return false;
}

// Returns null for a row outside the list or a line with a blank stock code, so callers need no
// range check of their own. The pointer leads into the invoice's own line: use it before the lines
// change. The code itself is returned untrimmed.
const QString* InvoiceWindowCommands::lineStock(int row) const
{
    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    if (row < 0 || row >= lines.size() || lines[row].STOKKODU.trimmed().isEmpty()) return nullptr;
    return &lines[row].STOKKODU;
}

// Entry depends on the account module's own rights, not on those of the invoice.
std::optional<shell::WindowRequest> InvoiceWindowCommands::cariKartlar()
{
    if (!mayEnterModule(QStringLiteral("cari"))) return std::nullopt;
    return shell::WindowRequest::command(QStringLiteral("Cari"), QStringLiteral("Tfrm_firma_girisi"));
}

std::optional<accounts::QuickAccountEntryRequest> InvoiceWindowCommands::yeniCariKart()
{
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIslemYap)) return std::nullopt;
    return accounts::QuickAccountEntryRequest{};
}

// Number and account come before the right here, so a user without the right still sees the
// missing field first. The current USD and EURO rates of the window travel with the request.
std::optional<orders::OrderListRequest> InvoiceWindowCommands::siparisler()
{
    const InvoiceHeader& h = m_ctl.header();
    if (!hasNumberAndAccount(h)) return std::nullopt;
    if (refuseWithout(shell::Right::EKISLEMYAP, QStringLiteral(" (Yetki:EkİşlemYap)"))) return std::nullopt;
    return orders::OrderListRequest{QStringLiteral("Beklemede"), m_ctl.usdRate(), m_ctl.euroRate(), h.CARIKOD,
                                    h.CARIKOD};
}

// Unlike the order list, this needs neither an invoice number nor an account; blank ones are
// handed on as they are.
std::optional<portfolio::DueDateRequest> InvoiceWindowCommands::vadeHesapla()
{
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIsemYap)) return std::nullopt;
    const InvoiceHeader& h = m_ctl.header();
    return portfolio::DueDateRequest{h.CARIKOD, h.CARIKOD, h.CARIUNVAN};
}

namespace {

// Keeps the argument order in one place: four neighbouring texts of the same type could be swapped
// without the compiler noticing. An empty stock or account leaves that side of the list open.
stock::StockMovementsRequest movementList(const QString& company, const QString& stokno, const QString& carikodu,
                                          const QString& target, bool locked)
{
    return stock::StockMovementsRequest{company, stokno, carikodu, target, locked};
}

}  // namespace

std::optional<stock::StockMovementsRequest> InvoiceWindowCommands::stokHareketleri(bool listHasRows, int row)
{
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIsemYap)) return std::nullopt;
    // Without a stock the list would show every stock: nothing to show then.
    const QString* stock = lineStock(row);
    // A missing row or stock ends silently; only the missing right above has a message.
    if (!listHasRows || !stock) return std::nullopt;
    return movementList(m_login.aktifsirketkodu, *stock, {}, QStringLiteral("fatura"), !m_ctl.isOpenForEntry());
}

// The counterpart of stokHareketleri: the account is fixed and the stock left empty, so the
// account must be present or the list would have no limit on either side.
std::optional<stock::StockMovementsRequest> InvoiceWindowCommands::cariTumStokHareketleri(bool listHasRows)
{
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIsemYap)) return std::nullopt;
    const QString account = m_ctl.header().CARIKOD.trimmed();
    if (!listHasRows || account.isEmpty()) return std::nullopt;
    return movementList(m_login.aktifsirketkodu, {}, account, QStringLiteral("fatura"), !m_ctl.isOpenForEntry());
}

// Narrows by stock and account together. Only the stock is required; with a blank account the list
// covers the stock alone.
std::optional<stock::StockMovementsRequest> InvoiceWindowCommands::stokCariHareketleri(bool listHasRows, int row)
{
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIsemYap)) return std::nullopt;
    const QString* stock = lineStock(row);
    if (!listHasRows || !stock) return std::nullopt;
    // This list transfers into no document.
    return movementList(m_login.aktifsirketkodu, *stock, m_ctl.header().CARIKOD.trimmed(), {}, !m_ctl.isOpenForEntry());
}

// The row is tested before the right, so clicking on an empty line shows no refusal. The stored
// key comes last, with its own warning.
std::optional<stock::SerialWindowRequest> InvoiceWindowCommands::seriNo(bool listHasRows, int row)
{
    const QString* stock = lineStock(row);
    if (!listHasRows || !stock) return std::nullopt;
    if (refuseWithout(shell::Right::EKVERIGIR, kEkVeriGir)) return std::nullopt;
    const InvoiceHeader& h = m_ctl.header();
    // The serials hang on the invoice's key: an invoice not stored has none yet.
    if (h.KAYITNO == 0) {
        m_messages.warning(shell::RecordFrame::kSaveFirst);
        return std::nullopt;
    }
    // Indexing needs no further check, because lineStock returned a code only for a row inside the
    // list.
    const InvoiceLine& l = m_ctl.invoice().lines[row];
    stock::SerialWindowRequest request;
    stock::SerialInputs& in = request.line;
    in.serino_islemturu = serialDirection(h.FATURATURU);
    in.serino_tarih = displayformat::formatDate(h.FATURATARIHI.date());
    in.serino_carikod = h.CARIKOD;
    in.serino_cariunvan = h.CARIUNVAN;
    in.serino_evrakno = h.FATURANO;
    // Serials are filed under "FATURA", the same word the stock ledger uses for invoices, while
    // the invoice's full kind goes into the description.
    in.serino_evrakturu = kStockSourceKind;
    in.serino_aciklama = h.FATURATURU;
    in.serino_sirketkodu = m_login.aktifsirketkodu;
    in.serino_stokno = *stock;
    in.serino_malzemeadi = l.STOKADI;
    in.serino_marka = l.MARKA;
    // The record key ties the serials to the invoice; serino_evrakno above is only the printed
    // number.
    in.serino_evrakkayitno = QString::number(h.KAYITNO);
    // The line's quantity sets the limit for the serials through lineLimit, so it must be read
    // from the same row as the stock code.
    in.serino_miktar = stock::SerialInputs::lineLimit(l.MIKTAR);
    request.newestFirst = true;
    return request;
}

// Notes belong to the stock card and not to the invoice line, so the line's code is first resolved
// to the card's key. A code with no card opens nothing and shows no message.
std::optional<shell::NotesWindowRequest> InvoiceWindowCommands::stokAciklamaNotlari(int row)
{
    const QString* stock = lineStock(row);
    if (!stock) return std::nullopt;
    std::optional<stock::RecordValues> card;
    try {
        card = InvoiceLinePrices(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu).stockCard(*stock);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return std::nullopt;
    }
    if (!card) return std::nullopt;
    return shell::NotesWindowRequest{shell::NotesTarget{card->key, QStringLiteral("Stok"), {}, {}}};
}

// With no stock on the row an empty path still goes through shown(), which decides what is
// displayed in that case too.
QString InvoiceWindowCommands::stokResmi(int row) const
{
    const stock::StockPictures pictures(m_login.programyolu);
    const QString* stock = lineStock(row);
    return pictures.shown(stock ? pictures.productPicture(stock->trimmed()) : QString());
}

// A row without a stock does not stop this command: the request then carries an empty code.
std::optional<AllPricesRequest> InvoiceWindowCommands::stokKartininTumFiyatlari(int row)
{
    if (!m_ctl.hasInvoice()) return std::nullopt;
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIsemYap)) return std::nullopt;
    const QString* stock = lineStock(row);
    return AllPricesRequest{stock ? *stock : QString()};
}

// Terms are kept per product group, so the line's GRUPKODU is needed and its stock code is not.
std::optional<stock::SalesTermsRequest> InvoiceWindowCommands::satisSartlari(int row)
{
    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    if (!m_ctl.hasInvoice() || row < 0 || row >= lines.size()) return std::nullopt;
    const QString group = lines[row].GRUPKODU.trimmed();
    // Both causes share one message that names them together: a user who has the right sees it as
    // well when the line's group is blank.
    if (!m_ctl.rights().has(shell::Right::EKISLEMYAP) || group.isEmpty()) {
        m_messages.warning(shell::refusal::kNotAuthorised +
                           QStringLiteral(" (Yetki:EkİşemYap) Yada Seçili ürünün Grup Kodu Tanımlı Değil"));
        return std::nullopt;
    }
    return stock::SalesTermsRequest{group};
}

std::optional<shell::WindowRequest> InvoiceWindowCommands::stokKartlari()
{
    if (!mayEnterModule(QStringLiteral("stok"))) return std::nullopt;
    return shell::WindowRequest::command(QStringLiteral("Stok"), QStringLiteral("Tfrm_stok_girisi"));
}

std::optional<stock::DetailedSearchRequest> InvoiceWindowCommands::malzemeArama()
{
    // The search writes into the current line: only into an invoice open for entry.
    if (!m_ctl.hasInvoice() || !m_ctl.isOpenForEntry()) {
        m_messages.warning(text::kLocked);
        return std::nullopt;
    }
    return stock::DetailedSearchRequest{};
}

// The right is asked first, so a user without it is warned even on an unsaved invoice; with the
// right, an unsaved invoice ends silently.
std::optional<shell::NotesWindowRequest> InvoiceWindowCommands::aciklamaNotlar()
{
    if (refuseWithout(shell::Right::EKVERIGIR, kEkVeriGir)) return std::nullopt;
    const InvoiceHeader& h = m_ctl.header();
    if (h.KAYITNO == 0) return std::nullopt;
    return shell::NotesWindowRequest{shell::NotesTarget{h.KAYITNO, QStringLiteral("Fatura"), h.CARIKOD, h.CARIUNVAN}};
}

// Here the stored key is tested before the right, so an unsaved invoice gives no message at all.
// The refusal carries no suffix.
std::optional<shell::AttachmentsWindowRequest> InvoiceWindowCommands::dosyaYonetimi()
{
    const InvoiceHeader& h = m_ctl.header();
    if (!m_ctl.hasInvoice() || h.KAYITNO == 0) return std::nullopt;
    if (refuseWithout(shell::Right::EKVERIGIR, {})) return std::nullopt;
    return shell::AttachmentsWindowRequest{
        shell::AttachmentTarget{h.KAYITNO, QStringLiteral("Fatura"), h.CARIKOD, h.CARIUNVAN,
                                h.FATURANO + QLatin1Char('-') + displayformat::formatDate(h.FATURATARIHI.date()) +
                                    QStringLiteral(" Tarihli Fatura")}};
}

std::optional<shell::TaskWindowRequest> InvoiceWindowCommands::gorevAta()
{
    if (refuseWithout(shell::Right::EKVERIGIR, kEkVeriGir)) return std::nullopt;
    const InvoiceHeader& h = m_ctl.header();
    if (h.KAYITNO == 0) return std::nullopt;
    shell::TaskWindowRequest task;
    // The place and address as the invoice holds them, the contact as the card holds it now.
    task.gorev_il = h.ILI;
    task.gorev_ilce = h.ILCE;
    task.gorev_adres = h.CARIADRES;
    task.gorev_evrakturu = QStringLiteral("FATURA");
    // Despite the field's name this is the record key, not FATURANO; the key stays the same if the
    // printed number is changed.
    task.gorev_evrakno = QString::number(h.KAYITNO);
    task.gorev_carikod = h.CARIKOD;
    task.gorev_cariunvan = h.CARIUNVAN;
    try {
        Query card(m_db, m_db.defaultTransaction());
        // An account code may occur on more than one card: ordering by firma_kodu makes "first 1"
        // pick the same card each time.
        card.prepare(
            QStringLiteral("select first 1 e_mail, yetkili1, tel1, cep_tel from firmalar where carikod = :c and "
                           "sirketkodu = :s order by firma_kodu"));
        card.bind(QStringLiteral("c"), shell::sqlValue(h.CARIKOD));
        card.bind(QStringLiteral("s"), shell::sqlValue(m_login.aktifsirketkodu));
        card.execute();
        // Without a card the task is still returned, with its contact fields as they were created.
        if (card.next()) {
            task.gorev_email = card.value(0).toString();
            task.gorev_yetkili = card.value(1).toString();
            task.gorev_tel = card.value(2).toString();
            task.gorev_ceptel = card.value(3).toString();
        }
    } catch (const DbError& e) {
        // A failed read gives up the whole task, so none is opened with contact details that
        // merely look empty.
        m_messages.error(e.message());
        return std::nullopt;
    }
    return task;
}

// An empty list ends silently, before number, account and right are looked at.
std::optional<orders::DocumentTransferRequest> InvoiceWindowCommands::aktarma(bool listHasRows)
{
    if (!listHasRows) return std::nullopt;
    const InvoiceHeader& h = m_ctl.header();
    if (!hasNumberAndAccount(h)) return std::nullopt;
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIsemYap)) return std::nullopt;
    orders::DocumentTransferRequest request;
    request.kaynakSecimi = 0;
    request.kaynak = QStringLiteral("Fatura");
    return request;
}

std::optional<orders::DocumentTransferRequest> InvoiceWindowCommands::cokluIrsaliyeFaturalastirma(bool listHasRows)
{
    if (!listHasRows) return std::nullopt;
    // The box takes "E" only while the invoice is open for entry.
    if (m_ctl.isOpenForEntry()) m_ctl.changeHeader([](InvoiceHeader& h) { h.IRSALIYEOLUSTUR = QStringLiteral("E"); });
    // The header is read after the change so that the test sees the new value. A locked invoice
    // passes only if it held "E" already. On an open one the "E" stays even when a later check
    // refuses the command.
    const InvoiceHeader& h = m_ctl.header();
    if (h.IRSALIYEOLUSTUR != QLatin1String("E")) {
        m_messages.warning(kNeedsDeliveryNote);
        return std::nullopt;
    }
    if (!hasNumberAndAccount(h)) return std::nullopt;
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIslemYap)) return std::nullopt;
    // The values are matched to the fields by position, so their order must follow the struct's
    // declaration.
    return orders::DocumentTransferRequest{1, QStringLiteral("Fatura"), h.CARIKOD, h.CARIKOD, kTransferCaption};
}

std::optional<orders::NoteLinesRequest> InvoiceWindowCommands::irsaliyeFaturalastir()
{
    if (!m_ctl.hasInvoice()) return std::nullopt;
    // The mark is set before the checks below, so it remains on an open invoice even if the
    // number, the account or the right then stops the command.
    if (m_ctl.isOpenForEntry()) m_ctl.changeHeader([](InvoiceHeader& h) { h.IRSALIYEOLUSTUR = QStringLiteral("E"); });
    const InvoiceHeader& h = m_ctl.header();
    if (!hasNumberAndAccount(h)) return std::nullopt;
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIslemYap)) return std::nullopt;
    // An invalid date goes out as an empty text; a valid one such as 5 March 2024 as "05.03.2024".
    return orders::NoteLinesRequest{
        h.CARIKOD, h.FATURANO,
        h.FATURATARIHI.isValid() ? h.FATURATARIHI.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
}

std::optional<TransportTransferRequest> InvoiceWindowCommands::nakliyeAktarma(bool listHasRows)
{
    if (!listHasRows || !m_ctl.hasInvoice()) return std::nullopt;
    const InvoiceHeader& h = m_ctl.header();
    if (!hasNumberAndAccount(h)) return std::nullopt;
    if (refuseWithout(shell::Right::OZELYETKI2, {})) return std::nullopt;
    // The request holds the controller's address and not a copy, so the controller must outlive
    // whatever uses the request.
    return TransportTransferRequest{h.CARIKOD, h.CARIKOD, QStringLiteral("H"), QStringLiteral("Fatura"), &m_ctl};
}

std::optional<InvoiceExpensesRequest> InvoiceWindowCommands::faturaGiderleri()
{
    const InvoiceHeader& h = m_ctl.header();
    // The expenses hang on the invoice's key: an invoice not stored has none yet.
    if (!m_ctl.hasInvoice() || h.KAYITNO == 0) return std::nullopt;
    // No right is asked here. The flag after the date is true when the invoice is locked, so the
    // window can tell it from one open for entry.
    return InvoiceExpensesRequest{
        h.CARIKOD, h.CARIUNVAN, h.FATURANO, h.KAYITNO, h.FATURATARIHI, !m_ctl.isOpenForEntry(), {}};
}

// The statement is narrowed to the invoice's voucher number. That number survives the removal of a
// voucher, so a filled GMFISNO does not prove that voucher rows exist.
std::optional<ledger::StatementRequest> InvoiceWindowCommands::genelMuhasebeBilgileri()
{
    if (!m_ctl.hasInvoice()) return std::nullopt;
    if (refuseWithout(shell::Right::EKVERIGIR, QStringLiteral("..(Yetki:EkVeriGir)"))) return std::nullopt;
    return ledger::StatementRequest{{}, m_ctl.header().GMFISNO, {}, {}};
}

// Guarded by the invoice's EKISLEMYAP right, not by a module entry check as the account and stock
// cards are.
std::optional<shell::WindowRequest> InvoiceWindowCommands::kurlar()
{
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIslemYap)) return std::nullopt;
    return shell::WindowRequest::command(QStringLiteral("Kurlar"), QStringLiteral("Tfrm_kurtakibi"));
}

// The key given to mayEnterModule is the name the rights are stored under; it differs from the
// menu path in the request, and the two must not be exchanged.
std::optional<shell::WindowRequest> InvoiceWindowCommands::faturaRaporlari()
{
    if (!mayEnterModule(QStringLiteral("fatura rapor"))) return std::nullopt;
    return shell::WindowRequest::command(QStringLiteral("Raporlar/Fatura/Fatura"), QStringLiteral("Tfrm_faturarapor"));
}

std::optional<shell::WindowRequest> InvoiceWindowCommands::faturaHareketRaporlari()
{
    if (!mayEnterModule(QStringLiteral("fatura hareket raporu"))) return std::nullopt;
    return shell::WindowRequest::command(QStringLiteral("Raporlar/Fatura/Fatura Hareket"),
                                         QStringLiteral("Tfrm_faturahareketrapor"));
}

// Only the path of the list's file is worked out here; reading or editing it is left to the
// caller.
std::optional<QString> InvoiceWindowCommands::cokluSecenekDosyasi(HeaderPickList list)
{
    if (refuseWithout(shell::Right::EKISLEMYAP, kEkIsemYap)) return std::nullopt;
    return InvoiceHeaderLookups::pickListPath(m_login.programyolu, list);
}

// Only compares the typed text and changes nothing; the override itself is switched by
// yoneticiKodu.
bool InvoiceWindowCommands::isManagerCode(const QString& typed) const
{
    return shell::ManagerCode(shell::ConnectionSettings::iniPath(m_login.programyolu), kManagerSetting,
                              kManagerDefaultHash)
        .verify(typed);
}

bool InvoiceWindowCommands::yoneticiKodu()
{
    const shell::Rights& r = m_ctl.rights();
    // Both rights are needed. A user lacking one is warned and gets the present state back, so an
    // override already in force is neither cleared nor granted here.
    if (!r.has(shell::Right::SILME) || !r.has(shell::Right::EKISLEMYAP)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return m_ctl.managerOverride();
    }
    // Asking again takes back a code typed before, whatever the answer.
    m_ctl.setManagerOverride(false);
    // A cancelled prompt, or no inputText set, gives no value and is treated below like a wrong
    // code: the warning appears and the override stays off.
    const std::optional<QString> typed =
        inputText ? inputText(kManagerCaption, kManagerPrompt, kManagerPreset) : std::nullopt;
    if (!typed || !isManagerCode(*typed)) {
        m_messages.warning(kWrongManagerCode);
        return false;
    }
    m_ctl.setManagerOverride(true);
    return true;
}

// Finds the invoice in one of two ways: a full list that is already open is searched as it stands,
// otherwise the list is opened anew on the key. Only the first way can end without a result.
std::optional<qint64> InvoiceWindowCommands::faturaAra(qint64 key, InvoiceBrowseList& list, bool menuModulesClosed)
{
    // Any one of the three conditions is enough. With parameter 92 at "E", for example, even an
    // open list is opened again on the key instead of being searched.
    const bool shortList =
        menuModulesClosed || m_ctl.parameter(92) == QLatin1String("E") || m_ctl.parameter(100) == QLatin1String("E");
    if (list.isOpen() && !shortList) {
        // An invoice the list leaves out (another user's, another day's) is not shown.
        if (!list.locate(key)) return std::nullopt;
        return key;
    }
    // The key is returned without asking whether the list found it, so the caller still has to
    // cope with an invoice that does not exist.
    list.openOn(key);
    return key;
}

std::optional<qint64> InvoiceWindowCommands::stokHareketindenFatura(const QString& movementCode, const QString& kind,
                                                                    InvoiceBrowseList& list)
{
    // Only an invoice's movement names an invoice: a delivery note's or an
    // order's key is another table's number.
    if (kind != kStockSourceKind) return std::nullopt;
    bool ok = false;
    // Spaces around the code are accepted, so " 1205 " gives 1205, while an empty or non-numeric
    // code clears ok and opens nothing.
    const qint64 key = movementCode.trimmed().toLongLong(&ok);
    if (!ok || !list.locate(key)) return std::nullopt;
    return key;
}

const QString InvoiceWindowCommands::kNoExtraRight =
    QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşemYap)");
const QString InvoiceWindowCommands::kInstalmentAsk = QStringLiteral("Taksitlendirmek İstiyor musunuz ? ");
const QString InvoiceWindowCommands::kDueDaysCaption = QStringLiteral("Vade Gün Sayısı ");

// Sets the due date of one line from a typed number of days. A locked invoice, a row outside the
// list or a missing inputText returns false without a message, as does a cancelled prompt.
bool InvoiceWindowCommands::vadeTarihiOlustur(int row)
{
    if (!m_ctl.isOpenForEntry() || row < 0 || row >= m_ctl.invoice().lines.size() || !inputText) return false;
    const std::optional<QString> days = inputText(kDueDaysCaption, kInputLabel, QStringLiteral("0"));
    if (!days) return false;
    std::optional<QString> refusal;
    // The calculation works on a copy, so a refused entry leaves the invoice's line as it was.
    InvoiceLine line = m_ctl.invoice().lines.at(row);
    // The namespace is needed: inside this method the plain name would find the member function,
    // which hides the free function that does the calculation.
    refusal = invoicing::vadeTarihiOlustur(line, *days, m_ctl.today());
    if (refusal) {
        m_messages.warning(*refusal);
        return false;
    }
    // The change goes through the controller, and only these two fields are copied; other changes
    // to the working copy would be lost.
    return m_ctl.changeLine(row, [&line](InvoiceLine& l) {
        l.VADETARIHI = line.VADETARIHI;
        l.SATISVADEGUN = line.SATISVADEGUN;
    });
}

// Leads the user through the plan step by step and writes only after the last answer. The invoice
// must be stored, the question answered with Yes, no plan may exist yet, and a count and a bank
// must be given; giving up at a prompt ends without a message.
std::optional<QString> InvoiceWindowCommands::odemePlaniOlustur(
    const std::function<std::optional<InstalmentBank>()>& chooseBank)
{
    if (!m_ctl.rights().has(shell::Right::EKISLEMYAP)) {
        m_messages.warning(kNoExtraRight);
        return std::nullopt;
    }
    const InvoiceHeader& h = m_ctl.header();
    // The plan hangs on the stored invoice: one being entered is saved first.
    if (!m_ctl.hasInvoice() || h.KAYITNO == 0) {
        m_messages.warning(QStringLiteral("Önce Faturayı Kaydetmelisiniz ! "));
        return std::nullopt;
    }
    if (!m_messages.question(kInstalmentAsk)) return std::nullopt;
    Transaction& tr = m_db.defaultTransaction();
    const InvoiceContext context = m_ctl.context();
    try {
        InvoiceInstalments instalments(m_db, tr, context);
        // Tested before the prompts, so nobody types a count and picks a bank for an invoice that
        // already has its plan.
        if (instalments.hasPlan(h)) {
            m_messages.warning(InvoiceInstalments::kPlanExists);
            return std::nullopt;
        }
        const std::optional<QString> typed = inputText ? inputText(QStringLiteral("Taksit Sayısını Giriniz"),
                                                                   QStringLiteral("TAKSİT SAYISI"), QStringLiteral("1"))
                                                       : std::nullopt;
        if (!typed || typed->trimmed().isEmpty()) return std::nullopt;
        bool ok = false;
        const int n = typed->trimmed().toInt(&ok);
        // "abc", "2,5" and "-1" are refused with a message, whereas 0 leaves silently just below;
        // "3" goes on with three instalments.
        if (!ok || n < 0) {
            m_messages.warning(QStringLiteral("'%1' geçerli bir tam sayı değil").arg(typed->trimmed()));
            return std::nullopt;
        }
        if (n == 0) return std::nullopt;
        // A chooseBank that is not set counts as no choice, and nothing has been written up to
        // this point.
        const std::optional<InstalmentBank> bank = chooseBank ? chooseBank() : std::nullopt;
        if (!bank) return std::nullopt;
        // A returned text is a refusal by the business rules and is shown as it is; an empty
        // result means the plan was written and can be committed.
        if (const std::optional<QString> refused =
                instalments.taksitlendirme(h, n, *bank, m_ctl.settings().paraBirimi())) {
            m_messages.warning(*refused);
            return std::nullopt;
        }
        tr.commitWrites();
    } catch (const DbError& e) {
        // Rolled back before the message is shown, so no half-written plan stays pending while the
        // user reads it.
        tr.rollbackWrites();
        m_messages.error(e.message());
        return std::nullopt;
    }
    // Reached only after the commit: a value tells the caller that the plan is stored, and every
    // other ending returns nothing.
    return InvoiceInstalments::kDone;
}

}  // namespace nor::invoicing
