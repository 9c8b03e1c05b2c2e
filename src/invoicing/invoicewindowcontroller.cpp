#include "invoicewindowcontroller.h"

#include "amountinwords.h"
#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "documenttotals.h"
#include "invoicelifecycle.h"
#include "invoicerepository.h"
#include "invoicesave.h"
#include "invoicesavechecks.h"
#include "invoicelineprices.h"
#include "invoicevocabulary.h"
#include "invoicewindowstock.h"
#include "linearithmetic.h"
#include "messages.h"
#include "recordframe.h"
#include "transaction.h"

namespace nor::invoicing {

const QString InvoiceWindowController::kLockedCaption = QStringLiteral("FATURA KİLİTLİ");
const QString InvoiceWindowController::kOpenCaption = QStringLiteral("FATURAYI DÜZENLE");
const QString InvoiceWindowController::kUnsavedQuestion =
    QStringLiteral("Fatura Bilgileri Kaydedilmemiş. Kaydetmek İstiyormusunuz ? ");
const QString InvoiceWindowController::kAbandonQuestion =
    QStringLiteral("Bu Yeni Fatura Kaydından Vazgeçmek İstiyormusunuz ? ");
const QString InvoiceWindowController::kCancelQuestion = QStringLiteral("Bu Faturayı İPTAL Etmek İstiyormusunuz ? ");
const QString InvoiceWindowController::kChangeQuestion =
    QStringLiteral("Bu Fatura Üzerinde   D E G İ Ş İ K L İ K   Yapmak İstiyor musunuz ? ");
const QString InvoiceWindowController::kFromLedgerRefusal = QStringLiteral(
    "Cari Hareketten Girip Yeni Kayıt ve Değiştirme İşlemleri Yapamazsınız. İşlemleri Ana Menuden "
    "Girerek Yapınız");

namespace {

const QString kNewStatus = QStringLiteral("YENİ FATURA KAYDI... BİLGİLERİ GİRİN SONRA KAYDETE BASIN");

double number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

QDateTime dayOf(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

}  // namespace

InvoiceWindowController::InvoiceWindowController(Database& db, Messages& messages, shell::LoginContext login,
                                                 QDate today)
    : m_db(db), m_messages(messages), m_login(std::move(login)), m_today(today)
{
    setParameters({});
}

InvoiceContext InvoiceWindowController::context() const
{
    return InvoiceContext{m_login.aktifsirketkodu, m_login.kullanici, m_today};
}

void InvoiceWindowController::setParameters(const QStringList& values)
{
    m_settings = InvoiceSettings::fromParameters(values);
    // "26-cari ve stoga atma": anything but "0" ticks both posting boxes.
    const bool post = m_settings.value(26) != QStringLiteral("0");
    m_options.stokHareketi = post;
    m_options.cariHareket = post;
    m_options.vadeManuel = m_settings.is(61, QStringLiteral("E"));
}

void InvoiceWindowController::FormShow()
{
    Transaction& tr = m_db.defaultTransaction();
    m_rights = shell::RightsService(m_db, tr).load(m_login, QStringLiteral("fatura"));
    setParameters(InvoiceSettings::load(m_db, tr, m_login.aktifsirketkodu).values);
    lock(true);
}

QString InvoiceWindowController::lockCaption() const
{
    return m_open ? kOpenCaption : kLockedCaption;
}

void InvoiceWindowController::lock(bool locked)
{
    m_open = !locked;
}

bool InvoiceWindowController::guardEntry()
{
    if (!m_hasInvoice || !m_open) {
        m_messages.warning(text::kLocked);
        return false;
    }
    return true;
}

bool InvoiceWindowController::validRow(int row) const
{
    return row >= 0 && row < m_doc.lines.size();
}

bool InvoiceWindowController::Yeni1Click(const QString& kind)
{
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (m_hasInvoice && m_open) {
        m_messages.warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    try {
        InvoiceRepository repo(m_db, m_db.defaultTransaction());
        const QString last = repo.lastNumber(m_login.aktifsirketkodu);
        m_lastNumber = QStringLiteral("Son F.No:") + last;
        m_doc = InvoiceDocument{};
        newDefaults(kind);
        m_doc.header.FATURANO = repo.nextNumber(m_login.aktifsirketkodu, m_doc.header.FATURATURU, m_settings);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_hasInvoice = true;
    m_dirty = true;
    m_recomputed.clear();
    lock(false);
    m_status = kNewStatus;
    totals();
    if (firmaadi_ara) chooseAccount();
    return true;
}

void InvoiceWindowController::newDefaults(const QString& kind)
{
    InvoiceHeader& h = m_doc.header;
    h.SIRKETKODU = m_login.aktifsirketkodu;
    h.FATURATARIHI = dayOf(m_today);
    h.DEGISTIRMETARIHI = dayOf(m_today);
    h.FATURADURUMU = status::kYeni;
    h.KULLANICI = m_login.kullanici;
    const QString fromParameter = m_settings.value(5);
    h.FATURATURU = !kind.isEmpty() ? kind : fromParameter.isEmpty() ? kind::kSatis : fromParameter;
    h.ACIKKAPALI = m_settings.value(4);
    h.DOVIZPARABIRIMI = m_settings.paraBirimi();
    h.USDKURU = 1.0;
    h.EUROKURU = 1.0;
    h.KILIT = QStringLiteral("H");
    h.FKAPANDIMI = QStringLiteral("H");
    h.FYAZILDI = QStringLiteral("H");
    h.ODEMELERIISLE = QStringLiteral("H");
    h.IRSALIYEOLUSTUR = m_settings.is(64, QStringLiteral("E")) ? QStringLiteral("E") : QStringLiteral("H");
    h.FOZELGRUBU = m_settings.value(62);
    h.OZELKOD = m_settings.value(63);
    h.KDVORANI = number(m_settings.value(2));
    h.ISKONTOORANI = number(m_settings.value(3));
    h.EVRAKCINSI = kDocumentKind;
}

bool InvoiceWindowController::chooseAccount(const QString& typedCode)
{
    if (!guardEntry() || !firmaadi_ara) return false;
    const std::optional<AccountChoice> chosen = firmaadi_ara(typedCode);
    // A cancelled picker leaves the invoice's account exactly as it was.
    if (!chosen) return false;
    InvoiceHeader& h = m_doc.header;
    h.CARIKOD = chosen->CARIKOD;
    h.CARIUNVAN = chosen->CARIUNVAN;
    h.CARIADRES = chosen->CARIADRES;
    h.VDAIRESI = chosen->VDAIRESI;
    h.VNO = chosen->VNO;
    for (InvoiceLine& l : m_doc.lines) {
        l.CARIKOD = h.CARIKOD;
        l.CARIUNVAN = h.CARIUNVAN;
    }
    m_dirty = true;
    return true;
}

bool InvoiceWindowController::setKind(const QString& kind)
{
    if (!guardEntry()) return false;
    if (!isInvoiceKind(kind)) {
        m_messages.warning(text::kWrongKind);
        return false;
    }
    m_doc.header.FATURATURU = kind;
    for (InvoiceLine& l : m_doc.lines) l.FATURATURU = kind;
    m_dirty = true;
    return true;
}

bool InvoiceWindowController::setPaymentType(const QString& paymentType)
{
    if (!guardEntry()) return false;
    if (!isPaymentType(paymentType)) {
        m_messages.warning(text::kWrongPayment);
        return false;
    }
    m_doc.header.ACIKKAPALI = paymentType;
    m_dirty = true;
    return true;
}

bool InvoiceWindowController::setNumber(const QString& number)
{
    if (!guardEntry()) return false;
    m_doc.header.FATURANO = number;
    for (InvoiceLine& l : m_doc.lines) l.FATURANO = number;
    m_dirty = true;
    return true;
}

bool InvoiceWindowController::setDate(const QDate& date)
{
    if (!guardEntry()) return false;
    m_doc.header.FATURATARIHI = dayOf(date);
    for (InvoiceLine& l : m_doc.lines) l.FATURATARIHI = dayOf(date);
    m_dirty = true;
    return true;
}

bool InvoiceWindowController::setHeaderDiscount(double amount)
{
    if (!guardEntry()) return false;
    m_doc.header.ISKONTO1 = amount;
    m_recomputed.clear();
    totals();
    m_dirty = true;
    return true;
}

bool InvoiceWindowController::setCurrency(const QString& currency, double usdRate, double euroRate)
{
    if (!guardEntry()) return false;
    m_doc.header.DOVIZPARABIRIMI = currency;
    m_doc.header.USDKURU = usdRate == 0.0 ? 1.0 : usdRate;
    m_doc.header.EUROKURU = euroRate == 0.0 ? 1.0 : euroRate;
    m_recomputed.clear();
    totals();
    m_dirty = true;
    return true;
}

bool InvoiceWindowController::lineLimitReached()
{
    const QString text = m_settings.value(41);
    bool ok = false;
    const int limit = text.trimmed().toInt(&ok);
    if (!ok || limit <= 0 || m_doc.header.FATURATURU == kind::kAlim) return false;
    if (m_doc.lines.size() < limit) return false;
    m_messages.warning(QStringLiteral("Bu Faturaya ") + text +
                       QStringLiteral(" Kalem Malzemeden Fazla Giriş Yapamazsınız"));
    return true;
}

InvoiceLine InvoiceWindowController::newLine(double quantity) const
{
    const InvoiceHeader& h = m_doc.header;
    InvoiceLine l;
    l.SIRKETKODU = h.SIRKETKODU;
    l.FATURAKAYITNO = static_cast<double>(h.KAYITNO);
    l.FATURANO = h.FATURANO;
    l.FATURATARIHI = h.FATURATARIHI;
    l.FATURATURU = h.FATURATURU;
    l.CARIKOD = h.CARIKOD;
    l.CARIUNVAN = h.CARIUNVAN;
    l.SIPARISNO = h.SIPARISNO;
    l.SATISTEMSILCISI = h.SATISTEMSILCISI;
    l.ILI = h.ILI;
    l.ILCE = h.ILCE;
    l.DEPOKODU = h.DEPOKODU;
    l.ISKONTOORANI = h.ISKONTOORANI;
    l.KDVORANI = h.KDVORANI.value_or(0.0);
    l.MIKTAR = quantity;
    l.DOVIZKURU = 1.0;
    l.ALISDOVIZKURU = 1.0;
    l.BIRIMCARPANI = 1.0;
    l.PARABIRIMI = m_settings.paraBirimi();
    l.KULLANICI = m_login.kullanici;
    l.DEGISTIRMETARIHI = dayOf(m_today);
    l.VADETARIHI = dayOf(m_today);
    l.ALIMVADETARIHI = dayOf(m_today);
    l.GUNVADEORANI = number(m_settings.value(57));
    return l;
}

bool InvoiceWindowController::setPriceLevel(const QString& level)
{
    if (!level.isEmpty() && InvoiceLineEntry::levelColumn(level).isEmpty()) return false;
    m_priceLevel = level;
    return true;
}

QString InvoiceWindowController::priceLevel() const
{
    if (!m_priceLevel.isEmpty()) return m_priceLevel;
    const QString& k = m_doc.header.FATURATURU;
    const bool incoming = isInvoiceKind(k) && direction(k) == InvoiceDirection::Incoming;
    return incoming ? QStringLiteral("ALISFIYATI1") : QStringLiteral("SATISFIYATI1");
}

void InvoiceWindowController::setAccountTerms(double discount, std::optional<double> vatRate)
{
    m_accountDiscount = discount;
    m_accountVat = vatRate;
}

LineEntryOptions InvoiceWindowController::entryOptions(bool /*picker*/) const
{
    LineEntryOptions o;
    o.takeParameters(m_settings);
    o.priceLevel = priceLevel();
    o.invoiceKind = m_doc.header.FATURATURU;
    o.accountDiscount = m_accountDiscount;
    o.accountVat = m_accountVat.value_or(number(m_settings.value(2)));
    o.usdRate = m_doc.header.USDKURU == 0.0 ? 1.0 : m_doc.header.USDKURU;
    o.euroRate = m_doc.header.EUROKURU == 0.0 ? 1.0 : m_doc.header.EUROKURU;
    return o;
}

bool InvoiceWindowController::fillTyped(InvoiceLine& line, const QString& code)
{
    const LineEntryOptions options = entryOptions(false);
    InvoiceLineEntry entry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu);
    try {
        QList<stock::RecordValues> cards = entry.findByCode(code, options);
        if (cards.size() > 1) {
            // A code several cards hold names no card: refused, never a further copy.
            m_messages.warning(InvoiceWindowStock::kUnknownCode);
            return false;
        }
        if (cards.isEmpty()) {
            if (m_settings.value(30) != QStringLiteral("1") || code.trimmed().isEmpty()) {
                m_messages.warning(InvoiceWindowStock::kUnknownCode);
                return false;
            }
            // No cancels the line instead of asking again.
            if (!m_messages.question(InvoiceLineEntry::kCreateQuestion)) return false;
            QString name = line.STOKADI.trimmed();
            if (name.isEmpty()) name = askStockName ? askStockName() : InvoiceLineEntry::kDefaultName;
            if (name.trimmed().isEmpty()) return false;
            entry.createCard(code, name, m_settings.paraBirimi());
            cards = entry.findByCode(code, options);
            if (cards.size() != 1) {
                m_messages.warning(InvoiceWindowStock::kUnknownCode);
                return false;
            }
        }
        InvoiceLineEntry::fillFromCard(line, cards.first(), options, FillPath::TypedCode);
        line.MIKTAR = 1.0;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

void InvoiceWindowController::oncekifiyatlakarsilastir(InvoiceLine& line)
{
    const QString mode = m_settings.value(10);
    if (mode == QStringLiteral("0") || !InvoiceLinePrices::comparedKind(m_doc.header.FATURATURU)) return;
    if (!(line.TUTAR > 0.0 || m_priceFromLastSale) || line.STOKKODU.isEmpty()) return;
    std::optional<PreviousPrice> previous;
    try {
        previous = InvoiceLinePrices(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu)
                       .lastSale(m_doc.header.CARIKOD, line.STOKKODU);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return;
    }
    if (!previous) return;
    if (m_priceFromLastSale) {
        line.TUTAR = previous->price;
        return;
    }
    const QString format = m_settings.value(12).isEmpty() ? QStringLiteral("#,##0.00") : m_settings.value(12);
    const QString text =
        InvoiceLinePrices::warning(mode, displayformat::formatNumber(line.TUTAR, format), *previous, line.TUTAR);
    // Only informs: the line is posted at its own price.
    if (!text.isEmpty()) m_messages.information(text);
}

bool InvoiceWindowController::addLine(const QString& stockCode, double quantity)
{
    if (!guardEntry()) return false;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (lineLimitReached()) return false;
    InvoiceLine l = newLine(quantity);
    if (!fillTyped(l, stockCode)) return false;
    l.MIKTAR = quantity;
    oncekifiyatlakarsilastir(l);
    m_doc.lines << l;
    recompute(static_cast<int>(m_doc.lines.size()) - 1);
    return true;
}

bool InvoiceWindowController::setStockCode(int row, const QString& stockCode)
{
    if (!guardEntry() || !validRow(row)) return false;
    InvoiceLine l = m_doc.lines[row];
    if (!fillTyped(l, stockCode)) return false;
    oncekifiyatlakarsilastir(l);
    m_doc.lines[row] = l;
    recompute(row);
    return true;
}

bool InvoiceWindowController::addPickedLines(const std::vector<stock::PickedStock>& picked)
{
    if (!guardEntry()) return false;
    if (!m_rights.has(shell::Right::YENIKAYIT)) {
        m_messages.warning(shell::refusal::kNotAuthorised);
        return false;
    }
    const LineEntryOptions options = entryOptions(true);
    InvoiceLineEntry entry(m_db, m_db.defaultTransaction(), m_login.aktifsirketkodu);
    bool added = false;
    for (const stock::PickedStock& p : picked) {
        if (lineLimitReached()) break;
        std::optional<stock::RecordValues> card;
        try {
            card = entry.cardByKey(p.kayitNo);
        } catch (const DbError& e) {
            m_messages.error(e.message());
            break;
        }
        if (!card) continue;
        InvoiceLine l = newLine(p.MIKTAR);
        InvoiceLineEntry::fillFromCard(l, *card, options, FillPath::Picker);
        if (options.barcodeMode && !l.BARKODKODU.isEmpty()) l.STOKKODU = l.BARKODKODU;
        l.MIKTAR = p.MIKTAR;
        oncekifiyatlakarsilastir(l);
        m_doc.lines << l;
        recompute(static_cast<int>(m_doc.lines.size()) - 1);
        added = true;
    }
    return added;
}

bool InvoiceWindowController::setQuantity(int row, double quantity)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines[row].MIKTAR = quantity;
    recompute(row);
    return true;
}

bool InvoiceWindowController::setPrice(int row, double price)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines[row].TUTAR = price;
    oncekifiyatlakarsilastir(m_doc.lines[row]);
    recompute(row);
    return true;
}

bool InvoiceWindowController::setVatRate(int row, double rate)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines[row].KDVORANI = rate;
    recompute(row);
    return true;
}

bool InvoiceWindowController::setLineDiscounts(int row, double first, double second)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines[row].ISKONTOORANI = first;
    m_doc.lines[row].ISKONTOORANI2 = second;
    recompute(row);
    return true;
}

bool InvoiceWindowController::removeLine(int row)
{
    if (!guardEntry() || !validRow(row)) return false;
    m_doc.lines.removeAt(row);
    m_recomputed.clear();
    totals();
    m_dirty = true;
    return true;
}

void InvoiceWindowController::recompute(int row)
{
    topla(m_doc.lines[row], m_settings.arithmetic, m_today);
    m_recomputed = {row};
    totals();
    m_dirty = true;
}

void InvoiceWindowController::totals()
{
    toplama1(m_doc.header, m_doc.lines, m_options.stopajDus ? Stoppage::Deducted : Stoppage::Kept);
}

bool InvoiceWindowController::saveThroughChecks(bool ask)
{
    if (ask && !m_messages.question(InvoiceSaveChecks::summary(m_doc.header, m_settings, std::nullopt) +
                                    InvoiceSaveChecks::kSummaryQuestion))
        return false;
    SaveRequest request;
    request.checks.rights = m_rights;
    request.checks.locked = !m_open;
    request.posting = m_options;
    InvoiceDocument working = m_doc;
    const SaveOutcome outcome =
        InvoiceSave(m_db, m_db.defaultTransaction(), context(), m_settings).save(working, request);
    if (!outcome.saved()) {
        m_messages.warning(outcome.message());
        return false;
    }
    m_doc = working;
    if (!outcome.checks.notices.isEmpty()) m_messages.information(outcome.checks.notices.join(QLatin1Char('\n')));
    m_status = outcome.statusText;
    m_dirty = false;
    m_recomputed.clear();
    lock(true);
    return true;
}

bool InvoiceWindowController::Kaydet1Click()
{
    if (!m_hasInvoice) {
        m_messages.warning(text::kLocked);
        return false;
    }
    return saveThroughChecks(true);
}

void InvoiceWindowController::reload(qint64 key)
{
    std::optional<InvoiceDocument> doc =
        InvoiceRepository(m_db, m_db.defaultTransaction()).document(m_login.aktifsirketkodu, key);
    if (!doc) {
        m_doc = InvoiceDocument{};
        m_hasInvoice = false;
        return;
    }
    m_doc = *doc;
    m_hasInvoice = true;
}

bool InvoiceWindowController::open(qint64 key)
{
    if (m_hasInvoice && m_open && m_dirty) {
        m_messages.warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    try {
        reload(key);
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_dirty = false;
    m_recomputed.clear();
    lock(!(m_hasInvoice && m_doc.header.FATURADURUMU == status::kYeni));
    return m_hasInvoice;
}

bool InvoiceWindowController::Degistir1Click()
{
    if (!m_hasInvoice || m_doc.header.KAYITNO == 0) return false;
    if (m_open) return true;
    ChangeInput input;
    input.rights = m_rights;
    InvoiceLifecycle lifecycle(m_db, m_db.defaultTransaction(), context(), m_settings);
    const QStringList refused = lifecycle.changeProblems(m_doc.header, input);
    if (!refused.isEmpty()) {
        m_messages.warning(refused.join(QLatin1Char('\n')));
        return false;
    }
    if (!m_messages.question(kChangeQuestion)) return false;
    const LifecycleResult result = lifecycle.degistir(m_doc.header.KAYITNO, input);
    if (!result.done()) {
        m_messages.warning(result.message());
        return false;
    }
    for (const QString& n : result.notices) m_messages.information(n);
    reload(m_doc.header.KAYITNO);
    m_status = result.statusText;
    m_dirty = true;
    lock(false);
    return true;
}

bool InvoiceWindowController::FaturayiIptalEt1Click()
{
    if (!m_hasInvoice) return false;
    if (!m_messages.question(kCancelQuestion)) return false;
    if (m_doc.header.KAYITNO == 0) {
        // Never stored: there is nothing to take back.
        m_doc = InvoiceDocument{};
        m_hasInvoice = false;
        m_dirty = false;
        lock(true);
        return true;
    }
    const qint64 key = m_doc.header.KAYITNO;
    const LifecycleResult result =
        InvoiceLifecycle(m_db, m_db.defaultTransaction(), context(), m_settings).faturaiptali(key, m_rights);
    if (!result.done()) {
        m_messages.warning(result.message());
        return false;
    }
    for (const QString& n : result.notices) m_messages.information(n);
    if (result.deleted) {
        m_doc = InvoiceDocument{};
        m_hasInvoice = false;
    } else {
        reload(key);
    }
    m_status = result.statusText;
    m_dirty = false;
    lock(true);
    return true;
}

bool InvoiceWindowController::IslemiIptal1Click()
{
    if (!m_hasInvoice || m_doc.header.FATURADURUMU != status::kYeni) return false;
    if (!m_messages.question(kAbandonQuestion)) return false;
    if (m_doc.header.KAYITNO != 0) {
        const LifecycleResult result =
            InvoiceLifecycle(m_db, m_db.defaultTransaction(), context(), m_settings).islemiIptal(m_doc.header.KAYITNO);
        if (!result.done()) {
            m_messages.warning(result.message());
            return false;
        }
        m_status = result.statusText;
    }
    m_doc = InvoiceDocument{};
    m_hasInvoice = false;
    m_dirty = false;
    lock(true);
    return true;
}

bool InvoiceWindowController::EskiFaturaOlarakKaydet1Click()
{
    if (!m_hasInvoice) return false;
    Transaction& tr = m_db.defaultTransaction();
    try {
        if (m_doc.header.KAYITNO == 0 || m_dirty) {
            // The command keeps what is on the screen: store it first, without postings.
            InvoiceRepository repo(m_db, tr);
            repo.writeHeader(m_doc.header);
            repo.writeLines(m_doc.header, m_doc.lines);
            tr.commitRetaining();
        }
    } catch (const DbError& e) {
        tr.rollbackRetaining();
        m_messages.error(e.message());
        return false;
    }
    const qint64 key = m_doc.header.KAYITNO;
    const LifecycleResult result =
        InvoiceLifecycle(m_db, tr, context(), m_settings).eskiFaturaOlarakKaydet(key, m_rights);
    if (!result.done()) {
        m_messages.warning(result.message());
        return false;
    }
    reload(key);
    m_status = result.statusText;
    m_dirty = false;
    lock(true);
    return true;
}

InvoiceWindowController::CloseOutcome InvoiceWindowController::FormClose()
{
    if (m_hasInvoice && m_open) {
        if (m_doc.header.FATURADURUMU == status::kYeni) {
            if (m_messages.question(kUnsavedQuestion)) {
                // Saved through every check: a refused invoice keeps the window open.
                if (!saveThroughChecks(false)) return CloseOutcome::KeptOpen;
            } else if (m_doc.header.KAYITNO != 0) {
                const LifecycleResult result = InvoiceLifecycle(m_db, m_db.defaultTransaction(), context(), m_settings)
                                                   .islemiIptal(m_doc.header.KAYITNO);
                if (!result.done()) {
                    m_messages.warning(result.message());
                    return CloseOutcome::KeptOpen;
                }
            }
        } else if (m_dirty) {
            // A change left unsaved is posted again, through the same checks.
            if (!saveThroughChecks(false)) return CloseOutcome::KeptOpen;
        }
    }
    m_doc = InvoiceDocument{};
    m_hasInvoice = false;
    m_dirty = false;
    lock(true);
    return CloseOutcome::Closed;
}

QString InvoiceWindowController::amountInWords() const
{
    QStringList currencies;
    for (const InvoiceLine& l : m_doc.lines) currencies << l.PARABIRIMI;
    const bool toTl = m_settings.tlOlarakAt() && m_doc.header.DOVIZPARABIRIMI != QStringLiteral("TL");
    const QString currency = toTl ? QStringLiteral("TL")
                             : m_doc.header.DOVIZPARABIRIMI.isEmpty()
                                 ? shell::AmountInWords::invoiceCurrency(currencies, false)
                                 : m_doc.header.DOVIZPARABIRIMI;
    const double amount = toTl ? m_doc.header.TLTUTARI : m_doc.header.GENELTOPLAM;
    return shell::AmountInWords::tutariyaziyadonustur(amount, shell::AmountInWords::Shape::Document, currency);
}

}  // namespace nor::invoicing
