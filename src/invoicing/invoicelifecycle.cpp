/*
 * Decides whether a stored invoice may be changed, cancelled, deleted or marked as old, and
 * carries out the last three. The methods load the header by key and test it; refusals go into the
 * result's problems, while notices don't stop the action. Writes are grouped in a UnitOfWork that
 * is committed last. degistir() only checks and writes nothing; removeChangedFollowUps() belongs
 * to the later save of that change and must run before the new header is stored.
 */
#include "invoicelifecycle.h"

#include "invoicedeliverynote.h"
#include "invoicefollowups.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "invoicevoucher.h"
#include "serialnumbers.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::invoicing {
namespace {

// Passes the text through shell::sqlValue() first, so the tests for empty or equal text below
// judge the converted value and not the raw field.
QString stored(const QString& text)
{
    return shell::sqlValue(text).toString();
}

// Both parts are needed: a number without a valid date doesn't count as a delivery note.
bool hasDeliveryNoteNumber(const InvoiceHeader& h)
{
    return !stored(h.IRSALIYEO).isEmpty() && h.IRSALIYETARIHI.isValid();
}

const QString kNotFound = QStringLiteral("Fatura Bulunamadı");

}  // namespace

const QString InvoiceLifecycle::kDeliveryNoteRemoved = QStringLiteral(
    "ÖNEMLİ HATIRLATMA : Bu Faturanın Bir  İRSALİYESİ  VARDI . Değiştir İşlemi ile bu İRSALİYE şuan  SİLİNDİ . "
    "Faturayı Kaydettikten sonra eğer silinen İRSALİYEYİ tekrardan oluşturmak istiyorsanız  İrsaliyeyi Oluşturmak "
    "Sorusuna  karşılık EVET i  secin.");

InvoiceLifecycle::InvoiceLifecycle(Database& db, Transaction& tr, InvoiceContext context, InvoiceSettings settings)
    : m_db(db), m_tr(tr), m_context(std::move(context)), m_settings(std::move(settings))
{}

// Looks the key up under the company of the context. A missing invoice is already reported in
// `result`, so callers just return it.
std::optional<InvoiceHeader> InvoiceLifecycle::header(qint64 key, LifecycleResult& result)
{
    std::optional<InvoiceHeader> h = InvoiceRepository(m_db, m_tr).header(m_context.sirketkodu, key);
    if (!h) result.problems << kNotFound;
    return h;
}

// Collects all the reasons instead of stopping at the first, so the user sees them together. An
// empty list means the change is allowed.
QStringList InvoiceLifecycle::changeProblems(const InvoiceHeader& h, const ChangeInput& input) const
{
    using shell::Right;
    QStringList out;
    // A locked invoice can still be changed by a user with TAMYETKI.
    if (h.KILIT == QStringLiteral("E") && !input.rights.has(Right::TAMYETKI))
        out << QStringLiteral(
            "Kayıt Kilitli.Değiştirme İşlemleri Yapamazsınız. Bu işleme Fatura Modülünde Tam Yetki Sahibi Yetkilidir.");
    if (input.openedFromLedger) out << text::kFromLedger;
    if (!input.rights.has(Right::DEGISTIRME)) out << shell::refusal::kNotAuthorised;
    if (!isInvoiceKind(h.FATURATURU)) out << text::kWrongKind;
    if (!isPaymentType(h.ACIKKAPALI)) out << text::kWrongPayment;
    if (h.FATURADURUMU == status::kYeni) out << QStringLiteral("Önce Faturayı Kaydetmelisiniz ! ");
    if (h.EVRAKCINSI != kDocumentKind)
        out << QStringLiteral(
            "Bu Ekranda Yanlızca Fatura (FTR) Kaynaklı Kayıtlarda Değişiklik Yapabilirsiniz. Değişiklik İçin "
            "Dosyanının İşlendiği Kaynak Ekrana Gitmelisiniz ");
    if (h.FATURADURUMU == status::kIptal) out << QStringLiteral("Fatura İPTAL edilmiş. Değişiklik Yapamassınız ");
    // The limit day itself is still allowed: with 10 days and a last change on 1 May, 11 May
    // passes and 12 May is refused. An invoice without a valid change date has no time limit.
    if (h.DEGISTIRMETARIHI.isValid() && h.DEGISTIRMETARIHI.date().daysTo(m_context.today) > m_settings.degistirmeGunu())
        out << QStringLiteral("Değişiklik Yapmanız İçin Tanınan Süre Dolmuştur.");
    return out;
}

LifecycleResult InvoiceLifecycle::degistir(qint64 key, const ChangeInput& input)
{
    LifecycleResult result;
    std::optional<InvoiceHeader> h = header(key, result);
    if (!h) return result;
    result.problems = changeProblems(*h, input);
    if (!result.done()) return result;
    // An invoice that was already printed brings a notice only; the change goes ahead.
    if (h->FYAZILDI == QStringLiteral("E"))
        result.notices << QStringLiteral(
            "Bu Fatura Daha Önce Yazdırılmış. Değişiklik Yapcaksanız Bu Durumu Dikkate Alınız.");
    // Nothing is written here: the postings stay until the changed invoice
    // is saved, and that save replaces them in one unit of work. A change
    // that never reaches its save (a crash, a killed program) leaves the
    // invoice posted as it was. The delivery note made from the invoice goes
    // with that save unless the user asks for it again there.
    const bool withNote = hasDeliveryNoteNumber(*h) && stored(h->ACIKLAMA) != kTopluIrsaliye;
    // The header's number alone is not enough, since the notes made from this invoice are looked
    // up as well. That lookup is skipped when the header names no note or its description is
    // kTopluIrsaliye.
    if (withNote && !InvoiceDeliveryNote(m_db, m_tr, m_context).notesOfInvoice(key).isEmpty()) {
        result.deliveryNoteGoes = true;
        result.notices << kDeliveryNoteRemoved;
    }
    result.statusText = text::kUnlocked;
    return result;
}

void InvoiceLifecycle::removeChangedFollowUps(InvoiceHeader& changed)
{
    // Reads the header as it is still stored, because the voucher belongs to that state and not to
    // the edited one. After the save the old state would be gone. An invoice not stored yet has
    // nothing to remove.
    std::optional<InvoiceHeader> was = InvoiceRepository(m_db, m_tr).header(m_context.sirketkodu, changed.KAYITNO);
    if (!was) return;
    UnitOfWork unit(m_tr);
    // The ledger voucher was made from the invoice as it was; it goes with
    // the save of its change (as the site movement does, which hears of the change).
    InvoiceVoucher(m_db, m_tr, m_context).removeVoucher(*was);
    // The save writes the header from the window: without the voucher's mark now.
    changed.GM = was->GM;
    unit.commit();
}

// A new invoice is deleted with its lines, while a saved one stays in the table with the cancelled
// status. EKISLEMYAP is required for both, and a saved invoice needs OZELYETKI2 besides.
LifecycleResult InvoiceLifecycle::faturaiptali(qint64 key, const shell::Rights& rights)
{
    LifecycleResult result;
    if (!rights.has(shell::Right::EKISLEMYAP)) {
        result.problems << shell::refusal::kNotAuthorised;
        return result;
    }
    std::optional<InvoiceHeader> h = header(key, result);
    if (!h) return result;
    // From here the refusals are gathered and tested together before the first write.
    if (h->EVRAKCINSI != kDocumentKind)
        result.problems << QStringLiteral(
            "Bu Ekranda Yanlızca Fatura (FTR) Kaynaklı Kayıtları İptal Edebilirsiniz. İptal İçin Dosyanının İşlendiği "
            "Kaynak Ekrana Gitmelisiniz ");
    if (h->FATURADURUMU == status::kIptal)
        result.problems << QStringLiteral("Bu Fatura Zaten İPTAL Edilmiş. Yeniden İptal Edemessiniz ");
    const bool isNew = h->FATURADURUMU == status::kYeni;
    if (!isNew && !rights.has(shell::Right::OZELYETKI2)) result.problems << shell::refusal::kNotAuthorised;
    if (!result.done()) return result;

    UnitOfWork unit(m_tr);
    InvoicePosting posting(m_db, m_tr, m_context, m_settings);
    InvoiceRepository repository(m_db, m_tr);
    // Comes before the header is written or deleted: the voucher is found through it, and
    // writeHeader() below must store it without the voucher's mark.
    InvoiceVoucher(m_db, m_tr, m_context).removeVoucher(*h);
    if (isNew) {
        // The invoice goes altogether: so do the serial rows it wrote.
        RemovalScope scope;
        scope.serialNumbers = true;
        result.removal = posting.removePostings(*h, scope);
        repository.deleteLines(m_context.sirketkodu, key);
        repository.deleteHeader(m_context.sirketkodu, key);
        result.deleted = true;
    } else {
        // The header and lines survive a cancellation, so the scope keeps the currency totals and
        // marks the delivery note instead of removing it.
        RemovalScope scope;
        scope.change = shell::DocumentChange::Cancelled;
        scope.currencyTotals = false;  // a cancelled invoice can still be shown and printed
        scope.deliveryNote = DeliveryNoteAction::MarkCancelled;
        result.removal = posting.removePostings(*h, scope);
        // The serials the invoice took out may leave again with another document.
        stock::releaseDocumentExits(m_db, m_tr, {m_context.sirketkodu, kStockSourceKind, key});
        // Status, date and user are set on the loaded header and stored in one write, within the
        // same unit of work as the removals.
        h->FATURADURUMU = status::kIptal;
        // Stored at midnight; changeProblems() counts from this field in whole days.
        h->DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
        h->KULLANICI = m_context.kullanici;
        repository.writeHeader(*h);
    }
    unit.commit();
    result.statusText = text::kCancelled;
    return result;
}

const QString InvoiceLifecycle::kUseInvoiceCancel =
    QStringLiteral("Eski Faturayı İptal Etmek İçin İşlemler Bölümündeki Faturayı İptal Kısmını Kullanmanız Lazım ");

// Backs out of an invoice that was never saved as final. It takes no rights, and any status other
// than kYeni is refused with a pointer to the cancel command, which keeps the record.
LifecycleResult InvoiceLifecycle::islemiIptal(qint64 key)
{
    LifecycleResult result;
    std::optional<InvoiceHeader> h = header(key, result);
    if (!h) return result;
    if (h->FATURADURUMU != status::kYeni) {
        result.problems << kUseInvoiceCancel;
        return result;
    }
    UnitOfWork unit(m_tr);
    RemovalScope scope;
    scope.serialNumbers = true;
    // The postings are removed while the header is still there, then the lines go, then the
    // header.
    result.removal = InvoicePosting(m_db, m_tr, m_context, m_settings).removePostings(*h, scope);
    InvoiceRepository repository(m_db, m_tr);
    repository.deleteLines(m_context.sirketkodu, key);
    repository.deleteHeader(m_context.sirketkodu, key);
    unit.commit();
    result.deleted = true;
    return result;
}

// Unlike the cancel command, this deletes the record whatever its status. The checks return at the
// first refusal instead of collecting them.
LifecycleResult InvoiceLifecycle::sil(qint64 key, const shell::Rights& rights)
{
    LifecycleResult result;
    std::optional<InvoiceHeader> h = header(key, result);
    if (!h) return result;
    const bool isNew = h->FATURADURUMU == status::kYeni;
    // Deleting needs SILME; for a new invoice KAYIT is enough, so a user who may enter invoices
    // can discard an unfinished one.
    if (!rights.has(shell::Right::SILME) && !(isNew && rights.has(shell::Right::KAYIT))) {
        result.problems << shell::refusal::kNotAuthorised;
        return result;
    }
    // An empty document kind is accepted here, whereas changing and cancelling insist on
    // kDocumentKind.
    if (h->EVRAKCINSI != kDocumentKind && !stored(h->EVRAKCINSI).isEmpty()) {
        result.problems << QStringLiteral(
            "Bu Ekranda Yanlızca Fatura (FTR) Kaynaklı Kayıtlarda Değişiklik Yapabilirsiniz. Değişiklik İçin "
            "Dosyanının İşlendiği Kaynak Ekrana Gitmelisiniz ");
        return result;
    }
    UnitOfWork unit(m_tr);
    // Needs the loaded header, so it runs before anything of the invoice is deleted.
    InvoiceVoucher(m_db, m_tr, m_context).removeVoucher(*h);
    RemovalScope scope;
    scope.serialNumbers = true;
    // An invoice whose description is kTopluIrsaliye leaves its delivery notes in place; otherwise
    // the note goes with the invoice. degistir() makes the same distinction.
    scope.deliveryNote = stored(h->ACIKLAMA) == kTopluIrsaliye ? DeliveryNoteAction::Keep : DeliveryNoteAction::Remove;
    result.removal = InvoicePosting(m_db, m_tr, m_context, m_settings).removePostings(*h, scope);
    InvoiceRepository repository(m_db, m_tr);
    repository.deleteLines(m_context.sirketkodu, key);
    repository.deleteHeader(m_context.sirketkodu, key);
    unit.commit();
    // Set after the commit, so `deleted` is not reported for a removal that failed on the way.
    result.deleted = true;
    return result;
}

// Rewrites the header alone: postings, lines and voucher are neither made nor removed.
LifecycleResult InvoiceLifecycle::eskiFaturaOlarakKaydet(qint64 key, const shell::Rights& rights)
{
    LifecycleResult result;
    if (!rights.has(shell::Right::EKISLEMYAP)) {
        result.problems << QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkİşlemYap)");
        return result;
    }
    std::optional<InvoiceHeader> h = header(key, result);
    if (!h) return result;
    h->FATURADURUMU = status::kEski;
    // Blank payment type and kind get defaults, because changeProblems() tests both fields when
    // the invoice is changed later. Values already present are kept.
    if (stored(h->ACIKKAPALI).isEmpty()) h->ACIKKAPALI = payment::kAcik;
    if (stored(h->FATURATURU).isEmpty()) h->FATURATURU = kind::kSatis;
    h->KULLANICI = m_context.kullanici;
    // Restarts the period in which the invoice may still be changed.
    h->DEGISTIRMETARIHI = QDateTime(m_context.today, QTime(0, 0));
    UnitOfWork unit(m_tr);
    InvoiceRepository(m_db, m_tr).writeHeader(*h);
    unit.commit();
    return result;
}

}  // namespace nor::invoicing
